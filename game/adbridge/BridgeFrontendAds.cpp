/*
 * Forwards the front end's ad requests to static members of PirlADManager.
 */
#include "game/adbridge/BridgeFrontendAds.h"

#include "game/adbridge/PirlADManager.h"

namespace cf {

// The assignment is itself the request: ShowVideo's operator= stores the callback and calls the
// host at once.
void BridgeFrontendAds::showVideo(std::function<void()> onWatched) { PirlADManager::ShowVideo = std::move(onWatched); }
void BridgeFrontendAds::exitGame() { PirlADManager::OstraExit(); }

}  // namespace cf
