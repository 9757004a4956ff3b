// Target search, indexed against the literal scan (the same choices, and the
// speed-up), and a whole battle's simulation cost per frame.
//   battle_bench                      Google Benchmark runs
// Pin to two cores with `taskset -c 0,1` for the figures that matter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "app/EngineSetup.h"
#include "bench/FighterTemplate.h"
#include "engine/nav/scene/NavMeshAgent.h"
#include "engine/nav/scene/NavSystem.h"
#include "engine/physics/scene/Collider.h"
#include "engine/scene/Engine.h"
#include "game/battle/GameManager.h"
#include "game/units/AI.h"

using namespace cf;

namespace {

// One engine with a ground, a GameManager and two armies, set up the same way for each benchmark
// here. The engine owns the objects, so the raw pointers are good only while this struct lives.
struct Battle {
    Engine engine;
    GameManager* gm = nullptr;
    std::vector<AI*> humans, orcs;

    // Two armies facing each other across a field sized for their numbers.
    Battle(int perSide, bool withNav, float fieldSize) {
        registerAllComponents();
        installSystems(engine);
        GameObject* ground = engine.createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->transform().setLocalScale({fieldSize, 1, fieldSize});
        ground->addComponent<Collider>();
        if (withNav) ground->addComponent<NavSurface>();
        gm = engine.createObject("GameManager")->addComponent<GameManager>();
        GameObject* h = bench::fighterTemplate(engine, "Player");
        GameObject* o = bench::fighterTemplate(engine, "Enemy");
        // The fixed seed gives the same layout for the same size and field, so literal and indexed
        // runs search identical positions.
        std::mt19937 rng(42);
        // On a 100 m field half is 45: x spans -45 to 45 and z 4.5 to 45, mirrored for the humans,
        // which leaves at least 9 m between the armies.
        float half = fieldSize * 0.45f;
        std::uniform_real_distribution<float> x(-half, half), z(0.1f * half, half);
        for (int i = 0; i < perSide; ++i) {
            humans.push_back(engine.instantiate(*h, {x(rng), 0, -z(rng)}, Quat::identity())->getComponent<AI>());
            orcs.push_back(engine.instantiate(*o, {x(rng), 0, z(rng)}, Quat::identity())->getComponent<AI>());
        }
        engine.frame(1.0 / 60.0);
        if (withNav) engine.system<NavSystem>()->rebuild();
    }
};

void BM_TargetSearch(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    const bool literal = state.range(1) != 0;
    // Doubling the side for 2000 keeps the density of 500 units on 100 m; 5000 on the same 200 m
    // are 2.5 times as dense.
    Battle b(perSide, false, perSide >= 2000 ? 200.f : 100.f);
    b.gm->myGameState = GameManager::GameState::Playing;
    // The same choices: every human's indexed pick equals the literal one.
    int mismatches = 0;
    // Samples 50 humans, every 10th of 500. A perSide below 50 would make the step zero and the
    // loop endless.
    for (int i = 0; i < perSide; i += perSide / 50) {
        AI* h = b.humans[i];
        AI::setLiteralSearch(b.engine, true);
        h->Retarget();
        GameObject* want = h->target.get();
        AI::setLiteralSearch(b.engine, false);
        h->Retarget();
        mismatches += h->target.get() != want;
    }
    AI::setLiteralSearch(b.engine, literal);
    // Cycles through the humans so the mean covers searches from all over the field; no frame runs
    // in between, so nobody moves.
    size_t k = 0;
    for (auto _ : state) {
        AI* h = b.humans[k++ % b.humans.size()];
        h->locked = true;
        h->Retarget();
        benchmark::DoNotOptimize(h->target.get());
    }
    AI::setLiteralSearch(b.engine, false);
    // Expected to be 0. A difference shows up only in this counter and does not fail the run.
    state.counters["mismatches"] = mismatches;
    state.SetLabel(std::to_string(perSide) + " per side, " + (literal ? "literal" : "indexed"));
}
BENCHMARK(BM_TargetSearch)->ArgsProduct({{500, 2000, 5000}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_BattleFrame(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    float field = total <= 300 ? 60.f : (total <= 2000 ? 120.f : 240.f);
    Battle b(total / 2, true, field);
    b.gm->BeginBattle();
    // Half a second of game time, left out of the measurement.
    for (int i = 0; i < 30; ++i) b.engine.frame(1.0 / 60.0);  // armies on the move
    for (auto _ : state) b.engine.frame(1.0 / 60.0);
    state.SetLabel(std::to_string(total) + " units");
}
// The battle changes as it runs, so a fixed 120 frames (2 s) makes each run time the same stretch.
BENCHMARK(BM_BattleFrame)->Arg(300)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(120);

// Prints the speed-up of the index over the literal scan at `perSide` units a side.
void printRatio(int perSide) {
    Battle b(perSide, false, 200.f);
    b.gm->myGameState = GameManager::GameState::Playing;
    // Mean microseconds per search over one pass through all the humans, leaving the engine on the
    // indexed search.
    auto time = [&](bool literal) {
        AI::setLiteralSearch(b.engine, literal);
        auto t0 = std::chrono::steady_clock::now();
        for (AI* h : b.humans) {
            h->locked = true;
            h->Retarget();
        }
        AI::setLiteralSearch(b.engine, false);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / b.humans.size();
    };
    double literal = time(true), indexed = time(false);
    std::printf("target search, %d per side: literal %.2f us, indexed %.2f us, ratio %.0f\n", perSide, literal, indexed,
                literal / indexed);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after the benchmarks whatever filter was given. The field is 200 m for each size here,
    // so 500 a side stand sparser than in BM_TargetSearch.
    for (int n : {500, 2000, 5000}) printRatio(n);
    return 0;
}
