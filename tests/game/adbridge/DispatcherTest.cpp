// The ad dispatcher: host calls and their failure lines, the rewarded video,
// the persistent click counter, the single instances and AdMander.
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "AdSceneSupport.h"
#include "engine/prefs/SqlitePreferences.h"
#include "engine/scene/SceneManager.h"
#include "game/adbridge/AdMander.h"
#include "game/adbridge/BadWordTest.h"
#include "game/adbridge/PirlADManager.h"
#include "game/adbridge/PirlRewardManager.h"
#include "game/adbridge/ShowADManager.h"
#include "game/battle/PrefKeys.h"
#include "game/adbridge/BridgeAdLayer.h"
#include "game/adbridge/BridgeFrontendAds.h"
#include "game/battle/myAdController.h"

using namespace cf;
using namespace cf::test;

namespace {

using Args = std::vector<std::string>;

// One row ties a dispatcher function to the request that the host should receive. run is a plain
// function pointer, so the lambdas in the table cannot capture and take the engine as their
// argument; the same rows then serve any scene.
struct HostCallCase {
    const char* method;  // what the host is asked for
    Args args;
    void (*run)(Engine&);
};

// Names need not match: ShowTestTable asks for ShowTestChaPing. The Custom rows cover the general
// form with zero to three arguments. ShowOV is missing because it makes two requests, and the
// tests check it separately.
const HostCallCase kHostCalls[] = {
    {"ShowADOnPlay", {}, [](Engine& e) { PirlADManager::ShowADOnPlay(e); }},
    {"ShowADOnAnyWhere", {}, [](Engine& e) { PirlADManager::ShowADOnAnyWhere(e); }},
    {"ShowADOnStart", {}, [](Engine& e) { PirlADManager::ShowADOnStart(e); }},
    {"ShowADOnSetting", {}, [](Engine& e) { PirlADManager::ShowADOnSetting(e); }},
    {"ShowADOnFinish", {}, [](Engine& e) { PirlADManager::ShowADOnFinish(e); }},
    {"ShowADOnPause", {}, [](Engine& e) { PirlADManager::ShowADOnPause(e); }},
    {"ShowADOnBack", {}, [](Engine& e) { PirlADManager::ShowADOnBack(e); }},
    {"OstraExit", {}, [](Engine& e) { PirlADManager::OstraExit(e); }},
    {"ShowTestNative", {}, [](Engine& e) { PirlADManager::ShowTestNative(e); }},
    {"ShowTestChaPing", {}, [](Engine& e) { PirlADManager::ShowTestTable(e); }},
    {"ShowOPPO", {}, [](Engine& e) { PirlADManager::ShowOPPO(e); }},
    {"ShowVIVO", {}, [](Engine& e) { PirlADManager::ShowVIVO(e); }},
    {"Show233", {}, [](Engine& e) { PirlADManager::Show233(e); }},
    {"ShowSanXing", {}, [](Engine& e) { PirlADManager::ShowSanXing(e); }},
    {"Custom", {}, [](Engine& e) { PirlADManager::ShowAD(e, "Custom"); }},
    {"Custom", {"Obj"}, [](Engine& e) { PirlADManager::ShowAD(e, "Custom", "Obj"); }},
    {"Custom", {"Obj", "Do"}, [](Engine& e) { PirlADManager::ShowAD(e, "Custom", "Obj", "Do"); }},
    {"Custom", {"Obj", "Do", "7"}, [](Engine& e) { PirlADManager::ShowAD(e, "Custom", "Obj", "Do", "7"); }},
};

// The number of arguments picks the ending, so Custom with Obj and Do takes index 2, the form with
// GameObjectName and Method. The table has four endings; a row with more than three arguments
// would read past its end.
std::string failureLine(const HostCallCase& c) {
    static const char* suffix[] = {"()没有实现", "(String GameObjectName)没有实现",
                                   "(String GameObjectName,String Method)没有实现",
                                   "(String GameObjectName,String Method,String CallbackValue)没有实现"};
    return std::string("接口：") + c.method + suffix[c.args.size()];
}

class ThrowingHost : public HostActivity {
public:
    // It throws instead of returning false, so the dispatcher has to catch the exception and turn
    // it into the same failure line.
    bool call(const std::string&, const std::vector<std::string>&) override { throw std::runtime_error("no activity"); }
    const char* kind() const override { return "throwing"; }
};

TEST(Dispatcher, EveryFormWritesExactlyItsFailureLineWhenTheHostFails) {
    enum class Host { None, Throwing, NoBridge };
    // Three ways of having no working host must look the same in the log. NoBridge changes nothing
    // in the new scene, which has no bridge until one is connected.
    for (Host host : {Host::None, Host::Throwing, Host::NoBridge}) {
        AdScene s;
        if (host == Host::None) s.noHost();
        if (host == Host::Throwing) AdBridge::install(s.engine, std::make_shared<ThrowingHost>());
        for (const HostCallCase& c : kHostCalls) {
            SCOPED_TRACE(testing::Message() << "host " << int(host) << ": " << failureLine(c));
            const size_t mark = s.lineCount();
            c.run(s.engine);
            EXPECT_EQ(s.linesSince(mark), std::vector<std::string>{failureLine(c)});
        }
        const size_t mark = s.lineCount();
        // ShowOV is made of two requests, so it leaves two failure lines, ShowOPPO's first.
        PirlADManager::ShowOV(s.engine);
        EXPECT_EQ(s.linesSince(mark), (std::vector<std::string>{"接口：ShowOPPO()没有实现", "接口：ShowVIVO()没有实现"}));
    }
}

TEST(Dispatcher, EveryFormReachesTheHostUnderItsNameWithItsArguments) {
    AdScene s;
    ScriptedHost& host = s.scripted();
    for (const HostCallCase& c : kHostCalls) {
        SCOPED_TRACE(c.method);
        host.clearCalls();
        const size_t mark = s.lineCount();
        c.run(s.engine);
        ASSERT_EQ(host.calls().size(), 1u);
        EXPECT_EQ(host.calls()[0].method, c.method);
        EXPECT_EQ(host.calls()[0].args, c.args);
        // Other log lines are allowed here, but none may contain the interface prefix, since that
        // would mean a failure was reported although the host took the request.
        for (const std::string& line : s.linesSince(mark)) EXPECT_EQ(line.find("接口："), std::string::npos) << line;
    }
    host.clearCalls();
    PirlADManager::ShowOV(s.engine);
    ASSERT_EQ(host.calls().size(), 2u);
    EXPECT_EQ(host.calls()[0].method, "ShowOPPO");
    EXPECT_EQ(host.calls()[1].method, "ShowVIVO");
}

// The engine holds one pending reward. A new request replaces it, so the first callback is lost,
// and an answer uses it up, so a second answer pays nothing.
TEST(Dispatcher, OnlyTheLatestVideoRequestIsPaidAndOnlyOnce) {
    AdScene s;
    ScriptedHost& host = s.scripted();
    int first = 0, second = 0;
    // ShowVideo sends the request and returns a reference to the place of the pending reward,
    // which the assignment fills afterwards. That works because the answer is delivered in a later
    // frame.
    PirlADManager::ShowVideo(s.engine) = [&] { ++first; };
    PirlADManager::ShowVideo(s.engine) = [&] { ++second; };

    // The first request made the reward manager; the second reused it.
    EXPECT_EQ(s.log->count("激励管理器已就绪"), 1);
    GameObject* manager = s.engine.find("Pirl_RewardManager");
    ASSERT_TRUE(manager);
    // The manager has to outlive scene changes, because an answer may come after the scene that
    // asked has gone.
    EXPECT_TRUE(manager->scene()->persistent);
    ASSERT_EQ(host.count("ShowVideo"), 2);
    EXPECT_EQ(host.calls().back().args, (Args{"Pirl_RewardManager", "RewardCallBack", ""}));

    ASSERT_TRUE(host.answerLast("ShowVideo"));
    s.frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(host.answerLast("ShowVideo"));
    s.frames(1);
    EXPECT_EQ(second, 1);

    // A reward that asks for another video keeps that request.
    int third = 0;
    // The pending reward must be taken out of its place before it is run. If it were cleared
    // afterwards, the request made inside the reward would be wiped out and third would stay 0.
    PirlADManager::ShowVideo(s.engine) = [&] { PirlADManager::ShowVideo(s.engine) = [&] { ++third; }; };
    host.answerLast("ShowVideo");
    s.frames(1);
    host.answerLast("ShowVideo");
    s.frames(1);
    EXPECT_EQ(third, 1);
}

TEST(Dispatcher, TheFrontEndAndTheBattleGoThroughTheDispatcherOfTheirOwnEngine) {
    AdScene s;
    // Asking for the scripted host connects this engine, so its front-end and battle ad layers
    // lead to the dispatcher. The bare scene below does not do this and keeps its defaults.
    ScriptedHost& host = s.scripted();
    AdScene bare;  // never connected: the logging defaults, whatever the other engine has
    int paid = 0, barePaid = 0;
    FrontendAds::of(s.engine).showVideo([&] { ++paid; });
    FrontendAds::of(s.engine).exitGame();
    AdLayer::of(s.engine).showAdOnPause();
    AdLayer::of(s.engine).exitGame();
    FrontendAds::of(bare.engine).showVideo([&] { ++barePaid; });
    AdLayer::of(bare.engine).showRewardedVideo([&] { ++barePaid; });
    AdLayer::of(bare.engine).showAdOnPause();
    EXPECT_EQ(host.count("ShowVideo"), 1);
    // Both layers forward exitGame to the same request, one call each.
    EXPECT_EQ(host.count("OstraExit"), 2);
    EXPECT_EQ(host.count("ShowADOnPause"), 1);
    host.answerLast("ShowVideo");
    s.frames(1);
    // The bare engine runs a frame too, so a reward paid there by mistake would have had its
    // chance to show.
    bare.frames(1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(barePaid, 0);
    EXPECT_EQ(dynamic_cast<BridgeFrontendAds*>(&FrontendAds::of(bare.engine)), nullptr);
    EXPECT_EQ(dynamic_cast<BridgeAdLayer*>(&AdLayer::of(bare.engine)), nullptr);
    EXPECT_EQ(AdBridge::of(bare.engine), nullptr);
    // The video requests on the bare engine did not even create the reward manager, so they did
    // not pass through the dispatcher.
    EXPECT_EQ(bare.engine.findIncludingInactive("Pirl_RewardManager"), nullptr);
}

TEST(Dispatcher, TwoEnginesKeepTheirOwnHostsRewardsAndSingleInstances) {
    AdScene a, b;
    ScriptedHost& hostA = a.scripted();
    ScriptedHost& hostB = b.scripted();
    int paidA = 0, paidB = 0;
    PirlADManager::ShowVideo(a.engine) = [&] { ++paidA; };
    PirlADManager::ShowVideo(b.engine) = [&] { ++paidB; };
    EXPECT_EQ(hostA.count("ShowVideo"), 1);
    EXPECT_EQ(hostB.count("ShowVideo"), 1);
    // Each engine made its own reward manager; neither is the other's second copy.
    PirlRewardManager* managerA = a.engine.single<PirlRewardManager>();
    PirlRewardManager* managerB = b.engine.single<PirlRewardManager>();
    // Each pointer is checked before the comparison, since one missing manager would also make the
    // two differ.
    ASSERT_TRUE(managerA && managerB);
    EXPECT_NE(managerA, managerB);

    // The answer to one engine's video pays that engine's reward only.
    hostA.answerLast("ShowVideo");
    a.frames(1);
    // The second engine runs a frame as well; otherwise an answer delivered to the wrong engine
    // could go unnoticed.
    b.frames(1);
    EXPECT_EQ(paidA, 1);
    EXPECT_EQ(paidB, 0);
    hostB.answerLast("ShowVideo");
    b.frames(1);
    EXPECT_EQ(paidB, 1);

    // The click counter counts in each engine's own store.
    PirlADManager::ShowOV(a.engine, "ovClicks", 5);
    // With a limit of 5, two calls and one call stay below the point where an ad is asked for and
    // the count is reset. The stored numbers are therefore the plain counts, 2 and 1, under the
    // same key in separate stores.
    PirlADManager::ShowOV(a.engine, "ovClicks", 5);
    PirlADManager::ShowOV(b.engine, "ovClicks", 5);
    EXPECT_EQ(a.engine.prefs().getInt("ovClicks"), 2);
    EXPECT_EQ(b.engine.prefs().getInt("ovClicks"), 1);

    // The first ad manager of each engine stays; a second in either goes.
    GameObject* firstA = a.engine.createObject("Pirl_ADManager");
    firstA->addComponent<PirlADManager>();
    GameObject* firstB = b.engine.createObject("Pirl_ADManager");
    firstB->addComponent<PirlADManager>();
    GameObject* secondB = b.engine.createObject("Pirl_ADManager");
    secondB->addComponent<PirlADManager>();
    EXPECT_TRUE(firstA->alive());
    EXPECT_TRUE(firstB->alive());
    EXPECT_FALSE(secondB->alive());
    EXPECT_EQ(PirlADManager::instance(a.engine), firstA->getComponent<PirlADManager>());
    EXPECT_EQ(PirlADManager::instance(b.engine), firstB->getComponent<PirlADManager>());
}

// With clickNum 2, calls 1 and 2 leave a count of 2 in the file. Call 3, the first after
// reopening, fires and resets it; 4 and 5 count again and 6 fires. A count kept only in memory
// would put the first firing at call 5.
TEST(Dispatcher, ClickCounterFiresOnEveryClickNumPlusOnethCallAcrossARestart) {
    struct Case { int clickNum; std::vector<int> fires; };
    for (const Case& c : {Case{2, {3, 6}}, Case{0, {1, 2, 3, 4, 5, 6}}}) {
        SCOPED_TRACE(c.clickNum);
        // The clock value in the name keeps repeated runs and the two cases from meeting a store
        // left by another.
        const auto path = std::filesystem::temp_directory_path() /
                          ("cf_showov_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".db");
        std::vector<int> fired;
        int call = 0;
        // Two calls in the first run, four after the store is reopened.
        for (int runCalls : {2, 4}) {
            // The scene lives for one pass of the loop, so its store is released before the next
            // pass opens the same file.
            AdScene s(openSqlitePreferences(path.string()));
            s.noHost();
            for (int i = 0; i < runCalls; ++i) {
                ++call;
                const size_t mark = s.lineCount();
                PirlADManager::ShowOV(s.engine, "ovClicks", c.clickNum);
                // Without a host, a call that asks for the ad leaves failure lines and one that
                // only counts leaves none, so any new line marks a firing.
                if (!s.linesSince(mark).empty()) fired.push_back(call);
            }
        }
        EXPECT_EQ(fired, c.fires);
        // SQLite may leave its write-ahead log and shared-memory file beside the database; remove
        // does not throw when one of them does not exist.
        for (auto* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }
}

// The component added second must destroy its own object and leave the first registered. live is a
// plain function pointer, and T cannot be deduced from a lambda, so the callers name the type.
template <typename T>
void expectSecondCopyGoes(AdScene& s, T* (*live)(const Engine&)) {
    SCOPED_TRACE(T::staticTypeName());
    GameObject* a = s.engine.createObject("A");
    T* first = a->addComponent<T>();
    GameObject* b = s.engine.createObject("B");
    b->addComponent<T>();
    EXPECT_FALSE(b->alive());
    EXPECT_TRUE(a->alive());
    EXPECT_EQ(live(s.engine), first);
}

// The five types share one engine, which also shows that each is counted by its own type: the
// first instance of one does not remove that of another.
TEST(Dispatcher, ASecondCopyOfASingleInstanceRemovesItsOwnObject) {
    AdScene s;
    expectSecondCopyGoes<PirlADManager>(s, [](const Engine& e) { return PirlADManager::instance(e); });
    expectSecondCopyGoes<PirlRewardManager>(s, [](const Engine& e) { return e.single<PirlRewardManager>(); });
    expectSecondCopyGoes<ShowADManager>(s, [](const Engine& e) { return e.single<ShowADManager>(); });
    expectSecondCopyGoes<BadWordTest>(s, [](const Engine& e) { return e.single<BadWordTest>(); });
    expectSecondCopyGoes<myAdController>(s, [](const Engine& e) { return e.single<myAdController>(); });
}

class RecordingLoader : public SceneLoader {
public:
    std::vector<std::string> loaded;
    // It notes the name and reports success without creating anything, so a scene change can be
    // counted without real scene content.
    bool build(Engine&, Scene& scene, std::vector<GameObject*>&, std::string&) override {
        loaded.push_back(scene.name);
        return true;
    }
};

// Without the agreement both the first object and the copy ask for a scene, which gives two loads;
// with it there are none. The log line and the ad request come twice in either case, since the
// copy runs its start-up steps before it goes.
TEST(Dispatcher, AdManderSendsToTheAgreementUntilPassedAndAsksForTheTapAnywhereAd) {
    for (int agreed : {0, 1}) {
        SCOPED_TRACE(agreed);
        AdScene s;
        s.noHost();
        auto loader = std::make_shared<RecordingLoader>();
        s.engine.scenes().setLoader(loader);
        s.engine.prefs().setInt(keys::kAgreementPassed, agreed);
        GameObject* first = s.engine.createObject("AdMander");
        first->addComponent<AdMander>();
        s.frames(1);
        // A copy arriving with a reloaded scene goes, but does its start-up steps once more.
        Ref<GameObject> copy = s.engine.createObject("AdMander");
        copy->addComponent<AdMander>();
        s.frames(1);
        // The Ref turns false once its object is destroyed, so it can be tested here where a plain
        // pointer would dangle.
        EXPECT_FALSE(copy);
        EXPECT_EQ(AdMander::Instance(s.engine), first->getComponent<AdMander>());
        EXPECT_EQ(loader->loaded.size(), agreed ? 0u : 2u);
        EXPECT_EQ(s.log->count("ShowAD:kong"), 2);
        EXPECT_EQ(s.log->count("接口：ShowADOnAnyWhere()没有实现"), 2);
        // The first object is still usable after the scene loads of the agreed 0 case, so it must
        // survive them. GameQuit logs its line and passes the exit on to the host, which fails
        // here and leaves the OstraExit line.
        first->getComponent<AdMander>()->GameQuit();
        EXPECT_TRUE(s.log->contains("------退出游戏------"));
        EXPECT_TRUE(s.log->contains("接口：OstraExit()没有实现"));
    }
}

}  // namespace
