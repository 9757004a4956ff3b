#include "platform/gl/internal/ShadowReach.h"

#include <algorithm>
#include <cmath>

namespace cf::gl {

namespace {

// The cell a clip coordinate falls in, clamped into the grid.
int cellOf(float v) {
    const float c = std::floor((v + 1.f) * 0.5f * static_cast<float>(ShadowReach::kCells));
    return static_cast<int>(std::clamp(c, 0.f, static_cast<float>(ShadowReach::kCells - 1)));
}

// Whether the span a0..a1 meets the map's -1..1 (NaN never does).
bool meetsMap(float a0, float a1) { return a1 >= -1.f && a0 <= 1.f; }

}  // namespace

void ShadowReach::clear() { m_cells.reset(); }

void ShadowReach::addCaster(float x, float y, float radius) {
    const float r = std::fabs(radius);
    if (!meetsMap(x - r, x + r) || !meetsMap(y - r, y + r)) return;
    // The circle's bounding square: a cell or so more than the circle, never less.
    const int x0 = cellOf(x - r), x1 = cellOf(x + r), y0 = cellOf(y - r), y1 = cellOf(y + r);
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx) m_cells.set(static_cast<std::size_t>(cy * kCells + cx));
}

bool ShadowReach::reaches(float x0, float y0, float x1, float y1) const {
    if (!meetsMap(x0, x1) || !meetsMap(y0, y1)) return false;
    const int cx0 = cellOf(x0), cx1 = cellOf(x1), cy0 = cellOf(y0), cy1 = cellOf(y1);
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx)
            if (m_cells.test(static_cast<std::size_t>(cy * kCells + cx))) return true;
    return false;
}

}  // namespace cf::gl
