#pragma once
// The shell canvas: a home panel with a start button, a loading panel with a
// progress bar and a pause panel with a line of information, drawn above every
// other canvas. One controller lives for the whole run
// (engine.single<Pirl_CanvasController>()); it loads the first game scene
// behind the bar, keeping the bar up for at least two real seconds.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace cf {

class Pirl_CanvasController : public Component {
    CF_COMPONENT(Pirl_CanvasController)
public:
    using Pirl_Event = Event<>;
    using PauseEvent = Event<const std::string&>;

    /// The build index of the scene the start button loads (the battle).
    static constexpr int kFirstGameScene = 1;
    /// The canvas's sorting order: above every other canvas.
    static constexpr int kSortingOrder = 32767;

    /// Closes every shell panel of every live controller of `engine`.
    static Pirl_Event& ALL_Pirl_Panel_Close(Engine& engine);
    /// Shows the pause panel of every live controller of `engine` with the given text.
    static PauseEvent& ShowPausePanel(Engine& engine);

    float MINI_LOADING_TIME = 2.0f;  ///< seconds the loading panel stays up at least
    std::shared_ptr<AsyncLoad> async;
    Ref<GameObject> HomePanel;
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> PausePanel;
    Ref<Button> StartButton;
    Ref<Slider> LoadingSlider;
    Ref<Text> _infoText;
    float progressValue = 0.f;

    void describe(Fields& f) override;
    void start() override;
    void onDestroy() override;

    /// Design-time set-up: the object's name "Pirl_Canvas" and the canvas's sorting order.
    void Reset();
    /// The start button: closes the panels, shows the loading panel, loads the battle.
    void StartGame();
    /// Shows the pause panel with `str`, after asking the host for its channel adverts.
    void ShowPauseInfo(const std::string& str);
    /// Hides the home, loading and pause panels.
    void closeallPanel();

    static void registerType();

private:
    Routine LoadFirstScene();
    Pirl_Event::Id m_closeId = 0;
    PauseEvent::Id m_pauseId = 0;
    Event<>::Id m_startId = 0;
};

}  // namespace cf
