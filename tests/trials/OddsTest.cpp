// Win odds: the figures from a run's outcomes, the battle screen's panel against the
// simulator's path for the same placement, and odds that follow the battles.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "app/EngineSetup.h"
#include "app/trials/Odds.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "game/adbridge/AdBridge.h"
#include "game/battle/BattleCommands.h"
#include "game/battle/GameManager.h"
#include "game/battle/PrefKeys.h"
#include "game/screens/OddsPanel.h"
#include "host/HostFactory.h"

namespace cf {
namespace {

// Tests win odds at three depths: the arithmetic on hand-made outcomes, the battle screen's panel
// against batches run directly, and whether weak and strong armies rate as expected. The fixture
// loads the battle scene, installs the odds service and moves the game on by script frames; troops
// go in as battle commands, and the service is polled until its battles are in. The comparisons
// use exact equality, so they rest on trials being repeatable: the same content, setup and trial
// count must give the same figures on either path.
const std::string kContent = CLASHFIELD_SOURCE_DIR "/content";

BattleOutcome outcome(BattleOutcome::Result r, double duration, int humans) {
    BattleOutcome o;
    o.result = r;
    o.duration = duration;
    o.humansLeft = humans;
    return o;
}

TEST(OddsFiguresTest, RatesIntervalsAndMediansOverTheFinishedBattles) {
    using R = BattleOutcome::Result;
    const auto won = [](double d, int h) { return std::optional(outcome(R::Won, d, h)); };
    // A lost battle has no humans left, so it enters the survivors median as a zero instead of
    // being left out.
    const auto lost = [](double d) { return std::optional(outcome(R::Lost, d, 0)); };
    struct Case {
        const char* name;
        std::vector<std::optional<BattleOutcome>> outcomes;
        int finished;
        // Leaving both low and high at 0 means the exact bounds are not checked for that case; the
        // loop below then tests only that they enclose the rate.
        double rate, low, high, duration, survivors;
    };
    // Wilson score at z = 1.6449: 0/10 -> [0, 0.2130], 5/10 -> [0.2693, 0.7307], 10/10 -> [0.7870, 1].
    const std::vector<Case> cases = {
        {"none finished", {std::nullopt, std::nullopt}, 0, 0.0, 0.0, 1.0, 0.0, 0.0},
        {"all lost", std::vector<std::optional<BattleOutcome>>(10, lost(20)), 10, 0.0, 0.0, 0.2130, 20, 0},
        {"all won", std::vector<std::optional<BattleOutcome>>(10, won(30, 4)), 10, 1.0, 0.7870, 1.0, 30, 4},
        {"half won, medians of an even count",
         {won(10, 2), won(20, 4), won(30, 6), won(40, 8), won(50, 10), lost(60), lost(70), lost(80), lost(90), lost(100)},
         10, 0.5, 0.2693, 0.7307, 55, 1},
        {"errors and unfinished battles do not count",
         {won(10, 3), std::optional(outcome(R::Error, 0, 0)), std::nullopt, std::optional(outcome(R::Timeout, 180, 5)),
          lost(5)},
         3, 1.0 / 3, 0.0, 0.0, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OddsFigures f = oddsOf(c.outcomes);
        // The trial count takes in every entry, including errors and empty ones, while the
        // finished count leaves those out.
        EXPECT_EQ(f.trials, static_cast<int>(c.outcomes.size()));
        EXPECT_EQ(f.finished, c.finished);
        EXPECT_NEAR(f.winRate, c.rate, 1e-9);
        if (c.low > 0 || c.high > 0) {
            EXPECT_NEAR(f.low, c.low, 1e-4);
            EXPECT_NEAR(f.high, c.high, 1e-4);
        }
        EXPECT_LE(f.low, f.winRate);
        EXPECT_GE(f.high, f.winRate);
        EXPECT_DOUBLE_EQ(f.medianDuration, c.duration);
        EXPECT_DOUBLE_EQ(f.survivors, c.survivors);
    }
}

// The mission battle screen headless, with the odds service the window installs.
class OddsPanelTest : public ::testing::Test {
protected:
    // Kept small because each estimate plays this many whole battles, and the tests wait for them.
    static constexpr int kTrials = 6;
    Engine engine;
    std::unique_ptr<ScriptRunner> runner;
    OddsPanel* panel = nullptr;
    OddsService* service = nullptr;

    void SetUp() override {
        registerAllComponents();
        installSystems(engine);
        // In-memory preferences start each test from an empty store; the mission keys below are
        // set before the scene loads, so the battle opens on mission index 0.
        engine.setPrefs(std::make_shared<MemoryPreferences>());
        Content assets(engine, kContent);
        ASSERT_TRUE(assets.install());
        AdBridge::install(engine, makeHost(HostKind::None, engine));
        service = &engine.addSystem<OddsService>(std::make_unique<TrialsOdds>(kContent, 2));
        engine.prefs().setInt(keys::kMissions, 1);
        engine.prefs().setInt(keys::kCurrentMission, 0);
        runner = std::make_unique<ScriptRunner>(engine, std::make_shared<CaptureSink>());
        addScriptCommands(*runner);
        ASSERT_EQ(runner->runText("scene Battle\nframes 2"), 0);
        // The play command needs a frame to run after it before the panel is looked up.
        BattleCommands::of(engine).submit(BattleCommand::button("play"));
        ASSERT_EQ(runner->runText("frames 1"), 0);
        panel = engine.findObjectOfType<OddsPanel>();
        ASSERT_NE(panel, nullptr);
        // Must match the count given to the direct batches, since figures from different numbers
        // of trials would not compare equal.
        panel->trials = kTrials;
    }

    // A placement where a vertical tap at (x, z) meets the ground, as a tap submits it.
    void place(int troop, float x, float z) {
        // The ray starts at height 1000 and runs 2000 down, so it covers ground between y = 1000
        // and y = -1000. A miss fails the test but returns only from this helper, not from the
        // calling test.
        auto hit = engine.system<PhysicsSystem>()->raycast({{x, 1000.f, z}, {0, -1, 0}}, 2000.f);
        ASSERT_TRUE(hit);
        BattleCommands::of(engine).submit(BattleCommand::place(troop, false, hit->point, hit->tag == "blocker"));
    }

    // Frames until the service holds every battle of its estimate.
    OddsFigures settled() {
        // The deadline keeps a stalled estimate from hanging the run. On expiry the figures come
        // back with fewer than kTrials finished, so callers can check the count.
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        OddsFigures f;
        while ((f = service->figures()).finished < kTrials && std::chrono::steady_clock::now() < until)
            runner->runText("frames 1");
        // One more frame lets the panel draw its text from the final figures, which the text
        // checks rely on.
        runner->runText("frames 1");
        return f;
    }
};

TEST_F(OddsPanelTest, ThePanelShowsWhatTheSimulatorGivesForTheSamePlacementAndFollowsIt) {
    // Taken after SetUp, so the mission keys are already part of the baseline compared at the end.
    const auto storedBefore = engine.prefs().entries();
    panel->Toggle();
    ASSERT_TRUE(panel->open());
    const std::vector<ArmyPlacement> army = {{8, -3, 8}, {8, -1, 8}, {8, 1, 8}, {12, 0, 12}, {13, 0, 15}};
    for (const ArmyPlacement& p : army) place(p.troop, p.x, p.z);
    place(8, 0, -10);  // the orc half: refused, so no part of the odds
    ASSERT_EQ(panel->setup().placements.size(), army.size());

    const OddsFigures shown = settled();
    ASSERT_EQ(shown.finished, kTrials);
    // The simulator's path: the army as a file lists it, with the first-run troops it unlocks.
    std::string error;
    const auto parsed = parseArmy(
        R"([{"troop":8,"x":-3,"z":8},{"troop":8,"x":-1,"z":8},{"troop":8,"x":1,"z":8},{"troop":12,"x":0,"z":12},{"troop":13,"x":0,"z":15}])",
        error);
    ASSERT_TRUE(parsed) << error;
    // The mission number is zero-based: 0 here is the one the fixture set as current.
    BattleSetup cli{0, *parsed};
    // Runs with a last argument of 1 where the service was built with 2; the figures have to agree
    // all the same.
    const auto sim = runBattleTrials(kContent, cli, kTrials, 1);
    const OddsFigures simFigures = oddsOf({sim.begin(), sim.end()});
    EXPECT_EQ(shown, simFigures);
    EXPECT_EQ(oddsJson(shown), oddsJson(simFigures));
    EXPECT_EQ(panel->chanceText->text, OddsPanel::chanceLine(engine, simFigures));
    EXPECT_EQ(panel->progressText->text, OddsPanel::progressLine(engine, simFigures));
    // The same placement asked again gives the same odds.
    const auto again = runBattleTrials(kContent, battleSetupOf(panel->setup()), kTrials, 2);
    EXPECT_EQ(oddsOf({again.begin(), again.end()}), shown);

    // One more troop: the estimate starts over for the new placement.
    place(12, 2, 12);
    ASSERT_EQ(panel->setup().placements.size(), army.size() + 1);
    const OddsFigures after = settled();
    // The extra troop goes at the end, in the order the taps were made, so both lists describe the
    // same placement.
    std::vector<ArmyPlacement> bigger = *parsed;
    bigger.push_back({12, 2, 12});
    const auto simAfter = runBattleTrials(kContent, {0, bigger}, kTrials, 1);
    EXPECT_EQ(after, oddsOf({simAfter.begin(), simAfter.end()}));

    // Odds battles keep their stores to themselves.
    const auto storedAfter = engine.prefs().entries();
    // Equal sizes are required before the loop, which indexes both lists by the same position and
    // so expects the same order too.
    ASSERT_EQ(storedAfter.size(), storedBefore.size());
    for (std::size_t i = 0; i < storedBefore.size(); ++i) {
        EXPECT_EQ(storedAfter[i].key, storedBefore[i].key);
        EXPECT_EQ(storedAfter[i].value.intValue, storedBefore[i].value.intValue) << storedBefore[i].key;
    }

    // FIGHT! ends the odds: the panel and its toggle go.
    BattleCommands::of(engine).submit(BattleCommand::fight());
    // No frame runs between the command and these checks, so the panel has to close during submit
    // itself.
    EXPECT_FALSE(panel->open());
    EXPECT_FALSE(panel->panel->activeSelf());
    EXPECT_FALSE(panel->toggle->activeSelf());
}

TEST(OddsOutcomeTest, AHopelessArmyRatesLowAndAnOverwhelmingOneHigh) {
    registerAllComponents();
    struct Case {
        const char* name;
        BattleSetup setup;
        bool high;
    };
    // Seven of troop 8 at x = -6 to 6 and five of troop 12 at x = -4 to 4, both in steps of 2:
    // twelve in all.
    std::vector<ArmyPlacement> strong;
    for (int x = -6; x <= 6; x += 2) strong.push_back({8, float(x), 8});
    for (int x = -4; x <= 4; x += 2) strong.push_back({12, float(x), 12});
    const std::vector<Case> cases = {
        {"one swordsman against mission 25", {24, {{8, 0, 8}}}, false},
        {"a full army against mission 1", {0, strong}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto runs = runBattleTrials(kContent, c.setup, 6, 3);
        const OddsFigures f = oddsOf({runs.begin(), runs.end()});
        // The thresholds below assume all six battles finished; with fewer, one result would weigh
        // more.
        ASSERT_EQ(f.finished, 6);
        // The battle the simulator's --mission N --army plays is trial 0 of the odds.
        const BattleOutcome alone = playBattle(kContent, c.setup);
        EXPECT_EQ(alone.result, c.high ? BattleOutcome::Result::Won : BattleOutcome::Result::Lost);
        // Equal hashes tie the single battle to trial 0 more tightly than an equal result would,
        // as two different battles can both be won.
        EXPECT_EQ(alone.hash, runs[0].hash);
        if (c.high) {
            // Out of six, 0.8 takes at least five wins (5/6 = 0.83, 4/6 = 0.67).
            EXPECT_GE(f.winRate, 0.8);
            EXPECT_GT(f.survivors, 0);
        } else {
            // At most one win passes (1/6 = 0.17). A single win cannot lift the survivors median,
            // since both middle values of the six are still zeros from lost battles.
            EXPECT_LE(f.winRate, 0.2);
            EXPECT_EQ(f.survivors, 0);
        }
    }
}

}  // namespace
}  // namespace cf
