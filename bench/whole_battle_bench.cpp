// A whole battle at scale: N units in two armies of every troop kind on a field
// sized for them, the fight started, and the simulation step timed over the
// first 20 s of game time, through the armies' contact. Prints per size the
// set-up time, the median and 95th-percentile step, where the step went, and
// a fingerprint of the end state (the same battle must end the same way).
//   whole_battle_bench [--units N[,N...]] [--seconds S] [--workers K] [--steering F]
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

#include "app/EngineSetup.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Content.h"
#include "engine/audio/AudioSystem.h"
#include "engine/nav/scene/NavMeshAgent.h"
#include "engine/nav/scene/NavSystem.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameManager.h"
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

struct Result {
    int units = 0;
    double setup = 0, placement = 0, navBuild = 0, firstFrame = 0, median = 0, p95 = 0, worst = 0;
    double cpuMedian = 0;  // the main thread's CPU time per step
    Shares shares;
    int humansLeft = 0, orcsLeft = 0, fights = 0;
    std::uint64_t fingerprint = 0;
};

class WholeBattle {
public:
    WholeBattle(int units, int workers, int steering) : m_units(units) {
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
        m_engine.addSystem(std::make_unique<NavSystem>(m_engine, crowd));
        m_afterCrowd = &m_engine.addSystem(std::make_unique<Probe>());
        AudioSystem::install(m_engine);
        m_index = &UnitIndex::install(m_engine);
        m_content = std::make_unique<Content>(m_engine, CLASHFIELD_CONTENT_DIR);
    }

    // Two blocks of mixed troops facing each other across a short gap; the field
    // leaves a margin round them. Returns false when a template is missing.
    bool setUp(Result& r) {
        std::vector<GameObject*> humans, orcs;
        for (const char* n : kHumans)
            if (GameObject* t = m_content->templateNamed(std::string("battle/humans/") + n)) humans.push_back(t);
        for (const char* n : kOrcs)
            if (GameObject* t = m_content->templateNamed(std::string("battle/orcs/") + n)) orcs.push_back(t);
        if (humans.size() != std::size(kHumans) || orcs.size() != std::size(kOrcs)) return false;

        const int perSide = m_units / 2;
        const float spacing = 1.6f, gap = 16.f, margin = 12.f;
        const int columns = static_cast<int>(std::ceil(std::sqrt(perSide * 2.0)));
        const int rows = (perSide + columns - 1) / columns;
        const float width = columns * spacing + 2 * margin, depth = 2 * rows * spacing + gap + 2 * margin;

        const auto t0 = Clock::now();
        GameObject* ground = m_engine.createObject("Ground");
        auto* c = ground->addComponent<Collider>();
        c->size = {width, 1.f, depth};
        c->center = {0, -0.5f, 0};
        ground->addComponent<NavSurface>();
        m_gm = m_engine.createObject("GameManager")->addComponent<GameManager>();
        auto place = [&](const std::vector<GameObject*>& kinds, int side) {
            for (int i = 0; i < perSide; ++i) {
                const int col = i % columns, row = i / columns;
                const float x = (col - (columns - 1) * 0.5f) * spacing;
                const float z = side * (gap * 0.5f + row * spacing);
                const GameObject& tpl = *kinds[mix(static_cast<std::uint64_t>(i) * 2 + (side > 0)) % kinds.size()];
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
        std::vector<double> steps, cpu;
        steps.reserve(frames);
        cpu.reserve(frames);
        Shares& s = r.shares;
        for (int f = 0; f < frames; ++f) {
            const double searchBefore = m_index->searchSeconds();
            const double cpu0 = threadSeconds();
            const auto t0 = Clock::now();
            m_engine.frame(1.0 / 60.0);
            const double step = secondsSince(t0);
            steps.push_back(step);
            cpu.push_back(threadSeconds() - cpu0);
            const double search = m_index->searchSeconds() - searchBefore;
            s.total += step;
            s.physics += span(m_before->physicsAt, m_afterPhysics->physicsAt);
            s.updatesAndRoutines += span(m_afterPhysics->physicsAt, m_before->animateAt) - search;
            s.search += search;
            s.animation += span(m_before->animateAt, m_afterAnimation->animateAt);
            s.crowd += span(m_afterAnimation->animateAt, m_afterCrowd->animateAt);
        }
        m_index->setTimed(false);
        std::vector<double> sorted = steps;
        std::sort(sorted.begin(), sorted.end());
        r.median = sorted[sorted.size() / 2];
        r.p95 = sorted[std::min(sorted.size() - 1, static_cast<size_t>(std::ceil(sorted.size() * 0.95)) - 1)];
        r.worst = sorted.back();
        std::sort(cpu.begin(), cpu.end());
        r.cpuMedian = cpu[cpu.size() / 2];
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
            const bool human = o->compareTag("Player");
            if (!ai->dead) ++(human ? r.humansLeft : r.orcsLeft);
            if (!ai->dead && ai->distance <= (ai->navAgent ? ai->navAgent->stoppingDistance : 0.f)) ++r.fights;
            const Vec3 p = o->transform().position();
            add(&ai->health, sizeof ai->health);
            add(&p, sizeof p);
        }
        r.fingerprint = h;
    }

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

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes{300, 2000, 5000, 10000};
    double seconds = 20.0;
    int workers = 1, steering = 0;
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
        else {
            std::fprintf(stderr, "usage: whole_battle_bench [--units N[,N...]] [--seconds S] [--workers K] [--steering F]\n");
            return 2;
        }
    }
    std::printf("whole battle, %g s of game time at 60 steps a second, %d crowd worker(s)\n", seconds, workers);
    std::printf("%6s %8s %8s %8s %8s %8s %8s %8s %8s | %6s %6s %6s %6s %6s %6s | %s\n", "units", "setup", "place", "navmesh", "frame1", "median",
                "p95", "worst", "cpu", "crowd", "phys", "search", "routin", "anim", "rest", "end state");
    for (int n : sizes) {
        Result r;
        r.units = n;
        auto b = std::make_unique<WholeBattle>(n, workers, steering);
        if (!b->setUp(r)) {
            std::fprintf(stderr, "the troop templates could not be loaded from %s\n", CLASHFIELD_CONTENT_DIR);
            return 2;
        }
        b->fight(seconds, r);
        b.reset();
        // The same field once more, as a returning player meets it: the mesh comes from the cache.
        Result again;
        {
            WholeBattle second(n, workers, steering);
            second.setUp(again);
        }
        const Shares& s = r.shares;
        auto pct = [&](double v) { return 100.0 * v / s.total; };
        const double rest = s.total - s.physics - s.updatesAndRoutines - s.search - s.crowd - s.animation;
        std::printf("%6d %6.0fms %6.0fms %6.0fms %6.0fms %6.2fms %6.2fms %6.2fms %6.2fms | %5.1f%% %5.1f%% %5.1f%% %5.1f%% %5.1f%% %5.1f%% | "
                    "humans %d orcs %d fighting %d hash %016llx | again: setup %.0fms navmesh %.0fms\n",
                    n, r.setup * 1e3, r.placement * 1e3, r.navBuild * 1e3, r.firstFrame * 1e3, r.median * 1e3, r.p95 * 1e3, r.worst * 1e3, r.cpuMedian * 1e3, pct(s.crowd),
                    pct(s.physics), pct(s.search), pct(s.updatesAndRoutines), pct(s.animation), pct(rest),
                    r.humansLeft, r.orcsLeft, r.fights, static_cast<unsigned long long>(r.fingerprint), again.setup * 1e3,
                    again.navBuild * 1e3);
        std::fflush(stdout);
    }
    return 0;
}
