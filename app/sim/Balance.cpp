// Mission battles from army files, and the balance report over random armies.
#include "app/sim/Balance.h"
#include "app/sim/BalanceShards.h"
#include "app/sim/ReplayMain.h"
#include "app/trials/BattleTrials.h"
#include "app/trials/Odds.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerGroup.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "game/battle/BattleCommands.h"
#include "game/battle/GameManager.h"
#include "game/battle/PrefKeys.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplaySystem.h"
#include "game/replay/StateHash.h"
#include "game/screens/BattleRecorder.h"
#include "game/units/AI.h"

namespace cf {

namespace {

// Upper bound for the mission options, and the least length readTables accepts for the gold and
// limit tables. Raising it makes content with shorter tables fail.
constexpr int kMissionCount = 25;
// Troop indices, used to look up prices in the same way as the full roster.
constexpr int kFirstRunTroops[] = {8, 12, 13};
// Random armies stand on this part of the human half, which lies towards +z (the blocker
// covers z < 0).
constexpr float kArmyHalfWidth = 18.f, kArmyNearZ = 24.f, kArmyFarZ = 2.f;

// Mission tables as the Battle scene sets them.
struct MissionTables {
    // `prices` is indexed by troop, the other two by mission counted from 0.
    std::vector<int> prices, missionGold, maxTroops;
};

// Starts a throwaway engine, runs the Battle scene for one frame and copies the tables out of its
// GameManager. Any step that fails gives nullopt, which the caller turns into exit status 2.
std::optional<MissionTables> readTables(const std::string& content) {
    Engine engine;
    installSystems(engine);
    engine.setPrefs(std::make_shared<MemoryPreferences>());
    Content assets(engine, content);
    if (!assets.install()) return std::nullopt;
    installHost(engine, false);
    engine.prefs().setInt(keys::kMissions, 1);
    ScriptRunner runner(engine, std::make_shared<CaptureSink>());
    if (runner.runText("scene Battle\nframes 1") != 0) return std::nullopt;
    auto* gm = engine.findObjectOfType<GameManager>();
    if (!gm) return std::nullopt;
    // Copied by value, so that the tables do not depend on the engine, which ends with this
    // function.
    MissionTables t{gm->prices, gm->missionGold, gm->maxTroops};
    // This check is what lets randomArmy and the report index the tables without looking at their
    // sizes again: missions up to 24, troops up to kTroopCount - 1.
    if (static_cast<int>(t.missionGold.size()) < kMissionCount || static_cast<int>(t.maxTroops.size()) < kMissionCount ||
        static_cast<int>(t.prices.size()) < keys::kTroopCount)
        return std::nullopt;
    return t;
}

// SplitMix64: the same sequence on every platform and library, unlike the standard distributions.
struct Rng {
    // The whole state; whatever it is set to is the seed.
    std::uint64_t s;
    // Steps the state by a fixed amount, then mixes a copy of it with shifts and multiplications.
    // The overflow is intended: unsigned arithmetic wraps modulo 2^64.
    std::uint64_t next() {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number in 0..n-1, by remainder: a draw of 17 with n = 5 gives 2. `n` must be positive,
    // since 0 would divide by zero.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // Takes the top 53 bits of a draw and divides them by 2^53, which gives a double from 0 to
    // just under 1. Narrowing to float can round that up to 1, so `b` itself can come out. `a` may
    // be the larger end: uniform(24, 2) with a draw of one half gives 24 - 22 * 0.5 = 13.
    float uniform(float a, float b) { return a + (b - a) * static_cast<float>((next() >> 11) * (1.0 / 9007199254740992.0)); }
};

// Random troops from `roster` until the money or the limit runs out, at random places on the human half.
std::vector<ArmyPlacement> randomArmy(Rng& rng, const std::vector<int>& roster, const MissionTables& t, int mission) {
    int money = t.missionGold[mission];
    // Two more than the mission's table entry; the report adds the same 2 in its limit column, so
    // the two places must change together.
    const int limit = t.maxTroops[mission] + 2;
    std::vector<ArmyPlacement> army;
    while (static_cast<int>(army.size()) < limit) {
        // Built anew for each pick because the money shrinks. With 50 left and prices 20, 30 and
        // 60, the first two can be drawn; after the 30 only the 20 is left to draw, and after that
        // nothing is affordable and the army ends.
        std::vector<int> affordable;
        for (int i : roster)
            if (t.prices[i] <= money) affordable.push_back(i);
        if (affordable.empty()) break;
        const int troop = affordable[rng.below(static_cast<int>(affordable.size()))];
        money -= t.prices[troop];
        // Braces evaluate from left to right, so x is drawn before z. Swapping the draws, or
        // adding one, would change the armies that a given seed produces.
        army.push_back({troop, rng.uniform(-kArmyHalfWidth, kArmyHalfWidth), rng.uniform(kArmyNearZ, kArmyFarZ)});
    }
    return army;
}

// The middle value (the mean of the middle two for an even count); 0 for none.
double medianOf(std::vector<double> v) {
    // Without this an empty list would index v[h - 1] with h = 0. The vector comes by value
    // because sorting reorders it.
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    // For {1, 3, 5, 9} h is 2 and the result is the mean of v[1] and v[2], 4; for three values h
    // is 1, the middle one.
    const std::size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

// +share of the placed humans left standing after a win; -share of the orcs left otherwise.
double margin(const BattleOutcome& o) {
    // A win with 10 placed and 4 left gives 0.4.
    if (o.result == BattleOutcome::Result::Won) return o.humansPlaced > 0 ? double(o.humansLeft) / o.humansPlaced : 0.0;
    // With no orcs counted there is nothing to divide by, so the battle ranks as a complete loss.
    if (o.orcsAtStart <= 0) return -1.0;
    // 3 orcs left of 12 give -0.25, so a close loss ranks above a clear one. A timeout or an error
    // also ends up here, because only a win takes the branch above.
    return -double(o.orcsLeft) / o.orcsAtStart;
}

// One battle of the report. Everything but `outcome` is set before it is played; the runners fill
// in `outcome` in place.
struct Trial {
    int mission = 0;
    bool allTroops = false;
    std::vector<ArmyPlacement> army;
    BattleOutcome outcome;
};

// One child process per battle (--processes): each battle's process starts from the state
// this one was in, whatever the others did.
void runTrials(std::vector<Trial>& trials, const std::string& content, int jobs, double timeLimit, double frameTime) {
    // An entry lives from a successful fork until the child has been reaped, so its size is the
    // number of occupied job slots.
    std::map<pid_t, std::pair<int, std::size_t>> running;  // pid -> (pipe read end, trial)
    std::size_t next = 0, done = 0;
    // Reaps at most one child and stores its result. Returns false when waitpid had none to give,
    // whether because none had ended or because the call failed.
    auto collect = [&](bool block) {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, block ? 0 : WNOHANG);
        if (pid <= 0) return false;
        auto it = running.find(pid);
        // A child that was not started here has no trial: it is reaped and otherwise ignored.
        if (it == running.end()) return true;
        BattleOutcome o;
        // The child has already exited, so its result is waiting in the pipe. If it died before
        // writing, the read sees end of file instead of blocking, because the parent closed its
        // own write end right after the fork. Raw bytes will do, as both sides are the same
        // program with the same struct layout.
        const ssize_t n = read(it->second.first, &o, sizeof o);
        // A short or failed read must not leave a half-filled result, so it is replaced by a
        // default one.
        if (n != static_cast<ssize_t>(sizeof o)) o = BattleOutcome{};
        close(it->second.first);
        trials[it->second.second].outcome = o;
        running.erase(it);
        ++done;
        // Progress goes to standard error, because standard output carries the report.
        if (done % 20 == 0 || done == trials.size()) std::fprintf(stderr, "balance: %zu/%zu battles\n", done, trials.size());
        return true;
    };
    while (done < trials.size()) {
        // Fills the free slots; the blocking collect below then waits until one of them is free
        // again.
        while (next < trials.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            // Running out of descriptors is not final: while children are running, the outer loop
            // waits for one to end and then tries again.
            if (pipe(fds) != 0) break;
            // A child inherits a copy of whatever is still buffered. Flushing first means the same
            // text cannot be written by both processes.
            std::fflush(stdout);
            std::fflush(stderr);
            const pid_t pid = fork();
            if (pid == 0) {
                // The child only writes; the read end belongs to the parent.
                close(fds[0]);
                const Trial& t = trials[next];
                BattleOutcome o = playBattle(content, {t.mission, t.army, t.allTroops, timeLimit, frameTime});
                // The result is far smaller than PIPE_BUF: one write that never blocks.
                [[maybe_unused]] ssize_t w = write(fds[1], &o, sizeof o);
                // Leaves without running exit handlers or static destructors, which the child has
                // only as copies of the parent's.
                _exit(0);
            }
            // Must happen before the next fork. Otherwise a later child would inherit this write
            // end, and the read in collect might not see end of file while that child lived.
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                break;
            }
            // `next` advances only here, after a successful fork, so a trial whose pipe or fork
            // failed is tried again.
            running[pid] = {fds[0], next++};
        }
        if (running.empty()) {
            // fork or pipe failed with nothing left to wait for: the rest stay errors.
            std::fprintf(stderr, "balance: cannot start a worker process: %s\n", std::strerror(errno));
            return;
        }
        // Blocks until a child ends, which keeps the loop from spinning while all slots are taken.
        // If the wait is interrupted, the loop simply comes round again.
        collect(true);
    }
}

// The same battles on worker threads of this process.
void runTrialsInProcess(std::vector<Trial>& trials, const std::string& content, int jobs, double timeLimit,
                        double frameTime) {
    std::vector<BattleTrials::Battle> battles;
    // Added in the order of `trials`, which is what lets outcomes[i] below be assigned to
    // trials[i].
    for (const Trial& t : trials) battles.push_back({{t.mission, t.army, t.allTroops, timeLimit, frameTime}, std::nullopt});
    // No more workers than battles, since the extra ones would have nothing to play.
    BattleTrials runner(content, std::min<int>(jobs, static_cast<int>(trials.size())));
    runner.start(std::move(battles));
    for (std::size_t done = 0; done < trials.size();) {
        const std::size_t now = runner.waitForMore(done);
        // The count can jump by several battles at once, so each number passed is tested: going
        // from 18 to 23 still prints the line for 20.
        for (std::size_t d = done + 1; d <= now; ++d)
            if (d % 20 == 0 || d == trials.size()) std::fprintf(stderr, "balance: %zu/%zu battles\n", d, trials.size());
        done = now;
    }
    const std::vector<BattleOutcome> outcomes = runner.wait();
    for (std::size_t i = 0; i < trials.size(); ++i) trials[i].outcome = outcomes[i];
}

// Writes the keys that the --army option documents, so that a best army can be replayed as a
// single battle. Returns false, after a message, when the file cannot be written.
bool writeArmy(const std::string& path, const std::vector<ArmyPlacement>& army) {
    nlohmann::json j = nlohmann::json::array();
    for (const ArmyPlacement& p : army)
        // Full precision, so that a replay places exactly where the trial did.
        j.push_back({{"troop", p.troop}, {"x", static_cast<double>(p.x)}, {"z", static_cast<double>(p.z)}});
    std::ofstream out(path, std::ios::binary);
    out << j.dump() << "\n";
    // Opening is not tested separately: a stream that failed to open stays failed, and this test
    // catches that too.
    if (!out) std::fprintf(stderr, "balance: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

// Reads "A-B", or a single "N" as the range N-N: "3-7" gives 3 and 7, "5" gives 5 and 5. `a` and
// `b` are overwritten even when the result is false, so the caller must not use them then.
bool parseRange(const std::string& s, int& a, int& b) {
    const auto dash = s.find('-');
    char* end = nullptr;
    a = static_cast<int>(std::strtol(s.c_str(), &end, 10));
    if (dash == std::string::npos) {
        b = a;
        if (*end != '\0') return false;
    } else {
        b = static_cast<int>(std::strtol(s.c_str() + dash + 1, &end, 10));
        if (*end != '\0') return false;
    }
    // Also rejects what strtol reads as 0 or as a negative number: an empty text gives a = 0, "3-"
    // gives b = 0 and "-5" gives a = -5.
    return a >= 1 && b <= kMissionCount && a <= b;
}

void battleUsage() {
    std::fprintf(stderr,
                 "usage: clashfield-sim --mission N --army FILE [--all-troops] [battle options]\n"
                 "       clashfield-sim --odds (--mission N | --sandbox) --army FILE [--trials K] [--mass N] [battle options]\n"
                 "       clashfield-sim --balance [--trials K] [--missions A-B] [--jobs J] [--seed S] [battle options]\n"
                 "  --mission N      mission number as the player sees it, 1..25\n"
                 "  --army FILE      JSON list of {\"troop\": index, \"x\": metres, \"z\": metres}, placed in order\n"
                 "                   under the game's rules; prints the outcome as one line of JSON; a bad file exits 2\n"
                 "  --odds           K copies of the battle with different seeds (trial 0 the battle's own);\n"
                 "                   prints {winRate, interval (90 %%, Wilson), medianDuration, survivors, trials}\n"
                 "  --sandbox        --odds: the sandbox's field; the army may hold orcs ({..., \"orc\": true})\n"
                 "  --mass N         --odds --sandbox: a mass fill of N units a side before the army is placed\n"
                 "  --all-troops     every troop unlocked (default: the first-run troops 8, 12, 13)\n"
                 "  --balance        K random armies per mission with the first-run troops and K with all troops;\n"
                 "                   prints wins/K and the best and median army's margin per mission\n"
                 "  --trials K       random armies per mission and roster (default 8); --odds: copies (default 32)\n"
                 "  --missions A-B   mission numbers (default 1-25)\n"
                 "  --jobs J         battles played at once, on worker threads (default: the cores this process may use)\n"
                 "  --processes      one worker process per battle instead of threads of this process\n"
                 "  --seed S         seed of the random armies (default 1)\n"
                 "  --shard I/N      play only the I-th of N fixed slices of the report's battles and print their\n"
                 "                   results as JSON (for --balance-merge)\n"
                 "  --balance-merge FILES...  the report of the shards' results, as one run over all battles prints it\n"
                 "  --best-armies D  write each mission's best army per roster to D/mission-NN-first-run.json\n"
                 "                   and D/mission-NN-all.json, to replay with --mission N --army\n"
                 "  --time-limit S   game seconds before a battle counts as a timeout (default 180)\n"
                 "  --frame-time S   fixed frame time (default 1/60; the rules' steps stay 1/60 s)\n"
                 "  --hash-every N   --mission: also print \"hash STEP HASH\" after every N steps of the battle scene\n"
                 "  --content DIR    content folder\n"
                 "  --log FILE       append log lines to FILE (default: none)\n");
}

}  // namespace

// `mission` counts from 0 and is printed from 1, as the player sees it. Times are rounded to
// milliseconds, so 12.34567 becomes 12.346.
std::string outcomeJson(int mission, const BattleOutcome& o, const BattleReport* report) {
    nlohmann::json j;
    j["mission"] = mission + 1;
    j["outcome"] = resultName(o.result);
    j["duration"] = std::round(o.duration * 1000.0) / 1000.0;
    j["placed"] = o.humansPlaced;
    j["refused"] = o.refused;
    j["moneyLeft"] = o.moneyLeft;
    j["survivors"] = {{"humans", o.humansLeft}, {"orcs", o.orcsLeft}};
    j["orcsAtStart"] = o.orcsAtStart;
    j["hash"] = hashText(o.hash);
    if (report) {
        auto side = [](const BattleReport::Side& s) {
            return nlohmann::json{{"placed", s.placed}, {"lost", s.lost}, {"surviving", s.surviving}};
        };
        // Starts as an explicit object, so that a battle without kills prints {} and not null; the
        // chart starts as an array for the same reason.
        nlohmann::json kills = nlohmann::json::object();
        for (const BattleReport::Kills& k : report->kills) kills[k.kind] = k.count;
        nlohmann::json chart = nlohmann::json::array();
        for (const BattleReport::Sample& p : report->chart)
            chart.push_back({std::round(p.time * 1000.0) / 1000.0, p.humans, p.orcs});
        j["report"] = {{"duration", std::round(report->duration * 1000.0) / 1000.0},
                       {"humans", side(report->humans)},
                       {"orcs", side(report->orcs)},
                       {"kills", kills},
                       {"chart", chart}};
    }
    return j.dump();
}

// One of these words anywhere after the program name is enough. The options that only modify a
// battle, such as --sandbox or --trials, do not select this mode by themselves.
bool isBattleCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--army") || !std::strcmp(argv[i], "--mission") || !std::strcmp(argv[i], "--balance") ||
            !std::strcmp(argv[i], "--odds") || !std::strcmp(argv[i], "--balance-merge"))
            return true;
    return false;
}

// Reads all options first, then takes one of two paths. Without --balance it plays the army file's
// battle, once or as many copies for --odds. With it, it draws the random armies and then plays
// them all, plays one shard's slice, or takes the results from shard files. Returns 0 on success
// and 2 on failure; a missing or malformed option value ends the process with 2 directly.
int battleMain(int argc, char** argv, const std::string& defaultContent, const std::function<void()>& registerComponents) {
    std::string content = defaultContent, armyPath, logPath, missions = "1-25", bestDir;
    std::string shardArg;                // --shard I/N (BalanceShards.h)
    std::vector<std::string> mergeFiles;  // --balance-merge FILES...
    bool merge = false;
    // Mission 0 means that none was given; the option itself accepts only 1 and up.
    int mission = 0, trials = 8, jobs = usableCores();
    std::uint64_t seed = 1;
    double timeLimit = 180.0, frameTime = 1.0 / 60.0;
    // `trialsGiven` is needed because the default count depends on the mode: 8 for the report, 32
    // for --odds.
    bool balance = false, allTroops = false, processes = false, odds = false, sandbox = false, trialsGiven = false;
    int mass = 0;
    long hashEvery = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Returns the word after the option and moves `i` on to it, so that the loop does not read
        // it as an option. It must be called at most once per option.
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs %s\n", a.c_str(), what);
                std::exit(2);
            }
            return argv[++i];
        };
        // A numeric option: the whole word a number in lo..hi (as `parse` reads it), else status 2.
        auto checked = [&](const char* what, auto parse, auto lo, auto hi) {
            // Kept in a named string because `parse` gets a pointer into it and the error message
            // quotes it.
            const std::string v = value(what);
            const auto n = parse(v.c_str(), lo, hi);
            if (!n) {
                std::fprintf(stderr, "%s needs %s, got \"%s\"\n", a.c_str(), what, v.c_str());
                std::exit(2);
            }
            return *n;
        };
        auto number = [&](const char* what, double lo, double hi) { return checked(what, numberArg, lo, hi); };
        auto integer = [&](const char* what, long long lo, long long hi) { return checked(what, integerArg, lo, hi); };
        if (a == "--content") content = value("a folder");
        else if (a == "--mission") mission = static_cast<int>(integer("a mission number 1..25", 1, kMissionCount));
        else if (a == "--army") armyPath = value("a file");
        else if (a == "--all-troops") allTroops = true;
        else if (a == "--balance") balance = true;
        else if (a == "--trials") {
            trials = static_cast<int>(integer("a count of at least 1", 1, 1000000));
            trialsGiven = true;
        }
        else if (a == "--odds") odds = true;
        else if (a == "--sandbox") sandbox = true;
        else if (a == "--mass") mass = static_cast<int>(integer("a count 1..5000", 1, 5000));
        else if (a == "--missions") missions = value("a range");
        else if (a == "--processes") processes = true;
        else if (a == "--jobs") jobs = static_cast<int>(integer("a count of at least 1", 1, 4096));
        else if (a == "--seed") seed = static_cast<std::uint64_t>(integer("a number", 0, INT64_MAX));
        else if (a == "--time-limit") timeLimit = number("game seconds in (0, 86400]", 1e-9, 86400.0);
        else if (a == "--frame-time") frameTime = number("seconds in (0, 1]", 1e-9, 1.0);
        else if (a == "--log") logPath = value("a file");
        else if (a == "--best-armies") bestDir = value("a folder");
        else if (a == "--shard") shardArg = value("I/N");
        else if (a == "--balance-merge") {
            // Merging is a form of the report, so it switches that on too. All words up to the
            // next one starting with "--" are taken as files; giving the option again adds to the
            // list.
            balance = merge = true;
            while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) mergeFiles.push_back(argv[++i]);
        }
        else if (a == "--hash-every") hashEvery = static_cast<long>(integer("a step count of 0 or more", 0, LONG_MAX));
        else if (a == "--memory-prefs" || a == "--quiet") {}  // always so here
        else if (a == "--help" || a == "-h") {
            battleUsage();
            return 0;
        }
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            battleUsage();
            return 2;
        }
    }
    if (frameTime <= 0.0 || frameTime > 1.0 || timeLimit <= 0.0) {
        std::fprintf(stderr, "--frame-time must be in (0, 1] and --time-limit positive\n");
        return 2;
    }
    // Standard output carries only the result; log lines go to a file when asked.
    if (!logPath.empty()) Log::addSink(std::make_shared<FileSink>(logPath));
    // Has to come before the first scene is loaded, which happens in playBattle, the trial runners
    // and readTables, and so before worker threads or processes start.
    registerComponents();

    if (!balance) {
        if (sandbox && !odds) {
            std::fprintf(stderr, "--sandbox goes with --odds\n");
            return 2;
        }
        // The sandbox may be asked for without a mission. Mission 1 then stands in, so that the
        // range check below passes and the setup gets index 0.
        if (sandbox && mission == 0) mission = 1;
        // Catches --army or --odds without --mission, where the number is still 0.
        if (mission < 1 || mission > kMissionCount) {
            std::fprintf(stderr, "--mission needs a mission number 1..%d\n", kMissionCount);
            return 2;
        }
        if (armyPath.empty()) {
            std::fprintf(stderr, "--mission needs --army FILE\n");
            return 2;
        }
        std::string error;
        const std::optional<std::string> text = readRegularFile(armyPath, error);
        if (!text) {
            std::fprintf(stderr, "army %s: %s\n", armyPath.c_str(), error.c_str());
            return 2;
        }
        auto army = parseArmy(*text, error);
        if (!army) {
            std::fprintf(stderr, "army %s: %s\n", armyPath.c_str(), error.c_str());
            return 2;
        }
        if (odds) {
            // The command line counts missions from 1, the battle setup from 0.
            BattleSetup setup{mission - 1, *army, allTroops, timeLimit, frameTime};
            setup.sandbox = sandbox;
            // Outside the sandbox --mass has no effect.
            setup.massFill = sandbox ? mass : 0;
            const int k = trialsGiven ? trials : 32;
            const std::vector<BattleOutcome> outcomes = runBattleTrials(content, setup, k, std::min(jobs, k));
            const OddsFigures f = oddsOf({outcomes.begin(), outcomes.end()});
            // Not one copy finished, so there are no figures to print; this is reported as a setup
            // failure.
            if (f.finished == 0) {
                std::fprintf(stderr, "mission %d: the battle could not be set up from %s\n", mission, content.c_str());
                return 2;
            }
            std::printf("%s\n", oddsJson(f).c_str());
            return 0;
        }
        // Declared out here because the run options hold only a pointer to it: it must live until
        // playBattle has returned and the JSON has been written.
        BattleReport report;
        BattleRunOptions run;
        run.report = &report;
        // If the engine has no ReplaySystem, the battle goes on without hash lines.
        run.prepared = [hashEvery](Engine& engine) {
            if (ReplaySystem* replays = ReplaySystem::find(engine)) printStateHashEvery(engine, *replays, hashEvery);
        };
        BattleOutcome o = playBattle(content, {mission - 1, *army, allTroops, timeLimit, frameTime}, run);
        // Nothing has been printed as the result yet, so a failed setup leaves no outcome line
        // behind.
        if (o.result == BattleOutcome::Result::Error) {
            std::fprintf(stderr, "mission %d: the battle could not be set up from %s\n", mission, content.c_str());
            return 2;
        }
        std::printf("%s\n", outcomeJson(mission - 1, o, &report).c_str());
        return 0;
    }

    // A merge takes its run's settings from the shards; a shard plays its slice (BalanceShards.h).
    BalanceShard shard;
    // Filled only by a merge; it stays empty in the other modes.
    std::vector<ShardBattle> merged;
    if (merge) {
        BalanceRun run;
        std::string error;
        if (!readShards(mergeFiles, run, merged, error)) {
            std::fprintf(stderr, "balance-merge: %s\n", error.c_str());
            return 2;
        }
        // These replace whatever the command line said, because the armies are drawn again below
        // and must come out as they did in the shards' run. The missions go back into text so that
        // they pass through the same parseRange as an option would.
        trials = run.trials, seed = run.seed, timeLimit = run.timeLimit, frameTime = run.frameTime;
        missions = std::to_string(run.firstMission) + "-" + std::to_string(run.lastMission);
    } else if (!shardArg.empty()) {
        const auto s = parseShard(shardArg);
        if (!s) {
            std::fprintf(stderr, "--shard needs I/N with 1 <= I <= N, got \"%s\"\n", shardArg.c_str());
            return 2;
        }
        shard = *s;
    }
    int first = 1, last = kMissionCount;
    if (!parseRange(missions, first, last)) {
        std::fprintf(stderr, "--missions needs A-B with 1 <= A <= B <= %d\n", kMissionCount);
        return 2;
    }
    if (trials < 1 || jobs < 1) {
        std::fprintf(stderr, "--trials and --jobs must be at least 1\n");
        return 2;
    }
    // A merge needs the tables as well: it draws the armies again and prints each mission's gold
    // and limit.
    auto tables = readTables(content);
    if (!tables) {
        std::fprintf(stderr, "balance: the Battle scene's mission tables could not be read from %s\n", content.c_str());
        return 2;
    }
    const std::vector<int> firstRun(std::begin(kFirstRunTroops), std::end(kFirstRunTroops));
    std::vector<int> everyTroop(keys::kTroopCount);
    for (int i = 0; i < keys::kTroopCount; ++i) everyTroop[i] = i;

    // The position in this list follows from the loops: mission first, then roster, then k. With
    // --missions 3-4 and 8 trials, mission 4 with all troops and k = 2 is at (1 * 2 + 1) * 8 + 2 =
    // 26.
    std::vector<Trial> all;
    for (int m = first - 1; m < last; ++m)
        for (int roster = 0; roster < 2; ++roster)
            for (int k = 0; k < trials; ++k) {
                // Each army has its own generator, seeded from the seed, mission, roster and k
                // alone. So mission 5 gets the same armies whether the range is 5-5 or 1-25, and a
                // larger --trials keeps the earlier armies and adds new ones. The sums may wrap,
                // which is harmless for a seed.
                Rng rng{seed * 1000003ull + static_cast<std::uint64_t>(m) * 7919ull + static_cast<std::uint64_t>(roster) * 104729ull +
                        static_cast<std::uint64_t>(k) * 15485863ull};
                Trial t;
                t.mission = m;
                t.allTroops = roster == 1;
                t.army = randomArmy(rng, roster == 1 ? everyTroop : firstRun, *tables, m);
                all.push_back(std::move(t));
            }
    // Both runners fill in the outcomes in the list they are given, so the code after this need
    // not know which one ran.
    auto play = [&](std::vector<Trial>& list) {
        if (processes) runTrials(list, content, jobs, timeLimit, frameTime);
        else runTrialsInProcess(list, content, jobs, timeLimit, frameTime);
    };
    // A shard ends here with its own exit status: it prints no table, and --best-armies has no
    // effect on it.
    if (shard.active()) return playShard(all, shard, {trials, seed, timeLimit, frameTime, first, last, 0}, play);
    // A merge takes its outcomes from the shards instead of playing; from here on both cases share
    // the same report code.
    if (!merge) play(all);
    else if (!takeShardOutcomes(all, merged)) return 2;

    std::printf("balance: %d random armies per mission and roster, seed %llu, time limit %g s\n", trials,
                static_cast<unsigned long long>(seed), timeLimit);
    std::printf("margin: won +humans left/placed, else -orcs left/orcs at start (best and median army of the K)\n");
    std::printf("%-7s %6s %5s | %-9s %7s %7s %6s | %-9s %7s %7s %6s\n", "mission", "gold", "limit", "first-run", "best",
                "median", "time", "all", "best", "median", "time");
    // Counts battles that ended in an error as well as army files that could not be written.
    int errors = 0;
    for (int m = first - 1; m < last; ++m) {
        std::printf("%-7d %6d %5d", m + 1, tables->missionGold[m], tables->maxTroops[m] + 2);
        for (int roster = 0; roster < 2; ++roster) {
            int wins = 0;
            // Starts below -1, so that a mission where every army lost completely still gets a
            // best army.
            double best = -2.0, bestTime = 0.0;
            std::vector<double> margins;
            const Trial* bestTrial = nullptr;
            // Walks the whole list for each cell and picks by mission and roster, so the table
            // does not depend on the order of the list.
            for (const Trial& t : all) {
                if (t.mission != m || t.allTroops != (roster == 1)) continue;
                // A battle in error still adds a margin below, as one that was not won; the exit
                // status tells that the table contains such battles.
                if (t.outcome.result == BattleOutcome::Result::Error) ++errors;
                if (t.outcome.result == BattleOutcome::Result::Won) ++wins;
                const double g = margin(t.outcome);
                margins.push_back(g);
                // Strictly greater, so the earliest of several equal armies is kept. The pointer
                // stays valid because `all` no longer changes.
                if (g > best) {
                    best = g;
                    bestTime = t.outcome.duration;
                    bestTrial = &t;
                }
            }
            // Mission 3 gives mission-03-first-run.json and mission-03-all.json. The folder must
            // already exist, as opening a file does not create it.
            if (!bestDir.empty() && bestTrial) {
                char name[64];
                std::snprintf(name, sizeof name, "/mission-%02d-%s.json", m + 1, roster == 1 ? "all" : "first-run");
                if (!writeArmy(bestDir + name, bestTrial->army)) ++errors;
            }
            // Put together as one text first, so that "5/8" can be padded to the column's width as
            // a whole.
            char cell[32];
            std::snprintf(cell, sizeof cell, "%d/%d", wins, trials);
            std::printf(" | %-9s %+7.2f %+7.2f %5.0fs", cell, best, medianOf(margins), bestTime);
        }
        std::printf("\n");
    }
    // The table has already been printed in full by now; only the status tells a script that part
    // of it is unreliable.
    if (errors > 0) {
        std::fprintf(stderr, "balance: %d battles could not be played or armies written\n", errors);
        return 2;
    }
    return 0;
}

}  // namespace cf
