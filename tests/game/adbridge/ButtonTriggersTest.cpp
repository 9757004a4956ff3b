// Button-driven ad triggers: the click check by the control's name, the held-key
// list editing, the collection after scene changes and its retry while a scene
// loads, the refresh, the configuration asset's faults and the three scene-level
// ad components.
#include "AdTriggerSupport.h"
#include "game/adbridge/ShowADOnAnyWhere.h"
#include "game/adbridge/ShowADOnFinish.h"
#include "game/adbridge/ShowADOnPlay.h"

using namespace cf;
using namespace cf::test;

namespace {

using Calls = std::vector<std::string>;

// The keys are ADType values, 0 to 8, and the names are controls that the tests create.
// PlayAndReward stands under both 5 and 6, so one control shows how two kinds combine, while
// Reward stands under 6 alone and shows what that kind does without the other.
const std::map<int, std::vector<std::string>> kKinds = {
    {0, {"OnlyOV"}},  {1, {"Oppo", "OppoToggle"}}, {2, {"Vivo"}},     {3, {"Native"}},
    {4, {"ChaPing"}}, {5, {"PlayAndReward"}},      {6, {"PlayAndReward", "Reward"}},
    {7, {"NoAd"}},    {8, {"Refresh"}}};

// A click runs the actions of the kinds that list the control's name, then asks for the default ad
// unless one of those kinds suppresses it. Kinds 5, 6 and 7 do: PlayAndReward gives ShowADOnPlay
// alone, Reward and NoAd give nothing. A name found in no list, such as Nowhere, gives the default
// alone.
TEST(ShowADManager, AClickAsksForTheAdsOfTheKindsThatListTheControl) {
    struct Case {
        const char* control;
        Calls asked;
    };
    const Case cases[] = {
        {"Nowhere", {"ShowADOnAnyWhere"}},
        {"OnlyOV", {"ShowOPPO", "ShowVIVO", "ShowADOnAnyWhere"}},
        {"Oppo", {"ShowOPPO", "ShowADOnAnyWhere"}},
        {"Vivo", {"ShowVIVO", "ShowADOnAnyWhere"}},
        {"Native", {"ShowTestNative", "ShowADOnAnyWhere"}},
        {"ChaPing", {"ShowTestChaPing", "ShowADOnAnyWhere"}},
        {"PlayAndReward", {"ShowADOnPlay"}},  // the game-operation ad replaces the default
        {"Reward", {}},
        {"NoAd", {}},
        {"Refresh", {"ShowADOnAnyWhere"}},
    };
    TriggerScene s(kKinds);
    std::vector<Button*> buttons;
    for (const Case& c : cases) buttons.push_back(s.button(c.control));
    // The buttons must exist before the manager, which hooks the controls it finds when it is
    // made; one added later stays silent until another collection. Taking the calls afterwards
    // drops whatever the set-up asked for.
    s.manager();
    s.takeCalls();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].control);
        const size_t mark = s.lineCount();
        buttons[i]->click();
        EXPECT_EQ(s.takeCalls(), cases[i].asked);
        const auto lines = s.linesSince(mark);
        // The comparison yields 1 for Refresh and 0 for the other controls, so the refresh line
        // must appear exactly once for that click and not at all for the rest.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "更新列表"), std::string(cases[i].control) == "Refresh");
    }
}

// This test goes through press(), which must report that the pointer reached the control, instead
// of calling click() directly. The name is read at the moment of the click, not when the listener
// is added, so one object can change its kind by being renamed.
TEST(ShowADManager, AClickThroughThePointerReachesTheCheckUnderTheControlsCurrentName) {
    TriggerScene s(kKinds);
    Button* b = s.button("NoAd");
    s.manager();
    s.takeCalls();
    ASSERT_TRUE(s.press(b->gameObject()));
    EXPECT_EQ(s.takeCalls(), Calls{});
    b->gameObject().setName("Vivo");  // renamed at run time: looked up under the new name
    ASSERT_TRUE(s.press(b->gameObject()));
    EXPECT_EQ(s.takeCalls(), (Calls{"ShowVIVO", "ShowADOnAnyWhere"}));
}

// The toggle's listener hangs on the value change, so switching off counts as a click just as
// switching on does. OppoToggle shares kind 1 with the button Oppo and gives the same two calls.
TEST(ShowADManager, TogglesAskOnBothWays) {
    TriggerScene s(kKinds);
    Toggle* t = s.toggle("OppoToggle");
    s.manager();
    s.takeCalls();
    t->setIsOn(false);
    EXPECT_EQ(s.takeCalls(), (Calls{"ShowOPPO", "ShowADOnAnyWhere"}));
    t->setIsOn(true);
    EXPECT_EQ(s.takeCalls(), (Calls{"ShowOPPO", "ShowADOnAnyWhere"}));
}

TEST(ShowADManager, HeldKeyPairsAddTheControlToTheirKindAndTDRemovesItFromEvery) {
    // The position in the table is the kind that the pair edits. Letters recur, so one key alone
    // does not decide: N with A means kind 0 but N with T means kind 3, and V with A means kind 2
    // but V with T means kind 6.
    const std::pair<const char*, const char*> pairs[kADTypeCount] = {
        {"a", "n"}, {"a", "o"}, {"a", "v"}, {"t", "n"}, {"t", "i"}, {"t", "p"}, {"t", "v"}, {"h", "d"}, {"t", "c"}};
    TriggerScene s;
    Button* b = s.button("Edited");
    s.manager();
    // This refers to the loaded copy that the clicks edit, so the checks below see each change
    // without fetching the configuration again.
    const ADList& lists = *ShowADManager::buttonConfig(s.engine);
    for (int kind = 0; kind < kADTypeCount; ++kind) {
        SCOPED_TRACE(adTypeName(static_cast<ADType>(kind)));
        s.holdKeys({pairs[kind].first, pairs[kind].second});
        s.takeCalls();
        b->click();
        // The edit comes before the kinds' actions: the click that adds the control already asks.
        if (kind == 0) EXPECT_EQ(s.takeCalls(), (Calls{"ShowOPPO", "ShowVIVO", "ShowADOnAnyWhere"}));
        b->click();  // already listed: not added twice
        // Kinds are added in order and not removed inside the loop. After kind 2, lists 0 to 2
        // hold the name once and lists 3 to 8 do not hold it. Counting, rather than searching,
        // would expose a duplicate from the second click.
        for (int k = 0; k < kADTypeCount; ++k)
            EXPECT_EQ(std::count(lists.按钮列表[size_t(k)].按钮列表.begin(), lists.按钮列表[size_t(k)].按钮列表.end(), "Edited"),
                      k <= kind ? 1 : 0);
    }
    // Listed in every kind: each kind's ad, and the game-operation ad instead of the default.
    s.holdKeys({});
    s.takeCalls();
    // The kinds act in index order: 0 gives ShowOPPO and ShowVIVO, 1 ShowOPPO, 2 ShowVIVO, 3
    // ShowTestNative, 4 ShowTestChaPing and 5 ShowADOnPlay. Kinds 6, 7 and 8 add no call, which
    // makes seven. The keys are released first, so this click edits nothing.
    b->click();
    EXPECT_EQ(s.takeCalls(), (Calls{"ShowOPPO", "ShowVIVO", "ShowOPPO", "ShowVIVO", "ShowTestNative", "ShowTestChaPing",
                                    "ShowADOnPlay"}));
    s.holdKeys({"t", "d"});
    b->click();
    for (const BtnList& entry : lists.按钮列表) EXPECT_FALSE(entry.Contains("Edited")) << entry.name;
    // Only the loaded copy changed: the asset itself still lists nothing.
    EXPECT_FALSE(ADList::load(s.engine)->lists(ADType::OV都弹广告按钮, "Edited"));
}

TEST(ShowADManager, ARefreshOneSecondLaterHooksOnlyTheControlsThatAppearedSince) {
    TriggerScene s(kKinds);
    Button* refresh = s.button("Refresh");
    Button* old = s.button("Old");
    s.manager();
    Button* fresh = s.button("Fresh");
    s.takeCalls();
    fresh->click();
    EXPECT_EQ(s.takeCalls(), Calls{});  // not collected yet
    refresh->click();
    EXPECT_TRUE(s.log->contains("更新列表"));
    // The refresh button's own click also asks for the default ad; that call is dropped here so
    // that it is not taken for the fresh control's.
    s.takeCalls();
    s.seconds(0.9);
    fresh->click();
    EXPECT_EQ(s.takeCalls(), Calls{});
    // 0.9 and 0.2 add up to 1.1 s, so the two clicks on the fresh control fall on either side of
    // the one-second delay.
    s.seconds(0.2);
    fresh->click();
    EXPECT_EQ(s.takeCalls(), Calls{"ShowADOnAnyWhere"});
    old->click();
    EXPECT_EQ(s.takeCalls(), Calls{"ShowADOnAnyWhere"});  // no second listener for a known control
}

// A finished load collects without regard to the controls hooked before, whereas a refresh skips
// them. A control kept across loads therefore makes one call before the first load, two after it
// and three after the second.
TEST(ShowADManager, AControlThatSurvivesSceneLoadsGetsOneMoreListenerAfterEach) {
    TriggerScene s;
    Button* kept = s.button("Kept");
    s.engine.dontDestroyOnLoad(*s.canvas);
    s.manager();
    for (int loads = 0; loads < 3; ++loads) {
        s.takeCalls();
        kept->click();
        EXPECT_EQ(s.takeCalls(), Calls(size_t(loads + 1), "ShowADOnAnyWhere")) << "after " << loads << " loads";
        s.load(loads % 2 ? "A" : "B");
    }
    EXPECT_TRUE(s.log->contains("新场景已加载，场景名字B"));
    EXPECT_TRUE(s.log->contains("新场景已加载，场景名字A"));
}

TEST(ShowADManager, WhileTheSceneStillLoadsItChecksAgainEveryHalfSecondThenCollectsOnce) {
  {
    TriggerScene s;
    s.button("Late");
    s.engine.scenes().activeScene().loaded = false;
    s.manager();
    s.seconds(1.6);
    EXPECT_EQ(s.log->count("检测场景加载是否完成"), 4);  // at 0, 0.5, 1.0 and 1.5 s
    EXPECT_EQ(s.log->count("新场景已加载，场景名字Untitled"), 0);
    s.engine.scenes().activeScene().loaded = true;
    // The fifth check, at 2.0 s, finds the scene loaded and collects. The run goes on to 3.6 s,
    // which leaves room for three more checks if the retry did not stop.
    s.seconds(2.0);
    EXPECT_EQ(s.log->count("检测场景加载是否完成"), 5);
    EXPECT_EQ(s.log->count("新场景已加载，场景名字Untitled"), 1);
  }
    // A scene that brings the manager itself: its creation finds the scene loading, the load's
    // end collects, and the retry half a second later finds nothing new.
    TriggerScene t;
    t.loader->withManager = true;
    t.loader->buttons["A"] = {"InA"};
    t.load("A");
    t.seconds(2.0);
    EXPECT_EQ(t.log->count("新场景已加载，场景名字A"), 1);
    EXPECT_EQ(t.log->count("检测场景加载是否完成"), 3);
    t.takeCalls();
    // A single call shows that InA carries one listener, although three checks ran.
    t.engine.find("InA")->getComponent<Button>()->click();
    EXPECT_EQ(t.takeCalls(), Calls{"ShowADOnAnyWhere"});
}

TEST(ShowADManager, ASecondManagerRemovesItsObjectAndTheSetUpMakesTheAdManagerObject) {
  {
    TriggerScene s;
    GameObject* first = s.manager();
    GameObject* second = s.manager();
    EXPECT_TRUE(first->alive());
    EXPECT_FALSE(second->alive());
    EXPECT_EQ(ShowADManager::_instance(s.engine), first->getComponent<ShowADManager>());
  }

    TriggerScene t;
    GameObject* o = t.engine.createObject("Anything");
    // A position away from the origin proves that Reset moves the object, instead of finding it at
    // zero already.
    o->transform().setPosition({3, 4, 5});
    auto* manager = o->addComponent<ShowADManager>();
    manager->Reset();
    EXPECT_EQ(o->name(), "Pirl_ADManager");
    EXPECT_NE(o->getComponent<PirlADManager>(), nullptr);
    EXPECT_EQ(o->transform().position(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(t.log->contains("按钮检测器已就绪"));
    const size_t mark = t.lineCount();
    o->getComponent<PirlADManager>()->Reset();
    EXPECT_EQ(t.linesSince(mark), std::vector<std::string>{"广告管理器已就绪"});
}

TEST(ADList, WhatTheAssetLacksReadsAsEmptyListsWithOneLineNamingIt) {
    struct Case {
        const char* what;
        std::optional<std::string> text;
        const char* problem;  // part of the line; null: no problem
        std::vector<std::string> entry5;
    };
    const std::string good = btnManagerJson({{5, {"Fight"}}});
    std::string eight = btnManagerJson({{5, {"Fight"}}});
    // Cutting at the last ", {" drops the ninth entry, and "]}" closes the list and the object
    // again. The text stays valid JSON, so the number of entries is the one thing wrong with it.
    eight = eight.substr(0, eight.rfind(", {")) + "]}";
    std::string noList = btnManagerJson({{5, {"Fight"}}});
    const std::string entry3 = R"("m_adType": 3, "按钮列表": [])";
    // If the generated JSON wrote entry 3 in another form, find would return npos and replace
    // would throw std::out_of_range, so this case cannot pass on an unchanged text.
    noList.replace(noList.find(entry3), entry3.size(), R"("m_adType": 3)");
    const Case cases[] = {
        {"a good asset", good, nullptr, {"Fight"}},
        {"no asset", std::nullopt, "the asset is missing", {}},
        {"not JSON", std::string(R"({"按钮列表": [)"), "not a JSON object", {}},
        {"no entry list", std::string(R"({"关闭Log": true})"), "no entry list", {}},
        {"eight entries", eight, "8 entries of 9", {"Fight"}},
        {"an entry without its list", noList, "entry 3 (测试原生的按钮) has no name list", {"Fight"}},
        {"names that are not strings", std::string(R"({"按钮列表": [{}, {}, {}, {}, {}, {"按钮列表": [1, "Fight", null]}, {}, {}, {}]})"),
         "entry 5 (游戏操作的按钮): 2 item(s)", {"Fight"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem;
        const ADList list = ADList::parse(c.text, problem);
        // Whatever the fault, parse returns a list of full length. The lookups by kind below
        // depend on that, hence the fatal check.
        ASSERT_EQ(list.按钮列表.size(), size_t(kADTypeCount));
        EXPECT_EQ(list.entry(ADType::游戏操作的按钮).按钮列表, c.entry5);
        if (c.problem) EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        else EXPECT_EQ(problem, "");
        for (int i = 0; i < kADTypeCount; ++i)
            if (i != 5) EXPECT_TRUE(list.按钮列表[size_t(i)].按钮列表.empty());
    }

    // The two components on the ad manager object share one load: one line for a broken asset.
    TriggerScene s;
    Resources::of(s.engine).setJsonAsset("btnManager", std::nullopt);
    s.manager();
    const auto lines = s.log->lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("btnManager:", 0) == 0; }), 1);
    s.takeCalls();
    s.button("Any")->click();  // not collected: made after the manager
    // The button above has no listener, so the check is called directly with its name. Empty lists
    // make it an unlisted control, which leaves one call, the default, from both statements
    // together.
    ShowADManager::ClickEvent(s.engine, "Any");
    EXPECT_EQ(s.takeCalls(), Calls{"ShowADOnAnyWhere"});
}

TEST(SceneAdComponents, OnPlayAsksOnEveryControlButTheWhiteListOnAnyWhereOnEveryOne) {
  {
    TriggerScene s;  // no ShowADManager: only the scene component asks
    Button* plain = s.button("Plain");
    GameObject* root = s.control("WhiteRoot");
    Button* white = s.engine.createObject("White", root)->addComponent<Button>();
    GameObject* hidden = s.engine.createObject("HiddenWhite", root);
    Button* hiddenButton = hidden->addComponent<Button>();
    hidden->setActive(false);  // the white list takes controls on active objects only
    Button* listed = s.button("Listed");
    Toggle* toggle = s.toggle("Switch");

    // The object is staged so that both white lists are filled before commit sets the component
    // going and it hooks the controls.
    GameObject* o = s.engine.createStaged("ShowADOnPlay");
    auto* onPlay = o->addComponent<ShowADOnPlay>();
    onPlay->_whiteListRoot = {root};
    onPlay->_whiteList = {&listed->gameObject()};
    s.engine.commit(*o);
    s.frames(1);
    s.takeCalls();
    // click() runs the listeners even on an inactive object, which is how the hidden button can
    // show that it was hooked. White is exempt through its listed root and Listed by its own
    // entry.
    for (Button* b : {plain, white, listed, hiddenButton}) b->click();
    toggle->setIsOn(false);
    EXPECT_EQ(s.takeCalls(), (Calls{"ShowADOnPlay", "ShowADOnPlay", "ShowADOnPlay"}));  // plain, hidden, toggle
  }

    TriggerScene t;
    Button* a = t.button("A");
    GameObject* off = t.control("Off");
    Button* b = off->addComponent<Button>();
    off->setActive(false);
    t.engine.createObject("ShowADOnAnyWhere")->addComponent<ShowADOnAnyWhere>();
    t.frames(1);
    Button* later = t.button("Later");  // hooked once, for the scene it started in
    t.takeCalls();
    // Three clicks give two calls: the button on the inactive object is hooked here as well, and
    // the one created after the first frame is not.
    for (Button* x : {a, b, later}) x->click();
    EXPECT_EQ(t.takeCalls(), (Calls{"ShowADOnAnyWhere", "ShowADOnAnyWhere"}));
}

// Adding the component to an active object already counts as being shown and gives the first call.
// Hiding gives none, and showing the panel again gives the second.
TEST(SceneAdComponents, OnFinishAsksEachTimeItsObjectIsShown) {
    TriggerScene s;
    GameObject* panel = s.engine.createObject("ResultPanel");
    panel->addComponent<ShowADOnFinish>();
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_EQ(s.takeCalls(), (Calls{"ShowADOnFinish", "ShowADOnFinish"}));
}

}  // namespace
