/*
 * Relays front-end requests to the ad dispatcher; assigning to ShowVideo stores the reward
 * callback and then asks the host.
 */
#include "game/adbridge/BridgeFrontendAds.h"

#include "game/adbridge/PirlADManager.h"

namespace cf {

void BridgeFrontendAds::showVideo(std::function<void()> onWatched) {
    PirlADManager::ShowVideo(m_engine) = std::move(onWatched);
}
void BridgeFrontendAds::exitGame() { PirlADManager::OstraExit(m_engine); }

}  // namespace cf
