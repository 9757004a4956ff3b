// Battle setup from the store, the money and terrain rules, and turning taps
// into units: limits, money, zones, widgets.
#include "../support/BattleFixture.h"

using namespace cf;
using namespace cf::test;

namespace {

using BattleSetup = BattleFixture;

TEST_F(BattleSetup, FirstRunTroopKeysAreWrittenOnceAndZeroStaysAbsent) {
    build(1);
    auto& p = engine.prefs();
    for (int i = 1; i < 25; ++i) EXPECT_EQ(p.getInt(keys::troopKey(i), -1), (i == 8 || i == 12 || i == 13) ? 1 : 0) << i;
    EXPECT_FALSE(p.hasKey("0"));

    // A second start leaves them alone, even ones changed in between.
    p.setInt("5", 1);
    Engine second;
    second.setPrefs(std::shared_ptr<Preferences>(&p, [](Preferences*) {}));
    second.createObject("GameManager")->addComponent<GameManager>();
    second.frame(1.0 / 60.0);
    EXPECT_EQ(p.getInt("5"), 1);
    EXPECT_EQ(p.getInt("1"), 0);
}

TEST_F(BattleSetup, TerrainFollowsTheMissionIndex) {
    struct Case { int mission; bool second; };
    for (Case c : {Case{9, false}, Case{10, true}, Case{19, true}, Case{20, false}}) {
        SCOPED_TRACE(c.mission);
        BattleScene f;
        f.build(1, c.mission);
        EXPECT_EQ(f.gm->terrains[1]->activeSelf(), c.second);
        EXPECT_EQ(f.gm->terrains[0]->activeSelf(), !c.second);
        EXPECT_EQ(f.gm->darkWizard->activeSelf(), c.mission >= 10);
        EXPECT_TRUE(f.gm->missions[c.mission]->activeSelf());
    }
}

TEST_F(BattleSetup, MissionTitleFollowsTheLanguageKey) {
    engine.prefs().setInt(keys::kRus, 1);
    build(1, 13);
    EXPECT_EQ(gm->missionText->text, "Миссия 14 : Сила");
    BattleScene chinese;
    chinese.build(1, 13);
    EXPECT_EQ(chinese.gm->missionText->text, "任务13：力量");
}

TEST_F(BattleSetup, SandboxStartsWithItsOwnMoneyAndLimit) {
    engine.prefs().setInt(keys::kVideoMoney, 30);
    build(0);
    EXPECT_EQ(gm->orcCurrentMoney, 3500);
    EXPECT_EQ(gm->sandbmaxTroops, 45);
    EXPECT_TRUE(gm->enemySelectPanel->activeSelf());
    // From the first frame on the human money follows the mission money rule; the label
    // is refreshed before that step, so it shows the new amount from the second frame.
    EXPECT_EQ(gm->currentMoney, 1030);
    EXPECT_EQ(gm->money->text, "3500 $");
    frames(1);
    EXPECT_EQ(gm->money->text, "1030 $");
}

using Placement = BattleFixture;

TEST_F(Placement, MissionLimitIsMaxTroopsPlusTwo) {
    build(1);
    gm->missionGold[0] = 100000;
    gm->currentMoney = 100000;
    gm->OnTroopsSpawn(8);
    for (int i = 0; i < 13; ++i) tap(-24.f + 3.f * i, -5.f);
    EXPECT_EQ(gm->troopsonField, 12);
    EXPECT_EQ(engine.findWithTag("Player").size(), 12u);
    frames(1);
    EXPECT_EQ(gm->fieldTroops->text, "12/12");
    EXPECT_EQ(logCount("___++_____100"), 12);
}

TEST_F(Placement, SandboxOrcLimitShowsFortyFiveAndRefusesTheFortyEighth) {
    build(0);
    gm->orcCurrentMoney = 100000;
    gm->OnEnemyTroopsSpawn(0);
    for (int i = 0; i < 46; ++i) tap(-25.f + (i % 10) * 5.f, 3.f + (i / 10) * 5.f);
    frames(1);
    EXPECT_EQ(gm->possibleOrcs->text, "46/45");
    tap(-25.f, 27.f);
    frames(1);
    EXPECT_EQ(gm->possibleOrcs->text, "47/45");
    tap(0.f, 27.f);
    EXPECT_EQ(gm->orcsInField, 47);
    EXPECT_EQ(engine.findWithTag("Enemy").size(), 47u);
}

TEST_F(Placement, MoneyExactlyThePricePlacesAndRefusalsChangeNothing) {
    build(1);
    gm->OnTroopsSpawn(8);
    gm->currentMoney = 100;
    tap(0, -10);
    EXPECT_EQ(gm->currentMoney, 0);
    EXPECT_EQ(gm->troopsonField, 1);
    tap(2, -10);  // no money left
    EXPECT_EQ(gm->troopsonField, 1);

    gm->currentMoney = 1000;
    tap(0, 10);  // a human on the orc half
    gm->OnEnemyTroopsSpawn(0);
    tap(0, -12);  // an orc on the human half
    EXPECT_EQ(gm->troopsonField, 1);
    EXPECT_EQ(gm->currentMoney, 1000);
    EXPECT_EQ(engine.findWithTag("Player").size(), 1u);
    EXPECT_TRUE(engine.findWithTag("Enemy").empty());

    // A placed human faces the world's backward direction.
    GameObject* unit = engine.findWithTag("Player")[0];
    EXPECT_NEAR(unit->transform().forward().z, -1.f, 1e-4f);
}

TEST_F(Placement, TapOnAWidgetOverTheFieldPlacesNothing) {
    build(1);
    gm->OnTroopsSpawn(8);
    gm->currentMoney = 1000;
    // The fight button lies over the field: a tap on it places nothing, the same tap
    // with the button hidden places a unit there.
    tap(kUnderButton.x, kUnderButton.z);
    EXPECT_EQ(gm->troopsonField, 0);
    engine.find("FightButton")->setActive(false);
    tap(kUnderButton.x, kUnderButton.z);
    EXPECT_EQ(gm->troopsonField, 1);
}

TEST_F(Placement, LockedTroopKeepsThePreviousSelection) {
    build(1);
    gm->OnTroopsSpawn(8);
    gm->troops[5] = orcTpl;  // would show if the locked troop were selected
    gm->OnTroopsSpawn(5);
    EXPECT_EQ(gm->currentTroop, 8);
    EXPECT_EQ(gm->spawntroop.get(), humanTpl);
    EXPECT_EQ(logCount("ad layer: unlock offer for troop 5"), 1);
}

TEST_F(Placement, VideoMoneyReplacesTheMoneyOnce) {
    build(1);
    gm->currentMoney = 40;
    engine.prefs().setInt(keys::kVideoMoney, 60);
    engine.prefs().setInt(keys::kVideoMoneyPending, 1);
    frames(1);
    EXPECT_EQ(gm->currentMoney, 1060);
    EXPECT_EQ(engine.prefs().getInt(keys::kVideoMoneyPending), 2);
}

}  // namespace
