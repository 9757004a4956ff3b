#include "game/shell/Pirl_CanvasController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/adbridge/PirlADManager.h"
#include "game/battle/BattleCommands.h"
#include "game/battle/PrefKeys.h"

namespace cf {

namespace {
// The engine's shell events: every controller of one engine listens to the same two.
struct CanvasEvents : EngineSystem {
    explicit CanvasEvents(Engine&) {}
    Pirl_CanvasController::Pirl_Event closeAll;
    Pirl_CanvasController::PauseEvent showPause;
};
}  // namespace

Pirl_CanvasController::Pirl_Event& Pirl_CanvasController::ALL_Pirl_Panel_Close(Engine& engine) {
    return engine.ensureSystem<CanvasEvents>().closeAll;
}

Pirl_CanvasController::PauseEvent& Pirl_CanvasController::ShowPausePanel(Engine& engine) {
    return engine.ensureSystem<CanvasEvents>().showPause;
}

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
    m_closeId = ALL_Pirl_Panel_Close(engine()).subscribe([this] { closeallPanel(); });
    m_pauseId = ShowPausePanel(engine()).subscribe([this](const std::string& s) { ShowPauseInfo(s); });
    if (engine().claimSingle(*this)) {
        engine().dontDestroyOnLoad(gameObject());
    } else {
        // A copy that came with a reloaded scene: it goes at the end of this frame.
        engine().destroy(gameObject());
    }
    if (LoadingSlider) LoadingSlider->setInteractable(false);
    ALL_Pirl_Panel_Close(engine()).invoke();
    if (StartButton) m_startId = StartButton->onClick.subscribe([this] { StartGame(); });
    if (HomePanel) HomePanel->setActive(true);
}

void Pirl_CanvasController::onDestroy() {
    ALL_Pirl_Panel_Close(engine()).unsubscribe(m_closeId);
    ShowPausePanel(engine()).unsubscribe(m_pauseId);
    if (StartButton) StartButton->onClick.unsubscribe(m_startId);
    engine().releaseSingle(*this);
}

void Pirl_CanvasController::StartGame() {
    // The battle runs in the mode the menu last chose. Before any choice the store holds none,
    // which the battle would read as the sandbox, locked until a video unlocks it: the campaign.
    Preferences& prefs = engine().prefs();
    if (!prefs.hasKey(keys::kMissions)) prefs.setInt(keys::kMissions, 1);
    ALL_Pirl_Panel_Close(engine()).invoke();
    if (LoadingPanel) LoadingPanel->setActive(true);
    startRoutine(LoadFirstScene());
}

Routine Pirl_CanvasController::LoadFirstScene() {
    double elapsed = 0.0;
    async = engine().scenes().loadSceneAsync(kFirstGameScene);
    while (!async->done) {
        progressValue = async->progress < 0.9f ? async->progress : 1.f;
        if (LoadingSlider) LoadingSlider->setValue(progressValue);
        co_await nextFrame();
        elapsed += engine().time().deltaTime();
    }
    if (elapsed < MINI_LOADING_TIME) {
        // The new scene stays frozen under the loading panel for the rest of the minimum time.
        BattleCommands::of(engine()).submit(BattleCommand::timeScale(0.0));
        co_await waitForRealSeconds(MINI_LOADING_TIME - elapsed);
    }
    BattleCommands::of(engine()).submit(BattleCommand::timeScale(1.0));
    ALL_Pirl_Panel_Close(engine()).invoke();
    ShowPausePanel(engine()).invoke("进入游戏");
}

void Pirl_CanvasController::ShowPauseInfo(const std::string& str) {
    PirlADManager::ShowOPPO(engine());
    PirlADManager::ShowVIVO(engine());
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
