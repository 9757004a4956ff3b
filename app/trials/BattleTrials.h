#pragma once
// Battles side by side in one process: worker threads that each play whole headless
// battles (one engine per battle), for win odds and the balance report. A run is a list
// of battles; its outcomes come back by index, whatever the number of threads or the
// order in which they finish. Worker threads log nothing, keep no preferences and write
// no replays.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/trials/MissionBattle.h"

namespace cf {

/// The seed of the rules for trial `k` of a set-up: none for trial 0 (the battle's own seed,
/// the battle `clashfield-sim --mission N --army FILE` plays), a fixed different one for each k >= 1.
std::optional<std::uint64_t> trialSeed(int k);

class BattleTrials {
public:
    /// One battle of a run: its set-up and the seed of its rules (none: the battle's own).
    struct Battle {
        BattleSetup setup;
        std::optional<std::uint64_t> seed;
    };

    /// Starts `threads` worker threads [Limit: >= 1] that play battles from the content in
    /// `content`. Registers every component type (once per process). `background` threads
    /// take only processor time nothing else wants (Linux's idle scheduling class), so that
    /// a window drawing beside them keeps its pace.
    BattleTrials(std::string content, int threads, bool background = false);
    /// Stops the battles under way (each at its next frame) and joins the threads.
    ~BattleTrials();
    BattleTrials(const BattleTrials&) = delete;
    BattleTrials& operator=(const BattleTrials&) = delete;

    /// Starts a run of `battles`. A run under way is dropped: its battles stop at their next
    /// frame and its outcomes are never reported.
    void start(std::vector<Battle> battles);
    /// Starts `trials` battles of `setup`, trial k with trialSeed(k). As soon as one of them
    /// ends having drawn no random number, its outcome is every trial's (the seed was never
    /// used, so each copy would play the same battle) and the others are not played.
    void start(const BattleSetup& setup, int trials);
    /// Drops the run under way, as start() does, leaving none.
    void cancel();

    /// The outcomes of the current run so far, by battle index; none where a battle has not finished.
    std::vector<std::optional<BattleOutcome>> results() const;
    /// Battles of the current run finished, and in it.
    std::size_t finished() const;
    std::size_t size() const;
    /// Waits until more than `seen` battles of the current run have finished, or all have;
    /// returns how many have.
    std::size_t waitForMore(std::size_t seen);
    /// Waits until every battle of the current run has finished; its outcomes by index.
    std::vector<BattleOutcome> wait();

    int threads() const { return static_cast<int>(m_threads.size()); }

private:
    void startRun(std::vector<Battle> battles, bool copies);
    void work();

    const std::string m_content;
    const bool m_background;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;      // a worker: a battle to play, or quit
    std::condition_variable m_progress;  // a waiter: a battle finished
    std::vector<Battle> m_battles;
    std::vector<std::optional<BattleOutcome>> m_results;
    std::size_t m_next = 0, m_finished = 0;
    bool m_copies = false;  // the run's battles are one set-up under different seeds
    // Which run the battles belong to: changed under the lock, read by battles every frame
    // without it, so a newer run (or the end) stops the older battles.
    std::atomic<std::uint64_t> m_run{0};
    bool m_quit = false;
    std::vector<std::thread> m_threads;  // last: they start once everything above exists
};

/// Plays `trials` battles of `setup` (trial k with trialSeed(k)) on `threads` worker threads
/// and returns their outcomes in trial order.
std::vector<BattleOutcome> runBattleTrials(const std::string& content, const BattleSetup& setup, int trials, int threads);

}  // namespace cf
