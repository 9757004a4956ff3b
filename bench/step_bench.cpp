// The fixed step's own cost per rendered frame, at 300 and 2,000 units: keeping every
// object's pose at the start of a step, and drawing each object between its last two
// step poses instead of at its current one. Set against the cost of the battle's step.
//   step_bench                        Google Benchmark runs
// Pin to two cores with `taskset -c 0,1` for the figures that matter.
#include <benchmark/benchmark.h>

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

// Two armies on the move; each unit carries four model parts, as the game's units do.
struct Battle {
    Engine engine;
    std::vector<GameObject*> objects;
    explicit Battle(int total) {
        registerAllComponents();
        installSystems(engine);
        const float field = total <= 300 ? 60.f : 120.f;
        GameObject* ground = engine.createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->transform().setLocalScale({field, 1, field});
        ground->addComponent<Collider>();
        ground->addComponent<NavSurface>();
        GameManager* gm = engine.createObject("GameManager")->addComponent<GameManager>();
        GameObject* h = bench::fighterTemplate(engine, "Player", 4);
        GameObject* o = bench::fighterTemplate(engine, "Enemy", 4);
        std::mt19937 rng(42);
        const float half = field * 0.45f;
        std::uniform_real_distribution<float> x(-half, half), z(0.1f * half, half);
        for (int i = 0; i < total / 2; ++i) {
            engine.instantiate(*h, {x(rng), 0, -z(rng)}, Quat::identity());
            engine.instantiate(*o, {x(rng), 0, z(rng)}, Quat::identity());
        }
        engine.frame(1.0 / 60.0);
        engine.system<NavSystem>()->rebuild();
        gm->BeginBattle();
        for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);
        objects = engine.allObjects();
    }
};

// One rendered frame of one step: what the rules cost, pose keeping included.
void BM_StepOfBattle(benchmark::State& state) {
    Battle b(static_cast<int>(state.range(0)));
    for (auto _ : state) b.engine.frame(1.0 / 60.0);
    state.SetLabel(std::to_string(state.range(0)) + " units, " + std::to_string(b.objects.size()) + " objects");
}
BENCHMARK(BM_StepOfBattle)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond)->Iterations(120);

// The pose keeping alone: what a step does for interpolation before it runs the rules.
void BM_PoseCapture(benchmark::State& state) {
    Battle b(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (GameObject* o : b.objects) o->transform().capturePose();
    state.SetLabel(std::to_string(b.objects.size()) + " objects");
}
BENCHMARK(BM_PoseCapture)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The drawn pose of every object: between the last two step poses (range(1) = 1), or the
// current pose as the renderer took it before the fixed step (range(1) = 0).
void BM_DrawnPoses(benchmark::State& state) {
    Battle b(static_cast<int>(state.range(0)));
    const bool between = state.range(1) != 0;
    for (auto _ : state) {
        for (GameObject* o : b.objects) {
            const Transform& t = o->transform();
            if (between) {
                benchmark::DoNotOptimize(t.interpolatedPose(0.5f));
            } else {
                Transform::Pose p{t.position(), t.rotation(), t.lossyScale()};
                benchmark::DoNotOptimize(p);
            }
        }
    }
    state.SetLabel(std::to_string(b.objects.size()) + (between ? " objects, between steps" : " objects, current pose"));
}
BENCHMARK(BM_DrawnPoses)->ArgsProduct({{300, 2000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
