#pragma once
// Receives the host's report that a rewarded video was watched, on the scene
// object "Pirl_RewardManager", and runs its engine's one pending reward once.
// The first rewarded-video request creates it when no scene provides one; one
// lives per engine (engine.single<PirlRewardManager>()), a second copy removes
// its own object.
#include <functional>

#include "engine/scene/GameObject.h"

namespace cf {

class PirlRewardManager : public Component {
    CF_COMPONENT(PirlRewardManager)
public:
    /// The pending reward of `engine`; one slot per engine, not stored across runs.
    static std::function<void()>& rewardAction(Engine& engine);

    void awake() override;
    void onDestroy() override;

    /// The host's answer (its value is ignored): runs the pending reward, if any, and clears it.
    void RewardCallBack();
    /// Set-up: names the object "Pirl_RewardManager", resets its transform, logs "激励管理器已就绪".
    void Reset();

    static void registerType();
};

}  // namespace cf
