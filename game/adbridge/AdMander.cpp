/*
 * Keeps one object alive across scene loads and passes its start, pause, end and quit events on to
 * PirlADManager.
 */
#include "game/adbridge/AdMander.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/adbridge/PirlADManager.h"
#include "game/battle/PrefKeys.h"

namespace cf {

void AdMander::registerType() {
    ComponentRegistry::global()
        .add<AdMander>()
        .op("GamePause", &AdMander::GamePause)
        .op("GameEnd", &AdMander::GameEnd)
        .op("GameQuit", &AdMander::GameQuit);
}

void AdMander::start() {
    if (!Instance) {
        Instance = this;
        // Done before the scene load below, which would otherwise take this object away with the
        // old scene.
        engine().dontDestroyOnLoad(gameObject());
    } else if (Instance != this) {
        // The copy that came with a reloaded scene goes at the frame's end; the steps below
        // still run for it this time.
        engine().destroy(gameObject());
    }
    // Any stored value other than 1 counts as not passed. The ad request below is made either way.
    if (engine().prefs().getInt(keys::kAgreementPassed) != 1) engine().scenes().loadScene("Splash");
    Log::info("ShowAD:kong");
    PirlADManager::ShowADOnAnyWhere();
}

void AdMander::onDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving instance.
    if (Instance == this) Instance = nullptr;
}

void AdMander::GamePause() {
    Log::info("------暂停------");
    PirlADManager::ShowADOnPause();
}

void AdMander::GameEnd() {
    Log::info("------游戏结束------");
    PirlADManager::ShowADOnFinish();
}

void AdMander::GameQuit() {
    Log::info("------退出游戏------");
    PirlADManager::OstraExit();
}

}  // namespace cf
