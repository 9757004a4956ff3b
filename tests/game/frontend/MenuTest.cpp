// The main menu: first-run defaults, potions for diamonds, the sandbox lock and
// its video unlock, the volume, the consent withdrawal and the other commands.
#include <climits>

#include "engine/audio/AudioListener.h"
#include "game/frontend/moshisuo.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace cf::test {
namespace {

// Nothing is stored before build(), so the values read back below were written by the menu's own
// creation.
TEST_F(MenuFixture, FirstRunStoresDefaultsAndShowsThem) {
    engine.time().setTimeScale(0.0);  // as a paused battle may leave it
    build();
    EXPECT_EQ(prefs().getInt(keys::kFirstTime), 1);
    EXPECT_EQ(prefs().getInt(keys::kDiamonds), 150);
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::kVolume), 1.f);
    EXPECT_EQ(prefs().getInt(keys::kSandboxLock), 10);
    EXPECT_EQ(menu->diamonds, 150);
    EXPECT_EQ(gems->text, "150");
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    // The scale was set to 0 before the build, so 1.0 here shows that creating the menu puts it
    // back and an untouched default cannot satisfy the check.
    EXPECT_EQ(engine.time().timeScale(), 1.0);
    EXPECT_EQ(engine.single<Menu>(), menu);
    EXPECT_EQ(prefs().getInt(keys::kPlayerRated), 0) << "counted before the first frame, not at creation";
    // Two frames run but the counter ends at 1: the menu counts once, on its first frame, and not
    // once per frame.
    frames(2);
    EXPECT_EQ(prefs().getInt(keys::kPlayerRated), 1);
}

TEST_F(MenuFixture, LaterRunKeepsTheStoredBalanceAndVolume) {
    // A stored 1 marks the store as already set up, so the menu keeps 42 and 0.3 instead of
    // writing the first-run 150 and 1.
    prefs().setInt(keys::kFirstTime, 1);
    prefs().setInt(keys::kDiamonds, 42);
    prefs().setFloat(keys::kVolume, 0.3f);
    build();
    EXPECT_EQ(gems->text, "42");
    EXPECT_EQ(prefs().getInt(keys::kDiamonds), 42);
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    // The slider's change call applied the stored volume to the listener.
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.3f);
}

TEST_F(MenuFixture, LockErasesEveryKeyAndTheNextMenuStartsAsOnAFirstRun) {
    prefs().setInt(keys::kFirstTime, 1);
    prefs().setInt(keys::kDiamonds, 40);
    // 100 makes the first menu start unlocked, so the false and the 10 checked after the rebuild
    // can only come from the erased store.
    prefs().setInt(keys::kSandboxLock, 100);
    prefs().setInt(keys::kHeal, 3);
    build();
    menu->BtnPressed("lock");
    // The first-time mark goes with the rest, and that is why the next menu hands out the 150
    // diamonds again.
    EXPECT_TRUE(prefs().entries().empty());
    EXPECT_EQ(gems->text, "40") << "the menu on screen changes only at the next load";
    EXPECT_TRUE(menu->unlock);

    engine.destroyImmediate(menu->gameObject());
    build();
    EXPECT_EQ(prefs().getInt(keys::kDiamonds), 150);
    EXPECT_EQ(gems->text, "150");
    EXPECT_EQ(prefs().getInt(keys::kSandboxLock), 10);
    EXPECT_FALSE(menu->unlock);
}

// One purchase attempt and what it must leave behind. The test stores 2 heal potions and no kill
// potions first, so heal 2 and killOne 0 mean nothing was bought.
struct PotionCase {
    const char* command;
    int diamondsBefore;
    int diamondsAfter;
    int heal;
    int killOne;
    bool sound;
};

// GoogleTest finds this function by the argument's type and uses it to name the failing case;
// without it the parameter would be printed as raw bytes. It has to stay in the namespace of the
// struct.
void PrintTo(const PotionCase& c, std::ostream* os) { *os << c.command << " with " << c.diamondsBefore << " diamonds"; }

// TestWithParam already brings the GoogleTest base class, so the scene is mixed in as a second,
// plain base. The test bodies reach its members directly.
class PotionPurchase : public testing::TestWithParam<PotionCase>, public MenuScene {};

TEST_P(PotionPurchase, CostsOneHundredFiftyOrChangesNothing) {
    const PotionCase& c = GetParam();
    prefs().setInt(keys::kFirstTime, 1);
    prefs().setInt(keys::kDiamonds, c.diamondsBefore);
    prefs().setInt(keys::kHeal, 2);
    build();
    menu->BtnPressed(c.command);
    // The balance lives in three places, the menu's field, the store and the label, and a purchase
    // or a refusal must leave all three equal.
    EXPECT_EQ(menu->diamonds, c.diamondsAfter);
    EXPECT_EQ(prefs().getInt(keys::kDiamonds), c.diamondsAfter);
    EXPECT_EQ(gems->text, std::to_string(c.diamondsAfter));
    EXPECT_EQ(prefs().getInt(keys::kHeal), c.heal);
    EXPECT_EQ(prefs().getInt(keys::kKillOne), c.killOne);
    EXPECT_EQ(audio->playCount("purchase"), c.sound ? 1 : 0);
}

// Both sides of the price are covered: 150 is just enough and leaves 0, 149 is one short and
// changes nothing, 301 leaves 301 - 150 = 151. A heal purchase adds one potion (2 to 3), a kill
// purchase adds three (0 to 3).
INSTANTIATE_TEST_SUITE_P(Menu, PotionPurchase,
                         testing::Values(PotionCase{"heal10", 150, 0, 3, 0, true},
                                         PotionCase{"heal10", 149, 149, 2, 0, false},
                                         PotionCase{"kill10", 150, 0, 2, 3, true},
                                         PotionCase{"kill10", 149, 149, 2, 0, false},
                                         PotionCase{"kill10", 301, 151, 2, 3, true},
                                         PotionCase{"heal10", 0, 0, 2, 0, false}));

// Signed overflow is undefined in C++, so the counters must stop at INT_MAX instead of wrapping.
// The kill counter starts at INT_MAX - 1, where adding the full three would pass the limit, so it
// is cut to INT_MAX.
TEST_F(MenuFixture, CountersAtTheIntegerLimitStayThere) {
    prefs().setInt(keys::kFirstTime, 1);
    prefs().setInt(keys::kDiamonds, 300);
    prefs().setInt(keys::kPlayerRated, INT_MAX);
    prefs().setInt(keys::kHeal, INT_MAX);
    prefs().setInt(keys::kKillOne, INT_MAX - 1);
    build();
    // The rating counter is raised on the first frame, so without this frame its limit would not
    // be exercised.
    frames(1);
    menu->BtnPressed("heal10");
    menu->BtnPressed("kill10");
    EXPECT_EQ(prefs().getInt(keys::kPlayerRated), INT_MAX);
    EXPECT_EQ(prefs().getInt(keys::kHeal), INT_MAX);
    EXPECT_EQ(prefs().getInt(keys::kKillOne), INT_MAX);
    // Both purchases are paid in full, 300 - 150 - 150 = 0, even though the heal counter had no
    // room to grow.
    EXPECT_EQ(prefs().getInt(keys::kDiamonds), 0);
}

TEST_F(MenuFixture, TwoPurchasesInARowSpendTheBalanceDownToWhatIsLeft) {
    prefs().setInt(keys::kFirstTime, 1);
    prefs().setInt(keys::kDiamonds, 299);
    build();
    menu->BtnPressed("kill10");
    menu->BtnPressed("kill10");
    // The first purchase takes 299 to 149, which no longer covers the price, so the second is
    // refused: three potions instead of six, and one sound instead of two.
    EXPECT_EQ(prefs().getInt(keys::kDiamonds), 149);
    EXPECT_EQ(prefs().getInt(keys::kKillOne), 3);
    EXPECT_EQ(audio->playCount("purchase"), 1);
}

struct LockCase {
    bool stored;        // whether "unlock" is in the store
    int value;          // its value
    bool badgeLaidOut;  // the badge's laid-out active flag
    // The last three fields are the state expected right after creation; unlocked also decides
    // which branch the Custom command must take.
    int storedAfter;
    bool badgeShown;
    bool unlocked;
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << "unlock " << (c.stored ? std::to_string(c.value) : std::string("absent")) << ", badge laid out "
        << (c.badgeLaidOut ? "shown" : "hidden");
}

class SandboxLock : public testing::TestWithParam<LockCase>, public MenuScene {};

// The first-time mark is not set here, so each case is also a first run: a lock value already in
// the store survives it, and only an absent one is written as 10.
TEST_P(SandboxLock, StateAtCreationAndWhatCustomDoes) {
    const LockCase& c = GetParam();
    if (c.stored) prefs().setInt(keys::kSandboxLock, c.value);
    // Starting from 1 makes both outcomes visible: an unlocked Custom writes 0, a refused one
    // leaves the 1 alone.
    prefs().setInt(keys::kMissions, 1);
    build(c.badgeLaidOut);
    EXPECT_EQ(prefs().getInt(keys::kSandboxLock), c.storedAfter);
    EXPECT_EQ(lockBadge->activeSelf(), c.badgeShown);
    EXPECT_EQ(menu->unlock, c.unlocked);

    menu->BtnPressed("Custom");
    if (c.unlocked) {
        EXPECT_EQ(prefs().getInt(keys::kMissions), 0);
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_FALSE(recharge->activeSelf());
        EXPECT_EQ(loadsAfterFrameEnd(), std::vector<std::string>{"Battle"});
    } else {
        EXPECT_EQ(prefs().getInt(keys::kMissions), 1);
        EXPECT_FALSE(loading->activeSelf());
        EXPECT_TRUE(recharge->activeSelf());
        EXPECT_TRUE(loadsAfterFrameEnd().empty());
    }
}

// Exactly 10 means locked; the other stored values tried, 100, 7 and -1, all count as unlocked. A
// stored value sets the badge against its layout (10 turns a hidden one on, 100 turns a shown one
// off), while an absent value locks the sandbox but leaves the badge as it was laid out.
INSTANTIATE_TEST_SUITE_P(Menu, SandboxLock,
                         testing::Values(LockCase{false, 0, true, 10, true, false},    // absent: badge as laid out
                                         LockCase{false, 0, false, 10, false, false},  // ... also when laid out hidden
                                         LockCase{true, 10, false, 10, true, false},
                                         LockCase{true, 100, true, 100, false, true},
                                         LockCase{true, 7, true, 7, false, true},
                                         LockCase{true, -1, true, -1, false, true}));

struct BadgeCase {
    bool stored;
    int value;
    bool shown;
};

void PrintTo(const BadgeCase& c, std::ostream* os) {
    *os << "unlock " << (c.stored ? std::to_string(c.value) : std::string("absent"));
}

// Built on the scene without a menu, so the badge's component is tested on its own and nothing
// else writes the lock value.
class LockBadge : public testing::TestWithParam<BadgeCase>, public FrontendScene {};

TEST_P(LockBadge, ShowsItselfOnlyWhileTheSandboxIsLockedAndDoesNotRefresh) {
    const BadgeCase& c = GetParam();
    if (c.stored) engine.prefs().setInt(keys::kSandboxLock, c.value);
    GameObject* badge = object("Badge");
    badge->addComponent<moshisuo>();
    frames(1);
    EXPECT_EQ(badge->activeSelf(), c.shown);
    // The store is flipped to the opposite state, 100 if the badge is shown and 10 if it is
    // hidden. The badge must stay as it was, because it reads the value once and does not follow
    // later changes.
    engine.prefs().setInt(keys::kSandboxLock, c.shown ? 100 : 10);
    frames(2);
    EXPECT_EQ(badge->activeSelf(), c.shown);
}

// An absent value hides the badge here, unlike in the menu, which stores 10 for it. Of the stored
// values only 10 shows it.
INSTANTIATE_TEST_SUITE_P(Menu, LockBadge,
                         testing::Values(BadgeCase{false, 0, false}, BadgeCase{true, 10, true},
                                         BadgeCase{true, 100, false}, BadgeCase{true, 3, false}));

TEST_F(MenuFixture, VideoUnlocksTheSandboxOnlyWhenTheRewardComes) {
    build();
    menu->BtnPressed("Custom");
    menu->UnlockPattern();
    // The request leaves its reward callback in this list. The check is an ASSERT because the test
    // indexes the first element further down, which would be out of bounds on an empty list.
    ASSERT_EQ(ads->pendingRewards.size(), 1u);
    // The request returns at once and changes nothing while the video plays.
    EXPECT_FALSE(menu->unlock);
    EXPECT_TRUE(recharge->activeSelf());
    EXPECT_EQ(prefs().getInt(keys::kSandboxLock), 10);

    // Calling the stored callback plays the part of a video that was watched; this call, not the
    // request, unlocks the sandbox, hides the badge and the panel, and stores 100.
    ads->pendingRewards[0]();
    EXPECT_TRUE(menu->unlock);
    EXPECT_FALSE(lockBadge->activeSelf());
    EXPECT_FALSE(recharge->activeSelf());
    EXPECT_EQ(prefs().getInt(keys::kSandboxLock), 100);

    menu->BtnPressed("Custom");
    EXPECT_EQ(prefs().getInt(keys::kMissions), 0);
    EXPECT_EQ(loadsAfterFrameEnd(), std::vector<std::string>{"Battle"});

    // Every later run starts unlocked.
    build();
    EXPECT_TRUE(menu->unlock);
    EXPECT_FALSE(lockBadge->activeSelf());
}

TEST_F(MenuFixture, UnwatchedVideoLeavesThePanelOpenUntilClosed) {
    build();
    menu->BtnPressed("Custom");
    menu->UnlockPattern();
    // Frames pass but the pending callback is never called, so time alone must neither close the
    // panel nor grant the unlock.
    frames(3);
    EXPECT_TRUE(recharge->activeSelf());
    // Despite its name this call only closes the panel: the flag, the badge and the stored 10 stay
    // locked.
    menu->Unlock();
    EXPECT_FALSE(recharge->activeSelf());
    EXPECT_FALSE(menu->unlock);
    EXPECT_TRUE(lockBadge->activeSelf());
    EXPECT_EQ(prefs().getInt(keys::kSandboxLock), 10);
}

// The callback outlives the menu that asked for it. It must write the unlock to the store without
// relying on the destroyed menu, or the player would lose a reward already earned.
TEST_F(MenuFixture, RewardArrivingAfterTheMenuIsGoneIsStillKept) {
    build();
    menu->UnlockPattern();
    engine.destroyImmediate(menu->gameObject());
    ASSERT_EQ(ads->pendingRewards.size(), 1u);
    ads->pendingRewards[0]();
    EXPECT_EQ(prefs().getInt(keys::kSandboxLock), 100);
}

TEST_F(MenuFixture, PlayShowsTheCoverStoresMissionModeAndLoadsTheBattle) {
    build();
    menu->BtnPressed("Play");
    EXPECT_TRUE(loading->activeSelf());
    // Play stores 1 where the unlocked Custom stores 0, and both load the same Battle scene, so
    // this value is what tells the two modes apart.
    EXPECT_EQ(prefs().getInt(keys::kMissions), 1);
    EXPECT_EQ(loadsAfterFrameEnd(), std::vector<std::string>{"Battle"});
}

TEST_F(MenuFixture, PanelCommandsShowAndHideTheirPanels) {
    build();
    struct Step {
        const char* command;
        GameObject* panel;
        bool shown;
    };
    // All steps run on one menu and their order matters: each hiding command follows the one that
    // showed its panel, so its check sees a real change.
    for (const Step& s : {Step{"Settings", settings, true}, Step{"Back", settings, false},
                          Step{"war", warriors, true}, Step{"offwar", warriors, false},
                          Step{"Withdraw", askWithdraw, true}, Step{"cancelWithdraw", askWithdraw, false},
                          Step{"rate", rate, false}}) {
        menu->BtnPressed(s.command);
        EXPECT_EQ(s.panel->activeSelf(), s.shown) << s.command;
    }
    EXPECT_TRUE(loadsAfterFrameEnd().empty());
}

TEST_F(MenuFixture, DontAndPromooffPlayTheLeavingState) {
    build();
    menu->BtnPressed("dont");
    menu->BtnPressed("promooff");
    EXPECT_EQ(rate->getComponent<Animator>()->currentState(), "goaway");
    EXPECT_EQ(promo->getComponent<Animator>()->currentState(), "goaway");
}

TEST_F(MenuFixture, BackStoresTheSliderValueEvenWhenItWasNotMoved) {
    prefs().setInt(keys::kFirstTime, 1);
    prefs().setFloat(keys::kVolume, 0.55f);
    build();
    // With the store emptied after the build, the 0.55 read at the end can only have come from the
    // slider, which still holds it.
    prefs().deleteAll();
    menu->BtnPressed("Settings");
    menu->BtnPressed("Back");
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::kVolume), 0.55f);
}

TEST_F(MenuFixture, SoundSliderSetsTheListenerVolumeAndBackKeepsIt) {
    build();
    slider->setValue(0.25f);  // as a drag does: the slider calls SoundSlider
    EXPECT_FLOAT_EQ(AudioListener::volume(engine), 0.25f);
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::kVolume), 1.f) << "only Back stores it";
    menu->BtnPressed("Back");
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::kVolume), 0.25f);
}

// Proceed sets the consent to 0 but keeps the answered mark at 1. That pair is what the next menu
// reads as a withdrawal, so it hides the button.
TEST_F(MenuFixture, ProceedWithdrawsTheConsentAndTheNextMenuHidesTheOffer) {
    prefs().setInt(keys::kConsent, 1);
    prefs().setInt(keys::kConsentAnswered, 1);
    build();
    EXPECT_TRUE(withdrawBtn->activeSelf());
    menu->BtnPressed("Withdraw");
    menu->BtnPressed("proceed");
    EXPECT_FALSE(askWithdraw->activeSelf());
    EXPECT_EQ(prefs().getInt(keys::kConsent), 0);
    EXPECT_EQ(prefs().getInt(keys::kConsentAnswered), 1);
    EXPECT_TRUE(withdrawBtn->activeSelf()) << "hidden only when the next menu starts";
    build();
    EXPECT_FALSE(withdrawBtn->activeSelf());
}

struct WithdrawCase {
    bool consentStored;
    int consent;
    int answered;
    bool offerShown;
};

void PrintTo(const WithdrawCase& c, std::ostream* os) {
    *os << "result_gdpr " << (c.consentStored ? std::to_string(c.consent) : std::string("absent")) << ", VeinaKarta "
        << c.answered;
}

class WithdrawOffer : public testing::TestWithParam<WithdrawCase>, public MenuScene {};

TEST_P(WithdrawOffer, IsHiddenOnlyAfterARefusalOrWithdrawal) {
    const WithdrawCase& c = GetParam();
    if (c.consentStored) prefs().setInt(keys::kConsent, c.consent);
    prefs().setInt(keys::kConsentAnswered, c.answered);
    build();
    EXPECT_EQ(withdrawBtn->activeSelf(), c.offerShown);
}

// Hiding takes both a consent that is 0 or absent and an answered mark of 1. With the mark at 0
// the question was not answered yet, so the offer stays; consents 1 and 2 both keep it.
INSTANTIATE_TEST_SUITE_P(Menu, WithdrawOffer,
                         testing::Values(WithdrawCase{true, 0, 1, false}, WithdrawCase{false, 0, 1, false},
                                         WithdrawCase{true, 1, 1, true}, WithdrawCase{true, 2, 1, true},
                                         WithdrawCase{false, 0, 0, true}));

TEST_F(MenuFixture, UnlockCommandJumpsTheCampaignAndExitAsksTheHost) {
    build();
    // This command is separate from the sandbox lock: it moves the stored mission index to 11.
    menu->BtnPressed("unlock");
    EXPECT_EQ(prefs().getInt(keys::kCurrentMission), 11);
    menu->BtnPressed("Exit");
    EXPECT_EQ(ads->exits, 1);
}

TEST_F(MenuFixture, LanguageCommandsStoreTheChoiceAndSwitchTheLiveTexts) {
    Text* play = label("PlayLabel", "Missions");
    Text* war = label("WarriorsLabel", "Warriors");
    // The object is staged so that its list of texts is filled in before commit brings it into the
    // scene.
    GameObject* lc = engine.createStaged("LanguageChanger");
    lc->addComponent<LanguageChanger>()->alltexts = {Ref<Text>(play), Ref<Text>(war)};
    engine.commit(*lc);
    build();
    menu->BtnPressed("rus");
    EXPECT_EQ(prefs().getInt(keys::kRus), 1);
    EXPECT_EQ(play->text, "Миссии");
    EXPECT_EQ(war->text, "Воины");
    menu->BtnPressed("eng");
    EXPECT_EQ(prefs().getInt(keys::kRus), 0);
    EXPECT_EQ(play->text, "Missions");
    EXPECT_EQ(war->text, "Воины");
}

// Storing the language must not depend on the object that switches the texts; its absence is only
// logged.
TEST_F(MenuFixture, LanguageCommandWithoutASwitchInTheSceneStillStoresTheChoice) {
    build();
    menu->BtnPressed("rus");
    EXPECT_EQ(prefs().getInt(keys::kRus), 1);
    EXPECT_TRUE(log->contains("Menu: no LanguageChanger in the scene to switch the texts"));
}

TEST_F(MenuFixture, UnknownAndEmptyCommandsChangeNothing) {
    prefs().setInt(keys::kFirstTime, 1);
    // 500 would pay for a potion, so an unchanged balance shows that the near misses of heal10
    // were not matched. Names must agree exactly, including case, trailing spaces and line breaks.
    prefs().setInt(keys::kDiamonds, 500);
    build();
    // Counted after the build, because creating the menu writes entries of its own.
    const auto before = prefs().entries().size();
    for (const char* name : {"", "play", "HEAL10", "heal10 ", "Custom\n"}) menu->BtnPressed(name);
    EXPECT_EQ(prefs().entries().size(), before);
    EXPECT_EQ(prefs().getInt(keys::kDiamonds), 500);
    EXPECT_FALSE(recharge->activeSelf());
    EXPECT_TRUE(loadsAfterFrameEnd().empty());
    EXPECT_TRUE(log->contains("Menu: no command \"play\""));
}

TEST_F(MenuFixture, MenuWithoutItsWidgetsDoesNotCrash) {
    // The menu is added without any of its panels, labels, slider or sound source assigned, so
    // every command below has to cope with missing references.
    GameObject* m = engine.createStaged("BareMenu");
    Menu* bare = m->addComponent<Menu>();
    engine.commit(*m);
    frames(1);
    // heal10 comes before kill10 on purpose of the final numbers: the heal potion uses up the
    // first-run 150, and the kill potion then finds 0 and is refused.
    for (const char* c : {"Play", "Custom", "promooff", "Withdraw", "cancelWithdraw", "proceed", "Settings", "rate",
                          "dont", "Back", "heal10", "kill10", "war", "offwar"})
        bare->BtnPressed(c);
    bare->UnlockPatterncallBack();
    bare->SoundSlider();
    EXPECT_TRUE(bare->unlock);
    EXPECT_EQ(prefs().getInt(keys::kDiamonds), 0) << "150 spent on a heal potion, no sound source";
    EXPECT_EQ(prefs().getInt(keys::kHeal), 1);
}

TEST(MenuPerEngine, TwoEnginesEachHaveTheirOwnMenuSwitchAndAdLayer) {
    // Two complete scenes in one process, each with its own engine, store and ad layer; anything
    // the menu kept in shared static state would leak from one to the other here.
    MenuScene a, b;
    Text* playA = a.label("PlayLabel", "Missions");
    Text* playB = b.label("PlayLabel", "Missions");
    for (MenuScene* s : {&a, &b}) {
        Text* play = s == &a ? playA : playB;
        GameObject* lc = s->engine.createStaged("LanguageChanger");
        lc->addComponent<LanguageChanger>()->alltexts = {Ref<Text>(play)};
        s->engine.commit(*lc);
        s->build();
    }
    EXPECT_EQ(a.engine.single<Menu>(), a.menu);
    EXPECT_EQ(b.engine.single<Menu>(), b.menu);

    // A command on one engine's menu switches that engine's texts and asks its own ad layer.
    a.menu->BtnPressed("rus");
    a.menu->UnlockPattern();
    b.menu->BtnPressed("Exit");
    EXPECT_EQ(playA->text, "Миссии");
    EXPECT_EQ(playB->text, "Missions");
    EXPECT_EQ(a.ads->pendingRewards.size(), 1u);
    EXPECT_EQ(b.ads->pendingRewards.size(), 0u);
    EXPECT_EQ(a.ads->exits, 0);
    EXPECT_EQ(b.ads->exits, 1);
    // Running the reward requested through the first engine must unlock that engine's menu and
    // leave the second one locked.
    a.ads->pendingRewards[0]();
    EXPECT_TRUE(a.menu->unlock);
    EXPECT_FALSE(b.menu->unlock);

    // The latest menu of an engine is its live one; the other engine keeps its own.
    a.build();
    EXPECT_EQ(a.engine.single<Menu>(), a.menu);
    EXPECT_EQ(b.engine.single<Menu>(), b.menu);
    a.engine.destroyImmediate(a.menu->gameObject());
    // Once the live menu is destroyed the lookup gives null instead of a dangling pointer, and the
    // other engine's entry is untouched.
    EXPECT_EQ(a.engine.single<Menu>(), nullptr);
    EXPECT_EQ(b.engine.single<Menu>(), b.menu);
}

}  // namespace
}  // namespace cf::test
