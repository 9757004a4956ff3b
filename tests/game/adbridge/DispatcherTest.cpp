// The ad dispatcher: host calls and their failure lines, the rewarded video,
// the persistent click counter, the single instances and AdMander.
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "AdSceneSupport.h"
#include "engine/prefs/SqlitePreferences.h"
#include "engine/scene/SceneManager.h"
#include "game/adbridge/AdMander.h"
#include "game/adbridge/PirlADManager.h"
#include "game/adbridge/PirlRewardManager.h"
#include "game/battle/PrefKeys.h"
#include "game/adbridge/BridgeAdLayer.h"
#include "game/adbridge/BridgeFrontendAds.h"
#include "game/battle/myAdController.h"

using namespace cf;
using namespace cf::test;

namespace {

using Args = std::vector<std::string>;

struct HostCallCase {
    const char* method;  // what the host is asked for
    Args args;
    void (*run)();
};

const HostCallCase kHostCalls[] = {
    {"ShowADOnPlay", {}, [] { PirlADManager::ShowADOnPlay(); }},
    {"ShowADOnAnyWhere", {}, [] { PirlADManager::ShowADOnAnyWhere(); }},
    {"ShowADOnStart", {}, [] { PirlADManager::ShowADOnStart(); }},
    {"ShowADOnSetting", {}, [] { PirlADManager::ShowADOnSetting(); }},
    {"ShowADOnFinish", {}, [] { PirlADManager::ShowADOnFinish(); }},
    {"ShowADOnPause", {}, [] { PirlADManager::ShowADOnPause(); }},
    {"ShowADOnBack", {}, [] { PirlADManager::ShowADOnBack(); }},
    {"OstraExit", {}, [] { PirlADManager::OstraExit(); }},
    {"ShowTestNative", {}, [] { PirlADManager::ShowTestNative(); }},
    {"ShowTestChaPing", {}, [] { PirlADManager::ShowTestTable(); }},
    {"ShowOPPO", {}, [] { PirlADManager::ShowOPPO(); }},
    {"ShowVIVO", {}, [] { PirlADManager::ShowVIVO(); }},
    {"Show233", {}, [] { PirlADManager::Show233(); }},
    {"ShowSanXing", {}, [] { PirlADManager::ShowSanXing(); }},
    {"Custom", {}, [] { PirlADManager::ShowAD("Custom"); }},
    {"Custom", {"Obj"}, [] { PirlADManager::ShowAD("Custom", "Obj"); }},
    {"Custom", {"Obj", "Do"}, [] { PirlADManager::ShowAD("Custom", "Obj", "Do"); }},
    {"Custom", {"Obj", "Do", "7"}, [] { PirlADManager::ShowAD("Custom", "Obj", "Do", "7"); }},
};

std::string failureLine(const HostCallCase& c) {
    static const char* suffix[] = {"()没有实现", "(String GameObjectName)没有实现",
                                   "(String GameObjectName,String Method)没有实现",
                                   "(String GameObjectName,String Method,String CallbackValue)没有实现"};
    return std::string("接口：") + c.method + suffix[c.args.size()];
}

class ThrowingHost : public HostActivity {
public:
    bool call(const std::string&, const std::vector<std::string>&) override { throw std::runtime_error("no activity"); }
    const char* kind() const override { return "throwing"; }
};

TEST(Dispatcher, EveryFormWritesExactlyItsFailureLineWhenTheHostFails) {
    enum class Host { None, Throwing, NoBridge };
    for (Host host : {Host::None, Host::Throwing, Host::NoBridge}) {
        AdScene s;
        if (host == Host::None) s.noHost();
        if (host == Host::Throwing) AdBridge::install(s.engine, std::make_shared<ThrowingHost>());
        for (const HostCallCase& c : kHostCalls) {
            SCOPED_TRACE(testing::Message() << "host " << int(host) << ": " << failureLine(c));
            const size_t mark = s.lineCount();
            c.run();
            EXPECT_EQ(s.linesSince(mark), std::vector<std::string>{failureLine(c)});
        }
        const size_t mark = s.lineCount();
        PirlADManager::ShowOV();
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
        c.run();
        ASSERT_EQ(host.calls().size(), 1u);
        EXPECT_EQ(host.calls()[0].method, c.method);
        EXPECT_EQ(host.calls()[0].args, c.args);
        for (const std::string& line : s.linesSince(mark)) EXPECT_EQ(line.find("接口："), std::string::npos) << line;
    }
    host.clearCalls();
    PirlADManager::ShowOV();
    ASSERT_EQ(host.calls().size(), 2u);
    EXPECT_EQ(host.calls()[0].method, "ShowOPPO");
    EXPECT_EQ(host.calls()[1].method, "ShowVIVO");
}

TEST(Dispatcher, OnlyTheLatestVideoRequestIsPaidAndOnlyOnce) {
    AdScene s;
    ScriptedHost& host = s.scripted();
    int first = 0, second = 0;
    PirlADManager::ShowVideo = [&] { ++first; };
    PirlADManager::ShowVideo = [&] { ++second; };

    // The first request made the reward manager; the second reused it.
    EXPECT_EQ(s.log->count("激励管理器已就绪"), 1);
    GameObject* manager = s.engine.find("Pirl_RewardManager");
    ASSERT_TRUE(manager);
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
    PirlADManager::ShowVideo = [&] { PirlADManager::ShowVideo = [&] { ++third; }; };
    host.answerLast("ShowVideo");
    s.frames(1);
    host.answerLast("ShowVideo");
    s.frames(1);
    EXPECT_EQ(third, 1);
}

TEST(Dispatcher, TheFrontEndAndTheBattleGoThroughTheDispatcherWhileTheBridgeLives) {
    {
        AdScene s;
        ScriptedHost& host = s.scripted();
        int paid = 0;
        FrontendAds::current().showVideo([&] { ++paid; });
        FrontendAds::current().exitGame();
        AdLayer::current().showAdOnPause();
        EXPECT_EQ(host.count("ShowVideo"), 1);
        EXPECT_EQ(host.count("OstraExit"), 1);
        EXPECT_EQ(host.count("ShowADOnPause"), 1);
        host.answerLast("ShowVideo");
        s.frames(1);
        EXPECT_EQ(paid, 1);
    }
    // The engine is gone: the logging defaults are back, and no bridge is left behind.
    EXPECT_EQ(dynamic_cast<BridgeFrontendAds*>(&FrontendAds::current()), nullptr);
    EXPECT_EQ(dynamic_cast<BridgeAdLayer*>(&AdLayer::current()), nullptr);
    EXPECT_EQ(AdBridge::current(), nullptr);
}

TEST(Dispatcher, ClickCounterFiresOnEveryClickNumPlusOnethCallAcrossARestart) {
    struct Case { int clickNum; std::vector<int> fires; };
    for (const Case& c : {Case{2, {3, 6}}, Case{0, {1, 2, 3, 4, 5, 6}}}) {
        SCOPED_TRACE(c.clickNum);
        const auto path = std::filesystem::temp_directory_path() /
                          ("cf_showov_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".db");
        std::vector<int> fired;
        int call = 0;
        // Two calls in the first run, four after the store is reopened.
        for (int runCalls : {2, 4}) {
            AdScene s(openSqlitePreferences(path.string()));
            s.noHost();
            for (int i = 0; i < runCalls; ++i) {
                ++call;
                const size_t mark = s.lineCount();
                PirlADManager::ShowOV("ovClicks", c.clickNum);
                if (!s.linesSince(mark).empty()) fired.push_back(call);
            }
        }
        EXPECT_EQ(fired, c.fires);
        for (auto* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }
}

template <typename T>
void expectSecondCopyGoes(AdScene& s, const std::function<T*()>& live) {
    SCOPED_TRACE(T::staticTypeName());
    GameObject* a = s.engine.createObject("A");
    T* first = a->addComponent<T>();
    GameObject* b = s.engine.createObject("B");
    b->addComponent<T>();
    EXPECT_FALSE(b->alive());
    EXPECT_TRUE(a->alive());
    EXPECT_EQ(live(), first);
}

TEST(Dispatcher, ASecondCopyOfASingleInstanceRemovesItsOwnObject) {
    AdScene s;
    expectSecondCopyGoes<PirlADManager>(s, [] () -> PirlADManager* { return PirlADManager::instance(); });
    expectSecondCopyGoes<PirlRewardManager>(s, [] () -> PirlRewardManager* { return PirlRewardManager::instance; });
    expectSecondCopyGoes<myAdController>(s, [&s] { return myAdController::_AdController(s.engine); });
}

class RecordingLoader : public SceneLoader {
public:
    std::vector<std::string> loaded;
    bool build(Engine&, Scene& scene, std::vector<GameObject*>&, std::string&) override {
        loaded.push_back(scene.name);
        return true;
    }
};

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
        EXPECT_FALSE(copy);
        EXPECT_EQ(AdMander::Instance, first->getComponent<AdMander>());
        EXPECT_EQ(loader->loaded.size(), agreed ? 0u : 2u);
        EXPECT_EQ(s.log->count("ShowAD:kong"), 2);
        EXPECT_EQ(s.log->count("接口：ShowADOnAnyWhere()没有实现"), 2);
        first->getComponent<AdMander>()->GameQuit();
        EXPECT_TRUE(s.log->contains("------退出游戏------"));
        EXPECT_TRUE(s.log->contains("接口：OstraExit()没有实现"));
    }
}

}  // namespace
