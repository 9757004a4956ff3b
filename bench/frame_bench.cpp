// Frame-loop cost: 10,000 components with an empty update, on one core.
#include <benchmark/benchmark.h>

#include "engine/scene/Engine.h"

namespace {

class Idle : public cf::Component {
    CF_COMPONENT(Idle)
public:
    void update() override { benchmark::ClobberMemory(); }
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
    cf::Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine.createObject("idle")->addComponent<Idle>();
    engine.frame(1.0 / 60.0);  // first frame runs every start
    for (auto _ : state) engine.frame(1.0 / 60.0);
    state.SetLabel(std::to_string(state.range(0)) + " components");
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

// Routines waiting on game time: the per-frame cost of checking 10,000 of them.
class Waiting : public cf::Component {
    CF_COMPONENT(Waiting)
public:
    cf::Routine loop() {
        for (;;) co_await cf::waitForSeconds(0.5);
    }
};

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    cf::Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        auto* w = engine.createObject("w")->addComponent<Waiting>();
        w->startRoutine(w->loop());
    }
    engine.frame(1.0 / 60.0);
    for (auto _ : state) engine.frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
