#include "game/adbridge/PirlRewardManager.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/adbridge/Pirl_KuoZhan.h"

namespace cf {

namespace {
// The engine's pending reward, kept apart from the manager: a reward may be asked for before
// any manager exists.
struct PendingReward : EngineSystem {
    explicit PendingReward(Engine&) {}
    std::function<void()> action;
};
}  // namespace

std::function<void()>& PirlRewardManager::rewardAction(Engine& engine) {
    return engine.ensureSystem<PendingReward>().action;
}

void PirlRewardManager::registerType() {
    ComponentRegistry::global()
        .add<PirlRewardManager>()
        .op("RewardCallBack", &PirlRewardManager::RewardCallBack)
        .op("Reset", &PirlRewardManager::Reset);
}

void PirlRewardManager::awake() {
    if (!engine().claimSingle(*this)) {
        engine().destroyImmediate(gameObject());
        return;
    }
    engine().dontDestroyOnLoad(gameObject());
}

void PirlRewardManager::onDestroy() { engine().releaseSingle(*this); }

void PirlRewardManager::RewardCallBack() {
    // Cleared before it runs, so a reward that asks for another video keeps that new request.
    std::function<void()>& pending = rewardAction(engine());
    auto action = std::move(pending);
    pending = nullptr;
    if (action) action();
}

void PirlRewardManager::Reset() {
    if (gameObject().name() != "Pirl_RewardManager") gameObject().setName("Pirl_RewardManager");
    Pirl_KuoZhan::Zero(transform());
    Log::info("激励管理器已就绪");
}

}  // namespace cf
