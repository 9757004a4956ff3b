/*
 * Requests the finish ad from PirlADManager each time it is enabled.
 */
#include "game/adbridge/ShowADOnFinish.h"

#include "game/adbridge/PirlADManager.h"

namespace cf {

void ShowADOnFinish::onEnable() { PirlADManager::ShowADOnFinish(engine()); }

}  // namespace cf
