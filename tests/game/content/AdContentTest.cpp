// The ad layer's shipped content: the "btnManager" asset names controls that
// the scenes have, the menu carries the host-configured widgets where a player
// can press them, and the word file holds no empty word.
#include <set>

#include "../support/ShippedContent.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/adbridge/ADList.h"
#include "game/adbridge/AdBridge.h"
#include "game/adbridge/BadWordList.h"
#include "game/battle/PrefKeys.h"
#include "game/shell/Pirl_CanvasController.h"
#include "host/ScriptedHost.h"

using namespace cf;

namespace {

struct AdContent : test::ShippedContent {
    std::shared_ptr<ScriptedHost> host;
    void SetUp() override {
        ShippedContent::SetUp();
        host = std::make_shared<ScriptedHost>(engine);
        AdBridge::install(engine, host);
    }
    void load(const std::string& scene) {
        engine.scenes().loadScene(scene);
        engine.endOfFrame();
        engine.frame(1.0 / 60);
    }
    bool click(const std::string& name) {
        GameObject* o = engine.find(name);
        std::string why;
        const bool ok = o && UiSystem::install(engine).clickObject(*o, &why);
        if (!ok) ADD_FAILURE() << name << ": " << (o ? why : "not found");
        return ok;
    }
    std::vector<std::string> takeCalls() {
        std::vector<std::string> out;
        for (auto& c : host->calls()) out.push_back(c.method);
        host->clearCalls();
        return out;
    }
};

TEST_F(AdContent, EveryNameInTheButtonConfigurationIsAControlOfAShippedScene) {
    std::string problem;
    const ADList list = ADList::parse(Resources::of(engine).jsonAsset(ADList::kAssetName), problem);
    EXPECT_EQ(problem, "");
    std::set<std::string> controls;
    for (const char* scene : {"Menu", "Battle", "Splash"}) {
        engine.scenes().loadScene(scene);
        engine.endOfFrame();  // no frame: the menu would go on to the first-run scene
        for (GameObject* o : engine.allObjects())
            if (o->getComponent<Button>() || o->getComponent<Toggle>()) controls.insert(o->name());
    }
    for (const BtnList& entry : list.按钮列表) {
        EXPECT_FALSE(entry.按钮列表.empty()) << entry.name;
        for (const std::string& name : entry.按钮列表) EXPECT_TRUE(controls.count(name)) << entry.name << ": " << name;
    }
}

TEST_F(AdContent, TheMenuShowsTheWidgetsAsTheHostAnswersAndTheBattleAsksByKind) {
    engine.prefs().setInt(keys::kAgreementPassed, 1);
    engine.prefs().setInt(keys::kConsentAnswered, 1);
    load("Menu");
    // The shell canvas opens the run on its home panel, over the menu's widgets; closed without
    // a press, which would itself ask for the tap-anywhere ad.
    Pirl_CanvasController::ALL_Pirl_Panel_Close(engine).invoke();
    std::vector<std::string> asked = takeCalls();
    for (const char* request : {"SetEmail", "SetMoreGame", "SetPolicy"})
        EXPECT_EQ(std::count(asked.begin(), asked.end(), request), 1) << request;
    ASSERT_TRUE(host->answer("Pirl_EmailManager", "setEmail", "kefu"));
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.find("Pirl_EmailManager")->getComponent<Text>()->text, "客服邮箱：kefu@clashfield.example.com");

    // The widgets forward their presses and ask for no ad on the way.
    ASSERT_TRUE(click("Pirl_MoreGameManager"));
    ASSERT_TRUE(click("Pirl_PolicyManager"));
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"MoreGame", "Policy"}));
    ASSERT_TRUE(host->answer("Pirl_MoreGameManager", "setMoreGame", "-1"));
    engine.frame(1.0 / 60);
    EXPECT_FALSE(engine.findIncludingInactive("Pirl_MoreGameManager")->activeSelf());
    ASSERT_TRUE(click("SettingsBtn"));  // named nowhere: the tap-anywhere ad
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"ShowADOnAnyWhere"});

    engine.prefs().setInt(keys::kMissions, 0);  // the sandbox: straight to placement
    load("Battle");
    takeCalls();
    ASSERT_TRUE(click("Troop_Swordsman"));
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"ShowADOnPlay"});
}

TEST_F(AdContent, TheWordFileHoldsNoEmptyWord) {
    const auto text = Resources::of(engine).text("BadWord");
    ASSERT_TRUE(text);
    const auto words = splitWordFile(*text);
    EXPECT_GT(words.size(), 5u);
    for (const std::string& w : words) {
        EXPECT_FALSE(w.empty()) << "an empty word would block every text (a separator at the end?)";
        EXPECT_EQ(w.find('\r'), std::string::npos) << w;
    }
    EXPECT_TRUE(containsAnyWord(words, "you idiot"));
    EXPECT_FALSE(containsAnyWord(words, "good game"));
}

}  // namespace
