// The army tools before the fight: lines that keep to the placement rules, undo and clear
// that refund exactly, kept armies that outlive the game and codes that carry an army.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "../support/BattleFixture.h"
#include "engine/scene/ClipboardSystem.h"
#include "game/battle/ArmyCode.h"
#include "game/battle/ArmyStore.h"
#include "game/battle/BattleCommands.h"
#include "game/screens/ArmyTools.h"

using namespace cf;
using namespace cf::test;

namespace {

constexpr int kSwordsman = 8;  // unlocked on a first run

// A battle scene with the army tools over a store of its own, in a fresh temporary folder.
struct ArmyScene : BattleScene {
    std::string folder;
    ArmyTools* tools = nullptr;

    ArmyScene() {
        static int made = 0;
        folder = (std::filesystem::temp_directory_path() /
                  ("cf-armies-" + std::to_string(::getpid()) + "-" + std::to_string(++made)))
                     .string();
        std::filesystem::remove_all(folder);
    }
    ~ArmyScene() { std::filesystem::remove_all(folder); }

    void buildWithTools(int missionsMode = 1) {
        build(missionsMode);
        tools = object("ArmyTools")->addComponent<ArmyTools>();
        tools->setStore(ArmyStore(folder));
        frames(1);
    }
    void submit(const BattleCommand& c) { BattleCommands::of(engine).submit(c); }
};

struct ArmyFixture : testing::Test, ArmyScene {};

// The fixture's field runs from -30 to 30 on both axes; the orcs' half (the blocker) is z > 0.
// Each point of a line is judged alone: only the legal ones stand, and one note tells why
// the first refused point was refused.
TEST_F(ArmyFixture, ALinePlacesOnlyItsLegalPoints) {
    using R = GameManager::TapRefusal;
    struct Case {
        const char* what;
        Vec3 from, to;
        int placed;
        std::optional<R> note;
    };
    const std::vector<Case> cases{
        {"within the own half", {-4, 0, -10}, {4, 0, -10}, 6, std::nullopt},        // 8 m at 1.6 m: 6 points
        {"into the orc half", {0, 0, -5}, {0, 0, 5}, 4, R::EnemyHalf},             // z -5, -3.4, -1.8, -0.2
        {"over the field's edge", {26, 0, -10}, {34, 0, -10}, 3, R::OutsideField},  // 26, 27.6, 29.2
        {"longer than the money", {-28, 0, -20}, {28, 0, -20}, 10, R::Money},        // 1000 $ at 100 $
        {"one point", {1, 0, -3}, {1, 0, -3}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArmyScene f;
        f.buildWithTools();
        std::vector<R> notes;
        f.gm->onTapRefused.subscribe([&](R why) { notes.push_back(why); });
        f.gm->applyPlacement(kSwordsman, false, {0, 0, -25}, false);
        f.submit(BattleCommand::undo());
        f.submit(BattleCommand::line(kSwordsman, false, c.from, c.to));
        EXPECT_EQ(f.gm->troopsonField, c.placed);
        EXPECT_EQ(f.gm->currentMoney, 1000 - 100 * c.placed);
        ASSERT_EQ(notes.size(), c.note ? 1u : 0u);
        if (c.note) EXPECT_EQ(notes[0], *c.note);
        for (const auto& u : f.gm->placedArmy()) {
            EXPECT_LT(u.z, 0.f);
            EXPECT_LE(std::abs(u.x), 30.f);
        }
    }
}

// Undo takes back the last group (a tap's unit, a line, an army) and clear everything, each
// with exactly the money paid; the orcs' side of the sandbox likewise.
TEST_F(ArmyFixture, UndoAndClearRefundExactly) {
    buildWithTools();
    const int start = gm->currentMoney;
    gm->prices[12] = 120;
    submit(BattleCommand::place(kSwordsman, false, {0, 0, -5}, false));
    submit(BattleCommand::line(12, false, {-5, 0, -12}, {5, 0, -12}));  // 7 at 120 $
    ASSERT_EQ(gm->troopsonField, 8);
    ASSERT_EQ(gm->currentMoney, start - 100 - 7 * 120);
    submit(BattleCommand::undo());
    frames(1);
    EXPECT_EQ(gm->troopsonField, 1);
    EXPECT_EQ(gm->currentMoney, start - 100);
    EXPECT_EQ(engine.findWithTag("Player").size(), 1u);
    submit(BattleCommand::loadArmy({{kSwordsman, false, 2, -8}, {kSwordsman, false, 4, -8}}));
    submit(BattleCommand::clear());
    EXPECT_TRUE(engine.findWithTag("Player").empty());  // at once: a FIGHT! in the same step finds no one
    frames(1);
    EXPECT_EQ(gm->troopsonField, 0);
    EXPECT_EQ(gm->currentMoney, start);
    EXPECT_TRUE(engine.findWithTag("Player").empty());
    submit(BattleCommand::undo());  // nothing left: changes nothing
    EXPECT_EQ(gm->currentMoney, start);

    ArmyScene sandbox;
    sandbox.buildWithTools(0);
    const int orcMoney = sandbox.gm->orcCurrentMoney;
    sandbox.submit(BattleCommand::line(1, true, {-3, 0, 10}, {3, 0, 10}));
    ASSERT_EQ(sandbox.gm->orcsInField, 4);
    sandbox.submit(BattleCommand::undo());
    EXPECT_EQ(sandbox.gm->orcsInField, 0);
    EXPECT_EQ(sandbox.gm->orcCurrentMoney, orcMoney);
}

// A kept army stands under today's rules: a locked troop and what the money cannot pay are
// refused and reported, never forced; a field that is not empty takes no army.
TEST_F(ArmyFixture, AnArmyIsPlacedUnderTodaysRules) {
    buildWithTools();
    const Army army{{kSwordsman, false, 0, -5}, {5, false, 2, -5}, {kSwordsman, false, 0, 5}, {kSwordsman, false, 4, -5}};
    std::vector<std::pair<int, int>> groups;
    gm->onGroupPlaced.subscribe([&](int placed, int refused) { groups.emplace_back(placed, refused); });
    tools->PasteCode(*armyCode(army));
    EXPECT_EQ(gm->troopsonField, 2);  // troop 5 is locked, (0, 5) is the orcs' half
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0], std::make_pair(2, 2));
    tools->PasteCode(*armyCode(army));  // not on a field that has troops
    EXPECT_EQ(gm->troopsonField, 2);
}

TEST(ArmyCode, RoundTripsAndRefusesDamage) {
    const Army army{{8, false, -3.25f, 8.5f}, {0, true, 12.f, -20.01f}, {127, false, -327.f, 327.f}};
    const auto code = armyCode(army);
    ASSERT_TRUE(code);
    std::string error;
    EXPECT_EQ(parseArmyCode("  " + *code + "\n", error), army);
    EXPECT_EQ(parseArmyCode(*armyCode({}), error), Army{});
    EXPECT_FALSE(armyCode({{128, false, 0, 0}}));

    std::string flipped = *code;
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    for (const std::string& bad : std::vector<std::string>{"", "hello", code->substr(0, code->size() - 3), *code + "A",
                                   flipped, code->substr(0, 8) + "!" + code->substr(9), "ARMY1-"}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(parseArmyCode(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

// Slots outlive the game (a new store over the same folder reads them); a damaged slot reads
// as damaged, and loading it, or pasting a bad code, changes nothing on the field.
TEST_F(ArmyFixture, SlotsSurviveARestartAndDamageChangesNothing) {
    const Army army{{kSwordsman, false, 1.5f, -6.f}, {kSwordsman, false, 3.f, -6.f}};
    std::string error;
    ASSERT_TRUE(ArmyStore(folder).save(2, 4, army, error)) << error;
    ASSERT_TRUE(ArmyStore(folder).save(ArmyStore::kSandbox, 0, army, error)) << error;
    EXPECT_FALSE(ArmyStore(folder).save(2, 5, army, error));
    const ArmyStore::Slot kept = ArmyStore(folder).load(2, 4);
    EXPECT_EQ(kept.status, ArmyStore::Status::Ok);
    EXPECT_EQ(kept.army, army);
    EXPECT_EQ(ArmyStore(folder).load(2, 3).status, ArmyStore::Status::Empty);
    EXPECT_EQ(ArmyStore(folder).load(ArmyStore::kSandbox, 0).army, army);
    for (const auto& e : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(e.path().extension(), ".txt") << e.path();  // no temporary file left behind

    buildWithTools();
    std::ofstream(ArmyStore(folder).slotPath(0, 1)) << "ARMY1-damaged\n";
    EXPECT_EQ(ArmyStore(folder).load(0, 1).status, ArmyStore::Status::Damaged);
    tools->Load(1);
    ClipboardSystem::of(engine).clipboard().setText("not a code");
    tools->Import();
    tools->Load(3);  // empty
    EXPECT_EQ(gm->troopsonField, 0);
    EXPECT_EQ(gm->currentMoney, 1000);
    EXPECT_EQ(ArmyStore(folder).load(0, 1).status, ArmyStore::Status::Damaged);  // left as it is
}

// An army saved and exported in one game, pasted into another store (another engine, another
// folder) stands there as the same army.
TEST_F(ArmyFixture, ACodePastedIntoAnotherStoreGivesTheSameArmy) {
    buildWithTools();
    submit(BattleCommand::line(kSwordsman, false, {-4.123f, 0, -7.77f}, {4, 0, -9}));
    submit(BattleCommand::place(12, false, {2.5f, 0, -14.25f}, false));
    tools->Save(0);
    tools->Export();
    const std::string code = ClipboardSystem::of(engine).clipboard().text();
    const Army placed = gm->placedArmy();

    ArmyScene other;
    other.buildWithTools();
    ClipboardSystem::of(other.engine).clipboard().setText(code);
    other.tools->Import();
    EXPECT_EQ(other.gm->placedArmy(), quantizedArmy(placed));
    other.submit(BattleCommand::clear());
    std::string error;
    ASSERT_TRUE(ArmyStore(other.folder).save(0, 0, *parseArmyCode(code, error), error));
    other.tools->Load(0);
    EXPECT_EQ(other.gm->placedArmy(), ArmyStore(folder).load(0, 0).army);
}

}  // namespace
