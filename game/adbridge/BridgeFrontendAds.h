#pragma once
// The front end's ad requests through the ad dispatcher: the rewarded video
// goes to PirlADManager::ShowVideo, leaving the game to PirlADManager::OstraExit.
#include "game/frontend/FrontendAds.h"

namespace cf {

class BridgeFrontendAds : public FrontendAds {
public:
    /// PirlADManager::ShowVideo = onWatched.
    void showVideo(std::function<void()> onWatched) override;
    /// PirlADManager::OstraExit.
    void exitGame() override;
};

}  // namespace cf
