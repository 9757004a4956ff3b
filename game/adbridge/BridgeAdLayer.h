#pragma once
// One engine's battle ad notifications and requests through the ad dispatcher:
// pause, finish and exit go to PirlADManager, a locked troop opens the
// rewarded-video unlock panel, the rewarded video is PirlADManager::ShowVideo.
#include "game/battle/AdLayer.h"

namespace cf {

class BridgeAdLayer : public AdLayer {
public:
    explicit BridgeAdLayer(Engine& engine) : m_engine(engine) {}
    /// PirlADManager::ShowADOnPause.
    void showAdOnPause() override;
    /// PirlADManager::ShowADOnFinish.
    void showAdOnFinish() override;
    /// Logs "看视频解锁人物" + index and offers the unlock on PanelManager's panel.
    void offerTroopUnlock(int troopIndex) override;
    /// PirlADManager::ShowVideo(engine) = onWatched.
    void showRewardedVideo(std::function<void()> onWatched) override;
    /// PirlADManager::OstraExit.
    void exitGame() override;

private:
    Engine& m_engine;
};

}  // namespace cf
