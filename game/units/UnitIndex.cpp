#include "game/units/UnitIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/units/AI.h"

namespace cf {

UnitIndex& UnitIndex::install(Engine& engine) {
    if (auto* s = engine.system<UnitIndex>()) return *s;
    auto& s = engine.addSystem(std::make_unique<UnitIndex>());
    s.m_engine = &engine;
    return s;
}

void UnitIndex::add(AI& unit) {
    Side& side = sideOf(unit.gameObject().tag());
    if (std::find(side.members.begin(), side.members.end(), &unit) == side.members.end()) side.members.push_back(&unit);
    side.builtFrame = -1;
}

void UnitIndex::remove(AI& unit) {
    for (auto& [tag, side] : m_sides) {
        auto it = std::find(side.members.begin(), side.members.end(), &unit);
        if (it != side.members.end()) {
            side.members.erase(it);
            side.builtFrame = -1;
        }
    }
}

void UnitIndex::refresh(Side& side, std::int64_t frame) {
    side.cells.clear();
    side.builtFrame = frame;
    bool first = true;
    for (AI* u : side.members) {
        GameObject& o = u->gameObject();
        if (!o.activeInHierarchy() || u->dead) continue;
        Vec3 p = o.transform().position();
        int cx = static_cast<int>(std::floor(p.x / kCellSize)), cz = static_cast<int>(std::floor(p.z / kCellSize));
        side.cells[key(cx, cz)].push_back({u, o.creationIndex(), p});
        if (first) {
            side.minX = side.maxX = static_cast<float>(cx);
            side.minZ = side.maxZ = static_cast<float>(cz);
            first = false;
        } else {
            side.minX = std::min(side.minX, static_cast<float>(cx));
            side.maxX = std::max(side.maxX, static_cast<float>(cx));
            side.minZ = std::min(side.minZ, static_cast<float>(cz));
            side.maxZ = std::max(side.maxZ, static_cast<float>(cz));
        }
    }
}

AI* UnitIndex::closest(const std::string& tag, Vec3 from) {
    auto it = m_sides.find(tag);
    if (it == m_sides.end()) return nullptr;
    Side& side = it->second;
    const std::int64_t frame = m_engine ? m_engine->time().frameCount() : 0;
    // Units move in the frame's navigation phase, after every search of the frame before:
    // one rebuild per frame keeps the cells true to the positions searches see.
    if (side.builtFrame != frame) refresh(side, frame);
    if (side.cells.empty()) return nullptr;

    const int cx = static_cast<int>(std::floor(from.x / kCellSize));
    const int cz = static_cast<int>(std::floor(from.z / kCellSize));
    const int maxRing = static_cast<int>(std::max({std::fabs(cx - side.minX), std::fabs(cx - side.maxX),
                                                   std::fabs(cz - side.minZ), std::fabs(cz - side.maxZ)})) + 1;
    float best = std::numeric_limits<float>::infinity();
    const Entry* chosen = nullptr;
    auto consider = [&](const Entry& e) {
        if (e.unit->dead || !e.unit->alive()) return;
        // The same float distance the literal scan computes, so ties fall the same way.
        float d = distance(e.position, from);
        if (d < best || (d == best && chosen && e.order < chosen->order)) {
            best = d;
            chosen = &e;
        }
    };
    for (int ring = 0; ring <= maxRing; ++ring) {
        // Every point of ring r lies at least (r - 1) cells away on the ground plane.
        float bound = (ring - 1) * kCellSize;
        if (chosen && bound > best) break;
        auto visit = [&](int dx, int dz) {
            auto c = side.cells.find(key(cx + dx, cz + dz));
            if (c != side.cells.end())
                for (const Entry& e : c->second) consider(e);
        };
        if (ring == 0) {
            visit(0, 0);
            continue;
        }
        for (int d = -ring; d <= ring; ++d) {
            visit(d, -ring);
            visit(d, ring);
        }
        for (int d = -ring + 1; d < ring; ++d) {
            visit(-ring, d);
            visit(ring, d);
        }
    }
    return chosen ? chosen->unit : nullptr;
}

}  // namespace cf
