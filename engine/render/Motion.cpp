/*
 * Turns a motion's text name into its enum value, by a prefix test and then a linear scan of a
 * fixed table.
 */
#include "engine/render/Motion.h"

#include <array>
#include <utility>

namespace cf {

Motion motionNamed(std::string_view name, bool* known) {
    static constexpr std::array<std::pair<std::string_view, Motion>, 18> kNames{{
        {"idle", Motion::Idle},     {"walk", Motion::Walk},     {"run", Motion::Walk},       {"strike", Motion::Strike},
        {"thrust", Motion::Thrust}, {"shoot", Motion::Shoot},   {"cast", Motion::Cast},      {"fling", Motion::Fling},
        {"roll", Motion::Roll},     {"ride", Motion::Ride},     {"lunge", Motion::Lunge},    {"recoil", Motion::Recoil},
        {"topple", Motion::Topple}, {"still", Motion::Still},   {"atk1", Motion::Strike},    {"atk2", Motion::Thrust},
        {"atkm1", Motion::Shoot},   {"atkm2", Motion::Cast},
    }};
    if (known) *known = true;
    // At most five characters are compared, so "death2" matches, while "dea" falls through to the
    // table and ends as Idle with `known` false.
    if (name.substr(0, 5) == "death") return Motion::Death;
    for (const auto& [n, m] : kNames)
        if (n == name) return m;
    if (known) *known = false;
    return Motion::Idle;
}

}  // namespace cf
