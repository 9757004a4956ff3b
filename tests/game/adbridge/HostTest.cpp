// The hosts behind the dispatcher: the desktop's simulated advertiser, the
// answer gate every host goes through, and the script commands.
#include <cstdlib>

#include "AdSceneSupport.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/script/Script.h"
#include "game/adbridge/HostScriptCommands.h"
#include "game/adbridge/PirlADManager.h"
#include "game/adbridge/PirlRewardManager.h"
#include "host/DesktopAdPanel.h"
#include "host/DesktopHost.h"

using namespace cf;
using namespace cf::test;

namespace {

// Stands for a widget that asks the host how to show itself.
class HostProbe : public Component {
    CF_COMPONENT(HostProbe)
public:
    std::vector<std::string> answers;
    void setEmail(const std::string& v) { answers.push_back("setEmail " + v); }
    void setMoreGame(const std::string& v) { answers.push_back("setMoreGame " + v); }
    void setPolicy(const std::string& v) { answers.push_back("setPolicy " + v); }
    // Registered as an op like the three setters, so when a test sees this call turned away, the
    // cause is the answer gate and not a missing method.
    void GameWon() { answers.push_back("GameWon"); }
    // Ops are found by these strings. The registry is global to the process, so each test that
    // uses the probe calls this first and does not depend on another test having run.
    static void registerType() {
        ComponentRegistry::global()
            .add<HostProbe>()
            .op("setEmail", &HostProbe::setEmail)
            .op("setMoreGame", &HostProbe::setMoreGame)
            .op("setPolicy", &HostProbe::setPolicy)
            .op("GameWon", &HostProbe::GameWon);
    }
};

struct DesktopScene : AdScene {
    // Not owned: the constructor's shared pointer ends with the constructor, so this stays valid
    // only while the installed bridge keeps the host.
    DesktopHost* host = nullptr;
    explicit DesktopScene(DesktopHostSettings settings = {}) {
        auto h = std::make_shared<DesktopHost>(engine, settings);
        host = h.get();
        AdBridge::install(engine, h);
    }
    // The host has no panel until one is first needed, so the null test must come before the look
    // at its screen.
    bool panelShowing() const { return host->panel() && host->panel()->screen->activeSelf(); }
};

TEST(DesktopHost, RewardedVideoCountsDownThreeRealSecondsThenPays) {
    DesktopScene s;
    int paid = 0;
    // The callback is assigned to what ShowVideo returns, after the call itself has run. A reward
    // paid inside the call would come too early for it.
    PirlADManager::ShowVideo(s.engine) = [&] { ++paid; };
    ASSERT_TRUE(s.panelShowing());
    EXPECT_EQ(s.host->panel()->title->text, "Rewarded video");
    EXPECT_EQ(s.host->panel()->countdown->text, "Reward in 3 s");
    EXPECT_TRUE(s.log->contains("desktop host: ShowVideo(\"Pirl_RewardManager\", \"RewardCallBack\", \"\")"));
    // The dispatcher writes this line for a call its host does not take, so its absence shows that
    // the call was handled.
    EXPECT_FALSE(s.log->contains("接口：ShowVideo(String GameObjectName,String Method,String CallbackValue)没有实现"));

    s.engine.time().setTimeScale(0.0);  // a paused battle: the advertisement runs on real time
    // The countdown rounds up: 1.5 s of the 3 s remain, shown as 2.
    s.seconds(1.5);
    EXPECT_EQ(s.host->panel()->countdown->text, "Reward in 2 s");
    // 2.9 s in all, just short of the end; the next 0.2 s crosses it.
    s.seconds(1.4);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(s.panelShowing());
    s.seconds(0.2);
    EXPECT_FALSE(s.panelShowing());
    EXPECT_EQ(paid, 1);
    // Waiting well past the end shows that the reward is paid once and does not repeat.
    s.seconds(5);
    EXPECT_EQ(paid, 1);
}

TEST(DesktopHost, InterstitialMomentsShowAShortPanelOrNothing) {
    {
        DesktopScene s;
        PirlADManager::ShowADOnPause(s.engine);
        ASSERT_TRUE(s.panelShowing());
        EXPECT_EQ(s.host->panel()->title->text, "Advertisement");
        s.seconds(1.6);
        EXPECT_FALSE(s.panelShowing());
        // An interstitial does not cut a rewarded video short.
        int paid = 0;
        PirlADManager::ShowVideo(s.engine) = [&] { ++paid; };
        PirlADManager::ShowADOnFinish(s.engine);
        EXPECT_EQ(s.host->panel()->title->text, "Rewarded video");
        s.seconds(3.2);
        EXPECT_EQ(paid, 1);
    }
    {
        DesktopHostSettings quiet;
        quiet.interstitialPanel = false;
        DesktopScene s(quiet);
        PirlADManager::ShowADOnPause(s.engine);
        // With the panel switched off none is even created, yet the call still counts as handled:
        // it is logged as received and not reported as unimplemented.
        EXPECT_EQ(s.host->panel(), nullptr);
        EXPECT_TRUE(s.log->contains("desktop host: ShowADOnPause()"));
        EXPECT_FALSE(s.log->contains("接口：ShowADOnPause()没有实现"));
    }
}

TEST(DesktopHost, WidgetRequestsAnswerFromTheSettingsAndUnknownCallsFail) {
    HostProbe::registerType();
    DesktopHostSettings settings;
    // Differs from the string the widget sends below, as does the moreGame answer, so a host that
    // merely echoed the request would fail.
    settings.emailAnswer = "help";
    settings.moreGameAnswer = "-1";
    settings.policyAnswer = "1";
    DesktopScene s(settings);
    auto* probe = s.engine.createObject("Widget")->addComponent<HostProbe>();
    PirlADManager::ShowAD(s.engine, "SetEmail", "Widget", "setEmail", "1234567890");
    PirlADManager::ShowAD(s.engine, "SetMoreGame", "Widget", "setMoreGame", "1");
    PirlADManager::ShowAD(s.engine, "SetPolicy", "Widget", "setPolicy", "1");
    s.frames(1);
    EXPECT_EQ(probe->answers, (std::vector<std::string>{"setEmail help", "setMoreGame -1", "setPolicy 1"}));

    // A method the host lacks, or one called with the wrong number of strings, fails.
    PirlADManager::ShowAD(s.engine, "NoSuchAd");
    // The same name succeeds with three strings elsewhere; a call is matched by name and by number
    // of strings together.
    PirlADManager::ShowAD(s.engine, "ShowVideo");
    PirlADManager::ShowAD(s.engine, "SetEmail", "Widget");
    EXPECT_TRUE(s.log->contains("接口：NoSuchAd()没有实现"));
    EXPECT_TRUE(s.log->contains("接口：ShowVideo()没有实现"));
    // The reported signature follows the strings actually passed: one string gives one parameter,
    // none gives empty brackets.
    EXPECT_TRUE(s.log->contains("接口：SetEmail(String GameObjectName)没有实现"));
}

TEST(DesktopHost, SettingsReadFromJsonRefuseBadValues) {
    DesktopHostSettings s;
    std::string error;
    ASSERT_TRUE(DesktopHostSettings::parse(R"({"videoSeconds": 5, "interstitial": "none", "email": "kefu"})", s, error));
    EXPECT_EQ(s.videoSeconds, 5.0);
    EXPECT_FALSE(s.interstitialPanel);
    EXPECT_EQ(s.emailAnswer, "kefu");
    struct Bad { const char* json; const char* key; };
    // Each case pairs bad input with a word the error must contain. The last two, a list and a
    // cut-off text, have no key to blame, so the message speaks of the object expected.
    for (Bad b : {Bad{R"({"videoSeconds": -1})", "videoSeconds"}, Bad{R"({"interstitial": "often"})", "interstitial"},
                  Bad{R"({"policy": 1})", "policy"}, Bad{"[1]", "object"}, Bad{"{", "object"}}) {
        SCOPED_TRACE(b.json);
        // The copy starts with 5 seconds, neither the default 3 nor the refused -1, so a parse
        // that reset or half-wrote the settings before failing would show below.
        DesktopHostSettings kept = s;
        EXPECT_FALSE(DesktopHostSettings::parse(b.json, kept, error));
        EXPECT_NE(error.find(b.key), std::string::npos) << error;
        EXPECT_EQ(kept.videoSeconds, 5.0);
    }
}

TEST(HostAnswers, OnlyTheHostsAnswerMethodsReachTheGame) {
    HostProbe::registerType();
    AdScene s;
    ScriptedHost& host = s.scripted();
    auto* probe = s.engine.createObject("Widget")->addComponent<HostProbe>();
    EXPECT_FALSE(host.answer("Widget", "GameWon"));
    EXPECT_TRUE(host.answer("Widget", "setPolicy", "-1"));
    s.frames(1);
    // Comparing the whole list also proves that the refused GameWon did not arrive late, during
    // the frame.
    EXPECT_EQ(probe->answers, std::vector<std::string>{"setPolicy -1"});
    EXPECT_TRUE(s.log->contains("host answer GameWon for Widget refused: not a host answer"));
}

TEST(HostAnswers, ScriptCommandsAnswerWhateverTheHostAndChooseTheHost) {
    HostProbe::registerType();
    AdScene s;
    s.noHost();
    ScriptRunner runner(s.engine, s.log);
    addHostScriptCommands(runner);
    int paid = 0;
    PirlADManager::ShowVideo(s.engine) = [&] { ++paid; };
    // With no host to play the video, the command itself delivers the reward, and does so before
    // runText returns.
    EXPECT_EQ(runner.runText("host.answer Pirl_RewardManager RewardCallBack ignored\n"), 0);
    EXPECT_EQ(paid, 1);
    s.engine.createObject("Widget")->addComponent<HostProbe>();
    // The gate holds for scripts too: a refused answer makes the run return 2, as does an unknown
    // host name below.
    EXPECT_EQ(runner.runText("host.answer Widget GameWon\n"), 2);
    EXPECT_EQ(runner.runText("host.use desktop\n"), 0);
    EXPECT_STREQ(AdBridge::of(s.engine)->host()->kind(), "desktop");
    EXPECT_EQ(runner.runText("host.use android\n"), 2);
}

TEST(HostAnswers, TheEnvironmentChoosesTheHostOverTheExecutablesDefault) {
    struct Case { const char* env; const char* kind; bool logged; };
    // The default passed in is None, so the scripted case proves that the variable wins, while an
    // unknown name falls back to none and is logged.
    for (Case c : {Case{nullptr, "none", false}, Case{"scripted", "scripted", false}, Case{"phone", "none", true}}) {
        SCOPED_TRACE(c.env ? c.env : "unset");
        // A null env stands for an unset variable; unsetting it also removes a value inherited
        // from the shell that runs the tests.
        if (c.env) setenv("CLASHFIELD_HOST", c.env, 1);
        else unsetenv("CLASHFIELD_HOST");
        AdScene s;
        AdBridge::installChosenHost(s.engine, HostKind::None, R"({"videoSeconds": 1})");
        // Cleared before the checks, so the value does not leak into later cases or tests.
        unsetenv("CLASHFIELD_HOST");
        EXPECT_STREQ(AdBridge::of(s.engine)->host()->kind(), c.kind);
        EXPECT_EQ(s.log->contains("CLASHFIELD_HOST=phone names no host (none, desktop, scripted); using none"), c.logged);
    }
}

}  // namespace
