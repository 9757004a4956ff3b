#include "game/screens/TroopLockMark.h"

#include "engine/scene/Engine.h"
#include "game/battle/PrefKeys.h"

namespace cf {

void TroopLockMark::update() {
    // Before the first battle wrote the troop keys, the first-run troops count as open, as they will be.
    Preferences& prefs = engine().prefs();
    const bool firstRun = prefs.getInt(keys::troopKey(keys::kFirstRunTroopMarker)) == 0;
    const bool open = firstRun ? keys::firstRunTroop(troop) : prefs.getInt(keys::troopKey(troop)) == 1;
    for (GameObject* child : gameObject().children()) {
        const bool shown = child->name() == "Unlocked" ? open : child->name() == "Locked" ? !open : child->activeSelf();
        if (child->activeSelf() != shown) child->setActive(shown);
    }
}

}  // namespace cf
