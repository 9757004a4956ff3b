// The tip and pause panels: their construction when the template loads, the
// tip's delayed confirm button, the pause that ignores taps for two real
// seconds, the request made for another object, the timed reminder and the
// separate timed tip.
#include "ShellFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/Pirl_CanvasController.h"
#include "game/shell/Pirl_PausePanelController.h"
#include "game/shell/TipTimer.h"

using namespace cf;
using namespace cf::test;

namespace {

// Stands for an object that asked for a tip: records the calls it gets by name.
struct Door : Component {
    CF_COMPONENT(Door)
public:
    // Keeps the values in call order, so a test can tell no call, one call and a repeated call
    // apart.
    std::vector<std::string> opened;
    void Open(const std::string& v) { opened.push_back(v); }
};

// Each test starts with a manager copied from the template and one frame old, so its start has
// already run. The timed reminder is off, which keeps it from opening the tip panel in tests that
// let many seconds pass.
struct Panels : ::testing::Test, ShellScene {
    Pirl_PausePanelManager* manager = nullptr;
    void SetUp() override {
        // The manager is given only the text "Open", so the method has to be registered under that
        // same name before a request can reach it.
        ComponentRegistry::global().add<Door>().op("Open", &Door::Open);
        manager = spawn("shell/Pirl_PausePanelManager")->getComponent<Pirl_PausePanelManager>();
        // Must come before the first frame, since the reminder is scheduled at start.
        manager->定时提示 = false;
        frames(1);
    }
    Button* tipButton() { return manager->TipPanel->getComponentInChildren<Button>(true); }
    Button* continueButton() { return manager->PausePanel->getComponentInChildren<Button>(true); }
    static Text* caption(Button* b) { return b->gameObject().getComponentInChildren<Text>(true); }
};

// Reads the template itself, not the copy made in SetUp, to show that the panels are already there
// before anything is instantiated.
TEST_F(Panels, TemplateWithEmptyPanelFieldsGetsThePanelsBuiltInCode) {
    GameObject* tpl = content.templateNamed("shell/Pirl_PausePanelManager");
    auto* m = tpl->getComponent<Pirl_PausePanelManager>();
    EXPECT_EQ(tpl->name(), "Pirl_PausePanelManager");
    EXPECT_EQ(tpl->getComponent<cf::Canvas>()->sortingOrder, 32767);
    EXPECT_EQ(tpl->getComponent<CanvasScaler>()->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(tpl->getComponent<CanvasScaler>()->referenceResolution, Vec2(1280, 720));

    struct Expect {
        const char* path;
        Vec2 position, size;
    };
    // Positions are anchored ones. The tip button's y is 63 + 37.5 = 100.5, its offset plus half
    // its height of 75, measured from the panel's bottom edge, as the check of anchorMin.y further
    // down confirms.
    const Expect layout[] = {
        {"TipPanel", {0, 0}, {800, 600}},
        {"TipPanel/Text", {0, 50}, {600, 300}},
        {"TipPanel/Button", {0, 63 + 75 * 0.5f}, {225, 75}},
        {"TipPanel/Button/Text", {0, 0}, {225, 75}},
        {"Pirl_PausePanel", {0, 0}, {1280, 720}},
        {"Pirl_PausePanel/Button", {0, 350}, {225, 75}},
        {"Pirl_PausePanel/Button/Text", {0, 0}, {225, 75}},
    };
    for (const Expect& e : layout) {
        SCOPED_TRACE(e.path);
        GameObject* o = tpl->findChild(e.path);
        ASSERT_NE(o, nullptr);
        auto* rt = o->getComponent<RectTransform>();
        EXPECT_EQ(rt->anchoredPosition, e.position);
        EXPECT_EQ(rt->size(), e.size);
        EXPECT_EQ(o->transform().localScale(), Vec3(1, 1, 1));
    }
    Text* tipText = tpl->findChild("TipPanel/Text")->getComponent<Text>();
    EXPECT_EQ(m->TipPanelText.get(), tipText);
    EXPECT_EQ(tipText->text, "记得修改一下这个的尺寸");
    EXPECT_EQ(tipText->fontSize, 45);
    EXPECT_EQ(tipText->color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(tipText->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(tipText->verticalOverflow, VerticalWrapMode::Overflow);
    EXPECT_EQ(tpl->findChild("TipPanel/Button/Text")->getComponent<Text>()->text, "好的");
    EXPECT_EQ(tpl->findChild("Pirl_PausePanel/Button/Text")->getComponent<Text>()->text, "继续游戏");
    EXPECT_EQ(tpl->findChild("TipPanel/Button")->getComponent<RectTransform>()->anchorMin.y, 0.f);
    GameObject* pause = tpl->findChild("Pirl_PausePanel");
    EXPECT_EQ(m->PausePanel.get(), pause);
    EXPECT_NE(pause->getComponent<Pirl_PausePanelController>(), nullptr);
    EXPECT_FALSE(pause->activeSelf());
    // A copy carries the same panels, not new ones.
    EXPECT_EQ(manager->gameObject().children().size(), 2u);
}

// The captions are read at 0.5, 1.5 and 2.5 s, away from the moments they change, and the plain
// caption at 3.5 s, after the count has ended at 3 s. All of it passes with the time scale at 0.
TEST_F(Panels, TipCountdownRunsOnRealSecondsEvenWhenTimeStands) {
    engine.time().setTimeScale(0.0);
    manager->ShowTip("稍等", 3);
    EXPECT_TRUE(manager->TipPanel->activeSelf());
    EXPECT_EQ(manager->TipPanelText->text, "稍等");
    seconds(0.5);  // looked at half-way through each second
    for (const char* shown : {"好的(3)", "好的(2)", "好的(1)"}) {
        EXPECT_EQ(caption(tipButton())->text, shown);
        EXPECT_FALSE(tipButton()->interactable());
        seconds(1.0);
    }
    EXPECT_EQ(caption(tipButton())->text, "好的");
    EXPECT_TRUE(tipButton()->interactable());

    // With a delay of 0 the button is ready at once: no frame runs between the call and the
    // checks.
    manager->ShowTip("再来", 0);
    EXPECT_EQ(caption(tipButton())->text, "好的");
    EXPECT_TRUE(tipButton()->interactable());
}

TEST_F(Panels, ContinueIgnoresTapsForTwoRealSecondsAtTimeScaleZero) {
    manager->ShowTip("休息一下");
    // Cleared after the tip is shown, so the two calls counted below come from the confirm click
    // alone.
    host->clearCalls();
    ASSERT_TRUE(click(tipButton()->gameObject()));
    EXPECT_FALSE(manager->TipPanel->activeSelf());
    EXPECT_TRUE(manager->PausePanel->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 0.0);
    ASSERT_EQ(host->calls().size(), 2u);
    EXPECT_EQ(host->calls()[0].method, "ShowOPPO");
    EXPECT_EQ(host->calls()[1].method, "ShowVIVO");
    const std::string sprite = manager->PausePanel->getComponent<Image>()->sprite;
    // Which picture comes up is left open; it only has to be one from the manager's list.
    EXPECT_NE(std::find(manager->宣传图.begin(), manager->宣传图.end(), sprite), manager->宣传图.end());

    seconds(1.9);
    EXPECT_FALSE(click(continueButton()->gameObject()));
    EXPECT_TRUE(manager->PausePanel->activeSelf());
    // 1.9 + 0.15 = 2.05 s, just past the two-second lock. The refused tap before it neither closed
    // the panel nor started the wait again.
    seconds(0.15);
    ASSERT_TRUE(click(continueButton()->gameObject()));
    EXPECT_FALSE(manager->PausePanel->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 1.0);
}

TEST_F(Panels, WithoutPicturesThePauseShowsNone) {
    // The first frame has already run, so this also shows that the picture is picked when the
    // pause opens, from the list as it then stands.
    manager->宣传图.clear();
    manager->ShowTip("x");
    ASSERT_TRUE(click(tipButton()->gameObject()));
    EXPECT_EQ(manager->PausePanel->getComponent<Image>()->sprite, "");
}

// Follows one request through its whole course: the caller is renamed while it is pending, the tip
// is confirmed, the pause is continued, and only then is the method called with its value, the
// name restored and the pending record emptied.
TEST_F(Panels, RequestRenamesTheCallerAndCallsItBackWhenThePlayerContinues) {
    GameObject* door = engine.createObject("Door");
    Door* probe = door->addComponent<Door>();
    manager->ShowTip(*door, "Open", "wide", "门要开了");
    EXPECT_EQ(door->name(), "Door_Quoda");
    // The logged text already carries the suffix, so the rename comes before the log line.
    EXPECT_TRUE(log->contains("Door(Door_Quoda)的 Open 方法调用了弹窗.\n值为：wide ,提示信息为： 门要开了"));
    // A pending request keeps the plain tips and the reminder off the panel.
    manager->ShowTip("别的提示");
    EXPECT_EQ(manager->TipPanelText->text, "门要开了");

    ASSERT_TRUE(click(tipButton()->gameObject()));
    seconds(2.1);
    ASSERT_TRUE(click(continueButton()->gameObject()));
    EXPECT_TRUE(probe->opened.empty());  // 0.1 s later
    seconds(0.2);
    // Comparing the whole list also proves that the call came exactly once.
    EXPECT_EQ(probe->opened, (std::vector<std::string>{"wide"}));
    EXPECT_EQ(door->name(), "Door");
    EXPECT_TRUE(Pirl_PausePanelManager::pending(engine).preCallerName.empty());
    EXPECT_TRUE(log->contains("CallBack："));
}

TEST_F(Panels, RequestFromAnObjectGoneInactiveIsStillCleared) {
    GameObject* door = engine.createObject("Door");
    Door* probe = door->addComponent<Door>();
    manager->ShowTip(*door, "Open", "x", "tip");
    door->setActive(false);
    // Called directly, without going through the two panels. The inactive door gets no call, yet
    // its name and the pending record must still be reset, because a request left pending would
    // keep later plain tips off the panel.
    manager->CallBack();
    EXPECT_TRUE(probe->opened.empty());
    EXPECT_EQ(door->name(), "Door");
    EXPECT_FALSE(Pirl_PausePanelManager::pending(engine).CallerObject);
}

TEST_F(Panels, TimedReminderAt45SecondsThenEvery30OfGameTime) {
    GameObject* tpl = content.templateNamed("shell/Pirl_PausePanelManager");
    // The manager from SetUp started with the reminder off, so it is replaced. The switch is set
    // on the template first, so that the copy already has it at start, and is put back right
    // after.
    engine.destroyImmediate(manager->gameObject());
    tpl->getComponent<Pirl_PausePanelManager>()->定时提示 = true;
    manager = engine.instantiate(*tpl)->getComponent<Pirl_PausePanelManager>();
    tpl->getComponent<Pirl_PausePanelManager>()->定时提示 = false;
    manager->TipDelay = 30;
    frames(1);  // start schedules the reminder: 30 x 1.5 s
    seconds(44.9);
    EXPECT_FALSE(manager->TipPanel->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(manager->TipPanel->activeSelf());
    EXPECT_EQ(manager->TipPanelText->text, "健康游戏提醒：请合理安排游戏时间。");
    // Hidden by hand rather than by its button, which would open the pause and stop time. The next
    // reminder can then be seen to open the panel again.
    manager->TipPanel->setActive(false);
    engine.time().setTimeScale(0.0);
    seconds(40);  // game time stands: no reminder
    EXPECT_FALSE(manager->TipPanel->activeSelf());
    engine.time().setTimeScale(1.0);
    // The reminder is next due at 45 + 30 = 75 s of game time. About 45.1 s had passed before the
    // halt, so 29.8 s more stops just short of it and the following 0.3 s crosses it.
    seconds(29.8);
    EXPECT_FALSE(manager->TipPanel->activeSelf());
    seconds(0.3);
    EXPECT_TRUE(manager->TipPanel->activeSelf());
}

TEST_F(Panels, TimedTipCountsDownOnGameTimeAndHandsOverToTheShellCanvas) {
    GameObject* canvasObject = spawn("shell/Pirl_Canvas");
    auto* canvas = canvasObject->getComponent<Pirl_CanvasController>();
    TipTimer* tip = spawn("shell/TipTimer")->getComponent<TipTimer>();
    frames(1);
    canvas->closeallPanel();  // the home panel would cover the tip
    EXPECT_FALSE(tip->TipPanel->activeSelf());
    seconds(60.1);
    ASSERT_TRUE(tip->TipPanel->activeSelf());
    EXPECT_EQ(tip->Confirm_Text->text, "3");
    // Here the button component itself is switched off during the count, whereas the manager's tip
    // button only turns non-interactable.
    EXPECT_FALSE(tip->Confirm_btn->enabled());
    engine.time().setTimeScale(0.0);
    seconds(5);
    EXPECT_EQ(tip->Confirm_Text->text, "3");  // halted while time stands
    engine.time().setTimeScale(1.0);
    // The tip opened at about 60 s, so this reads the text at roughly 61.15 s, after the first
    // step down. The two waits of one second keep the same distance from the later steps.
    seconds(1.05);
    EXPECT_EQ(tip->Confirm_Text->text, "2");
    seconds(1.0);
    EXPECT_EQ(tip->Confirm_Text->text, "1");
    seconds(1.0);
    EXPECT_EQ(tip->Confirm_Text->text, "确认");
    ASSERT_TRUE(click(tip->Confirm_btn->gameObject()));
    EXPECT_FALSE(tip->TipPanel->activeSelf());
    // Confirming opens the pause panel of the shell canvas, with its own text, and not the one of
    // the manager that SetUp also put into the scene.
    EXPECT_TRUE(canvas->PausePanel->activeSelf());
    EXPECT_EQ(canvas->_infoText->text, "继续游戏");
}

}  // namespace
