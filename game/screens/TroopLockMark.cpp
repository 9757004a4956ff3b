#include "game/screens/TroopLockMark.h"

#include "engine/scene/Engine.h"
#include "game/battle/PrefKeys.h"

namespace cf {

void TroopLockMark::start() {
    m_marks.clear();
    for (GameObject* child : gameObject().children())
        if (child->name() == "Unlocked" || child->name() == "Locked") m_marks.push_back({child, child->name() == "Unlocked"});
}

void TroopLockMark::update() {
    // Before the first battle wrote the troop keys, the first-run troops count as open, as they will be.
    Preferences& prefs = engine().prefs();
    const bool firstRun = prefs.getInt(keys::troopKey(keys::kFirstRunTroopMarker)) == 0;
    const bool open = firstRun ? keys::firstRunTroop(troop) : prefs.getInt(keys::troopKey(troop)) == 1;
    for (const Mark& m : m_marks)
        if (GameObject* child = m.object.get(); child && child->activeSelf() != (m.whenOpen == open))
            child->setActive(m.whenOpen == open);
}

}  // namespace cf
