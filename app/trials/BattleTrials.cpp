#include "app/trials/BattleTrials.h"

#include <algorithm>
#include <exception>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "app/EngineSetup.h"
#include "engine/core/Log.h"

namespace cf {

std::optional<std::uint64_t> trialSeed(int k) {
    if (k <= 0) return std::nullopt;
    // SplitMix64 of k: far-apart seeds for neighbouring trials, the same on every platform.
    std::uint64_t z = 0x7E1A15EEDull + static_cast<std::uint64_t>(k) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

BattleTrials::BattleTrials(std::string content, int threads, bool background)
    : m_content(std::move(content)), m_background(background) {
    registerAllComponents();
    const int n = std::max(1, threads);
    m_threads.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) m_threads.emplace_back([this] { work(); });
}

BattleTrials::~BattleTrials() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        ++m_run;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
}

void BattleTrials::start(std::vector<Battle> battles) { startRun(std::move(battles), false); }

void BattleTrials::startRun(std::vector<Battle> battles, bool copies) {
    {
        std::lock_guard lock(m_mutex);
        ++m_run;
        m_copies = copies;
        m_battles = std::move(battles);
        m_results.assign(m_battles.size(), std::nullopt);
        m_next = 0;
        m_finished = 0;
    }
    m_wake.notify_all();
    m_progress.notify_all();
}

void BattleTrials::start(const BattleSetup& setup, int trials) {
    std::vector<Battle> battles;
    for (int k = 0; k < trials; ++k) battles.push_back({setup, trialSeed(k)});
    startRun(std::move(battles), true);
}

void BattleTrials::cancel() { start(std::vector<Battle>{}); }

std::vector<std::optional<BattleOutcome>> BattleTrials::results() const {
    std::lock_guard lock(m_mutex);
    return m_results;
}

std::size_t BattleTrials::finished() const {
    std::lock_guard lock(m_mutex);
    return m_finished;
}

std::size_t BattleTrials::size() const {
    std::lock_guard lock(m_mutex);
    return m_battles.size();
}

std::size_t BattleTrials::waitForMore(std::size_t seen) {
    std::unique_lock lock(m_mutex);
    m_progress.wait(lock, [&] { return m_finished > seen || m_finished == m_battles.size(); });
    return m_finished;
}

std::vector<BattleOutcome> BattleTrials::wait() {
    std::unique_lock lock(m_mutex);
    m_progress.wait(lock, [&] { return m_finished == m_battles.size(); });
    std::vector<BattleOutcome> out;
    out.reserve(m_results.size());
    for (const auto& r : m_results) out.push_back(r.value_or(BattleOutcome{}));
    return out;
}

void BattleTrials::work() {
    // The player's log is no place for these battles.
    Log::setThreadQuiet(true);
    // On Linux a thread's scheduling is its own: the window's threads keep theirs. Where the
    // idle class is refused, the lowest priority of the normal class is next best.
    if (m_background) {
        sched_param none{};
        if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) != 0)
            setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
    }
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_quit || m_next < m_battles.size(); });
        if (m_quit) return;
        const std::size_t index = m_next++;
        const std::uint64_t run = m_run;
        const Battle battle = m_battles[index];
        lock.unlock();

        BattleRunOptions options;
        options.seed = battle.seed;
        options.helperThreads = false;  // the battles themselves keep the cores busy
        options.stop = [this, run] { return m_run.load(std::memory_order_relaxed) != run; };
        BattleOutcome outcome;  // an Error outcome unless the battle is played
        try {
            outcome = playBattle(m_content, battle.setup, options);
        } catch (const std::exception&) {
            // Out of memory, say: that battle counts as one that could not be played, and
            // the thread carries on with the next.
        }

        lock.lock();
        if (m_run != run) continue;  // dropped: its outcome belongs to no run now
        m_results[index] = outcome;
        ++m_finished;
        // The copies differ only in their seed, and a battle that drew no random number never
        // used it: every other copy would play this very battle, so it stands for them all.
        // The copies under way stop at their next frame.
        if (m_copies && outcome.randomDraws == std::uint64_t{0}) {
            for (auto& r : m_results)
                if (!r) r = outcome;
            m_finished = m_next = m_results.size();
            ++m_run;
        }
        m_progress.notify_all();
    }
}

std::vector<BattleOutcome> runBattleTrials(const std::string& content, const BattleSetup& setup, int trials, int threads) {
    BattleTrials runner(content, std::min(threads, std::max(trials, 1)));
    runner.start(setup, trials);
    return runner.wait();
}

}  // namespace cf
