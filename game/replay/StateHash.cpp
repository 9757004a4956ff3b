/*
 * Folds the scene's living units into one 64-bit number in two passes: the first collects and
 * numbers them, the second feeds each unit's fields into a running hash. The numbering is finished
 * before any hashing because a unit may target one later in the list.
 */
#include "game/replay/StateHash.h"

#include <cstring>
#include <map>
#include <vector>

#include "engine/scene/Engine.h"
#include "game/units/AI.h"

namespace cf {

namespace {

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Takes the float's raw bits, so a difference in the last bit changes the hash.
    void f(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    void i(std::int64_t v) { bytes(&v, sizeof v); }
};

}  // namespace

std::uint64_t battleStateHash(const Engine& engine) {
    std::vector<const AI*> units;
    for (GameObject* o : engine.allObjects())
        if (o->activeInHierarchy())
            if (const AI* ai = o->getComponent<AI>(); ai && ai->alive()) units.push_back(ai);
    // Only looked up, not iterated, so memory addresses do not reach the hash.
    std::map<const GameObject*, std::int64_t> place;
    for (std::size_t k = 0; k < units.size(); ++k) place[&units[k]->gameObject()] = static_cast<std::int64_t>(k);
    Fnv h;
    h.i(static_cast<std::int64_t>(units.size()));
    for (const AI* u : units) {
        const std::string& tag = u->gameObject().tag();
        h.bytes(tag.data(), tag.size());
        const Vec3 p = u->transform().position();
        h.f(p.x);
        h.f(p.y);
        h.f(p.z);
        h.f(u->health);
        h.i(u->dead ? 1 : 0);
        const GameObject* t = u->target.get();
        auto it = t ? place.find(t) : place.end();
        // A target outside the collected units hashes as -1, like no target.
        h.i(it == place.end() ? -1 : it->second);
    }
    return h.h;
}

}  // namespace cf
