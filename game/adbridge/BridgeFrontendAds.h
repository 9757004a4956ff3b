#pragma once
// One engine's front-end ad requests through the ad dispatcher: the rewarded
// video goes to PirlADManager::ShowVideo, leaving the game to
// PirlADManager::OstraExit.
#include "game/frontend/FrontendAds.h"

namespace cf {

class BridgeFrontendAds : public FrontendAds {
public:
    explicit BridgeFrontendAds(Engine& engine) : m_engine(engine) {}
    /// PirlADManager::ShowVideo(engine) = onWatched.
    void showVideo(std::function<void()> onWatched) override;
    /// PirlADManager::OstraExit.
    void exitGame() override;

private:
    Engine& m_engine;
};

}  // namespace cf
