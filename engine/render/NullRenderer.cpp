/*
 * Stands in for a drawing renderer: a target holds just its size, rendering only counts calls, and
 * reading back builds a new zero-filled picture of the target's size.
 */
#include "engine/render/NullRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace cf {

namespace {

class NullTarget : public RenderTarget {
public:
    NullTarget(int w, int h) : m_width(w), m_height(h) {}
    int width() const override { return m_width; }
    int height() const override { return m_height; }

private:
    int m_width, m_height;
};

}  // namespace

std::unique_ptr<RenderTarget> NullRenderer::createTarget(int width, int height) {
    // Both limits are inclusive: 16384x1 passes, while 0x5 or 16385x1 is logged and gives null,
    // which callers must check for.
    if (width < 1 || height < 1 || width > kMaxTargetSize || height > kMaxTargetSize) {
        Log::info("Renderer: no render target of " + std::to_string(width) + "x" + std::to_string(height) +
                  " pixels (each side must be 1.." + std::to_string(kMaxTargetSize) + ")");
        return nullptr;
    }
    return std::make_unique<NullTarget>(width, height);
}

void NullRenderer::render(const Camera&, RenderTarget&) { ++m_renderCount; }

RgbImage NullRenderer::readPixels(const RenderTarget& target) { return RgbImage(target.width(), target.height()); }

}  // namespace cf
