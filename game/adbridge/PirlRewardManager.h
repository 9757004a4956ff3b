#pragma once
// Receives the host's report that a rewarded video was watched, on the scene
// object "Pirl_RewardManager", and runs the one pending reward once. The first
// rewarded-video request creates it when no scene provides one.
#include <functional>

#include "engine/scene/GameObject.h"

namespace cf {

class PirlRewardManager : public Component {
    CF_COMPONENT(PirlRewardManager)
public:
    /// The live instance, or null until one is created.
    static inline PirlRewardManager* instance = nullptr;
    /// The pending reward; one slot for the whole game, not stored across runs.
    static inline std::function<void()> rewardAction;

    void awake() override;
    void onDestroy() override;

    /// The host's answer (its value is ignored): runs the pending reward, if any, and clears it.
    void RewardCallBack();
    /// Set-up: names the object "Pirl_RewardManager", resets its transform, logs "激励管理器已就绪".
    void Reset();

    static void registerType();
};

}  // namespace cf
