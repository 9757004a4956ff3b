// Navigation cost of a battle: two armies walk at each other and fight in a dense melee.
// Each benchmark iteration is one 1/60 s frame: every agent re-aims at its target's current
// position (as the unit AI does each frame), then the crowd advances. Every 0.1 s each agent
// picks the closest enemy again, outside the timing (that search is the AI's cost, not ours).
// Nobody dies, so the melee only gets denser. Run in Release, pinned to the two cores the
// game gets:  taskset -c 0,1 build/release/bench/nav_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

using namespace cf;

namespace {

// CPU time of all the process's threads, milliseconds: less disturbed than wall time when
// other work shares the cores.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

constexpr float kDt = 1.f / 60.f;
constexpr int kFrames = 600;  // 10 s: the approach, the clash and the packed melee

// Square field of side 2 * half with six scattered boxes, away from the armies' start.
NavGeometry field(float half) {
    NavGeometry g;
    g.vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    g.indices = {0, 1, 2, 0, 2, 3};
    return g;
}
std::vector<NavBoxObstacle> obstacles(float half) {
    std::vector<NavBoxObstacle> out;
    for (int i = 0; i < 6; ++i) {
        const float x = (i % 3 - 1) * 0.12f * half, z = (i < 3 ? -0.6f : 0.6f) * half;
        out.push_back({{x, 1, z}, {1.5f, 1, 2.5f}, 25.f * i});
    }
    return out;
}

// 60 x 60 m for up to 2,000 agents; 10,000 need 120 x 120 m. Both with a 5 m margin.
float halfFor(int agents) { return agents > 2000 ? 65.f : 35.f; }

const NavMesh& meshFor(int agents) {
    static std::map<float, std::unique_ptr<NavMesh>> meshes;
    auto& m = meshes[halfFor(agents)];
    if (!m) {
        m = std::make_unique<NavMesh>();
        const float half = halfFor(agents);
        std::string err = m->build(field(half), obstacles(half));
        if (!err.empty()) std::abort();
    }
    return *m;
}

// For each agent of `from`, the index of the closest agent of `to` (a grid of 2 m cells).
void closest(const NavCrowd& crowd, const std::vector<NavAgentId>& from, const std::vector<NavAgentId>& to,
             std::vector<int>& out) {
    constexpr float cell = 2.f;
    auto key = [](int cx, int cz) { return (static_cast<long long>(cx) << 32) ^ static_cast<unsigned>(cz); };
    std::unordered_map<long long, std::vector<int>> grid;
    for (int j = 0; j < static_cast<int>(to.size()); ++j) {
        const Vec3 p = crowd.position(to[j]);
        grid[key(static_cast<int>(std::floor(p.x / cell)), static_cast<int>(std::floor(p.z / cell)))].push_back(j);
    }
    out.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
        const Vec3 p = crowd.position(from[i]);
        const int cx = static_cast<int>(std::floor(p.x / cell)), cz = static_cast<int>(std::floor(p.z / cell));
        float best = 1e30f;
        int chosen = 0;
        // Rings of cells outwards until no closer agent can lie beyond the ring.
        for (int r = 0; r < 100 && (r - 1) * cell < std::sqrt(best); ++r)
            for (int dz = -r; dz <= r; ++dz)
                for (int dx = -r; dx <= r; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
                    auto it = grid.find(key(cx + dx, cz + dz));
                    if (it == grid.end()) continue;
                    for (int j : it->second) {
                        const Vec3 q = crowd.position(to[j]);
                        const float d = (q.x - p.x) * (q.x - p.x) + (q.z - p.z) * (q.z - p.z);
                        if (d < best) best = d, chosen = j;
                    }
                }
        out[i] = chosen;
    }
}

struct Option {
    const char* name;
    NavAvoidance avoidance;
    int parallelCrowds;
    int workerThreads;
    int steeringInterval;  // 0: chosen by capacity
    bool separation;
    float neighbourRangeScale = 2.5f;
    float neighbourCellSize = 2.f;
};

void battle(benchmark::State& state, Option opt) {
    const int agents = static_cast<int>(state.range(0));
    const NavMesh& mesh = meshFor(agents);
    NavCrowdSettings settings;
    settings.maxAgents = agents;
    settings.parallelCrowds = opt.parallelCrowds;
    settings.workerThreads = opt.workerThreads;
    settings.steeringInterval = opt.steeringInterval;
    settings.separation = opt.separation;
    settings.neighbourRangeScale = opt.neighbourRangeScale;
    settings.neighbourCellSize = opt.neighbourCellSize;
    NavCrowd crowd(mesh, settings);

    // Each army a block one metre between ranks and files, its front 9 m from the middle.
    const int perSide = agents / 2;
    const float width = 2.f * halfFor(agents) - 20.f;
    const int files = std::min(perSide, static_cast<int>(width));
    NavAgentParams params;
    params.stoppingDistance = 1.5f;  // melee reach
    params.avoidance = opt.avoidance;
    std::vector<NavAgentId> west, east;
    for (int i = 0; i < perSide; ++i) {
        const float rank = static_cast<float>(i / files), file = static_cast<float>(i % files);
        const float z = -0.5f * (files - 1) + file;
        west.push_back(crowd.addAgent({-9.f - rank, 0, z}, params));
        east.push_back(crowd.addAgent({9.f + rank, 0, z}, params));
    }
    if (crowd.agentCount() != 2 * perSide) {
        state.SkipWithError("agents could not be placed");
        return;
    }

    double worst = 0.0, cpu = 0.0;
    int arrived = 0, frame = 0;
    std::vector<int> westTarget, eastTarget;
    for (auto _ : state) {
        if (frame++ % 6 == 0) {
            state.PauseTiming();
            closest(crowd, west, east, westTarget);
            closest(crowd, east, west, eastTarget);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processCpuMs();
        for (int i = 0; i < perSide; ++i) {
            crowd.setDestination(west[i], crowd.position(east[westTarget[i]]));
            crowd.setDestination(east[i], crowd.position(west[eastTarget[i]]));
        }
        crowd.update(kDt);
        cpu += processCpuMs() - cpuStart;
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    for (auto id : west) arrived += crowd.hasArrived(id);
    for (auto id : east) arrived += crowd.hasArrived(id);
    state.counters["worst_ms"] = worst;
    state.counters["cpu_ms"] = cpu / kFrames;  // summed over threads
    state.counters["arrived"] = arrived;
}

const Option kOptions[] = {
    // The library alone, one core.
    {"detour_high", NavAvoidance::High, 1, 0, 1, false},
    {"detour_none", NavAvoidance::None, 1, 0, 1, false},
    // Our separation pass with each avoidance level, one core.
    {"sep_none", NavAvoidance::None, 1, 0, 1, true},
    {"sep_low", NavAvoidance::Low, 1, 0, 1, true},
    {"sep_medium", NavAvoidance::Medium, 1, 0, 1, true},
    {"sep_high", NavAvoidance::High, 1, 0, 1, true},
    // The library's neighbour search: a wider range, and its grid at the cell it would get
    // from an agent radius of 1 m (3 m; ours is 2 m).
    {"sep_none_range6", NavAvoidance::None, 1, 0, 1, true, 6.f},
    {"sep_none_cell3", NavAvoidance::None, 1, 0, 1, true, 2.5f, 3.f},
    // Lower steering rate, one core.
    {"sep_none_every2", NavAvoidance::None, 1, 0, 2, true},
    {"sep_none_every3", NavAvoidance::None, 1, 0, 3, true},
    // Two crowds: on one thread (the split alone), then on two threads.
    {"sep_none_2crowds_1thread", NavAvoidance::None, 2, 0, 1, true},
    {"sep_none_2threads", NavAvoidance::None, 2, 1, 1, true},
    {"sep_low_2threads", NavAvoidance::Low, 2, 1, 1, true},
    {"sep_none_2threads_every2", NavAvoidance::None, 2, 1, 2, true},
    {"sep_low_2threads_every2", NavAvoidance::Low, 2, 1, 2, true},
    {"sep_none_2threads_every3", NavAvoidance::None, 2, 1, 3, true},
    // Four smaller crowds on the two threads.
    {"sep_none_4crowds_2threads_every2", NavAvoidance::None, 4, 1, 2, true},
    // The crowd's defaults: two threads, steering rate chosen by capacity (every frame up to
    // 1,000 agents, every 2nd up to 4,000, every 3rd beyond).
    {"defaults", NavAvoidance::None, 2, 1, 0, true},
};

void buildMesh(benchmark::State& state) {
    const float half = static_cast<float>(state.range(0)) * 0.5f + 5.f;
    const auto ground = field(half);
    const auto boxes = obstacles(half);
    for (auto _ : state) {
        NavMesh mesh;
        benchmark::DoNotOptimize(mesh.build(ground, boxes));
    }
}

const int kRegistered = [] {
    for (const auto& opt : kOptions)
        benchmark::RegisterBenchmark((std::string("battle/") + opt.name).c_str(), battle, opt)
            ->Arg(500)
            ->Arg(2000)
            ->Arg(10000)
            ->Iterations(kFrames)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("build_navmesh", buildMesh)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond);
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
