#include "game/battle/myAdController.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/adbridge/PirlADManager.h"
#include "game/battle/DevSwitches.h"
#include "game/battle/PrefKeys.h"
#include "game/replay/ReplaySystem.h"

namespace cf {

void myAdController::registerType() {
    ComponentRegistry::global()
        .add<myAdController>()
        .op("Jili", &myAdController::Jili)
        .op("JiliCallBack", &myAdController::JiliCallBack)
        .op("exit", &myAdController::exit);
}

void myAdController::awake() {
    if (_AdController && _AdController != this) {
        engine().destroyImmediate(gameObject());
        return;
    }
    engine().dontDestroyOnLoad(gameObject());
    _AdController = this;
}

void myAdController::onDestroy() {
    if (_AdController == this) _AdController = nullptr;
}

void myAdController::update() {
    if (!DevSwitches::keysOn(engine())) return;
    if (auto* in = InputSystem::find(engine()); in && in->input().keyPressedThisFrame("a")) JiliCallBack();
}

void myAdController::Jili() {
    PirlADManager::ShowVideo = [self = Ref<myAdController>(this)] {
        if (self) self->JiliCallBack();
    };
}

void myAdController::JiliCallBack() {
    if (ReplaySystem* replay = ReplaySystem::find(engine())) {
        if (replay->playing() && !replay->applying()) return;  // a replay's video money is the recorded one
        replay->noteVideoMoney();
    }
    Log::info("增加");
    Preferences& prefs = engine().prefs();
    prefs.setInt(keys::kVideoMoneyPending, 1);
    keys::addToStored(prefs, keys::kVideoMoney, 30);
}

void myAdController::exit() { PirlADManager::OstraExit(); }

}  // namespace cf
