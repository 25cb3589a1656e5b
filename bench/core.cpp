// The engine core's hot paths, each at 100, 1,000, 10,000 and 100,000 items, so that the cost
// per item can be compared as the work grows (the goal: at 100,000 at most 1.5 times the cost
// at 1,000). A frame of a scene of behaviours that override onFrame ("per_behaviour" is the
// frame's cost divided by their number; "allocs" is per frame, and an idle frame must allocate
// nothing), and a routine's wait and resume, on the frame wait and on a timed wait
// ("per_resume" divides the frame by the routines resumed in it; the goals are at most 4 ns on
// the frame wait and 10 ns on the timed one). The size is the benchmark's argument
// ("FrameOfBehaviours/100000").
#include <benchmark/benchmark.h>

#include "alloc_count.h"
#include "engine/runtime.h"
#include "measured.h"

namespace {

class Ticker : public engine::Behaviour {
  public:
    void onFrame() override { ++ticks; }
    long long ticks = 0;
};

class Looper : public engine::Behaviour {
  public:
    engine::Routine EveryFrame() {
        for (;;) co_await engine::nextFrame();
    }
    engine::Routine EveryTick() {
        for (;;) co_await engine::wait(0.001);
    }
};

void perItem(benchmark::State& state, const char* name, long long before) {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
}

void FrameOfBehaviours(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < state.range(0); ++i) rt.createObject("ticker").add<Ticker>();
    for (int i = 0; i < 3; ++i) rt.frame(1.0f / 60);  // first frames and list set-up
    const long long before = bench::allocations.load();
    for (auto _ : state) bench::measured([&] { rt.frame(1.0f / 60); });
    perItem(state, "per_behaviour", before);
}
BENCHMARK(FrameOfBehaviours)->RangeMultiplier(10)->Range(100, 100'000);

void RoutineResume(benchmark::State& state, bool timed) {
    engine::Runtime rt;
    for (int i = 0; i < state.range(0); ++i) {
        auto& looper = rt.createObject("looper").add<Looper>();
        looper.startRoutine(timed ? looper.EveryTick() : looper.EveryFrame());
    }
    for (int i = 0; i < 3; ++i) rt.frame(1.0f / 60);
    const long long before = bench::allocations.load();
    for (auto _ : state) bench::measured([&] { rt.frame(1.0f / 60); });
    perItem(state, "per_resume", before);
}
void RoutineNextFrameResume(benchmark::State& state) {
    RoutineResume(state, false);
}
void RoutineTimedWaitResume(benchmark::State& state) {
    RoutineResume(state, true);
}
BENCHMARK(RoutineNextFrameResume)->RangeMultiplier(10)->Range(100, 100'000);
BENCHMARK(RoutineTimedWaitResume)->RangeMultiplier(10)->Range(100, 100'000);

}  // namespace
