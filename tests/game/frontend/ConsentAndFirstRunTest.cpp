// The consent question, the first-run privacy agreement, the policy link and
// the redirect of a first run to the agreement.
#include <iostream>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/FirstRunGate.h"
#include "game/frontend/FirstScript.h"
#include "game/frontend/GPRMPR.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace cf::test {
namespace {

// The preferences live in the engine, so calling build again on the same fixture acts like a
// restart: a new component finds what the earlier one stored.
struct ConsentFixture : testing::Test, FrontendScene {
    GPRMPR* consent = nullptr;
    GameObject* panel = nullptr;

    // The panel starts hidden, so seeing it active afterwards proves that the component opened it.
    // The component does its start-up work during commit, so askingPanel has to be set before
    // that.
    void build() {
        panel = object("AskingPanel", false);
        GameObject* o = engine.createStaged("GDPR");
        consent = o->addComponent<GPRMPR>();
        consent->askingPanel = panel;
        engine.commit(*o);
    }
    Preferences& prefs() { return engine.prefs(); }
};

// Refusing stores two values: the consent as 0 and the fact that an answer was given as 1. The
// second one keeps the question from coming back.
TEST_F(ConsentFixture, FreshInstallAsksAndRefusalIsRemembered) {
    build();
    EXPECT_EQ(engine.single<GPRMPR>(), consent);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(consent->answer);
    consent->NoThanks();
    EXPECT_EQ(prefs().getInt(keys::kConsent), 0);
    // A missing key also reads as 0, so only hasKey tells a stored refusal from no answer at all.
    EXPECT_TRUE(prefs().hasKey(keys::kConsent));
    EXPECT_EQ(prefs().getInt(keys::kConsentAnswered), 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(consent->answer);
    // From here panel and consent point to the new objects; the preferences are the ones just
    // written.
    build();
    EXPECT_FALSE(panel->activeSelf()) << "asked once only";
}

TEST_F(ConsentFixture, AgreementIsStoredAndReadBack) {
    build();
    consent->YesIAgree();
    EXPECT_EQ(prefs().getInt(keys::kConsent), 1);
    EXPECT_EQ(prefs().getInt(keys::kConsentAnswered), 1);
    EXPECT_TRUE(consent->answer);
    EXPECT_FALSE(panel->activeSelf());
    build();
    // This is a new component on which nobody pressed anything, so its true can only come from the
    // stored 1.
    EXPECT_TRUE(consent->answer);
    EXPECT_FALSE(panel->activeSelf());
}

struct AnsweredCase {
    int consent;
    bool answer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const AnsweredCase& c, std::ostream* os) { *os << "result_gdpr " << c.consent; }

class ConsentAnswered : public testing::TestWithParam<AnsweredCase>, public FrontendScene {};

// With an answer on record the panel stays closed whatever the consent value is. Values other than
// 1, here 0, 2 and -1, are read as a refusal.
TEST_P(ConsentAnswered, OnlyOneCountsAsConsentAndThePanelStaysAsLaidOut) {
    // Both values must be stored before commit, because the component reads them there.
    engine.prefs().setInt(keys::kConsentAnswered, 1);
    engine.prefs().setInt(keys::kConsent, GetParam().consent);
    GameObject* panel = object("AskingPanel", false);
    GameObject* o = engine.createStaged("GDPR");
    auto* c = o->addComponent<GPRMPR>();
    c->askingPanel = panel;
    engine.commit(*o);
    EXPECT_EQ(c->answer, GetParam().answer);
    EXPECT_FALSE(panel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Consent, ConsentAnswered,
                         testing::Values(AnsweredCase{1, true}, AnsweredCase{0, false}, AnsweredCase{2, false},
                                         AnsweredCase{-1, false}));

// Agreeing leaves consent and answered both at 1. The two menu presses set consent back to 0 but
// leave answered at 1, so the next build finds a refusal and keeps the panel closed.
TEST_F(ConsentFixture, WithdrawalInTheMenuDoesNotAskAgain) {
    prefs().setInt(keys::kFirstTime, 1);
    build();
    consent->YesIAgree();
    GameObject* m = engine.createStaged("Menu");
    Menu* menu = m->addComponent<Menu>();
    menu->askOfWithdraw = object("AskOfWithdraw", false);
    engine.commit(*m);
    // Withdrawing takes two presses, the request and then its confirmation, and the stored values
    // are checked after the second.
    menu->BtnPressed("Withdraw");
    menu->BtnPressed("proceed");
    EXPECT_EQ(prefs().getInt(keys::kConsent), 0);
    EXPECT_EQ(prefs().getInt(keys::kConsentAnswered), 1);
    build();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(consent->answer);
}

// Builds the agreement screen with an unticked box and a play button, both large enough to be
// pressed through the UI system as a player would.
struct AgreementFixture : testing::Test, FrontendScene {
    FirstScript* screen = nullptr;
    Toggle* box = nullptr;
    Button* play = nullptr;

    AgreementFixture() {
        GameObject* boxObject = object("AgreeToggle");
        auto* rt = boxObject->addComponent<RectTransform>();
        rt->sizeDelta = {300, 60};
        // Moved up by 100, the 60-high box clears the 80-high button, so a press on one cannot
        // land on the other.
        rt->anchoredPosition = {0, 100};
        boxObject->addComponent<Image>();
        box = boxObject->addComponent<Toggle>();
        box->setIsOnWithoutNotify(false);
        GameObject* playObject = object("PlayButton");
        playObject->addComponent<RectTransform>()->sizeDelta = {300, 80};
        playObject->addComponent<Image>();
        play = playObject->addComponent<Button>();
        GameObject* o = engine.createStaged("FirstScript");
        screen = o->addComponent<FirstScript>();
        screen->IsOn = box;
        screen->play = play;
        engine.commit(*o);
    }
    // Goes through the UI system, which refuses a control that cannot be pressed. A refusal is
    // printed and not reported as a failure, because one test expects it.
    bool click(GameObject& o) {
        std::string why;
        const bool ok = UiSystem::install(engine).clickObject(o, &why);
        if (!ok) std::cout << "click refused: " << why << "\n";
        return ok;
    }
};

TEST_F(AgreementFixture, PlayWorksOnlyWhileTheBoxIsTicked) {
    // The button follows the box during a frame, so a frame has to pass before its state means
    // anything.
    frames(1);
    EXPECT_FALSE(play->interactable());
    EXPECT_FALSE(click(play->gameObject()));

    ASSERT_TRUE(click(box->gameObject()));
    EXPECT_TRUE(box->isOn());
    frames(1);
    EXPECT_TRUE(play->interactable());

    // Unticking disables the button in the same frame.
    Input& in = InputSystem::install(engine).input();
    const Vec2 at = box->gameObject().getComponent<RectTransform>()->screenRect().center();
    // Press and release are both given before the single frame below, so a button that was
    // disabled one frame late would fail here.
    in.pressPointer(at);
    in.releasePointer();
    frames(1);
    EXPECT_FALSE(box->isOn());
    EXPECT_FALSE(play->interactable());
    // Ticking and unticking store nothing and load nothing; only the play press does.
    EXPECT_EQ(engine.prefs().getInt(keys::kAgreementPassed), 0);
    EXPECT_TRUE(loadsAfterFrameEnd().empty());
}

TEST_F(AgreementFixture, PlayRecordsTheAgreementAndGoesToTheMenu) {
    frames(1);
    EXPECT_TRUE(engine.prefs().entries().empty()) << "nothing is stored before the player acts";
    // Calls the handler directly, as the test above already covers when the button can be pressed.
    // The load is only requested here and shows up at the end of the frame.
    screen->PlayClick();
    EXPECT_EQ(engine.prefs().getInt(keys::kAgreementPassed), 1);
    EXPECT_EQ(loadsAfterFrameEnd(), std::vector<std::string>{"Menu"});
}

struct AddressCase {
    const char* address;
    bool opened;
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.address)); }

class PolicyLink : public testing::TestWithParam<AddressCase>, public FrontendScene {};

// Comparing the whole list checks two things: the opener was called exactly once, and it got the
// address unaltered, with upper case and query intact.
TEST_P(PolicyLink, OpensOnlyWebAddressesAndPassesThemUnchanged) {
    GameObject* o = object("FirstScript");
    auto* screen = o->addComponent<FirstScript>();
    screen->policyAddress = GetParam().address;
    screen->Privace();
    if (GetParam().opened) {
        EXPECT_EQ(opener->opened, std::vector<std::string>{GetParam().address});
    } else {
        EXPECT_TRUE(opener->opened.empty());
        EXPECT_TRUE(log->contains(
            "FirstScript: the privacy-policy address is not an http or https address; not opened"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    FirstRun, PolicyLink,
    testing::Values(AddressCase{FirstScript::kDefaultPolicyAddress, true},
                    AddressCase{"http://policy.example.org/x2/yw.html", true},
                    AddressCase{"HTTPS://POLICY.EXAMPLE.ORG/x2/yw.html", true},
                    AddressCase{"https://policy.example.org/x2/yw.html?a=1&b=$(id)", true},  // one argument, no shell
                    AddressCase{"", false}, AddressCase{"https://", false},
                    AddressCase{"file:///etc/passwd", false}, AddressCase{"javascript:alert(1)", false},
                    AddressCase{"--help https://policy.example.org/x2/yw.html", false},
                    AddressCase{"https://policy.example.org/x2/yw.html; rm -rf ~", false},
                    AddressCase{"https://policy.example.org/x2/yw.html\nhttps://evil.example", false},
                    AddressCase{"ftp://policy.example.org/x2/yw.html", false}));

TEST(UrlOpener, DefaultPolicyAddressHasThePolicyPath) {
    const std::string a = FirstScript::kDefaultPolicyAddress;
    EXPECT_TRUE(UrlOpener::isWebAddress(a));
    // Compares just the last 11 characters, the length of the path, so the host can change without
    // touching this test.
    EXPECT_EQ(a.substr(a.size() - std::string("/x2/yw.html").size()), "/x2/yw.html");
}

// With stored false the key is never written, and isFirst is ignored.
struct GateCase {
    bool stored;
    int isFirst;
    bool toAgreement;
};

void PrintTo(const GateCase& c, std::ostream* os) {
    *os << "isFirst " << (c.stored ? std::to_string(c.isFirst) : std::string("absent"));
}

class FirstRunRedirect : public testing::TestWithParam<GateCase>, public FrontendScene {};

// Only a stored 1 lets the player stay; an absent key, 0 and 2 lead to the agreement scene. One
// frame is enough to see it, since the frame includes the load at its end.
TEST_P(FirstRunRedirect, SendsToTheAgreementUntilItWasPassed) {
    if (GetParam().stored) engine.prefs().setInt(keys::kAgreementPassed, GetParam().isFirst);
    object("Gate")->addComponent<FirstRunGate>();
    frames(1);
    if (GetParam().toAgreement) EXPECT_EQ(loader->loaded, std::vector<std::string>{"Splash"});
    else EXPECT_TRUE(loader->loaded.empty());
}

INSTANTIATE_TEST_SUITE_P(FirstRun, FirstRunRedirect,
                         testing::Values(GateCase{false, 0, true}, GateCase{true, 0, true}, GateCase{true, 2, true},
                                         GateCase{true, 1, false}));


// The link never fails silently: the address shows in a small panel, with a heading that
// says whether a browser could be started.
struct PolicyAddress : testing::Test, FrontendScene {};

// The opener's result changes only the heading. The panel and the address appear either way, so
// the player can still copy the link by hand.
TEST_F(PolicyAddress, ShowsWhetherOrNotABrowserOpens) {
    GameObject* o = object("FirstScript");
    auto* screen = o->addComponent<FirstScript>();
    GameObject* panel = object("PolicyAddressPanel", false);
    screen->addressPanel = panel;
    screen->addressText = object("Address")->addComponent<Text>();
    screen->addressHeading = object("Heading")->addComponent<Text>();
    for (bool browser : {true, false}) {
        // Hidden again in each round, or the second round would pass on the panel left open by the
        // first.
        panel->setActive(false);
        opener->succeeds = browser;
        screen->Privace();
        EXPECT_TRUE(panel->activeSelf()) << browser;
        EXPECT_EQ(screen->addressText->text, FirstScript::kDefaultPolicyAddress);
        EXPECT_EQ(screen->addressHeading->text,
                  browser ? "The page opens in your browser:" : "No browser could be opened. The page is at:");
    }
}

}  // namespace
}  // namespace cf::test
