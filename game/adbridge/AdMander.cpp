/*
 * Keeps one ad notifier per engine alive across scene loads and forwards game events to
 * PirlADManager. At start it claims the engine's single slot, checks the stored agreement and asks
 * for the first ad; after that, its registered operations each log a line and pass one event on.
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

AdMander* AdMander::Instance(const Engine& engine) { return engine.single<AdMander>(); }

void AdMander::start() {
    if (engine().claimSingle(*this)) {
        engine().dontDestroyOnLoad(gameObject());
    } else {
        // The copy that came with a reloaded scene goes at the frame's end; the steps below
        // still run for it this time.
        engine().destroy(gameObject());
    }
    // Any stored value but 1 requests the first-run scene. Nothing returns here, so the ad request
    // below is made in that case too.
    if (engine().prefs().getInt(keys::kAgreementPassed) != 1) engine().scenes().loadScene("Splash");
    Log::info("ShowAD:kong");
    PirlADManager::ShowADOnAnyWhere(engine());
}

void AdMander::onDestroy() { engine().releaseSingle(*this); }

void AdMander::GamePause() {
    Log::info("------暂停------");
    PirlADManager::ShowADOnPause(engine());
}

void AdMander::GameEnd() {
    Log::info("------游戏结束------");
    PirlADManager::ShowADOnFinish(engine());
}

void AdMander::GameQuit() {
    Log::info("------退出游戏------");
    PirlADManager::OstraExit(engine());
}

}  // namespace cf
