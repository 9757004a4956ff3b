// The shell's single managers, events and pending request belong to their
// engine: two engines in one process each keep their own, and a second copy
// in one engine still goes.
#include "ShellFixture.h"

#include "game/shell/Pirl_BgmManager.h"
#include "game/shell/Pirl_CanvasController.h"

using namespace cf;
using namespace cf::test;

namespace {

// Stands for an object that asked for a tip.
struct Gate : Component {
    CF_COMPONENT(Gate)
public:
    // Holds the argument of each call in order, so a check sees both how often the callback ran
    // and what it was given.
    std::vector<std::string> opened;
    void Open(const std::string& v) { opened.push_back(v); }
};

// One complete shell in an engine of its own; two of these side by side set up every test here.
// The raw pointers belong to the engine in the base class.
struct ShellRun : ShellScene {
    Pirl_PausePanelManager* panels = nullptr;
    Pirl_CanvasController* canvas = nullptr;
    Pirl_BgmManager* music = nullptr;
    ShellRun() {
        // The registry is global, so a second ShellRun registers Gate again. The op name "Open" is
        // the string that ShowTip is given later to find the method.
        ComponentRegistry::global().add<Gate>().op("Open", &Gate::Open);
        panels = spawn("shell/Pirl_PausePanelManager")->getComponent<Pirl_PausePanelManager>();
        panels->定时提示 = false;
        canvas = spawn("shell/Pirl_Canvas")->getComponent<Pirl_CanvasController>();
        music = spawn("shell/BgmManager")->getComponent<Pirl_BgmManager>();
        frames(1);
    }
    // Compares pointers, not just presence: a newer copy that took the first one's place would
    // fail here even if it were the only one left.
    void expectOwnManagers() {
        EXPECT_EQ(engine.single<Pirl_PausePanelManager>(), panels);
        EXPECT_EQ(engine.single<Pirl_CanvasController>(), canvas);
        EXPECT_EQ(engine.single<Pirl_BgmManager>(), music);
    }
};

TEST(ShellPerEngine, EachEngineKeepsItsFirstManagersAndASecondCopyInOneGoes) {
    ShellRun a, b;
    a.expectOwnManagers();
    b.expectOwnManagers();
    // A Ref reads null once its object is destroyed, which the checks after the next frame rely
    // on; a raw pointer would dangle there.
    Ref<GameObject> extraPanels = a.spawn("shell/Pirl_PausePanelManager");
    Ref<GameObject> extraCanvas = a.spawn("shell/Pirl_Canvas");
    Ref<GameObject> extraMusic = a.spawn("shell/BgmManager");
    EXPECT_FALSE(extraPanels->activeSelf());  // hidden at once, gone at the frame's end
    a.frames(1);
    EXPECT_FALSE(extraPanels);
    EXPECT_FALSE(extraCanvas);
    EXPECT_FALSE(extraMusic);
    a.expectOwnManagers();
    b.expectOwnManagers();
    // The size is the number of subscribers. Two would mean the removed copy left its handler
    // behind, and none would mean its removal took the first manager's handler along.
    EXPECT_EQ(Pirl_CanvasController::ALL_Pirl_Panel_Close(a.engine).size(), 1u);
    EXPECT_EQ(Pirl_BgmManager::BGM_ON(a.engine).size(), 1u);
    EXPECT_EQ(Pirl_CanvasController::ALL_Pirl_Panel_Close(b.engine).size(), 1u);
}

TEST(ShellPerEngine, EventsAndAPendingRequestReachOnlyTheirOwnEngine) {
    ShellRun a, b;
    // Both panels must start open, or the closed panel below would prove nothing.
    ASSERT_TRUE(a.canvas->HomePanel->activeSelf() && b.canvas->HomePanel->activeSelf());
    Pirl_CanvasController::ALL_Pirl_Panel_Close(a.engine).invoke();
    EXPECT_FALSE(a.canvas->HomePanel->activeSelf());
    EXPECT_TRUE(b.canvas->HomePanel->activeSelf());

    // Forgets the calls made while the shells started, so the counts below cover only the pause
    // panel.
    a.host->clearCalls();
    b.host->clearCalls();
    Pirl_CanvasController::ShowPausePanel(b.engine).invoke("继续游戏");
    EXPECT_TRUE(b.canvas->PausePanel->activeSelf());
    EXPECT_FALSE(a.canvas->PausePanel->activeSelf());
    EXPECT_EQ(b.host->count("ShowOPPO"), 1);
    EXPECT_EQ(a.host->count("ShowOPPO"), 0);

    ASSERT_TRUE(a.music->_aud->isPlaying() && b.music->_aud->isPlaying());
    Pirl_BgmManager::BGM_OFF(a.engine).invoke();
    EXPECT_FALSE(a.music->_aud->isPlaying());
    EXPECT_TRUE(b.music->_aud->isPlaying());
    // The default passed is 1, so the 0 must have been stored by BGM_OFF, while the other engine
    // reads 1 whether or not it stored anything.
    EXPECT_EQ(a.engine.prefs().getInt(Pirl_BgmManager::BGM_TYPE, 1), 0);
    EXPECT_EQ(b.engine.prefs().getInt(Pirl_BgmManager::BGM_TYPE, 1), 1);

    // A tip raised for an object of one engine holds back that engine's plain tips only.
    GameObject* gate = a.engine.createObject("Gate");
    Gate* probe = gate->addComponent<Gate>();
    a.panels->ShowTip(*gate, "Open", "wide", "门要开了");
    a.panels->ShowTip("别的提示");
    b.panels->ShowTip("别的提示");
    EXPECT_EQ(a.panels->TipPanelText->text, "门要开了");
    EXPECT_EQ(b.panels->TipPanelText->text, "别的提示");
    EXPECT_EQ(Pirl_PausePanelManager::pending(a.engine).preCallerName, "Gate");
    EXPECT_TRUE(Pirl_PausePanelManager::pending(b.engine).preCallerName.empty());
    // Runs before the other engine's CallBack on purpose: if the request were shared, this call
    // would use it up and Gate would already have been opened.
    b.panels->CallBack();  // nothing pending there
    EXPECT_TRUE(probe->opened.empty());
    // While its request is pending the object carries a changed name, and preCallerName keeps the
    // real one; the CallBack below puts it back.
    EXPECT_EQ(gate->name(), "Gate_Quoda");
    a.panels->CallBack();
    EXPECT_EQ(probe->opened, std::vector<std::string>{"wide"});
    EXPECT_EQ(gate->name(), "Gate");
}

}  // namespace
