#pragma once
// A persistent object that sends the player to the first-run scene until the
// privacy agreement was passed, asks for the tap-anywhere ad at start, and
// offers pause, end and quit notifications for controls to call.
#include "engine/scene/GameObject.h"

namespace cf {

class AdMander : public Component {
    CF_COMPONENT(AdMander)
public:
    /// The live instance of `engine` (the first started), or null.
    static AdMander* Instance(const Engine& engine);

    void start() override;
    void onDestroy() override;

    /// Logs "------暂停------", then PirlADManager::ShowADOnPause.
    void GamePause();
    /// Logs "------游戏结束------", then PirlADManager::ShowADOnFinish.
    void GameEnd();
    /// Logs "------退出游戏------", then PirlADManager::OstraExit.
    void GameQuit();

    static void registerType();
};

}  // namespace cf
