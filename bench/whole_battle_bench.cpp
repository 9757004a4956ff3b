// A whole battle at scale, in three layouts:
//   blocks     two dense blocks of mixed troops facing each other across a short gap;
//   mass       the sandbox's own mass battle: the battle scene loaded, its "Mass battle"
//              button for N/2 a side pressed, the fight started, all as a player does;
//   scattered  both armies spread at random over their whole halves of a field sized for them.
// Each runs in a process of its own (so its peak memory is its own), the simulation step
// timed over the first S s of game time from the start of the fight. Prints per layout and
// size the set-up time, the step's median and 95th percentile, the crowd's own update for
// the same agents in the same steps and the step's cost against it, where the step went,
// the peak resident memory, and a fingerprint of the end state (the same battle must end
// the same way).
//   whole_battle_bench [--layout L[,L...]] [--units N[,N...]] [--seconds S] [--workers K] [--steering F]
// --steering fixes the crowd's steering interval in frames (default: chosen by the
// crowd from the units present).
// Pin to two cores for the figures that matter: taskset -c 0,1 whole_battle_bench
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/EngineSetup.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Content.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/nav/scene/NavMeshAgent.h"
#include "engine/nav/scene/NavSystem.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/script/Script.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameManager.h"
#include "game/battle/MassBattle.h"
#include "game/battle/PrefKeys.h"
#include "game/replay/ReplaySystem.h"
#include "game/units/AI.h"
#include "game/units/UnitIndex.h"

using namespace cf;

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }
// CPU time of the calling thread: on a shared machine it tells the step's own work from
// time lost to other processes.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

const char* const kHumans[] = {"ArbalestGuard", "Archer",   "Archmage",     "Ballista",   "BattleMage",
                               "Catapult",      "Champion", "Crossbowman",  "FootKnight", "Halberdier",
                               "HighPriest",    "HorseArcher", "Lancer",    "Longbowman", "Mage",
                               "Militia",       "MountedKnight", "Priest",  "Ranger",     "RoyalGuard",
                               "RoyalTrebuchet", "ScoutRider", "ShieldBearer", "Swordsman", "Trebuchet"};
const char* const kOrcs[] = {"BoarRider", "DarkOrc", "DarkWizard", "Goblin", "GoblinArcher",
                             "Grunt",     "Ogre",    "OrcArcher",  "OrcCatapult", "OrcWarrior",
                             "RockTroll", "Shaman",  "SpearThrower", "Troll", "WolfRider"};

// Marks a point of the frame: systems run in the order they were added, so a probe
// between two systems sees the time at which the ones before it finished a phase.
struct Probe : EngineSystem {
    Clock::time_point physicsAt, animateAt;
    void physics(Engine&) override { physicsAt = Clock::now(); }
    void animate(Engine&) override { animateAt = Clock::now(); }
};

double span(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// SplitMix64: a troop order that is the same on every machine.
std::uint64_t mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Shares {
    double physics = 0, updatesAndRoutines = 0, search = 0, animation = 0, crowd = 0, total = 0;
};

enum class Layout { Blocks, Mass, Scattered };
const char* layoutName(Layout l) { return l == Layout::Blocks ? "blocks" : l == Layout::Mass ? "mass" : "scattered"; }

// The sides of the sandbox's mass fields (the battle scene's), smallest first: the
// scattered armies stand on the field the mass battle of their size takes.
const std::vector<float> kMassFieldSides{64, 104, 160, 224, 240};

// Peak resident memory of this process, megabytes.
double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(std::max(1.0, std::ceil(v.size() * q))) - 1)];
}

struct Result {
    int units = 0;
    double crowdMedian = 0;  // the crowd's own update per step
    double peakMb = 0;
    double setup = 0, placement = 0, navBuild = 0, firstFrame = 0, median = 0, p95 = 0, worst = 0;
    double cpuMedian = 0;  // the main thread's CPU time per step
    Shares shares;
    int humansLeft = 0, orcsLeft = 0, fights = 0;
    std::uint64_t fingerprint = 0;
};

class WholeBattle {
public:
    WholeBattle(Layout layout, int units, int workers, int steering) : m_layout(layout), m_units(units) {
        registerAllComponents();
        // The game's systems in the game's order, with probes between them.
        UiSystem::install(m_engine);
        m_before = &m_engine.addSystem(std::make_unique<Probe>());
        PhysicsSystem::install(m_engine);
        m_afterPhysics = &m_engine.addSystem(std::make_unique<Probe>());
        AnimationSystem::install(m_engine);
        m_afterAnimation = &m_engine.addSystem(std::make_unique<Probe>());
        NavCrowdSettings crowd;
        crowd.workerThreads = workers;
        crowd.steeringInterval = steering;
        crowd.maxAgents = std::max(crowd.maxAgents, units);
        m_engine.addSystem(std::make_unique<NavSystem>(m_engine, crowd));
        m_afterCrowd = &m_engine.addSystem(std::make_unique<Probe>());
        AudioSystem::install(m_engine);
        m_index = &UnitIndex::install(m_engine);
        m_content = std::make_unique<Content>(m_engine, CLASHFIELD_CONTENT_DIR);
        if (layout == Layout::Mass) {
            // The game's other systems after the probed ones, as the game has them.
            installSystems(m_engine);
            m_engine.setPrefs(std::make_shared<MemoryPreferences>());
        }
    }

    bool setUp(Result& r) { return m_layout == Layout::Mass ? setUpMass(r) : setUpField(r); }

    // The battle scene in the sandbox with every troop unlocked, its mass battle button for
    // half the units pressed. Returns false (with a line) when something is missing.
    bool setUpMass(Result& r) {
        const auto t0 = Clock::now();
        if (!m_content->install()) return fail("the content could not be installed");
        Preferences& prefs = m_engine.prefs();
        prefs.setInt(keys::kMissions, 0);
        for (int i = 0; i < keys::kTroopCount; ++i) prefs.setInt(keys::troopKey(i), 1);
        ScriptRunner runner(m_engine, std::make_shared<CaptureSink>());
        addScriptCommands(runner);
        if (runner.runText("scene Battle\nframes 2") != 0) return fail("the battle scene did not load");
        if (ReplaySystem* replays = ReplaySystem::find(m_engine)) replays->setFolder("");  // keeps nothing on disk
        const std::string button = "Mass" + std::to_string(m_units / 2);
        const auto t1 = Clock::now();
        if (runner.runText("click " + button) != 0 || m_engine.findWithTag("Player").empty())
            return fail("the " + button + " button placed no army");
        const auto t2 = Clock::now();
        m_engine.frame(1.0 / 60.0);  // the mesh of the field shown, the agents on it
        m_gm = m_engine.findObjectOfType<GameManager>();
        if (!m_gm) return fail("the battle scene has no game manager");
        const auto t3 = Clock::now();
        m_engine.frame(1.0 / 60.0);
        r.setup = secondsSince(t0);
        r.placement = span(t1, t2);
        r.navBuild = span(t2, t3);
        r.firstFrame = r.setup - r.placement - r.navBuild;
        return true;
    }

    bool fail(const std::string& why) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return false;
    }

    // Blocks: two blocks of mixed troops facing each other across a short gap; the field
    // leaves a margin round them. Scattered: each army at random over its whole half of the
    // mass battle's field for its size. Returns false when a template is missing.
    bool setUpField(Result& r) {
        std::vector<GameObject*> humans, orcs;
        for (const char* n : kHumans)
            if (GameObject* t = m_content->templateNamed(std::string("battle/humans/") + n)) humans.push_back(t);
        for (const char* n : kOrcs)
            if (GameObject* t = m_content->templateNamed(std::string("battle/orcs/") + n)) orcs.push_back(t);
        if (humans.size() != std::size(kHumans) || orcs.size() != std::size(kOrcs))
            return fail(std::string("the troop templates could not be loaded from ") + CLASHFIELD_CONTENT_DIR);

        const int perSide = m_units / 2;
        const bool blocks = m_layout == Layout::Blocks;
        const float spacing = 1.6f, gap = 16.f, margin = 12.f;
        const int columns = static_cast<int>(std::ceil(std::sqrt(perSide * 2.0)));
        const int rows = (perSide + columns - 1) / columns;
        const float field = kMassFieldSides[std::max(0, MassBattle::fieldFor(perSide, kMassFieldSides))];
        const float width = blocks ? columns * spacing + 2 * margin : field;
        const float depth = blocks ? 2 * rows * spacing + gap + 2 * margin : field;
        // The scattered armies keep the mass battle's edge and front gap.
        const float edge = 3.f, scatterHalf = field * 0.5f - edge;
        auto unit = [](std::uint64_t bits) { return static_cast<float>(bits >> 40) / static_cast<float>(1ull << 24); };

        const auto t0 = Clock::now();
        // Inactive while it is shaped: a collider takes its size into the physics world when enabled.
        GameObject* ground = m_engine.createObject("Ground");
        ground->setActive(false);
        auto* c = ground->addComponent<Collider>();
        c->size = {width, 1.f, depth};
        c->center = {0, -0.5f, 0};
        ground->addComponent<NavSurface>();
        ground->setActive(true);
        m_gm = m_engine.createObject("GameManager")->addComponent<GameManager>();
        auto place = [&](const std::vector<GameObject*>& kinds, int side) {
            for (int i = 0; i < perSide; ++i) {
                const std::uint64_t key = static_cast<std::uint64_t>(i) * 2 + (side > 0);
                float x, z;
                if (blocks) {
                    const int col = i % columns, row = i / columns;
                    x = (col - (columns - 1) * 0.5f) * spacing;
                    z = side * (gap * 0.5f + row * spacing);
                } else {
                    x = (2.f * unit(mix(key ^ 0x5A17ull)) - 1.f) * scatterHalf;
                    z = side * (MassBattle::kFrontGap + unit(mix(key ^ 0xC0FFEEull)) * (scatterHalf - MassBattle::kFrontGap));
                }
                const GameObject& tpl = *kinds[mix(key) % kinds.size()];
                m_engine.instantiate(tpl, {x, 0.f, z}, side < 0 ? Quat::euler(0, 180, 0) : Quat::identity());
            }
        };
        place(humans, -1);
        place(orcs, 1);
        const auto t1 = Clock::now();
        m_engine.system<NavSystem>()->rebuild();  // the mesh under the armies, the agents on it
        const auto t2 = Clock::now();
        m_engine.frame(1.0 / 60.0);  // starts
        r.setup = secondsSince(t0);
        r.placement = span(t0, t1);
        r.navBuild = span(t1, t2);
        r.firstFrame = r.setup - r.placement - r.navBuild;
        return true;
    }

    void fight(double seconds, Result& r) {
        m_gm->BeginBattle();
        m_index->setTimed(true);
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        std::vector<double> steps, cpu, crowd;
        steps.reserve(frames);
        cpu.reserve(frames);
        crowd.reserve(frames);
        const NavSystem* nav = m_engine.system<NavSystem>();
        Shares& s = r.shares;
        for (int f = 0; f < frames; ++f) {
            const double searchBefore = m_index->searchSeconds();
            const double cpu0 = threadSeconds();
            const auto t0 = Clock::now();
            m_engine.frame(1.0 / 60.0);
            const double step = secondsSince(t0);
            steps.push_back(step);
            cpu.push_back(threadSeconds() - cpu0);
            crowd.push_back(nav->lastCrowdUpdateSeconds());
            const double search = m_index->searchSeconds() - searchBefore;
            s.total += step;
            s.physics += span(m_before->physicsAt, m_afterPhysics->physicsAt);
            s.updatesAndRoutines += span(m_afterPhysics->physicsAt, m_before->animateAt) - search;
            s.search += search;
            s.animation += span(m_before->animateAt, m_afterAnimation->animateAt);
            s.crowd += span(m_afterAnimation->animateAt, m_afterCrowd->animateAt);
        }
        m_index->setTimed(false);
        r.median = percentile(steps, 0.5);
        r.p95 = percentile(steps, 0.95);
        r.worst = percentile(steps, 1.0);
        r.cpuMedian = percentile(cpu, 0.5);
        r.crowdMedian = percentile(crowd, 0.5);
        fingerprint(r);
    }

private:
    // Living units per side, units in a fight, and a hash of every unit's health and position bits.
    void fingerprint(Result& r) {
        std::uint64_t h = 1469598103934665603ull;
        auto add = [&](const void* p, size_t n) {
            for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
        };
        for (GameObject* o : m_engine.allObjects()) {
            AI* ai = o->getComponent<AI>();
            if (!ai) continue;
            const bool human = o->compareTag("Player"), counted = o->activeInHierarchy() && (human || o->compareTag("Enemy"));
            if (counted && !ai->dead) ++(human ? r.humansLeft : r.orcsLeft);
            if (counted && !ai->dead && ai->distance <= (ai->navAgent ? ai->navAgent->stoppingDistance : 0.f)) ++r.fights;
            const Vec3 p = o->transform().position();
            add(&ai->health, sizeof ai->health);
            add(&p, sizeof p);
        }
        r.fingerprint = h;
    }

    Layout m_layout;
    int m_units;
    Engine m_engine;
    std::unique_ptr<Content> m_content;
    Probe *m_before = nullptr, *m_afterPhysics = nullptr, *m_afterAnimation = nullptr, *m_afterCrowd = nullptr;
    UnitIndex* m_index = nullptr;
    GameManager* m_gm = nullptr;
};

std::vector<int> parseList(const char* s) {
    std::vector<int> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, ',')) out.push_back(std::atoi(item.c_str()));
    return out;
}

// One layout at one size, in this process: the battle, and for the blocks the same field
// set up once more. Prints its line; false when it could not be set up.
bool runOne(Layout layout, int n, double seconds, int workers, int steering) {
    Result r;
    r.units = n;
    auto b = std::make_unique<WholeBattle>(layout, n, workers, steering);
    if (!b->setUp(r)) return false;
    b->fight(seconds, r);
    r.peakMb = peakMegabytes();
    b.reset();
    // The same field once more, as a returning player meets it: the mesh comes from the cache.
    Result again;
    if (layout == Layout::Blocks) {
        WholeBattle second(layout, n, workers, steering);
        second.setUp(again);
    }
    const Shares& s = r.shares;
    auto pct = [&](double v) { return 100.0 * v / s.total; };
    const double rest = s.total - s.physics - s.updatesAndRoutines - s.search - s.crowd - s.animation;
    std::printf("%-9s %6d %6.0fms %6.0fms %6.0fms %6.2fms %6.2fms %6.2fms %6.2fms %6.2fms %5.2fx | %5.1f%% %5.1f%% %5.1f%% %5.1f%% %5.1f%% %5.1f%% | %5.0fMB | "
                "humans %d orcs %d fighting %d hash %016llx",
                layoutName(layout), n, r.setup * 1e3, r.placement * 1e3, r.navBuild * 1e3, r.median * 1e3, r.p95 * 1e3,
                r.worst * 1e3, r.cpuMedian * 1e3, r.crowdMedian * 1e3, r.crowdMedian > 0 ? r.median / r.crowdMedian : 0.0,
                pct(s.crowd), pct(s.physics), pct(s.search), pct(s.updatesAndRoutines), pct(s.animation), pct(rest), r.peakMb,
                r.humansLeft, r.orcsLeft, r.fights, static_cast<unsigned long long>(r.fingerprint));
    if (layout == Layout::Blocks) std::printf(" | again: setup %.0fms navmesh %.0fms", again.setup * 1e3, again.navBuild * 1e3);
    std::printf("\n");
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes{10000, 20000};
    std::vector<Layout> layouts{Layout::Blocks, Layout::Mass, Layout::Scattered};
    double seconds = 60.0;
    int workers = 1, steering = 0;
    auto usage = [] {
        std::fprintf(stderr, "usage: whole_battle_bench [--layout blocks|mass|scattered[,...]] [--units N[,N...]] [--seconds S] "
                             "[--workers K] [--steering F]\n");
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", argv[i]);
                std::exit(2);
            }
            return argv[++i];
        };
        if (!std::strcmp(argv[i], "--units")) sizes = parseList(value());
        else if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(value());
        else if (!std::strcmp(argv[i], "--workers")) workers = std::atoi(value());
        else if (!std::strcmp(argv[i], "--steering")) steering = std::atoi(value());
        else if (!std::strcmp(argv[i], "--layout")) {
            layouts.clear();
            std::stringstream ss(value());
            std::string item;
            while (std::getline(ss, item, ',')) {
                if (item == "blocks") layouts.push_back(Layout::Blocks);
                else if (item == "mass") layouts.push_back(Layout::Mass);
                else if (item == "scattered") layouts.push_back(Layout::Scattered);
                else return usage();
            }
        } else return usage();
    }
    for (int n : sizes)
        if (n < 2) return usage();
    if (!(seconds > 0)) return usage();
    std::printf("whole battle, the first %g s of game time of the fight at 60 steps a second, %d crowd worker(s)\n", seconds, workers);
    std::printf("%-9s %6s %8s %8s %8s %8s %8s %8s %8s %8s %6s | %6s %6s %6s %6s %6s %6s | %7s | %s\n", "layout", "units", "setup",
                "place", "navmesh", "median", "p95", "worst", "cpu", "crowd", "/crowd", "crowd", "phys", "search", "routin",
                "anim", "rest", "peak", "end state");
    std::fflush(stdout);
    int status = 0;
    for (Layout layout : layouts)
        for (int n : sizes) {
            // A process of its own for each battle: its peak memory is its own, not the largest so far.
            const pid_t child = fork();
            if (child < 0) {
                std::perror("fork");
                return 1;
            }
            if (child == 0) _exit(runOne(layout, n, seconds, workers, steering) ? 0 : 2);
            int st = 0;
            waitpid(child, &st, 0);
            if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) {
                std::fprintf(stderr, "%s at %d units failed\n", layoutName(layout), n);
                status = 2;
            }
        }
    return status;
}
