#include "game/adbridge/BridgeAdLayer.h"

#include "game/adbridge/PirlADManager.h"
#include "game/battle/TroopUnlock.h"

namespace cf {

void BridgeAdLayer::showAdOnPause() { PirlADManager::ShowADOnPause(); }
void BridgeAdLayer::showAdOnFinish() { PirlADManager::ShowADOnFinish(); }
void BridgeAdLayer::offerTroopUnlock(Engine& engine, int troopIndex) { TroopUnlock::offer(engine, troopIndex); }

}  // namespace cf
