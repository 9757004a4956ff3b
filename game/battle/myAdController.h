#pragma once
// Video money: a video adds 30 to the money of every later mission. One per
// program run, kept across scene loads.
#include "engine/prefs/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace cf {

class myAdController : public Component {
    CF_COMPONENT(myAdController)
public:
    /// The engine's single live instance, or null.
    static myAdController* _AdController(Engine& engine) { return engine.single<myAdController>(); }

    /// The money-for-a-video button, put away while a recorded battle is shown (nothing it
    /// pays could change a replay).
    Ref<GameObject> videoButton;

    void describe(Fields& f) override;
    void awake() override;
    void onDestroy() override;
    void update() override;
    /// At a step's command point: the keyboard key A pays the video money at once, without a
    /// video (a developer's key: off in the window unless started with --dev).
    void readKeys();

    /// The money-for-a-video button: asks for a rewarded video paying JiliCallBack.
    void Jili();
    /// The video's reward: submits the video money command.
    void JiliCallBack();
    /// What the video money command does: logs "增加", marks new video money ("shipin" = 1)
    /// and adds 30 to "nn".
    static void grantVideoMoney(Preferences& prefs);
    /// The exit button: tells the host the game is being left.
    void exit();

    static void registerType();
};

}  // namespace cf
