/*
 * Polls the stored value every frame and touches the object only when its active state differs.
 */
#include "game/screens/PrefMark.h"

#include "engine/scene/Engine.h"

namespace cf {

void PrefMark::update() {
    if (!mark || key.empty()) return;
    const bool on = engine().prefs().getInt(key) == value;
    if (mark->activeSelf() != on) mark->setActive(on);
}

}  // namespace cf
