// The shell canvas: the loading routine over a load that takes a given number
// of frames, the minimum loading time on real seconds, the pause information
// panel and its host calls, and a second canvas arriving with a later scene.
#include "ShellFixture.h"

#include <algorithm>
#include <functional>

#include "engine/ui/Canvas.h"
#include "game/shell/Pirl_CanvasController.h"

using namespace cf;
using namespace cf::test;

namespace {

// Looks at the scene after every update of a frame, before its end.
struct LateLook : Component {
    CF_COMPONENT(LateLook)
public:
    std::function<void()> look;
    void lateUpdate() override {
        if (look) look();
    }
};

struct Canvas : ::testing::Test, ShellScene {
    std::shared_ptr<SlowLoader> loader = std::make_shared<SlowLoader>();
    Pirl_CanvasController* canvas = nullptr;
    void SetUp() override {
        engine.scenes().setLoader(loader);
        engine.scenes().setBuildList({"Menu", "Battle"});
        canvas = spawn("shell/Pirl_Canvas")->getComponent<Pirl_CanvasController>();
        frames(1);
    }
};

TEST_F(Canvas, OpensOnItsHomePanelAboveEveryOtherCanvas) {
    EXPECT_EQ(engine.single<Pirl_CanvasController>(), canvas);
    EXPECT_EQ(canvas->gameObject().getComponent<cf::Canvas>()->sortingOrder, 32767);
    EXPECT_TRUE(canvas->HomePanel->activeSelf());
    EXPECT_FALSE(canvas->LoadingPanel->activeSelf());
    EXPECT_FALSE(canvas->PausePanel->activeSelf());
    EXPECT_FALSE(canvas->LoadingSlider->interactable());
}

TEST_F(Canvas, LoadingKeepsTheBarUpForTwoRealSecondsAtLeast) {
    struct Case {
        const char* what;
        int loadFrames;
        bool waits;
    };
    // A 0.5 s load waits 1.5 s more with the time scale at 0; a 3 s load goes straight on.
    for (const Case c : {Case{"half a second", 30, true}, Case{"three seconds", 180, false}}) {
        SCOPED_TRACE(c.what);
        engine.time().setTimeScale(1.0);
        canvas->closeallPanel();
        canvas->HomePanel->setActive(true);
        loader->frames = c.loadFrames;
        ASSERT_TRUE(click(canvas->StartButton->gameObject()));
        EXPECT_TRUE(canvas->LoadingPanel->activeSelf());
        const double started = engine.time().realtimeSinceStartup();
        std::vector<float> bar;
        int frozenFrames = 0;
        while (!canvas->PausePanel->activeSelf()) {
            frames(1);
            bar.push_back(canvas->LoadingSlider->value());
            if (engine.time().timeScale() == 0.0) {
                ++frozenFrames;
                EXPECT_TRUE(canvas->async->done && canvas->LoadingPanel->activeSelf());
            }
            ASSERT_LT(bar.size(), 400u);
        }
        const double took = engine.time().realtimeSinceStartup() - started;
        if (c.waits) {
            EXPECT_NEAR(took, 2.0, 0.05);
            EXPECT_NEAR(frozenFrames, 88, 2);  // about 1.47 s of the 2 s
        } else {
            EXPECT_NEAR(took, 3.0 + 3.0 / 60.0, 0.05);  // the build, its set-up and activation frames
            EXPECT_EQ(frozenFrames, 0);
        }
        EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
        for (float v : bar) EXPECT_TRUE(v < 0.9f || v == 1.f) << v;  // full from 0.9 on
        EXPECT_GT(std::count_if(bar.begin(), bar.end(), [](float v) { return v > 0.f && v < 0.9f; }), 10);
        EXPECT_EQ(engine.time().timeScale(), 1.0);
        EXPECT_FALSE(canvas->LoadingPanel->activeSelf());
        EXPECT_EQ(canvas->_infoText->text, "进入游戏");
        EXPECT_EQ(engine.scenes().activeScene().name, "Battle");
    }
}

TEST_F(Canvas, StartKeepsTheModeTheMenuChoseAndIsTheCampaignBeforeAnyChoice) {
    canvas->StartGame();
    EXPECT_EQ(engine.prefs().getInt("missions", -1), 1);
    engine.prefs().setInt("missions", 0);  // the sandbox, once the menu chose it
    canvas->StartGame();
    EXPECT_EQ(engine.prefs().getInt("missions", -1), 0);
}

TEST_F(Canvas, PauseInformationAsksTheHostForBothChannelAdvertsFirst) {
    host->clearCalls();
    Pirl_CanvasController::ShowPausePanel(engine).invoke("继续游戏");
    ASSERT_EQ(host->calls().size(), 2u);
    EXPECT_EQ(host->calls()[0].method, "ShowOPPO");
    EXPECT_EQ(host->calls()[1].method, "ShowVIVO");
    EXPECT_TRUE(canvas->PausePanel->activeSelf());
    EXPECT_EQ(canvas->_infoText->text, "继续游戏");
    Pirl_CanvasController::ALL_Pirl_Panel_Close(engine).invoke();
    EXPECT_FALSE(canvas->PausePanel->activeSelf());
}

TEST_F(Canvas, SecondControllerOfALaterSceneClosesThePanelsAndGoes) {
    ASSERT_EQ(Pirl_CanvasController::ALL_Pirl_Panel_Close(engine).size(), 1u);
    canvas->ShowPauseInfo("进入游戏");
    engine.scenes().loadScene("Menu");  // the surviving canvas stays; the scene brings another
    engine.endOfFrame();
    auto* second = spawn("shell/Pirl_Canvas")->getComponent<Pirl_CanvasController>();
    Ref<GameObject> secondObject = &second->gameObject();
    bool secondHomeShown = false;
    engine.createObject("Look")->addComponent<LateLook>()->look = [&] {
        if (second && secondObject) secondHomeShown = second->HomePanel->activeSelf();
    };
    // In the frame it starts it subscribes and closes every canvas's panels; it is gone at the
    // end of that frame, its handlers with it.
    engine.frame(1.0 / 60.0);
    EXPECT_FALSE(secondObject);
    EXPECT_TRUE(secondHomeShown);
    EXPECT_EQ(engine.single<Pirl_CanvasController>(), canvas);
    EXPECT_FALSE(canvas->PausePanel->activeSelf());
    EXPECT_FALSE(canvas->HomePanel->activeSelf());
    EXPECT_EQ(Pirl_CanvasController::ALL_Pirl_Panel_Close(engine).size(), 1u);
    EXPECT_EQ(Pirl_CanvasController::ShowPausePanel(engine).size(), 1u);
}

}  // namespace
