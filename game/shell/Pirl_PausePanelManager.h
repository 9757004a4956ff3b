#pragma once
// The shell's tip and pause panels. A tip shows a short message with one
// confirm button ("好的"); confirming opens the pause panel, which stops the
// game clock, shows a random promotion picture, asks the host for its channel
// adverts and offers "继续游戏" after two real seconds. A tip may be raised for
// another object, which is then called back by name when the player continues.
// On a schedule, the tip is the healthy-play reminder.
//
// The panels are built in code (Reset, CreatePanel, CreateText, CreateButton):
// a template whose panel fields are empty gets them built when it is loaded,
// before any copy of it is made, so every copy carries the same panels.
#include <random>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace cf {

/// One live manager per engine (engine.single<Pirl_PausePanelManager>()); a later copy hides
/// and removes itself.
class Pirl_PausePanelManager : public Component {
    CF_COMPONENT(Pirl_PausePanelManager)
public:

    std::string 健康提示 = "健康游戏提醒：请合理安排游戏时间。";
    std::vector<std::string> 宣传图;  ///< sprite names of the promotion pictures
    bool 定时提示 = false;             ///< whether the timed reminder runs
    int TipDelay = 30;                 ///< seconds between reminders
    bool 跨场景展示 = true;            ///< whether the manager survives scene loads
    Ref<GameObject> TipPanel;
    Ref<Text> TipPanelText;
    Ref<GameObject> PausePanel;

    /// A request on behalf of another object: the object that asked, its name before the
    /// request, the method to call on it and its argument. A non-empty preCallerName means a
    /// request is pending. One per engine, whichever manager raised it.
    struct PendingCall {
        Ref<GameObject> CallerObject;
        std::string preCallerName;
        std::string MethodName;
        std::string CallBackValue;
    };
    /// The request pending on `engine`.
    static PendingCall& pending(Engine& engine);
    /// Added to the requesting object's name while its request is pending.
    static constexpr const char* Pirl_TYPE = "_Quoda";

    float m_TimeScale = 1.f;  ///< the time scale restored when the pause ends

    void describe(Fields& f) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Design-time construction of the panels that are still missing (see the file comment).
    void Reset();
    /// A panel `name` under the manager: image, 800 × 600, centred.
    GameObject* CreatePanel(const std::string& name);
    /// A black, centred text of size 45 filling `panel`.
    Text* CreateText(GameObject& panel);
    /// A 225 × 75 button 63 above the bottom edge of `panel`, showing `text`.
    Button* CreateButton(GameObject& panel, const std::string& text);

    /// The timed reminder; schedules itself again after TipDelay seconds.
    void ShowTip();
    /// Shows `info` on the tip panel unless a request is pending.
    void ShowTip(const std::string& info);
    /// As ShowTip(info), holding the confirm button back for `Delay` real seconds with a countdown.
    void ShowTip(const std::string& info, int Delay);
    /// A tip on behalf of `gameobject`: continuing from the pause panel later calls
    /// `method` on it with `value`.
    void ShowTip(GameObject& gameobject, const std::string& method, const std::string& value, const std::string& info);
    /// Answers the pending request (scheduled by name 0.1 s after "继续游戏").
    void CallBack();
    /// Asks the host for its channel adverts: "ShowOPPO", then "ShowVIVO".
    void ShowOV();
    /// Calls host method `ADName` with no arguments; every failure is dropped silently.
    void ShowAD(const std::string& ADName);
    /// A random promotion picture, or "" when there is none.
    std::string RandomImage() const;

    static void registerType();

private:
    void addGloss(GameObject& panel, const std::string& name, Text& source, Vec2 position, Vec2 size, int fontSize);
    Routine TipBtnDelay(int DelayTime, Ref<Button> btn);
    void recordTimeScale();
    void showTipText(const std::string& info);
    void tipConfirmed();
    void continued();
    // The name operation "ShowTip": the timed reminder when empty, else a plain tip.
    void showTipByName(const std::string& info);

    Event<>::Id m_confirmId = 0, m_continueId = 0;
    Ref<Button> m_confirmButton, m_continueButton;
    // Picks the promotion picture; the rules' generator is not drawn from, so the shell's
    // pictures never change a battle.
    mutable std::mt19937 m_pictureRandom{std::random_device{}()};
};

}  // namespace cf
