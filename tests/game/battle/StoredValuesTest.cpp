// Stored values outside the range the game uses them in: a mission index out
// of the table, negative potion counts, and counters at the integer limit.
#include <climits>

#include "../support/BattleFixture.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/script/FieldText.h"
#include "game/adbridge/AdBridge.h"
#include "game/battle/myAdController.h"
#include "host/ScriptedHost.h"

using namespace cf;
using namespace cf::test;

namespace {

// Stores extreme numbers before a battle scene is built, lets the scene read them, then drives the
// manager through button names and its win and loss calls. The checks look at both the manager's
// own fields and the stored preferences, because a reading can be corrected while the stored
// number stays as it was. The script test goes through field slots instead, and the last test
// calls the saturating add without a scene.
TEST(StoredMission, OutOfRangeIsReadAsTheNearestMissionAndBrowsingStaysInTheTable) {
    struct Case { int stored; int read; };
    for (Case c : {Case{-3, 0}, Case{INT_MIN, 0}, Case{25, 24}, Case{INT_MAX, 24}}) {
        SCOPED_TRACE(c.stored);
        BattleScene s;
        s.build(1, c.stored);
        EXPECT_EQ(s.gm->currentMis, c.read);
        EXPECT_TRUE(s.gm->missions[c.read]->activeSelf());
        EXPECT_EQ(s.logCount("stored \"currentMission\" = " + std::to_string(c.stored) + " is outside 0..24; read as " +
                             std::to_string(c.read)),
                  1);
        // From 0 the third Prev steps off the low end, and from 24 the first Next steps off the
        // high end. The checks accept stopping as well as wrapping, as long as the index stays
        // usable for the table.
        for (const char* arrow : {"Next", "Next", "Prev", "Prev", "Prev"}) {
            s.gm->BtnClicked(arrow);
            ASSERT_GE(s.gm->currentMis, 0);
            ASSERT_LE(s.gm->currentMis, 24);
        }
        // Winning advances from the mission read, never past the last one.
        s.gm->currentMis = c.read;
        s.gm->GameWon();
        // A win on mission 0 stores 1, while a win on 24 stores 24 again, since 25 would be out of
        // range at the next reading.
        EXPECT_EQ(keys::currentMission(s.engine.prefs()), std::min(c.read + 1, 24));
    }
}

TEST(StoredMission, ScriptsMayOnlySetIndicesInsideTheirTables) {
    BattleScene s;
    s.build(1);
    struct Case { const char* field; const char* value; bool accepted; };
    const Case cases[] = {{"currentMis", "24", true}, {"currentMis", "25", false}, {"currentMis", "-3", false},
                          {"tutind", "2", true},      {"tutind", "-1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        std::string error;
        // An unknown field name already fails here, so a refusal from the write below is about the
        // value and not the name.
        auto slot = findFieldSlot(*s.gm, c.field, error);
        ASSERT_TRUE(slot) << error;
        EXPECT_EQ(writeFieldText(*slot, c.value, error), c.accepted) << error;
    }
    // What the refused writes left in place still pages the tutorial within its pages.
    s.gm->BtnClicked("tuto");
    // The accepted write left 2 and the refused -1 changed nothing, so turning one page gives 3.
    EXPECT_EQ(s.gm->tutind, 3);
}

TEST(StoredPotions, NegativeCountsShowZeroAndUseNothing) {
    BattleScene s;
    s.engine.prefs().setInt(keys::kHeal, -5);
    s.engine.prefs().setInt(keys::kKillOne, INT_MIN);
    s.build(1);
    AI* orc = s.spawn(s.orcTpl, {0, 0, 10});
    s.frames(1);
    EXPECT_EQ(s.gm->healPotTxt->text, "0");
    EXPECT_EQ(s.gm->killPottxt->text, "0");
    s.gm->BtnClicked("killone");
    s.gm->BtnClicked("heal");
    EXPECT_EQ(orc->health, 100.f);
    // The stored number is neither corrected nor counted down; taking one from INT_MIN would
    // overflow.
    EXPECT_EQ(s.engine.prefs().getInt(keys::kKillOne), INT_MIN);
}

TEST(StoredCounters, PayoutsAndVideoMoneyStopAtTheIntegerLimit) {
    {
        SCOPED_TRACE("mission won");
        BattleScene s;
        s.engine.prefs().setInt(keys::kDiamonds, INT_MAX - 5);
        s.build(1, 24);
        s.gm->GameWon();
        EXPECT_EQ(s.engine.prefs().getInt(keys::kDiamonds), INT_MAX);
    }
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode ? "mission lost" : "sandbox won");
        BattleScene s;
        // The counter already sits at the limit, so a payout of even 1 has to saturate.
        s.engine.prefs().setInt(keys::kDiamonds, INT_MAX);
        s.build(mode);
        if (mode) s.gm->GameLost();
        else s.gm->GameWon();
        EXPECT_EQ(s.engine.prefs().getInt(keys::kDiamonds), INT_MAX);
    }
    {
        SCOPED_TRACE("video money");
        BattleScene s;
        AdBridge::install(s.engine, std::make_shared<ScriptedHost>(s.engine));
        s.engine.prefs().setInt(keys::kVideoMoney, INT_MAX - 10);
        s.build(1);
        EXPECT_EQ(s.gm->currentMoney, INT_MAX);  // the mission's 1000 on top
        auto* controller = s.object("myAdController")->addComponent<myAdController>();
        controller->JiliCallBack();
        s.frames(1);
        EXPECT_EQ(s.engine.prefs().getInt(keys::kVideoMoney), INT_MAX);
        EXPECT_EQ(s.gm->currentMoney, INT_MAX);
    }
}

TEST(StoredCounters, AddToStoredSaturatesBothWays) {
    struct Case { bool present; int before; int amount; int after; };
    const Case cases[] = {
        {false, 0, 30, 30}, {true, 5, 1, 6}, {true, INT_MAX - 10, 30, INT_MAX}, {true, INT_MAX, 1, INT_MAX},
        {true, INT_MIN + 1, -5, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        MemoryPreferences prefs;
        // A missing key counts as 0, so the first case ends at 0 + 30 = 30.
        if (c.present) prefs.setInt("nn", c.before);
        // INT_MAX - 10 plus 30 would pass the upper limit by 20, and INT_MIN + 1 minus 5 would
        // fall 4 below the lower one, so each stops at its limit. The returned and the stored
        // number must agree.
        EXPECT_EQ(keys::addToStored(prefs, "nn", c.amount), c.after);
        EXPECT_EQ(prefs.getInt("nn"), c.after);
    }
}

}  // namespace
