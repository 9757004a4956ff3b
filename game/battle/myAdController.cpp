/*
 * Pays video money into the preferences store. A finished video and the developer key both end in
 * JiliCallBack, which only submits a command; grantVideoMoney, run by that command, does the
 * writing.
 */
#include "game/battle/myAdController.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/battle/AdLayer.h"
#include "game/battle/DevSwitches.h"
#include "game/battle/PrefKeys.h"
#include "game/battle/BattleCommands.h"

namespace cf {

void myAdController::registerType() {
    ComponentRegistry::global()
        .add<myAdController>()
        .op("Jili", &myAdController::Jili)
        .op("JiliCallBack", &myAdController::JiliCallBack)
        .op("exit", &myAdController::exit);
}

void myAdController::awake() {
    // A second instance fails the claim and destroys its own object at once, so it must return
    // without touching anything further.
    if (!engine().claimSingle(*this)) {
        engine().destroyImmediate(gameObject());
        return;
    }
    engine().dontDestroyOnLoad(gameObject());
}

void myAdController::onDestroy() { engine().releaseSingle(*this); }

void myAdController::describe(Fields& f) { f("videoButton", videoButton); }

void myAdController::update() {
    GameObject* button = videoButton.get();
    const bool shown = !BattleCommands::of(engine()).playingRecord();
    if (button && button->activeSelf() != shown) button->setActive(shown);
}

void myAdController::readKeys() {
    if (!DevSwitches::keysOn(engine())) return;
    if (auto* in = InputSystem::find(engine()); in && in->input().keyPressedThisFrame("a")) JiliCallBack();
}

void myAdController::Jili() {
    // The reward may arrive after this component is gone; the Ref then tests false and nothing is
    // paid.
    AdLayer::of(engine()).showRewardedVideo([self = Ref<myAdController>(this)] {
        if (self) self->JiliCallBack();
    });
}

void myAdController::JiliCallBack() { BattleCommands::of(engine()).submit(BattleCommand::videoMoney()); }

void myAdController::grantVideoMoney(Preferences& prefs) {
    Log::info("增加");
    // Set back to 1 even when earlier money was already marked 2, applied.
    prefs.setInt(keys::kVideoMoneyPending, 1);
    // Adds to what is stored, so 60 becomes 90.
    keys::addToStored(prefs, keys::kVideoMoney, 30);
}

void myAdController::exit() { AdLayer::of(engine()).exitGame(); }

}  // namespace cf
