/*
 * Keeps one reward receiver alive across scene loads and runs the pending action when
 * RewardCallBack is called by its registered name. The action sits in a static slot, so it does
 * not belong to a particular instance.
 */
#include "game/adbridge/PirlRewardManager.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/adbridge/Pirl_KuoZhan.h"

namespace cf {

void PirlRewardManager::registerType() {
    ComponentRegistry::global()
        .add<PirlRewardManager>()
        .op("RewardCallBack", &PirlRewardManager::RewardCallBack)
        .op("Reset", &PirlRewardManager::Reset);
}

void PirlRewardManager::awake() {
    // A second copy leaves before it claims the pointer, so its own onDestroy does not clear the
    // live one.
    if (instance && instance != this) {
        engine().destroyImmediate(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
}

void PirlRewardManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void PirlRewardManager::RewardCallBack() {
    // Cleared before it runs, so a reward that asks for another video keeps that new request.
    auto action = std::move(rewardAction);
    // A moved-from std::function has an unspecified state, so the slot is emptied explicitly and a
    // second report finds nothing to run.
    rewardAction = nullptr;
    if (action) action();
}

void PirlRewardManager::Reset() {
    if (gameObject().name() != "Pirl_RewardManager") gameObject().setName("Pirl_RewardManager");
    Pirl_KuoZhan::Zero(transform());
    Log::info("激励管理器已就绪");
}

}  // namespace cf
