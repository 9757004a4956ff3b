// Battles side by side in one process: the same hashes as alone, whatever the threads,
// and nothing of them reaches the log or the data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "app/trials/BattleTrials.h"
#include "engine/core/Log.h"

namespace cf {
namespace {

const std::string kContent = CLASHFIELD_SOURCE_DIR "/content";

// A small army that the placement rules take on the first missions, every troop unlocked.
BattleSetup smallBattle(int mission) {
    // Only the mission varies between calls, so two battles with the same number start from equal
    // setups.
    BattleSetup s;
    s.mission = mission;
    s.allTroops = true;
    s.army = {{1, 0, 14}, {8, -3, 8}, {8, -1, 8}, {8, 1, 8}, {8, 3, 8}, {12, -2, 12}, {12, 0, 12}, {13, 0, 15}};
    return s;
}

// The suite plays missions 0 and 1 once through playBattle, without a pool, and keeps their hashes
// in `alone`. The tests measure the pooled battles against these.
class BattleTrialsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to come before playBattle, which needs the component types.
        BattleTrials warmUp(kContent, 1);  // registers the component types
        for (int m : {0, 1}) {
            const BattleOutcome o = playBattle(kContent, smallBattle(m));
            // A battle without a winner would be a poor reference, so the suite stops here if
            // neither side won.
            ASSERT_TRUE(o.result == BattleOutcome::Result::Won || o.result == BattleOutcome::Result::Lost) << m;
            alone[m] = o.hash;
        }
    }
    static inline std::uint64_t alone[2] = {};
};

TEST_F(BattleTrialsTest, TwoMissionsOnTwoThreadsEndAsEachAlone) {
    BattleTrials trials(kContent, 2);
    // Without a seed the battle keeps its own, as it did in the reference run.
    trials.start({{smallBattle(0), std::nullopt}, {smallBattle(1), std::nullopt}});
    const auto out = trials.wait();
    ASSERT_EQ(out.size(), 2u);
    // Results stand in the order the battles were given, whichever thread finishes first.
    EXPECT_EQ(out[0].hash, alone[0]);
    EXPECT_EQ(out[1].hash, alone[1]);
    // If both missions hashed alike, the two checks above could not notice swapped results.
    EXPECT_NE(alone[0], alone[1]);
}

TEST_F(BattleTrialsTest, EightThreadsOfOneBattleEndWithOneHash) {
    BattleTrials trials(kContent, 8);
    trials.start(std::vector<BattleTrials::Battle>(8, {smallBattle(0), std::nullopt}));
    for (const BattleOutcome& o : trials.wait()) EXPECT_EQ(o.hash, alone[0]);
}

TEST_F(BattleTrialsTest, TrialsAreTheSameWhateverTheThreadsAndTrialZeroIsTheBattleItself) {
    // Four trials on one thread, then the same four on three; trial k must not depend on which
    // worker plays it or when.
    const auto one = runBattleTrials(kContent, smallBattle(0), 4, 1);
    const auto three = runBattleTrials(kContent, smallBattle(0), 4, 3);
    ASSERT_EQ(one.size(), 4u);
    ASSERT_EQ(three.size(), 4u);
    for (std::size_t k = 0; k < one.size(); ++k) {
        EXPECT_EQ(one[k].hash, three[k].hash) << "trial " << k;
        EXPECT_EQ(one[k].result, three[k].result) << "trial " << k;
        EXPECT_EQ(one[k].duration, three[k].duration) << "trial " << k;
    }
    EXPECT_EQ(one[0].hash, alone[0]);
    std::set<std::uint64_t> seeds;
    // A set drops duplicates, so 64 entries at the end mean that seeds 1 to 64 all differ.
    for (int k = 1; k <= 64; ++k) seeds.insert(trialSeed(k).value());
    EXPECT_FALSE(trialSeed(0)) << "trial 0 must keep the battle's own seed";
    EXPECT_EQ(seeds.size(), 64u);
}

TEST_F(BattleTrialsTest, CopiesOfABattleThatDrawsNoRandomNumberEndAsEachCopyPlayedInFull) {
    // Played one by one, every seed's battle; as copies, the first to end stands for the rest.
    std::vector<BattleTrials::Battle> each;
    // Trial 0 has no seed and the other two have their own, the same seeds a run of three trials
    // uses.
    for (int k = 0; k < 3; ++k) each.push_back({smallBattle(1), trialSeed(k)});
    BattleTrials played(kContent, 3);
    played.start(each);
    const auto full = played.wait();
    BattleTrials copies(kContent, 3);
    copies.start(smallBattle(1), 3);
    const auto settled = copies.wait();
    ASSERT_EQ(settled.size(), full.size());
    for (std::size_t k = 0; k < full.size(); ++k) {
        // The premise of the test: a battle that draws nothing cannot be changed by its seed, so
        // one result may stand for all copies.
        EXPECT_EQ(full[k].randomDraws, std::uint64_t{0}) << "trial " << k;
        EXPECT_EQ(settled[k].hash, full[k].hash) << "trial " << k;
        EXPECT_EQ(settled[k].result, full[k].result) << "trial " << k;
        EXPECT_EQ(settled[k].duration, full[k].duration) << "trial " << k;
    }
}

TEST_F(BattleTrialsTest, ANewRunDropsTheOneUnderWay) {
    BattleTrials trials(kContent, 2);
    trials.start(smallBattle(1), 6);
    // Gives the workers time to get into the first run, so the next start has something to
    // replace.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    trials.start({{smallBattle(0), std::nullopt}});
    const auto out = trials.wait();
    // One result, not seven: neither the results nor the finished count carry over from the
    // dropped run.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].hash, alone[0]);
    EXPECT_EQ(trials.finished(), 1u);

    trials.start(smallBattle(1), 6);
    trials.cancel();
    EXPECT_EQ(trials.size(), 0u);
    // After a cancel there is nothing to wait for, so wait must return empty instead of blocking.
    EXPECT_TRUE(trials.wait().empty());
    trials.start(smallBattle(1), 6);  // left running: the destructor stops it
}

TEST_F(BattleTrialsTest, WorkerBattlesLeaveTheLogAndTheDataFolderAlone) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "clashfield-trials-data";
    // Clears what an interrupted earlier run may have left, since the test ends by requiring an
    // empty folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const char* before = std::getenv("CLASHFIELD_DATA_DIR");
    // Copied because the pointer from getenv may no longer hold the old value once setenv has run.
    const std::string kept = before ? before : "";
    setenv("CLASHFIELD_DATA_DIR", folder.c_str(), 1);
    auto capture = std::make_shared<CaptureSink>();
    Log::addSink(capture);

    const auto out = runBattleTrials(kContent, smallBattle(0), 2, 2);

    // The sink and the environment are put back before the checks, so a failing one cannot leave
    // them changed for other tests.
    Log::removeSink(capture);
    if (before) setenv("CLASHFIELD_DATA_DIR", kept.c_str(), 1);
    else unsetenv("CLASHFIELD_DATA_DIR");
    EXPECT_EQ(out[0].hash, alone[0]);
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(capture->lines().empty()) << capture->lines().front();
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a worker battle wrote into the data folder";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace cf
