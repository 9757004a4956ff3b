// The battle command's army file on arbitrary bytes: it is refused with one
// line naming the element, or every troop it returns is an index of the troop
// table standing at a finite place on the field.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/sim/Balance.h"
#include "game/battle/PrefKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto army = cf::parseArmy(text, error);
    if (!army) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    for (const auto& p : *army) {
        if (p.troop < 0 || p.troop >= cf::keys::kTroopCount) std::abort();
        if (!std::isfinite(p.x) || !std::isfinite(p.z)) std::abort();
    }
    return 0;
}
