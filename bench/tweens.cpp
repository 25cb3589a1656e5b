// Cost of the tween step: 100, 1,000, 10,000 and 100,000 tweens (the benchmark's argument)
// running at once on as many root objects (a mix of world moves, local-axis moves, scales,
// rotations and value setters, all endless yoyo loops so none ends while measured), stepped as
// the runtime steps them each frame. Reported per tween; the goals are under 20 ns at 10,000
// and, at 100,000, at most 1.5 times the cost at 1,000. A second case times an idle step, which
// must cost next to nothing.
#include "engine/tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/runtime.h"
#include "measured.h"

namespace {

void BM_TweenStep(benchmark::State& state) {
    const int kTweens = static_cast<int>(state.range(0));
    engine::Runtime rt;
    engine::Tweens& tweens = rt.tweens();
    std::vector<float> values(static_cast<std::size_t>(kTweens / 5 + 1));
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform& t = rt.createObject("tweened").transform();
        const float f = static_cast<float>(i);
        engine::Tween tween;
        switch (i % 5) {
            case 0:
                tween = tweens.move(t, {f, 1, 2}, 0.5f + 0.001f * f);
                break;
            case 1:
                tween = tweens.moveLocalY(t, f, 1.0f);
                break;
            case 2:
                tween = tweens.scale(t, 1.17f, 0.8f);
                break;
            case 3:
                tween = tweens.rotate(t, glm::vec3(0, 0, -7), 0.5f);
                break;
            default:
                tween = tweens.value([&values, i](float v) { values[i / 5] = v; }, 0, f, 2.0f);
        }
        tween.loops(-1, engine::Loop::Yoyo);
    }
    for (auto _ : state) {
        bench::measured([&] { tweens.update(1.0f / 60.0f, 1.0f / 60.0f); });
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    // Seconds per tween per step, printed with an SI prefix ("12n" is 12 ns).
    state.counters["per_tween"] = benchmark::Counter(
        kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenStep)->RangeMultiplier(10)->Range(100, 100'000)->Unit(benchmark::kMicrosecond);

void BM_IdleTweenStep(benchmark::State& state) {
    engine::Runtime rt;
    for (auto _ : state) rt.tweens().update(1.0f / 60.0f, 1.0f / 60.0f);
}
BENCHMARK(BM_IdleTweenStep);

}  // namespace
