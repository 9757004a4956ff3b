#include "game/shell/Pirl_CanvasController.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/adbridge/PirlADManager.h"
#include "game/battle/PrefKeys.h"

namespace cf {

void Pirl_CanvasController::describe(Fields& f) {
    f("MINI_LOADING_TIME", MINI_LOADING_TIME);
    f("HomePanel", HomePanel);
    f("LoadingPanel", LoadingPanel);
    f("PausePanel", PausePanel);
    f("StartButton", StartButton);
    f("LoadingSlider", LoadingSlider);
    f("_infoText", _infoText);
    f("progressValue", progressValue);
}

void Pirl_CanvasController::Reset() {
    if (gameObject().name() != "Pirl_Canvas") gameObject().setName("Pirl_Canvas");
    if (auto* canvas = gameObject().getComponent<Canvas>()) canvas->sortingOrder = kSortingOrder;
}

void Pirl_CanvasController::start() {
    m_closeId = ALL_Pirl_Panel_Close.subscribe([this] { closeallPanel(); });
    m_pauseId = ShowPausePanel.subscribe([this](const std::string& s) { ShowPauseInfo(s); });
    if (!instance) {
        instance = this;
        engine().dontDestroyOnLoad(gameObject());
    } else {
        // A copy that came with a reloaded scene: it goes at the end of this frame.
        engine().destroy(gameObject());
    }
    if (LoadingSlider) LoadingSlider->setInteractable(false);
    ALL_Pirl_Panel_Close.invoke();
    if (StartButton) m_startId = StartButton->onClick.subscribe([this] { StartGame(); });
    if (HomePanel) HomePanel->setActive(true);
}

void Pirl_CanvasController::onDestroy() {
    ALL_Pirl_Panel_Close.unsubscribe(m_closeId);
    ShowPausePanel.unsubscribe(m_pauseId);
    if (StartButton) StartButton->onClick.unsubscribe(m_startId);
    if (instance == this) instance = nullptr;
}

void Pirl_CanvasController::StartGame() {
    // The battle runs in the mode "missions" last held: the sandbox on a fresh store.
    ALL_Pirl_Panel_Close.invoke();
    if (LoadingPanel) LoadingPanel->setActive(true);
    startRoutine(LoadFirstScene());
}

Routine Pirl_CanvasController::LoadFirstScene() {
    // The bar shows the load's progress, but never more of it than the share of the minimum
    // loading time gone by: it fills steadily over those seconds instead of leaping to the
    // load's first reported step and then standing full while the minimum time runs out.
    const double minimum = std::max(1e-3, double(MINI_LOADING_TIME));
    auto showBar = [this, minimum](double seconds) {
        if (LoadingSlider) LoadingSlider->setValue(std::min(progressValue, float(std::min(1.0, seconds / minimum))));
    };
    double elapsed = 0.0;
    async = engine().scenes().loadSceneAsync(kFirstGameScene);
    while (!async->done) {
        progressValue = async->progress < 0.9f ? async->progress : 1.f;
        showBar(elapsed);
        co_await nextFrame();
        elapsed += engine().time().deltaTime();
    }
    progressValue = 1.f;
    if (elapsed < MINI_LOADING_TIME) {
        // The new scene stays frozen under the loading panel for the rest of the minimum time,
        // counted in real seconds while the bar fills the rest of its way.
        engine().time().setTimeScale(0.0);
        const double rest = MINI_LOADING_TIME - elapsed;
        for (double waited = 0.0; waited < rest; waited += engine().time().unscaledDeltaTime()) {
            showBar(elapsed + waited);
            co_await waitForRealSeconds(std::min(rest - waited, 1.0 / 60.0));
        }
    }
    if (LoadingSlider) LoadingSlider->setValue(1.f);
    engine().time().setTimeScale(1.0);
    ALL_Pirl_Panel_Close.invoke();
    ShowPausePanel.invoke("进入游戏");
}

void Pirl_CanvasController::ShowPauseInfo(const std::string& str) {
    PirlADManager::ShowOPPO();
    PirlADManager::ShowVIVO();
    if (PausePanel) PausePanel->setActive(true);
    if (_infoText) _infoText->text = str;
}

void Pirl_CanvasController::closeallPanel() {
    if (HomePanel) HomePanel->setActive(false);
    if (LoadingPanel) LoadingPanel->setActive(false);
    if (PausePanel) PausePanel->setActive(false);
}

void Pirl_CanvasController::registerType() {
    ComponentRegistry::global()
        .add<Pirl_CanvasController>()
        .op("Reset", &Pirl_CanvasController::Reset)
        .op("StartGame", &Pirl_CanvasController::StartGame)
        .op("ShowPauseInfo", &Pirl_CanvasController::ShowPauseInfo)
        .op("closeallPanel", &Pirl_CanvasController::closeallPanel);
}

}  // namespace cf
