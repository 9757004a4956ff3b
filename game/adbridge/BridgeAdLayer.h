#pragma once
// The battle's ad notifications through the ad dispatcher: pause and finish go
// to PirlADManager, a locked troop opens the rewarded-video unlock panel.
#include "game/battle/AdLayer.h"

namespace cf {

class BridgeAdLayer : public AdLayer {
public:
    /// PirlADManager::ShowADOnPause.
    void showAdOnPause() override;
    /// PirlADManager::ShowADOnFinish.
    void showAdOnFinish() override;
    /// Logs "看视频解锁人物" + index and offers the unlock on PanelManager's panel.
    void offerTroopUnlock(Engine& engine, int troopIndex) override;
};

}  // namespace cf
