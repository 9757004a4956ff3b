// How soon the battle screen's odds panel has a first estimate and a full one, for the
// battles the figures are quoted for: the odds service the window installs (worker
// threads of this process, every core but one), timed from the request. Pin to two
// cores for the figures that matter:
//   taskset -c 0,1 build/release/bench/odds_bench [trials]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/trials/Odds.h"
#include "game/battle/PrefKeys.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
    const char* name;
    cf::OddsSetup setup;
};

cf::OddsSetup mission1() {
    cf::OddsSetup s;
    s.mission = 0;
    for (float x : {-3.f, -1.f, 1.f, 3.f}) s.placements.push_back({8, false, x, 8});
    for (float x : {-2.f, 0.f, 2.f}) s.placements.push_back({12, false, x, 12});
    s.placements.push_back({13, false, 0, 15});
    return s;
}

cf::OddsSetup mission25() {
    cf::OddsSetup s;
    s.mission = 24;
    for (float z : {6.f, 8.f, 10.f})
        for (int x = -13; x <= 13; x += 2) s.placements.push_back({8, false, float(x), z});
    return s;
}

cf::OddsSetup sandbox300() {
    cf::OddsSetup s;
    s.sandbox = true;
    s.massFill = 150;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 32;
    const Case cases[] = {{"mission 1, 8 troops", mission1()},
                          {"mission 25, 42 swordsmen", mission25()},
                          {"sandbox, 300 units", sandbox300()}};
    for (const Case& c : cases) {
        cf::TrialsOdds odds(CLASHFIELD_CONTENT_DIR, cf::TrialsOdds::defaultThreads());
        const Clock::time_point start = Clock::now();
        odds.estimate(c.setup, trials);
        double first = -1.0;
        cf::OddsFigures f;
        for (;;) {
            f = odds.figures();
            const double t = std::chrono::duration<double>(Clock::now() - start).count();
            if (first < 0 && f.finished > 0) first = t;
            if (f.finished >= trials) {
                std::printf("%-26s first estimate %6.2f s, %d battles %6.2f s (%d worker threads): %s\n", c.name, first,
                            trials, t, cf::TrialsOdds::defaultThreads(), cf::oddsJson(f).c_str());
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return 0;
}
