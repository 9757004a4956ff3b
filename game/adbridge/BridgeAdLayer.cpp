/*
 * Passes battle ad moments to the dispatcher, and locked troops to the unlock panel, for one
 * engine held by reference, which must outlive this object.
 */
#include "game/adbridge/BridgeAdLayer.h"

#include "game/adbridge/PirlADManager.h"
#include "game/battle/TroopUnlock.h"

namespace cf {

void BridgeAdLayer::showAdOnPause() { PirlADManager::ShowADOnPause(m_engine); }
void BridgeAdLayer::showAdOnFinish() { PirlADManager::ShowADOnFinish(m_engine); }
void BridgeAdLayer::offerTroopUnlock(int troopIndex) { TroopUnlock::offer(m_engine, troopIndex); }
void BridgeAdLayer::showRewardedVideo(std::function<void()> onWatched) {
    // This assignment stores the callback as the pending reward and then calls the host.
    PirlADManager::ShowVideo(m_engine) = std::move(onWatched);
}
void BridgeAdLayer::exitGame() { PirlADManager::OstraExit(m_engine); }

}  // namespace cf
