#include "app/sim/Soak.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "game/battle/GameManager.h"
#include "game/battle/PrefKeys.h"

namespace cf {

namespace {

constexpr int kReportEvery = 50;
constexpr double kAllowedGrowth = 0.05;

// How a battle ended.
enum class Outcome { HumansWon, OrcsWon, TimeLimit };

// The four ways a player gets from one battle to the next.
enum class WayBack { Restart, MenuThenSandbox, SceneReload, MenuThenPlay };
const char* const kWayNames[] = {"restart", "menu", "scene reload", "menu -> Play"};

struct Memory {
    double heapMiB = 0, rssMiB = 0;
};

Memory measure() {
    Memory m;
    const struct mallinfo2 info = mallinfo2();
    m.heapMiB = static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (statm >> pages >> resident) m.rssMiB = static_cast<double>(resident) * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
    return m;
}

void usage() {
    std::fprintf(stderr,
                 "usage: clashfield-sim --soak N [options]\n"
                 "  N battles in one process, leaving each by restart, menu (then the sandbox), scene reload\n"
                 "  and menu -> Play in turn; the heap in use and the resident memory are printed every %d\n"
                 "  battles, and the run fails (status 1) when either grew by more than 5 %% from the first report.\n"
                 "  --time-limit S   game seconds a battle may last (default 60)\n"
                 "  --frame-time S   fixed frame time in seconds (default 1/30)\n"
                 "  --content DIR    content folder\n",
                 kReportEvery);
}

bool shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }

// The shell's home panel opens over the menu and outlives it; a player gets past it
// before pressing the menu's buttons, else it would stay over the battle and take its taps.
const std::string kPastHomePanel = "call Pirl_CanvasController.closeallPanel\n";

class Soak {
public:
    Soak(Engine& engine, ScriptRunner& runner, double timeLimit) : m_engine(engine), m_runner(runner), m_timeLimit(timeLimit) {}

    // Brings the game to a battle scene by `way` and plays it to its end or the time limit.
    std::optional<Outcome> battle(int index, WayBack way) {
        Preferences& prefs = m_engine.prefs();
        // Missions in turn, so the armies, fields and payouts all come round.
        prefs.setInt(keys::kCurrentMission, index % keys::kMissionCount);
        std::string road;
        switch (way) {
            case WayBack::Restart: road = "call GameManager.BtnClicked restart\nframes 2\n"; break;
            case WayBack::SceneReload: road = "scene Battle\nframes 2\n"; break;
            case WayBack::MenuThenSandbox:
                road = "call GameManager.BtnClicked menu\nframes 2\n" + kPastHomePanel + "call Menu.BtnPressed Custom\nframes 2\n";
                break;
            case WayBack::MenuThenPlay:
                road = "call GameManager.BtnClicked menu\nframes 2\n" + kPastHomePanel + "call Menu.BtnPressed Play\nframes 2\n";
                break;
        }
        // The first battle has no battle scene to leave yet.
        if (!m_engine.findObjectOfType<GameManager>()) road = "scene Battle\nframes 2\n";
        if (m_runner.runText(road) != 0) return std::nullopt;
        auto* gm = m_engine.findObjectOfType<GameManager>();
        if (!gm) return std::nullopt;
        // A restart or a reload keeps the mode of the battle left, as in the game.
        const bool sandbox = prefs.getInt(keys::kMissions) != 1;
        std::string place;
        if (!sandbox) {
            place = "call GameManager.BtnClicked play\nframes 1\n";
            // The first mission opens its tutorial: three pages, then the press that closes it.
            if (gm->currentMis == 0)
                for (int i = 0; i < 4; ++i) place += "call GameManager.BtnClicked tuto\nframes 1\n";
        }
        // Four swordsmen in front and four archers behind them on the near half (what the
        // first mission's gold buys); in the sandbox, four trolls on the far half.
        place += "call GameManager.OnTroopsSpawn 8\n";
        for (int i = 0; i < 4; ++i) place += "tap " + std::to_string(-3 + 2 * i) + " 8\nframes 1\n";
        place += "call GameManager.OnTroopsSpawn 12\n";
        for (int i = 0; i < 4; ++i) place += "tap " + std::to_string(-3 + 2 * i) + " 12\nframes 1\n";
        if (sandbox) {
            place += "call GameManager.OnEnemyTroopsSpawn 3\n";
            for (int i = 0; i < 4; ++i) place += "tap " + std::to_string(-3 + 2 * i) + " -10\nframes 1\n";
        }
        place += "call GameManager.BeginBattle\nframes 1\n";
        if (m_runner.runText(place) != 0) return std::nullopt;
        const double start = m_engine.time().time();
        Outcome outcome = Outcome::TimeLimit;
        while (m_engine.time().time() - start < m_timeLimit) {
            m_runner.runFrames(1);
            if (shown(gm->WinPanel) || shown(gm->BattleOverHumanWon)) outcome = Outcome::HumansWon;
            else if (shown(gm->LosePanel) || shown(gm->BattleOverOrcsWon)) outcome = Outcome::OrcsWon;
            else continue;
            break;
        }
        m_runner.runFrames(2);
        return outcome;
    }

private:
    Engine& m_engine;
    ScriptRunner& m_runner;
    double m_timeLimit;
};

}  // namespace

bool isSoakCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--soak")) return true;
    return false;
}

int soakMain(int argc, char** argv, const std::string& defaultContent, const std::function<void()>& registerComponents) {
    std::string content = defaultContent;
    long long battles = 0;
    double timeLimit = 60.0, frameTime = 1.0 / 30.0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        std::optional<double> number;
        std::optional<long long> count;
        if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else if (a == "--memory-prefs" || a == "--quiet") {
            continue;  // always so here
        } else if (a == "--soak" && (count = integerArg(v, 1, 100000000))) {
            battles = *count;
        } else if (a == "--time-limit" && (number = numberArg(v, 1e-3, 86400.0))) {
            timeLimit = *number;
        } else if (a == "--frame-time" && (number = numberArg(v, 1e-4, 1.0))) {
            frameTime = *number;
        } else if (a == "--content" && v) {
            content = v;
        } else {
            std::fprintf(stderr, "--soak: bad option %s%s%s\n", a.c_str(), v ? " " : "", v ? v : "");
            usage();
            return 2;
        }
        ++i;
    }

    registerComponents();
    Engine engine;
    installSystems(engine);
    engine.setPrefs(std::make_shared<MemoryPreferences>());
    Content assets(engine, content);
    if (!assets.install()) return 2;
    installHost(engine, false);
    ScriptRunner runner(engine, std::make_shared<CaptureSink>(), frameTime);
    addScriptCommands(runner);
    // A player past the first run: the agreement passed (else the menu sends the game to
    // it), the sandbox open.
    engine.prefs().setInt(keys::kAgreementPassed, 1);
    engine.prefs().setInt(keys::kSandboxLock, 100);
    engine.prefs().setInt(keys::kFirstTime, 1);

    Soak soak(engine, runner, timeLimit);
    Memory first{};
    bool haveFirst = false, grew = false;
    long long ended[3] = {0, 0, 0};
    std::printf("battles  heap MiB  RSS MiB  (heap growth, RSS growth from the first report)\n");
    for (long long b = 1; b <= battles; ++b) {
        const auto way = static_cast<WayBack>((b - 1) % 4);
        const auto outcome = soak.battle(static_cast<int>(b - 1), way);
        if (!outcome) {
            std::fprintf(stderr, "soak: battle %lld (%s) could not be set up\n", b, kWayNames[(b - 1) % 4]);
            return 2;
        }
        ++ended[static_cast<int>(*outcome)];
        if (b % kReportEvery != 0 && b != battles) continue;
        // Battles leave their log lines and once-keys behind by design; measure the game, not them.
        if (auto* capture = dynamic_cast<CaptureSink*>(&runner.log())) capture->clear();
        malloc_trim(0);
        const Memory now = measure();
        if (!haveFirst) {
            first = now;
            haveFirst = true;
        }
        const double heapGrowth = first.heapMiB > 0 ? now.heapMiB / first.heapMiB - 1.0 : 0.0;
        const double rssGrowth = first.rssMiB > 0 ? now.rssMiB / first.rssMiB - 1.0 : 0.0;
        std::printf("%7lld  %8.1f  %7.1f  (%+.1f %%, %+.1f %%)\n", b, now.heapMiB, now.rssMiB, heapGrowth * 100.0,
                    rssGrowth * 100.0);
        std::fflush(stdout);
        if (heapGrowth > kAllowedGrowth || rssGrowth > kAllowedGrowth) grew = true;
    }
    std::printf("%lld battles: %lld won by the humans, %lld by the orcs, %lld stopped at the time limit\n", battles,
                ended[0], ended[1], ended[2]);
    if (grew) {
        std::fprintf(stderr, "soak: memory grew by more than 5 %% over %lld battles\n", battles);
        return 1;
    }
    return 0;
}

}  // namespace cf
