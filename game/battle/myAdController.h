#pragma once
// Video money: a video adds 30 to the money of every later mission. One per
// program run, kept across scene loads.
#include "engine/scene/GameObject.h"

namespace cf {

class myAdController : public Component {
    CF_COMPONENT(myAdController)
public:
    /// The single live instance, or null.
    static inline myAdController* _AdController = nullptr;

    void awake() override;
    void onDestroy() override;
    /// The keyboard key A pays the video money at once, without a video (a developer's key:
    /// off in the window unless started with --dev).
    void update() override;

    /// The money-for-a-video button: asks for a rewarded video paying JiliCallBack.
    void Jili();
    /// Logs "增加", marks new video money ("shipin" = 1) and adds 30 to "nn".
    void JiliCallBack();
    /// The exit button: tells the host the game is being left.
    void exit();

    static void registerType();
};

}  // namespace cf
