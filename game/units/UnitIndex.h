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
    // A dense grid over the cells the side's units occupy.
    struct Placed {
        Entry entry;
        int cx, cz;
    };
    struct Side {
        // In no particular order: entries carry their creation index, which breaks ties.
        std::vector<AI*> members;
        std::unordered_map<const AI*, size_t> slotOf;  // position in members
        std::vector<std::vector<Entry>> cells;  // (cx - minX) + (cz - minZ) * width
        int minX = 0, minZ = 0, width = 0, depth = 0;
        bool empty = true;
        std::int64_t builtFrame = -1;
        const std::vector<Entry>* cell(int cx, int cz) const {
            int x = cx - minX, z = cz - minZ;
            if (x < 0 || z < 0 || x >= width || z >= depth) return nullptr;
            return &cells[static_cast<size_t>(x + z * width)];
        }
    };
    void refresh(Side& side, std::int64_t frame);
    AI* search(const std::string& tag, Vec3 from);
    Side& sideOf(const std::string& tag) { return m_sides[tag]; }

    Engine* m_engine = nullptr;
    std::vector<Placed> m_placed;  // refresh's scratch list, kept to spare an allocation a frame
    std::unordered_map<std::string, Side> m_sides;
    bool m_timed = false;
    double m_searchSeconds = 0.0;
};

}  // namespace cf
