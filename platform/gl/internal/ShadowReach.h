#pragma once
// Private to platform/gl: where this frame's shadow casters can darken anything.
// A coarse grid over the shadow map's square, seen from the sun: a cell is marked
// when a caster's bounding circle covers part of it. A surface whose footprint on
// the map meets no marked cell is lit wherever it is, and can be drawn without
// looking the shadow map up at all, which on a software rasteriser is most of
// what a lit ground pixel costs.
#include <bitset>

namespace cf::gl {

class ShadowReach {
public:
    /// Cells along each side of the shadow map's square.
    static constexpr int kCells = 256;

    /// Nothing reached.
    void clear();
    /// A caster whose bounding circle on the map is centred on (`x`, `y`) with `radius`,
    /// all in the map's clip units (the square spans -1..1 on both axes).
    void addCaster(float x, float y, float radius);
    /// Whether a marked cell overlaps the rectangle `x0`..`x1` × `y0`..`y1` (clip units).
    /// Past the map's square nothing is shadowed, so a rectangle wholly outside is not reached.
    bool reaches(float x0, float y0, float x1, float y1) const;
    /// Whether any caster was added since the last clear.
    bool any() const { return m_cells.any(); }

private:
    std::bitset<kCells * kCells> m_cells;
};

}  // namespace cf::gl
