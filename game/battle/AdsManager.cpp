/*
 * Pays battle bonuses in two steps: a request marks a bonus as due, and a per-frame routine pays
 * it. PlayRewardedAd only submits a command; grantBonus raises the flag, and checker finds it and
 * lets payDueBonuses change the GameManager. The three flags are the only link between the steps.
 */
#include "game/battle/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/battle/GameManager.h"
#include "game/battle/PrefKeys.h"
#include "game/battle/BattleCommands.h"

namespace cf {

void AdsManager::registerType() {
    ComponentRegistry::global()
        .add<AdsManager>()
        .op("PlayRewardedAd", &AdsManager::PlayRewardedAd)
        .op("Off", &AdsManager::Off);
}

void AdsManager::describe(Fields& f) {
    f("reward", reward);
    f("adwatched1", adwatched1);
    f("adwatched2", adwatched2);
    f("adwatched3", adwatched3);
}

void AdsManager::start() {
    adwatched1 = adwatched2 = adwatched3 = false;
    startRoutine(checker());
}

namespace {
// Does nothing for a reference that is not set, so a scene may lack some of the buttons.
void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void AdsManager::PlayRewardedAd(const std::string& scenario) {
    BattleCommands::of(engine()).submit(BattleCommand::bonus(scenario));
}

void AdsManager::grantBonus(const std::string& scenario) {
    reward = scenario;
    if (GameManager* gm = engine().single<GameManager>(); gm && gm->waitForad) gm->waitForad->gameObject().setActive(true);
    invoke("Off", 1.5);
    if (scenario == "gold") adwatched1 = true;
    else if (scenario == "troops") adwatched2 = true;
    else if (scenario == "multiply") adwatched3 = true;
}

void AdsManager::Off() {
    if (GameManager* gm = engine().single<GameManager>(); gm && gm->waitForad) gm->waitForad->gameObject().setActive(false);
}

// Waits before each check, so nothing is paid in the frame where start launches the routine.
Routine AdsManager::checker() {
    for (;;) {
        co_await nextFrame();
        payDueBonuses();
    }
}

void AdsManager::payDueBonuses() {
    if (!adwatched1 && !adwatched2 && !adwatched3) return;
    GameManager* gm = engine().single<GameManager>();
    // The flags stay set here, so payment is tried again each frame; the keyed log call keeps that
    // from repeating the message.
    if (!gm) {
        Log::once("AdsManager.noGameManager", "AdsManager: no GameManager in this scene, the bonuses wait");
        return;
    }
    if (adwatched1) {
        gm->currentMoney = addSaturated(gm->currentMoney, gm->rwgold);
        show(gm->watchadBtngold, false);
        adwatched1 = false;
    }
    if (adwatched2) {
        // The in-scene limit: it rises at once and lasts until the scene is left.
        if (gm->currentMis >= 0 && gm->currentMis < static_cast<int>(gm->maxTroops.size()))
            gm->maxTroops[gm->currentMis] = addSaturated(gm->maxTroops[gm->currentMis], gm->rwtroops);
        else
            Log::info("AdsManager: mission " + std::to_string(gm->currentMis) + " has no troop limit to raise");
        show(gm->watchAdBtnTroops, false);
        adwatched2 = false;
    }
    if (adwatched3) {
        // The text shows the sum, but only the extra part is added to the stored diamonds: with
        // reward 50 and rewardfromad 50 it reads "+ 100" and 50 are stored.
        if (gm->earnedTxt) gm->earnedTxt->text = "+ " + std::to_string(gm->reward + gm->rewardfromad);
        keys::addToStored(engine().prefs(), keys::kDiamonds, gm->rewardfromad);
        show(gm->watchAdMultiply, false);
        adwatched3 = false;
    }
}

}  // namespace cf
