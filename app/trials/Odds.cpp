/*
 * Turns the outcomes of repeated headless battles into win odds with an interval, a median
 * duration and median survivors. An estimate starts a run on one BattleTrials runner, which is
 * kept for later estimates. Figures are computed afresh from the outcomes that runner holds when
 * asked, so polling during a run doesn't block until it ends.
 */
#include "app/trials/Odds.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/WorkerGroup.h"

namespace cf {

namespace {
double medianOf(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}
double rounded(double v, double scale) { return std::round(v * scale) / scale; }
}  // namespace

std::pair<double, double> wilsonInterval(int wins, int n, double z) {
    if (n <= 0) return {0.0, 1.0};
    const double p = double(wins) / n, z2 = z * z;
    const double denom = 1.0 + z2 / n;
    const double centre = (p + z2 / (2.0 * n)) / denom;
    // The double cast keeps n * n from overflowing int.
    const double half = z * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * double(n) * n)) / denom;
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

OddsFigures oddsOf(const std::vector<std::optional<BattleOutcome>>& outcomes) {
    OddsFigures f;
    f.trials = static_cast<int>(outcomes.size());
    std::vector<double> durations, survivors;
    int wins = 0;
    for (const auto& o : outcomes) {
        // Unfinished and Error battles leave every figure but trials; Timeout and NotStarted stay
        // in and count as not won.
        if (!o || o->result == BattleOutcome::Result::Error) continue;
        ++f.finished;
        if (o->result == BattleOutcome::Result::Won) ++wins;
        durations.push_back(o->duration);
        survivors.push_back(o->humansLeft);
    }
    if (f.finished > 0) f.winRate = double(wins) / f.finished;
    std::tie(f.low, f.high) = wilsonInterval(wins, f.finished);
    f.medianDuration = medianOf(std::move(durations));
    f.survivors = medianOf(std::move(survivors));
    return f;
}

// allTroops stays false, so human troops need their unlock in `stored` or the first-run
// preferences, else placement refuses them.
BattleSetup battleSetupOf(const OddsSetup& s) {
    BattleSetup b;
    b.mission = s.mission;
    b.sandbox = s.sandbox;
    b.massFill = s.massFill;
    b.stored = s.stored;
    for (const OddsSetup::Placement& p : s.placements) b.army.push_back({p.troop, p.x, p.z, p.orc});
    return b;
}

std::string oddsJson(const OddsFigures& f) {
    nlohmann::ordered_json j;
    j["winRate"] = rounded(f.winRate, 1e4);
    j["interval"] = {rounded(f.low, 1e4), rounded(f.high, 1e4)};
    j["medianDuration"] = rounded(f.medianDuration, 1e3);
    j["survivors"] = rounded(f.survivors, 1e3);
    // The base of winRate, which is below the number requested while battles are pending.
    j["trials"] = f.finished;
    return j.dump();
}

TrialsOdds::TrialsOdds(std::string content, int threads, bool background)
    : m_content(std::move(content)), m_threads(std::max(1, threads)), m_background(background) {}

TrialsOdds::~TrialsOdds() = default;

int TrialsOdds::defaultThreads() { return std::max(1, usableCores() - 1); }

void TrialsOdds::estimate(const OddsSetup& setup, int trials) {
    if (!m_trials) m_trials = std::make_unique<BattleTrials>(m_content, m_threads, m_background);
    m_trials->start(battleSetupOf(setup), std::max(1, trials));
}

// Leaves an empty run, so figures() then reports zero trials; the worker threads stay for the next
// estimate.
void TrialsOdds::stop() {
    if (m_trials) m_trials->cancel();
}

OddsFigures TrialsOdds::figures() const {
    if (!m_trials) return {};
    return oddsOf(m_trials->results());
}

}  // namespace cf
