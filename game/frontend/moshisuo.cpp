/*
 * Compares one stored preference with the menu's locked value and switches its object once.
 */
#include "game/frontend/moshisuo.h"

#include "engine/scene/Engine.h"
#include "game/battle/PrefKeys.h"
#include "game/frontend/Menu.h"

namespace cf {

void moshisuo::start() {
    gameObject().setActive(engine().prefs().getInt(keys::kSandboxLock) == Menu::kSandboxLocked);
}

}  // namespace cf
