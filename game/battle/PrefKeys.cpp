/*
 * Guards integers kept in the preferences: the reads clamp a value without changing the store,
 * while addToStored writes its saturated sum back.
 */
#include "game/battle/PrefKeys.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"

namespace cf::keys {

namespace {

int readInRange(const Preferences& prefs, const char* key, int lo, int hi) {
    const int stored = prefs.getInt(key);
    const int value = std::clamp(stored, lo, hi);
    if (value != stored) {
        // The whole text is also the once-key, so a new bad value logs again. A stored mission of
        // 30 reads as 24.
        const std::string line = std::string("stored \"") + key + "\" = " + std::to_string(stored) + " is outside " +
                                 std::to_string(lo) + ".." + std::to_string(hi) + "; read as " + std::to_string(value);
        Log::once(line, line);
    }
    return value;
}

}  // namespace

int currentMission(const Preferences& prefs) { return readInRange(prefs, kCurrentMission, 0, kMissionCount - 1); }

int potionCount(const Preferences& prefs, const char* key) {
    return readInRange(prefs, key, 0, std::numeric_limits<int>::max());
}

int addToStored(Preferences& prefs, const char* key, int amount) {
    // With 2147483640 stored, adding 30 stores 2147483647 instead of wrapping to a negative
    // number.
    const int value = addSaturated(prefs.getInt(key), amount);
    prefs.setInt(key, value);
    return value;
}

}  // namespace cf::keys
