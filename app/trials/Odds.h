#pragma once
// Win odds of one set-up from copies of its battle with different seeds: the figures
// both the battle screen's odds panel and `clashfield-sim --odds` show, and the
// service the window installs to play the copies on worker threads.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/trials/BattleTrials.h"
#include "game/screens/OddsService.h"

namespace cf {

/// z of a two-sided 90 % interval of the normal distribution.
inline constexpr double kOdds90 = 1.6448536269514722;

/// The figures over the battles of `outcomes` that have finished (a battle that could
/// not be played counts as none). Wins are Won outcomes; lost, timed-out and unstarted
/// battles count as not won. `trials` is the size of the run.
OddsFigures oddsOf(const std::vector<std::optional<BattleOutcome>>& outcomes);
/// Wilson score interval of `wins` out of `n` at `z`; [0, 1] for n = 0.
std::pair<double, double> wilsonInterval(int wins, int n, double z = kOdds90);

/// The set-up the odds' copies play for what the battle screen placed.
BattleSetup battleSetupOf(const OddsSetup& setup);

/// {"winRate", "interval": [lo, hi], "medianDuration", "survivors", "trials"} as one line of JSON,
/// rounded to 4 (rates) and 3 (seconds) decimals.
std::string oddsJson(const OddsFigures& f);

/// The odds played on worker threads of this process: `threads` [Limit: >= 1] battle
/// threads, made at the first estimate. Odds battles keep their stores in memory, write
/// no replays and log nothing.
class TrialsOdds : public OddsService {
public:
    /// `background` battle threads take only processor time the window leaves (BattleTrials).
    TrialsOdds(std::string content, int threads, bool background = false);
    ~TrialsOdds() override;

    void estimate(const OddsSetup& setup, int trials) override;
    void stop() override;
    OddsFigures figures() const override;

    /// Worker threads for the odds beside a window: every core but one for the window, at least one.
    static int defaultThreads();

private:
    std::string m_content;
    int m_threads;
    bool m_background;
    std::unique_ptr<BattleTrials> m_trials;
};

}  // namespace cf
