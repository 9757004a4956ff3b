// Lifecycle, template copies, tags, scene loads, routines and delayed calls,
// all on the real engine with a fixed frame time.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

using namespace cf;

namespace {

// Exercises the scene engine by letting small components write down what happens to them, then
// comparing the record with the expected order. Recorder adds its lifecycle calls to the list this
// pointer names, Waiter counts how far its routines have run, and Ticker notes update order in a
// list of its own. The fixture points this at its event list during a test and clears it
// afterwards; while it is null, Recorder notes nothing. Time moves only through frames(), at a
// sixtieth of a second each, so waits can be worked out in whole frames.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
    CF_COMPONENT(Recorder)
public:
    std::string label = "r";
    int health = 10;
    Ref<GameObject> buddy;
    std::vector<int> values;
    int ticks = 0;
    // The template copy test relies on label, health, buddy and values being listed here; ticks is
    // left out, being a count of this instance's own updates.
    void describe(Fields& f) override {
        f("label", label);
        f("health", health);
        f("buddy", buddy);
        f("values", values);
    }
    // Uses the label held at the moment of the call. An object created live has already awoken
    // when addComponent returns, so its first events read "r."; a staged one can be given its
    // label first.
    void note(const std::string& what) { if (g_events) g_events->push_back(label + "." + what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { ++ticks; }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void Ping() { note("Ping"); }
};

class Waiter : public Component {
    CF_COMPONENT(Waiter)
public:
    int steps = 0;
    // The first step is counted before the wait and the second after it, so steps tells which side
    // of the wait the routine is on.
    Routine gameWait(double s) {
        ++steps;
        co_await waitForSeconds(s);
        ++steps;
    }
    Routine realWait(double s) {
        ++steps;
        co_await waitForRealSeconds(s);
        ++steps;
    }
    Routine everyFrame() {
        for (;;) {
            ++steps;
            co_await nextFrame();
        }
    }
};

// The event list is declared before the engine, so it is destroyed after it.
struct Fixture : testing::Test {
    std::vector<std::string> events;
    Engine engine;
    void SetUp() override {
        g_events = &events;
        // The name given here is what invoke and sendMessage look up; "Nope" is never added, which
        // the delayed call test uses.
        ComponentRegistry::global().add<Recorder>().op("Ping", &Recorder::Ping);
        ComponentRegistry::global().add<Waiter>();
    }
    void TearDown() override { g_events = nullptr; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
};

using Lifecycle = Fixture;

TEST_F(Lifecycle, OrderFromCreationToDestruction) {
    GameObject* o = engine.createObject("unit");
    auto* r = o->addComponent<Recorder>();
    EXPECT_EQ(events, (std::vector<std::string>{"r.awake", "r.onEnable"}));
    // Start and the first update fall in the same frame, hence two ticks after two frames.
    frames(2);
    EXPECT_EQ(r->ticks, 2);
    o->setActive(false);
    frames(1);
    EXPECT_EQ(r->ticks, 2);  // inactive objects get no update
    o->setActive(true);
    r->setEnabled(false);
    frames(1);
    EXPECT_EQ(r->ticks, 2);
    engine.destroy(*o);
    EXPECT_TRUE(o->alive());  // at the end of the frame
    frames(1);
    // Showing the object again repeats onEnable but not start. The component was already disabled
    // when destroyed, so onDestroy follows without another onDisable.
    EXPECT_EQ(events, (std::vector<std::string>{"r.awake", "r.onEnable", "r.start", "r.onDisable", "r.onEnable",
                                                "r.onDisable", "r.onDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesWhenFirstShown) {
    GameObject* parent = engine.createObject("panel");
    parent->setActive(false);
    GameObject* child = engine.createObject("label", parent);
    child->addComponent<Recorder>();
    EXPECT_TRUE(events.empty());
    parent->setActive(true);
    // Both calls arrive inside setActive, as no frame has run.
    EXPECT_EQ(events, (std::vector<std::string>{"r.awake", "r.onEnable"}));
}

TEST_F(Lifecycle, TemplateCopyIsDeepAndIndependent) {
    GameObject* tpl = engine.createStaged("Archer");  // templates never go live
    tpl->setTag("Player");
    GameObject* bow = engine.createStaged("Bow", tpl);
    auto* r = tpl->addComponent<Recorder>();
    r->label = "archer";
    r->values = {1, 2};
    r->buddy = bow;  // points inside the template: the copy must point into the copy

    GameObject* copy = engine.instantiate(*tpl, {3, 0, 4}, Quat::euler(0, 90, 0));
    // Only the copy has awoken, and already under the name "archer", so its fields were filled in
    // before awake.
    EXPECT_EQ(events, (std::vector<std::string>{"archer.awake", "archer.onEnable"}));
    auto* c = copy->getComponent<Recorder>();
    ASSERT_NE(c, r);
    EXPECT_EQ(c->values, r->values);
    ASSERT_TRUE(c->buddy);
    EXPECT_EQ(c->buddy.get(), copy->findChild("Bow"));
    EXPECT_EQ(copy->transform().position(), Vec3(3, 0, 4));
    c->values.push_back(3);
    c->health = 1;
    EXPECT_EQ(r->values.size(), 2u);
    EXPECT_EQ(r->health, 10);
    // The copy carries the tag too, while the staged template stays out of the search.
    EXPECT_EQ(engine.findWithTag("Player"), std::vector<GameObject*>{copy});
}

TEST_F(Lifecycle, DestroyedObjectReadsNullThroughRefs) {
    GameObject* a = engine.createObject("a");
    auto* r = engine.createObject("b")->addComponent<Recorder>();
    r->buddy = a;
    engine.destroyImmediate(*a);
    EXPECT_FALSE(r->buddy);
    EXPECT_EQ(engine.find("a"), nullptr);
    frames(1);  // memory goes at frame end; nothing may touch it
    EXPECT_FALSE(r->buddy);
}

TEST_F(Lifecycle, TagSearchKeepsCreationOrderAndSkipsInactive) {
    GameObject* a = engine.createObject("a");
    GameObject* b = engine.createObject("b");
    GameObject* c = engine.createObject("c");
    c->setTag("Enemy");
    a->setTag("Enemy");  // tagged later, still found first
    b->setTag("Enemy");
    b->setActive(false);
    EXPECT_EQ(engine.findWithTag("Enemy"), (std::vector<GameObject*>{a, c}));
    b->setActive(true);
    EXPECT_EQ(engine.findWithTag("Enemy"), (std::vector<GameObject*>{a, b, c}));
}

using Routines = Fixture;

TEST_F(Routines, GameWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    auto* w1 = engine.createObject("game")->addComponent<Waiter>();
    auto* w2 = engine.createObject("real")->addComponent<Waiter>();
    auto* w3 = engine.createObject("frames")->addComponent<Waiter>();
    w1->startRoutine(w1->gameWait(1.5));
    w2->startRoutine(w2->realWait(1.5));
    w3->startRoutine(w3->everyFrame());
    EXPECT_EQ(w1->steps, 1);  // ran at once up to its first wait
    engine.time().setTimeScale(0.0);
    frames(120);  // two real seconds
    EXPECT_EQ(w1->steps, 1);
    EXPECT_EQ(w2->steps, 2);
    // One step when started and one for each of the 120 frames: waiting for the next frame ignores
    // the time scale.
    EXPECT_EQ(w3->steps, 121);
    engine.time().setTimeScale(1.0);
    // 89 frames are about 1.483 s, just short of the 1.5 s wait; two more make about 1.517 s.
    // Frame 90 lands on the limit itself, so it is not checked alone, where rounding could decide.
    frames(89);
    EXPECT_EQ(w1->steps, 1);
    frames(2);
    EXPECT_EQ(w1->steps, 2);
}

TEST_F(Routines, StopByHandleDeactivationAndDestroyButNotByDisabling) {
    auto* w = engine.createObject("w")->addComponent<Waiter>();
    RoutineHandle h = w->startRoutine(w->everyFrame());
    frames(1);
    w->setEnabled(false);
    frames(1);
    // One step at the start, one in the enabled frame and one in the disabled frame.
    EXPECT_EQ(w->steps, 3);  // the component's own switch leaves routines running
    w->stopRoutine(h);
    frames(1);
    EXPECT_EQ(w->steps, 3);

    w->setEnabled(true);
    w->startRoutine(w->everyFrame());
    w->gameObject().setActive(false);
    frames(2);
    // The restart added the fourth step at once; deactivating the object then ended the routine
    // before a frame could add a fifth.
    EXPECT_EQ(w->steps, 4);

    w->gameObject().setActive(true);
    w->startRoutine(w->everyFrame());
    engine.destroyImmediate(w->gameObject());
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, DelayedNamedCallRunsOnGameTimeAndCanBeCancelled) {
    auto capture = std::make_shared<CaptureSink>();
    Log::addSink(capture);
    auto* r = engine.createObject("o")->addComponent<Recorder>();
    r->invoke("Ping", 1.0);
    engine.time().setTimeScale(0.0);
    frames(120);
    EXPECT_TRUE(r->isInvoking("Ping"));
    engine.time().setTimeScale(1.0);
    // 61 frames are just over the one second asked for; the 120 frames at time scale zero counted
    // for nothing.
    frames(61);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r.Ping"), 1);
    r->invoke("Ping", 0.5);
    r->cancelInvoke("Ping");
    frames(60);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r.Ping"), 1);
    // No frame runs after this, so the unknown name must be logged by the call itself and not when
    // the delay ends.
    r->invoke("Nope", 0.1);
    r->gameObject().sendMessage("Ping");
    EXPECT_EQ(std::count(events.begin(), events.end(), "r.Ping"), 2);
    Log::removeSink(capture);
    EXPECT_EQ(capture->count("unknown operation Recorder.Nope"), 1);
}

// Scenes come from a loader; this one builds objects from a name table.
class TableLoader : public SceneLoader {
public:
    // Builds one staged root per scene. For "Broken" it hands over a half-built root before
    // failing, so the test can check that such leftovers do not turn up in the engine.
    bool build(Engine& e, Scene& s, std::vector<GameObject*>& roots, std::string& error) override {
        if (s.name == "Broken") {
            roots.push_back(e.createStaged("half", nullptr, &s));
            error = "Broken.json: object half: bad field";
            return false;
        }
        GameObject* o = e.createStaged(s.name + "Root", nullptr, &s);
        // Set while the object is still staged, so even its awake is noted under the scene's name.
        o->addComponent<Recorder>()->label = s.name;
        roots.push_back(o);
        return true;
    }
};

using Scenes = Fixture;

TEST_F(Scenes, LoadReplacesSceneKeepsSurvivorsAndRunsListeners) {
    engine.scenes().setLoader(std::make_shared<TableLoader>());
    engine.scenes().setBuildList({"Menu", "Battle"});
    std::vector<std::string> loaded;
    engine.sceneLoaded.subscribe([&](const Scene& s) { loaded.push_back(s.name); });
    engine.scenes().loadScene(0);
    frames(1);
    GameObject* keeper = engine.createObject("music");
    keeper->addComponent<Recorder>()->label = "music";
    engine.dontDestroyOnLoad(*keeper);
    // Lets the start calls of both the menu and the music object happen before the list is
    // cleared; otherwise they would mix with the events of the switch.
    frames(1);
    events.clear();

    engine.scenes().loadScene("Battle");
    EXPECT_NE(engine.find("MenuRoot"), nullptr);  // not before the frame ends
    frames(1);
    EXPECT_EQ(engine.find("MenuRoot"), nullptr);
    EXPECT_NE(engine.find("BattleRoot"), nullptr);
    EXPECT_EQ(engine.find("music"), keeper);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Battle"}));
    // The old scene is taken down completely before the new one awakes, and the surviving object
    // gets no call at all.
    EXPECT_EQ(events, (std::vector<std::string>{"Menu.onDisable", "Menu.onDestroy", "Battle.awake", "Battle.onEnable"}));
    frames(1);
    EXPECT_EQ(events.back(), "Battle.start");
}

TEST_F(Scenes, FailedLoadKeepsCurrentSceneAndAsyncReportsProgress) {
    auto capture = std::make_shared<CaptureSink>();
    Log::addSink(capture);
    engine.scenes().setLoader(std::make_shared<TableLoader>());
    engine.scenes().setBuildList({"Menu", "Broken"});
    engine.scenes().loadScene(0);
    frames(1);
    engine.scenes().loadScene("Broken");
    frames(1);
    EXPECT_NE(engine.find("MenuRoot"), nullptr);
    EXPECT_EQ(engine.find("half"), nullptr);
    EXPECT_TRUE(capture->contains("Broken.json: object half: bad field"));
    Log::removeSink(capture);

    auto op = engine.scenes().loadSceneAsync(0);
    std::vector<float> progress;
    while (!op->done) {
        frames(1);
        progress.push_back(op->progress);
        // Ends the test if the load never finishes, instead of looping forever.
        ASSERT_LT(progress.size(), 20u);
    }
    // At least three frames, so the load is spread out and not done in one go.
    EXPECT_GT(progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.f);
}

}  // namespace

namespace {

// Ticker writes through this without a null check, so it must be set before any frame runs with a
// Ticker alive.
std::vector<int>* g_ticks = nullptr;

class Ticker : public Component {
    CF_COMPONENT(Ticker)
public:
    int id = 0;
    void update() override { g_ticks->push_back(id); }
};
// Inherits update, so it ticks twice a frame: its id in the update pass and the negated id in the
// late pass. One list can then show both passes.
class LateTicker : public Ticker {
    CF_COMPONENT(LateTicker)
public:
    void lateUpdate() override { g_ticks->push_back(-id); }
};
class Silent : public Component {
    CF_COMPONENT(Silent)
};

// The frame calls update only on types that have one, in creation order, and keeps that
// order while objects come and go (destroyed ones leave the lists in batches).
TEST_F(Lifecycle, UpdatesFollowCreationOrderWhileObjectsComeAndGo) {
    struct Case { const ComponentType& type; bool update, late; };
    const Case cases[] = {{ComponentRegistry::global().add<Ticker>(), true, false},
                          {ComponentRegistry::global().add<LateTicker>(), true, true},
                          {ComponentRegistry::global().add<Silent>(), false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.name());
        EXPECT_EQ(c.type.hasUpdate(), c.update);
        EXPECT_EQ(c.type.hasLateUpdate(), c.late);
    }

    std::vector<int> ticks;
    g_ticks = &ticks;
    std::vector<GameObject*> live;
    int next = 0;
    auto spawn = [&] {
        GameObject* o = engine.createObject("o" + std::to_string(next));
        o->addComponent<Silent>();
        // Tested before next is raised, so ids 1, 4, 7 and so on are late tickers. Ids start at 1
        // because a zero would look the same negated.
        Ticker* t = next % 3 == 0 ? o->addComponent<LateTicker>() : o->addComponent<Ticker>();
        t->id = ++next;
        live.push_back(o);
    };
    for (int i = 0; i < 30; ++i) spawn();
    for (int round = 0; round < 6; ++round) {
        // Destroy the oldest and one in the middle, add two: over the rounds the lists are squeezed.
        engine.destroy(*live[0]);
        // Two leave and two join in each round, so live always holds 30 here and the middle is
        // index 15; the first round removes ids 1 and 16.
        engine.destroy(*live[live.size() / 2]);
        live.erase(live.begin() + static_cast<long>(live.size() / 2));
        live.erase(live.begin());
        spawn();
        spawn();
        frames(1);  // the new ones start; the destroyed ones go at its end
        // Drops the frame in which objects were still coming and going; only the next, settled
        // frame is compared.
        ticks.clear();
        frames(1);
        std::vector<int> want, late;
        // Spawning appends and erasing keeps the order, so live is itself in creation order and
        // gives the expected ticks.
        for (GameObject* o : live) {
            auto* t = o->getComponent<Ticker>();
            want.push_back(t->id);
            if (dynamic_cast<LateTicker*>(t)) late.push_back(-t->id);
        }
        // Every update comes before the first lateUpdate, whatever the mix of types.
        want.insert(want.end(), late.begin(), late.end());
        EXPECT_EQ(ticks, want) << "round " << round;
        EXPECT_EQ(engine.allObjects().size(), live.size());
    }
    // The list is local to this test, so the pointer must not outlive it.
    g_ticks = nullptr;
}

// A component type with one live instance keeps it per engine: a second claim in the same
// engine is refused (or wins, when the type asks for the newest), another engine has its own,
// and the place frees when its holder goes.
TEST(SingleInstances, ArePerEngineAndFreedByTheirHolder) {
    // No fixture here, so the recorders run with a null event list and only the claims matter.
    Engine a, b;
    Recorder *first = a.createObject("first")->addComponent<Recorder>(),
             *second = a.createObject("second")->addComponent<Recorder>(),
             *other = b.createObject("other")->addComponent<Recorder>();
    EXPECT_EQ(a.single<Recorder>(), nullptr);
    EXPECT_TRUE(a.claimSingle(*first));
    EXPECT_TRUE(a.claimSingle(*first));  // claiming again is harmless
    EXPECT_FALSE(a.claimSingle(*second));
    EXPECT_TRUE(b.claimSingle(*other));
    EXPECT_EQ(a.single<Recorder>(), first);
    EXPECT_EQ(b.single<Recorder>(), other);
    a.releaseSingle(*second);  // not the holder: nothing changes
    EXPECT_EQ(a.single<Recorder>(), first);
    // The flag lets a newcomer take the place from the current holder.
    EXPECT_TRUE(a.claimSingle(*second, true));
    EXPECT_EQ(a.single<Recorder>(), second);
    a.releaseSingle(*second);
    // The place is left empty; it does not fall back to the earlier holder, though that one is
    // still alive.
    EXPECT_EQ(a.single<Recorder>(), nullptr);
    EXPECT_EQ(a.single<Waiter>(), nullptr);  // each type has its own place
}

}  // namespace
