#pragma once
// Spatial index of the units of each side, so a unit finds its closest living
// enemy without scanning every enemy of a large army. It answers exactly what
// the literal scan over the tag search answers: the smallest distance, ties to
// the unit that comes first in creation order, dead units passed over.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Engine.h"

namespace cf {

class AI;

class UnitIndex : public EngineSystem {
public:
    /// The engine's index, created on first use.
    static UnitIndex& install(Engine& engine);

    void add(AI& unit);
    void remove(AI& unit);

    /// The closest living unit tagged `tag` to `from` (3D distance), or null.
    /// [Limit: positions are read at the first query of each frame]
    AI* closest(const std::string& tag, Vec3 from);

    /// Times every search from now on (off by default): for benchmarks that split a step.
    void setTimed(bool on) { m_timed = on; }
    /// Seconds spent in closest() while timed.
    double searchSeconds() const { return m_searchSeconds; }

    /// Grid cell size in metres: large enough that most searches look at a few cells.
    static constexpr float kCellSize = 4.f;

private:
    struct Entry {
        AI* unit;
        std::uint64_t order;  // creation index: the tag search's order
        Vec3 position;
    };
    // What the gather finds of one member: its entry and cell, or nothing (hidden or dead).
    struct Placed {
        Entry entry;
        int cx, cz;
        bool present;
    };
    struct Side {
        // In no particular order: entries carry their creation index, which breaks ties.
        std::vector<AI*> members;
        std::unordered_map<const AI*, size_t> slotOf;  // position in members
        // A dense grid over the cells the side's units occupy, its cells' entries side by side:
        // cell (cx - minX) + (cz - minZ) * width holds entries[cellStart[c] .. cellStart[c + 1]).
        std::vector<Entry> entries;
        std::vector<int> cellStart;
        int minX = 0, minZ = 0, width = 0, depth = 0;
        bool empty = true;
        std::int64_t builtFrame = -1;
        /// The entries of a cell as [first, last), or false outside the grid.
        bool cell(int cx, int cz, const Entry*& first, const Entry*& last) const {
            int x = cx - minX, z = cz - minZ;
            if (x < 0 || z < 0 || x >= width || z >= depth) return false;
            const size_t c = static_cast<size_t>(x + z * width);
            first = entries.data() + cellStart[c];
            last = entries.data() + cellStart[c + 1];
            return true;
        }
    };
    void refresh(Side& side, std::int64_t frame);
    AI* search(const std::string& tag, Vec3 from);
    Side& sideOf(const std::string& tag) { return m_sides[tag]; }

    Engine* m_engine = nullptr;
    std::vector<Placed> m_placed;  // refresh's scratch lists, kept to spare allocations a frame
    std::vector<int> m_cellOf, m_cursor;
    std::unordered_map<std::string, Side> m_sides;
    bool m_timed = false;
    double m_searchSeconds = 0.0;
};

}  // namespace cf
