/*
 * Reads the stored agreement flag when the component starts and requests the agreement scene for
 * any value other than 1.
 */
#include "game/frontend/FirstRunGate.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/battle/PrefKeys.h"

namespace cf {

void FirstRunGate::start() {
    if (engine().prefs().getInt(keys::kAgreementPassed) == 1) return;
    Log::info("first run: the privacy agreement comes first");
    engine().scenes().loadScene(kAgreementScene);
}

}  // namespace cf
