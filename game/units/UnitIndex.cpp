#include "game/units/UnitIndex.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/nav/scene/NavSystem.h"
#include "game/units/AI.h"

namespace cf {

UnitIndex& UnitIndex::install(Engine& engine) {
    if (auto* s = engine.system<UnitIndex>()) return *s;
    auto& s = engine.addSystem(std::make_unique<UnitIndex>());
    // search() reads the frame number through this pointer; without it the frame would stay 0 and
    // movement would not lead to a rebuild.
    s.m_engine = &engine;
    return s;
}

void UnitIndex::add(AI& unit) {
    Side& side = sideOf(unit.gameObject().tag());
    // A unit added twice under one tag keeps its slot and is not listed again.
    if (side.slotOf.try_emplace(&unit, side.members.size()).second) side.members.push_back(&unit);
    side.builtFrame = -1;
}

void UnitIndex::remove(AI& unit) {
    // Looks through all sides, because the unit's tag may have changed since it was added.
    for (auto& [tag, side] : m_sides) {
        auto it = side.slotOf.find(&unit);
        if (it == side.slotOf.end()) continue;
        // The last member takes the removed one's place.
        const size_t slot = it->second;
        side.slotOf.erase(it);
        // Skipped for the last member, as writing its slot would put back the map entry just
        // erased. With members A, B, C, removing A moves C to slot 0.
        if (slot + 1 != side.members.size()) {
            side.members[slot] = side.members.back();
            side.slotOf[side.members[slot]] = slot;
        }
        side.members.pop_back();
        side.builtFrame = -1;
    }
}

void UnitIndex::refresh(Side& side, std::int64_t frame) {
    side.builtFrame = frame;
    side.empty = true;
    std::vector<Placed>& placed = m_placed;
    const size_t count = side.members.size();
    placed.resize(count);
    // Each member's own reads into its own place: a big army's units lie scattered on the
    // heap, so the navigation crowd's threads share them out when there is a crowd.
    const auto gather = [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            AI* u = side.members[static_cast<size_t>(i)];
            GameObject& o = u->gameObject();
            Placed& p = placed[static_cast<size_t>(i)];
            p.present = o.activeInHierarchy() && !u->dead;
            if (!p.present) continue;
            const Vec3 at = o.transform().position();
            p.entry = {u, o.creationIndex(), at};
            p.cx = static_cast<int>(std::floor(at.x / kCellSize));
            p.cz = static_cast<int>(std::floor(at.z / kCellSize));
        }
    };
    constexpr size_t kWorthSharing = 512;
    NavSystem* nav = m_engine && count >= kWorthSharing ? m_engine->system<NavSystem>() : nullptr;
    if (NavCrowd* crowd = nav ? nav->crowd() : nullptr) crowd->parallelFor(static_cast<int>(count), gather);
    else gather(0, static_cast<int>(count));

    int minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    bool any = false;
    for (const Placed& p : placed) {
        if (!p.present) continue;
        if (!any) {
            minX = maxX = p.cx;
            minZ = maxZ = p.cz;
            any = true;
        } else {
            minX = std::min(minX, p.cx);
            maxX = std::max(maxX, p.cx);
            minZ = std::min(minZ, p.cz);
            maxZ = std::max(maxZ, p.cz);
        }
    }
    side.entries.clear();
    if (!any) return;
    side.empty = false;
    side.minX = minX;
    side.minZ = minZ;
    side.width = maxX - minX + 1;
    side.depth = maxZ - minZ + 1;
    // Entries sorted by cell, in members' order within a cell.
    const size_t cells = static_cast<size_t>(side.width) * static_cast<size_t>(side.depth);
    side.cellStart.assign(cells + 1, 0);
    m_cellOf.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const Placed& p = placed[i];
        if (!p.present) continue;
        const int c = (p.cx - minX) + (p.cz - minZ) * side.width;
        m_cellOf[i] = c;
        ++side.cellStart[static_cast<size_t>(c) + 1];
    }
    for (size_t c = 0; c < cells; ++c) side.cellStart[c + 1] += side.cellStart[c];
    side.entries.resize(static_cast<size_t>(side.cellStart[cells]));
    std::vector<int>& cursor = m_cursor;
    cursor.assign(side.cellStart.begin(), side.cellStart.end() - 1);
    for (size_t i = 0; i < count; ++i)
        if (placed[i].present) side.entries[static_cast<size_t>(cursor[static_cast<size_t>(m_cellOf[i])]++)] = placed[i].entry;
}

AI* UnitIndex::closest(const std::string& tag, Vec3 from) {
    if (!m_timed) return search(tag, from);
    const auto t0 = std::chrono::steady_clock::now();
    AI* found = search(tag, from);
    m_searchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return found;
}

AI* UnitIndex::search(const std::string& tag, Vec3 from) {
    auto it = m_sides.find(tag);
    if (it == m_sides.end()) return nullptr;
    Side& side = it->second;
    const std::int64_t frame = m_engine ? m_engine->time().frameCount() : 0;
    // Units move in the frame's navigation phase, after every search of the frame before:
    // one rebuild per frame keeps the cells true to the positions searches see.
    if (side.builtFrame != frame) refresh(side, frame);
    if (side.empty) return nullptr;

    const int cx = static_cast<int>(std::floor(from.x / kCellSize));
    const int cz = static_cast<int>(std::floor(from.z / kCellSize));
    const int x0 = side.minX, x1 = side.minX + side.width - 1, z0 = side.minZ, z1 = side.minZ + side.depth - 1;
    // Rings of cells around the searcher, clipped to the occupied area; the first ring
    // that can hold anything is the distance to that area.
    const int firstRing = std::max({0, x0 - cx, cx - x1, z0 - cz, cz - z1});
    const int lastRing = std::max({std::abs(cx - x0), std::abs(cx - x1), std::abs(cz - z0), std::abs(cz - z1)});
    float best = std::numeric_limits<float>::infinity();
    const Entry* chosen = nullptr;
    auto visit = [&](int x, int z) {
        const Entry *first, *last;
        if (!side.cell(x, z, first, last)) return;
        for (const Entry* it = first; it != last; ++it) {
            const Entry& e = *it;
            if (e.unit->dead || !e.unit->alive()) continue;
            // The same float distance the literal scan computes, so ties fall the same way.
            float d = distance(e.position, from);
            if (d < best || (d == best && e.order < chosen->order)) {
                best = d;
                chosen = &e;
            }
        }
    };
    for (int ring = firstRing; ring <= lastRing; ++ring) {
        // Every point of ring r lies at least (r - 1) cells away on the ground plane.
        if (chosen && (ring - 1) * kCellSize > best) break;
        if (ring == 0) {
            visit(cx, cz);
            continue;
        }
        const int xa = std::max(cx - ring, x0), xb = std::min(cx + ring, x1);
        for (int z : {cz - ring, cz + ring}) {
            if (z < z0 || z > z1) continue;
            for (int x = xa; x <= xb; ++x) visit(x, z);
        }
        const int za = std::max(cz - ring + 1, z0), zb = std::min(cz + ring - 1, z1);
        for (int x : {cx - ring, cx + ring}) {
            if (x < x0 || x > x1) continue;
            for (int z = za; z <= zb; ++z) visit(x, z);
        }
    }
    return chosen ? chosen->unit : nullptr;
}

}  // namespace cf
