// Click-count ad buttons and the channel extras: the host-configured e-mail
// label, more-games and privacy-policy buttons, the video icon, and the desktop
// host's answers to them.
#include <thread>

#include "AdTriggerSupport.h"
#include "engine/ui/Text.h"
#include "game/adbridge/ClickAD.h"
#include "game/adbridge/EmailManager.h"
#include "game/adbridge/MoreGameManager.h"
#include "game/adbridge/OV_ClickAD.h"
#include "game/adbridge/PlayVideoIcon.h"
#include "game/adbridge/PolicyManager.h"
#include "game/frontend/UrlOpener.h"
#include "game/screens/TimedNote.h"
#include "host/DesktopHost.h"

using namespace cf;
using namespace cf::test;

namespace {

using Calls = std::vector<std::string>;

// Presses are counted until the count has reached the threshold; the next press asks and starts
// over. With threshold 2, presses 1 and 2 count, 3 asks, 4 and 5 count, 6 asks and 7 counts again.
// A negative threshold behaves like 0, so each press asks.
TEST(ClickAD, EveryPressAfterTheThresholdAsksForTheAdOfItsKind) {
    struct Case {
        int threshold;
        std::vector<int> askingPresses;  // of presses 1 to 7
    };
    for (const Case& c : {Case{0, {1, 2, 3, 4, 5, 6, 7}}, Case{2, {3, 6}}, Case{-3, {1, 2, 3, 4, 5, 6, 7}}}) {
        SCOPED_TRACE(c.threshold);
        // A new scene for each threshold starts the count at zero, so the press numbers of one
        // case do not depend on the case before it.
        TriggerScene s;
        Button* b = s.button("Browse");
        auto* ad = b->gameObject().addComponent<ClickAD>();
        ad->_adtype = ADClass::ShowOV;
        ad->弹出广告的点击次数 = c.threshold;
        std::vector<int> asked;
        for (int press = 1; press <= 7; ++press) {
            // The recorded calls are emptied before each press, so what is read afterwards belongs
            // to that press alone.
            s.takeCalls();
            ASSERT_TRUE(s.press(b->gameObject()));
            const Calls calls = s.takeCalls();
            if (!calls.empty()) {
                EXPECT_EQ(calls, Calls{"ShowOV"});  // one call under the kind's own name
                asked.push_back(press);
            }
        }
        EXPECT_EQ(asked, c.askingPresses);
    }
}

// The count has to go back to zero even when the host call fails, or each later press would be due
// as well. With threshold 1 the first press brings the count to 1, and the second is due and
// resets it.
TEST(ClickAD, WithoutAHostADuePressStillResetsTheCountAndLogsNothing) {
    TriggerScene s;
    s.noHost();
    Button* b = s.button("Browse");
    auto* ad = b->gameObject().addComponent<ClickAD>();
    ad->弹出广告的点击次数 = 1;
    ASSERT_TRUE(s.press(b->gameObject()));
    EXPECT_EQ(ad->clickTime(), 1);
    // The mark is set after the first press, so the empty result speaks for the due press, the one
    // that tries to reach the host.
    const size_t mark = s.lineCount();
    ASSERT_TRUE(s.press(b->gameObject()));
    EXPECT_EQ(ad->clickTime(), 0);
    EXPECT_EQ(s.linesSince(mark), std::vector<std::string>{});

    // The sibling's press does nothing; its own host call logs its own failure line.
    Button* quiet = s.button("Quiet", {300, 0});
    quiet->gameObject().addComponent<OV_ClickAD>();
    const size_t before = s.lineCount();
    ASSERT_TRUE(s.press(quiet->gameObject()));
    EXPECT_EQ(s.linesSince(before), std::vector<std::string>{});
    // Called directly, the sibling writes its own wording, without parentheses and with a full
    // stop, unlike the dispatcher's "接口：ShowOPPO()没有实现". The mark is still the one from before the
    // press, so the single line also confirms that the press wrote nothing.
    OV_ClickAD::ShowAD(s.engine, "ShowOPPO");
    EXPECT_EQ(s.linesSince(before), std::vector<std::string>{"接口：ShowOPPO没有实现。"});
}

// The three widgets on controls of a menu.
struct WidgetScene : TriggerScene {
    EmailManager* email;
    Text* emailText;
    MoreGameManager* moreGame;
    PolicyManager* policy;
    // The object names matter because the host addresses its answers to them. The Text and Button
    // are in place before the EmailManager is added, since it writes to the one and disables the
    // other. The controls stand 300 apart so that a pointer press can reach each one.
    WidgetScene() {
        GameObject* e = control("Pirl_EmailManager", {-300, 0});
        emailText = e->addComponent<Text>();
        emailText->text = "set-up text";
        e->addComponent<Button>();
        email = e->addComponent<EmailManager>();
        moreGame = button("Pirl_MoreGameManager", {0, 0})->gameObject().addComponent<MoreGameManager>();
        policy = button("Pirl_PolicyManager", {300, 0})->gameObject().addComponent<PolicyManager>();
    }
    // The answer goes to the named object and method, and one frame is run so that it is delivered
    // before the caller checks the result. A failed ASSERT_TRUE here returns from this helper
    // only; the calling test goes on.
    void answer(const std::string& object, const std::string& method, const std::string& value) {
        ASSERT_TRUE(host.answer(object, method, value));
        frames(1);
    }
};

TEST(ChannelWidgets, EachAsksTheHostWhenShownAndTheAnswerMinusOneAloneHidesIt) {
    WidgetScene s;
    // The widgets asked while the scene was being built, so the calls are already recorded. Each
    // request carries the object name, the method to answer to and a value: 1234567890 for the
    // e-mail label, 1 for the two buttons.
    std::vector<std::pair<std::string, Calls>> asked;
    for (const auto& c : s.host.calls()) asked.emplace_back(c.method, c.args);
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, Calls>>{
                         {"SetEmail", {"Pirl_EmailManager", "setEmail", "1234567890"}},
                         {"SetMoreGame", {"Pirl_MoreGameManager", "setMoreGame", "1"}},
                         {"SetPolicy", {"Pirl_PolicyManager", "setPolicy", "1"}}}));
    EXPECT_FALSE(s.email->gameObject().getComponent<Button>()->enabled());  // the label takes no presses

    struct Case {
        const char* object;
        const char* method;
        const char* type;
        const char* kept;
    };
    // Each row drives one widget through the same steps: an almost matching answer that must leave
    // it visible, the exact one that hides it, and a new request once it is shown again.
    for (const Case& c : {Case{"Pirl_EmailManager", "setEmail", "EmailManager", "the label keeps its text"},
                          Case{"Pirl_MoreGameManager", "setMoreGame", "MoreGameManager", "the button stays visible"},
                          Case{"Pirl_PolicyManager", "setPolicy", "PolicyManager", "the button stays visible"}}) {
        SCOPED_TRACE(c.object);
        GameObject* o = s.engine.find(c.object);
        s.answer(c.object, c.method, "-1 ");  // not exactly "-1": logged, nothing hidden
        EXPECT_TRUE(o->activeSelf());
        EXPECT_TRUE(s.log->contains(std::string(c.type) + " on '" + c.object + "': the host's answer \"-1 \" to " +
                                    c.method + " is neither a known value nor \"-1\"; " + c.kept));
        // The comparison is exact. The trailing blank in the answer before this one was enough to
        // keep the object visible, and without it the object is deactivated and its name logged.
        s.answer(c.object, c.method, "-1");
        EXPECT_FALSE(o->activeSelf());
        EXPECT_TRUE(s.log->contains(std::string("隐藏") + c.object));
        // Shown again, it asks anew.
        s.host.clearCalls();
        // Clearing the host's calls first makes the size check exact: showing the object sends one
        // new request, which names the same object.
        o->setActive(true);
        ASSERT_EQ(s.host.calls().size(), 1u);
        EXPECT_EQ(s.host.calls()[0].args[0], c.object);
    }
    // Neither the odd answer nor the hiding one writes to the label, so the text from the set-up
    // survives the whole loop.
    EXPECT_EQ(s.emailText->text, "set-up text");
}

TEST(ChannelWidgets, TheEmailLabelShowsTheLocalPartAtTheGamesDomain) {
    WidgetScene s;
    s.answer("Pirl_EmailManager", "setEmail", "12345");
    EXPECT_EQ(s.emailText->text, "客服邮箱：12345@clashfield.example.com");
    // An empty answer, a blank, an @ sign, a line break and a control character each make the
    // answer unusable. The label then keeps the last accepted address and stays visible, because a
    // refused answer is not a request to hide.
    for (const char* odd : {"", "a b", "x@evil.example", "line\nbreak", "\x1b[2J"}) {
        SCOPED_TRACE(odd);
        s.answer("Pirl_EmailManager", "setEmail", odd);
        EXPECT_EQ(s.emailText->text, "客服邮箱：12345@clashfield.example.com");
        EXPECT_TRUE(s.email->gameObject().activeSelf());
    }
    // Answers are quoted safely in the log.
    EXPECT_TRUE(s.log->contains("EmailManager on 'Pirl_EmailManager': the host's answer \"\\x1B[2J\" to setEmail is "
                                "neither a known value nor \"-1\"; the label keeps its text"));
    // The domain may be given with a leading @; the label still shows a single one. The change
    // takes effect with the next answer, since the address is put together when an answer arrives.
    s.email->customerServiceDomain = "@help.example.org";
    s.answer("Pirl_EmailManager", "setEmail", "kefu");
    EXPECT_EQ(s.emailText->text, "客服邮箱：kefu@help.example.org");
}

TEST(ChannelWidgets, WithoutAHostEachLogsItsFailureLineAndKeepsItsState) {
    TriggerScene s;
    s.noHost();
    const size_t mark = s.lineCount();
    GameObject* e = s.control("Mail");
    // This object has a Text but no Button, so the e-mail widget must also work where there is no
    // button to disable.
    e->addComponent<Text>()->text = "set-up text";
    e->addComponent<EmailManager>();
    Button* more = s.button("More", {300, 0});
    more->gameObject().addComponent<MoreGameManager>();
    Button* pol = s.button("Pol", {-300, 0});
    pol->gameObject().addComponent<PolicyManager>();
    ASSERT_TRUE(s.press(more->gameObject()));
    ASSERT_TRUE(s.press(pol->gameObject()));
    auto lines = s.linesSince(mark);
    // Other parts write to the same log, so only the lines with the interface prefix are kept.
    // Their order then follows the actions: three requests as the widgets are added, then one line
    // for each of the two presses.
    std::erase_if(lines, [](const std::string& l) { return l.rfind("接口：", 0) != 0; });
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "接口：SetEmail()没有实现",
                         "接口：SetMoreGame(String GameObjectName,String Method,String CallbackValue)没有实现",
                         "接口：SetPolicy(String GameObjectName,String Method,String CallbackValue)没有实现",
                         "接口：MoreGame()没有实现", "接口：Policy()没有实现"}));
    // A request that was not answered is not the same as the answer "-1": everything stays
    // visible, and the label keeps its text.
    EXPECT_TRUE(e->activeSelf() && more->gameObject().activeSelf() && pol->gameObject().activeSelf());
    EXPECT_EQ(e->getComponent<Text>()->text, "set-up text");
}

TEST(ChannelWidgets, TheSetUpNamesTheObjectsAndStylesTheirLabels) {
    TriggerScene s;
    GameObject* more = &s.button("Button (1)")->gameObject();
    s.engine.createObject("Caption", more)->addComponent<Text>()->text = "More";
    const size_t mark = s.lineCount();
    // Adding the component already sends its request to the scripted host, which logs it after the
    // mark. Those lines are removed below so that the three lines of the set-up can be compared
    // exactly and in order.
    more->addComponent<MoreGameManager>()->Reset();
    auto lines = s.linesSince(mark);
    std::erase_if(lines, [](const std::string& l) { return l.rfind("scripted host:", 0) == 0; });
    EXPECT_EQ(lines, (std::vector<std::string>{"更多精彩检测器已就绪", "更多精彩管理器名字已重置",
                                               "更多精彩按钮文案已重置为“更多精彩”"}));
    EXPECT_EQ(more->name(), "Pirl_MoreGameManager");
    EXPECT_EQ(more->findChild("Caption")->getComponent<Text>()->text, "更多精彩");

    GameObject* mail = s.control("Label");
    // Here the Text sits on a child, whereas the widget scene puts it on the object itself; the
    // e-mail widget has to find it in both places.
    Text* text = s.engine.createObject("Text", mail)->addComponent<Text>();
    auto* email = mail->addComponent<EmailManager>();
    email->Reset();
    EXPECT_EQ(mail->name(), "Pirl_EmailManager");
    // The set-up text uses 1234567890, the same value that the widget sends with its request, so
    // the label shows a complete address before an answer comes.
    EXPECT_EQ(text->text, "客服邮箱：1234567890@clashfield.example.com");
    EXPECT_EQ(text->fontSize, 20);
    EXPECT_TRUE(text->bold && text->outline);
    EXPECT_EQ(text->outlineColor, (Color{1, 1, 1, 1}));
    EXPECT_EQ(text->alignment, TextAnchor::UpperLeft);
    auto* rect = mail->getComponent<RectTransform>();
    EXPECT_EQ(rect->anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(rect->sizeDelta, (Vec2{0, 0}));
}

TEST(PlayVideoIcon, ShowsAndHidesTheIconsOfTheEnabledOnes) {
    TriggerScene s;
    PlayVideoIcon::ShowVideoIcon(s.engine, true);  // nobody listens: nothing happens
    // The child named Icon is created before the component is added, so the component finds it in
    // place when it starts.
    auto icon = [&](const char* name) {
        GameObject* o = s.engine.createObject(name);
        s.engine.createObject("Icon", o);
        o->addComponent<PlayVideoIcon>();
        return o;
    };
    GameObject* a = icon("A");
    GameObject* b = icon("B");
    s.frames(1);
    EXPECT_FALSE(a->findChild("Icon")->activeSelf());  // hidden before the first frame
    // A disabled component no longer listens, so the next call shows A's icon and leaves B's
    // hidden although both objects are active.
    b->getComponent<PlayVideoIcon>()->setEnabled(false);
    PlayVideoIcon::ShowVideoIcon(s.engine, true);
    EXPECT_TRUE(a->findChild("Icon")->activeSelf());
    EXPECT_FALSE(b->findChild("Icon")->activeSelf());
    PlayVideoIcon::ShowVideoIcon(s.engine, false);
    EXPECT_FALSE(a->findChild("Icon")->activeSelf());
}

struct RecordingOpener : UrlOpener {
    std::vector<std::string> opened;
    bool succeeds = true;        ///< false: the opener could not be started
    bool browserFails = false;   ///< the opener started but found no browser
    bool open(const std::string& url, std::function<void()> failed = nullptr) override {
        opened.push_back(url);
        // Joining at once means that the report has been made before open returns, which keeps the
        // test repeatable while the callback still runs off the calling thread. When succeeds is
        // false the callback is not used, so the return value is the sole report.
        if (succeeds && browserFails && failed) std::thread(failed).join();  // from another thread, as the real one
        return succeeds;
    }
};

TEST(DesktopHost, AnswersTheWidgetsAndOpensTheirPagesThroughTheSafeOpener) {
    auto opener = std::make_shared<RecordingOpener>();
    {
        WidgetScene s;
        UrlOpener::install(s.engine, opener);
        DesktopHostSettings settings;
        settings.policyPage = "file:///etc/passwd";
        AdBridge::install(s.engine, std::make_shared<DesktopHost>(s.engine, settings));
        // The widgets put their first questions to the scripted host while the scene was being
        // built. Hiding and showing them makes them ask again, now of the desktop host just
        // installed.
        for (GameObject* o : {&s.email->gameObject(), &s.moreGame->gameObject(), &s.policy->gameObject()}) {
            o->setActive(false);
            o->setActive(true);
        }
        s.frames(1);
        EXPECT_EQ(s.emailText->text, "客服邮箱：service@clashfield.example.com");
        EXPECT_TRUE(s.moreGame->gameObject().activeSelf());
        EXPECT_TRUE(s.policy->gameObject().activeSelf());
        ASSERT_TRUE(s.press(s.moreGame->gameObject()));
        ASSERT_TRUE(s.press(s.policy->gameObject()));
        // Two presses leave one opened address: the policy page has a file address and is refused
        // before it reaches the opener.
        EXPECT_EQ(opener->opened, std::vector<std::string>{"https://clashfield.example.com/games.html"});
        EXPECT_TRUE(s.log->contains("desktop host: the page address is not an http or https address; not opened"));
        // Per-click requests are only logged on a computer: no panel stands in the player's way.
        PirlADManager::ShowADOnAnyWhere(s.engine);
        PirlADManager::ShowADOnPlay(s.engine);
        EXPECT_TRUE(s.log->contains("desktop host: ShowADOnPlay()"));
        // Both outcomes are accepted, a panel that was not created at all and one whose Screen is
        // inactive, since either leaves the view free.
        GameObject* panel = s.engine.findIncludingInactive("DesktopHostAd");
        EXPECT_TRUE(!panel || !panel->findChild("Screen")->activeSelf());
    }
}

// The more-games button is pressed under four conditions. Both opener failures must end in the
// same note with the address in it, while an address that is not a web address gets a different
// note without the address.
TEST(DesktopHost, APageNoBrowserOpensShowsItsAddressInTheNote) {
    struct Case {
        const char* what;
        bool starts, browserFails;
        const char* page;
        const char* note;  // empty: no note
    };
    const Case cases[] = {
        {"a browser opens", true, false, "https://clashfield.example.com/games.html", ""},
        {"the opener cannot start", false, false, "https://clashfield.example.com/games.html",
         "No browser could be opened. The page is at https://clashfield.example.com/games.html"},
        {"the opener finds no browser", true, true, "https://clashfield.example.com/games.html",
         "No browser could be opened. The page is at https://clashfield.example.com/games.html"},
        {"no web address", true, false, "file:///etc/passwd",
         "This page's address is not a web address: it is not opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto opener = std::make_shared<RecordingOpener>();
        opener->succeeds = c.starts;
        opener->browserFails = c.browserFails;
        {
            WidgetScene s;
            UrlOpener::install(s.engine, opener);
            DesktopHostSettings settings;
            settings.moreGamePage = c.page;
            AdBridge::install(s.engine, std::make_shared<DesktopHost>(s.engine, settings));
            // The timer lives on an object of its own, apart from the panel it shows and hides.
            // The panel starts active, so the case without a note also checks that it has been
            // hidden by the end.
            GameObject* panel = s.engine.createObject("pageNote");
            auto* note = s.engine.createObject("pageNoteTimer")->addComponent<TimedNote>();
            note->panel = panel;
            note->text = panel->addComponent<Text>();
            s.frames(1);
            ASSERT_TRUE(s.press(s.moreGame->gameObject()));
            // These frames give a failure reported from the other thread the chance to reach the
            // note before it is checked.
            s.frames(2);
            // The first character of the expected note decides: an empty string means that the
            // panel must be hidden, any other text that it must be visible.
            EXPECT_EQ(panel->activeSelf(), *c.note != 0);
            EXPECT_EQ(note->text->text, c.note);
        }
    }
}

}  // namespace
