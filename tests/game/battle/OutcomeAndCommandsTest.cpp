// The start and end of a battle (advance, payouts) and the battle screen's commands.
#include "../support/BattleFixture.h"

using namespace cf;
using namespace cf::test;

namespace {

using Outcome = BattleFixture;

TEST_F(Outcome, MissionAdvanceAndPayout) {
    // The stored mission is the furthest one reached, the playing one is what the screen is set
    // to; n is the diamonds paid for the win.
    struct Case { int stored; int playing; int wantMis; int wantStored; int n; };
    // Each payout is 20 + 4 times the mission index after the win: 20 + 4 * 1 = 24, 20 + 4 * 0 =
    // 20, 20 + 4 * 24 = 116, 20 + 4 * 8 = 52. A replay moves neither index, the last mission stays
    // at 24, and a win further ahead raises the stored one by a single step, from 3 to 4.
    const Case cases[] = {
        {0, 0, 1, 1, 24},     // first mission won
        {3, 0, 0, 3, 20},     // replaying an earlier mission
        {24, 24, 24, 24, 116},  // the last mission
        {3, 7, 8, 4, 52},     // a later mission chosen with Next
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " playing " << c.playing);
        BattleScene s;
        // A balance above zero shows that the payout is added and does not replace what was there.
        s.engine.prefs().setInt(keys::kDiamonds, 100);
        s.build(1, c.stored);
        // Set after the build, which starts on the stored mission, to give the two indices
        // different values.
        s.gm->currentMis = c.playing;
        s.gm->GameWon();
        EXPECT_EQ(s.gm->currentMis, c.wantMis);
        EXPECT_EQ(s.engine.prefs().getInt(keys::kCurrentMission), c.wantStored);
        EXPECT_EQ(s.engine.prefs().getInt(keys::kDiamonds), 100 + c.n);
        EXPECT_EQ(s.gm->earnedTxt->text, "+ " + std::to_string(c.n));
        // After a won mission the offer equals the payout, unlike the loss and sandbox cases,
        // where 20 is offered on 10.
        EXPECT_EQ(s.gm->earnmultyTxt->text, "+ " + std::to_string(c.n));
        EXPECT_TRUE(s.gm->WinPanel->activeSelf());
        EXPECT_TRUE(s.gm->youEarned->activeSelf());
    }
}

TEST_F(Outcome, LossAndSandboxPayTenWithTwentyOffered) {
    // Mode 1 is the campaign, 0 the sandbox. A sandbox win pays the same as a loss.
    struct Case { int mode; bool won; const char* panel; };
    for (Case c : {Case{1, false, "LosePanel"}, Case{0, true, "BattleOverHumanWon"}, Case{0, false, "BattleOverOrcsWon"}}) {
        SCOPED_TRACE(c.panel);
        BattleScene s;
        s.build(c.mode);
        if (c.won) s.gm->GameWon();
        else s.gm->GameLost();
        EXPECT_EQ(s.engine.prefs().getInt(keys::kDiamonds), 10);
        EXPECT_EQ(s.gm->earnedTxt->text, "+ 10");
        EXPECT_EQ(s.gm->earnmultyTxt->text, "+ 20");
        EXPECT_EQ(s.gm->reward, 10);
        EXPECT_EQ(s.gm->rewardfromad, 20);
        EXPECT_TRUE(s.engine.find(c.panel));
        // Even the sandbox win leaves the stored mission where it was.
        EXPECT_EQ(s.engine.prefs().getInt(keys::kCurrentMission), 0);
    }
}

TEST_F(Outcome, FightWithOneSideEmptyShowsTheNoteForOnePointFiveGameSeconds) {
    build(1);
    gm->BeginBattle();
    EXPECT_EQ(logCount("Add some troops!"), 1);
    EXPECT_TRUE(gm->addSomeTroopsTxt->activeSelf());
    // The refused fight leaves the battle in its setup state, so troops can still be placed.
    EXPECT_EQ(gm->myGameState, GameManager::GameState::BeforePlay);
    engine.time().setTimeScale(0.0);  // paused: the note stays
    seconds(3);
    EXPECT_TRUE(gm->addSomeTroopsTxt->activeSelf());
    engine.time().setTimeScale(1.0);
    // Time spent paused did not count; 1.6 game seconds pass the note's 1.5.
    seconds(1.6);
    EXPECT_FALSE(gm->addSomeTroopsTxt->activeSelf());
}

TEST_F(Outcome, BothSidesFallingInOneFrameEndsAsALossOnce) {
    build(1);
    AI* human = spawn(humanTpl, {0, 0, -1});
    AI* orc = spawn(orcTpl, {0, 0, 1});
    gm->BeginBattle();
    // Lets the battle get under way with both units alive before they fall.
    frames(2);
    // Both are set between two frames, so neither side is seen empty before the other.
    human->health = 0;
    orc->health = 0;
    seconds(3);
    EXPECT_EQ(logCount("失败"), 1);
    EXPECT_TRUE(gm->LosePanel->activeSelf());
    EXPECT_EQ(logCount("Battle Over!"), 0);
    // Ten diamonds is one loss payout: nothing was paid for a win, and the loss was not paid
    // twice.
    EXPECT_EQ(engine.prefs().getInt(keys::kDiamonds), 10);
}

using Commands = BattleFixture;

TEST_F(Commands, NextAndPrevStopAtTheEndsButSetTheMoney) {
    engine.prefs().setInt(keys::kVideoMoney, 30);
    build(1, 24);
    gm->missionGold[24] = 5000;
    // An odd amount, so that the reset shows even where the mission does not change: 5000 + 30 at
    // the last mission, 1000 + 30 at the first.
    gm->currentMoney = 1;
    gm->BtnClicked("Next");
    EXPECT_EQ(gm->currentMis, 24);
    EXPECT_EQ(gm->currentMoney, 5030);
    gm->currentMis = 0;
    gm->BtnClicked("Prev");
    EXPECT_EQ(gm->currentMis, 0);
    EXPECT_EQ(gm->currentMoney, 1030);
    // Browsing from 9 to 10 switches the battlefield; the stored mission stays.
    gm->currentMis = 9;
    gm->BtnClicked("Next");
    EXPECT_TRUE(gm->terrains[1]->activeSelf());
    EXPECT_TRUE(gm->missions[10]->activeSelf());
    // The stored mission's army was put on show by the build and must be gone while another
    // mission is browsed.
    EXPECT_FALSE(gm->missions[24]->activeSelf());
    EXPECT_EQ(engine.prefs().getInt(keys::kCurrentMission), 24);
}

TEST_F(Commands, PlayOffersBonusesAndTutorialClosesAfterItsPages) {
    build(1);
    gm->BtnClicked("play");
    EXPECT_EQ(gm->rewardAdCoins->text, "+ 150");
    EXPECT_EQ(gm->rewardAdtroops->text, "+ 2");
    EXPECT_TRUE(gm->tutorPanel->activeSelf());
    // Each press puts one of three pages away with the panel still open; the fourth press finds
    // none left and closes it.
    for (int i = 0; i < 3; ++i) {
        gm->BtnClicked("tuto");
        EXPECT_TRUE(gm->tutorPanel->activeSelf());
        EXPECT_FALSE(gm->tutorials[i]->activeSelf());
    }
    gm->BtnClicked("tuto");
    EXPECT_FALSE(gm->tutorPanel->activeSelf());
    gm->BtnClicked("nonsense");  // not in the table: nothing
}

TEST_F(Commands, KillOneHitsTheFirstLivingOrcOnly) {
    engine.prefs().setInt(keys::kKillOne, 2);
    build(1);
    AI* a = spawn(orcTpl, {0, 0, 10});
    AI* b = spawn(orcTpl, {3, 0, 10});
    // A potion takes 300: 250 - 300 = -50, and later 400 - 300 = 100.
    a->health = 250;
    b->health = 400;
    gm->BtnClicked("killone");
    EXPECT_FLOAT_EQ(a->health, -50.f);
    EXPECT_FLOAT_EQ(b->health, 400.f);
    EXPECT_EQ(engine.prefs().getInt(keys::kKillOne), 1);
    gm->BtnClicked("killone");  // the first is already at -50: the second is hit
    EXPECT_FLOAT_EQ(b->health, 100.f);
    // Two potions were stored and both are used, so this press must leave the second orc at 100.
    gm->BtnClicked("killone");  // no potion left
    EXPECT_FLOAT_EQ(b->health, 100.f);
}

TEST_F(Commands, HealRestoresEveryHumanAlsoWithFewerThanTwo) {
    // One potion for each press below: 3, 2, 1, 0.
    engine.prefs().setInt(keys::kHeal, 3);
    build(1);
    GameObject* light = engine.createStaged("HealLight");
    gm->heallight = light;
    gm->BtnClicked("heal");  // no human: no light, the potion is still spent
    EXPECT_EQ(engine.prefs().getInt(keys::kHeal), 2);
    AI* only = spawn(humanTpl, {4, 0, -4});
    only->health = 1;
    gm->BtnClicked("heal");  // one human: the light goes to it
    EXPECT_FLOAT_EQ(only->health, 100.f);
    GameObject* fx = engine.find("HealLight(Clone)");
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->transform().position(), Vec3(4, 0, -4));
    AI* second = spawn(humanTpl, {-6, 0, -4});
    second->health = -20;  // dying units are healed alike
    gm->BtnClicked("heal");
    EXPECT_FLOAT_EQ(second->health, 100.f);
    EXPECT_EQ(engine.prefs().getInt(keys::kHeal), 0);
    // Long enough for the spawned lights to have removed themselves.
    seconds(3.6);
    EXPECT_FALSE(engine.find("HealLight(Clone)"));
}

TEST_F(Commands, PauseFreezesGameTimeAndGroupTabsSwitch) {
    build(1);
    gm->BtnClicked("Pause");
    EXPECT_EQ(engine.time().timeScale(), 0.0);
    EXPECT_EQ(logCount("暂停"), 1);
    // Written when no AdBridge is installed; with one, the notification goes to the dispatcher and
    // this line stays out of the log.
    EXPECT_EQ(logCount("ad layer: pause notification"), 1);
    gm->BtnClicked("closePause");
    EXPECT_EQ(engine.time().timeScale(), 1.0);
    // One tab starts shown and the other hidden, so both halves of the switch are visible.
    gm->infernaryPanel = object("infernaryPanel");
    gm->rangedPanel = object("rangedPanel", false);
    gm->BtnClicked("Ranged");
    EXPECT_TRUE(gm->rangedPanel->activeSelf());
    EXPECT_FALSE(gm->infernaryPanel->activeSelf());
}

}  // namespace
