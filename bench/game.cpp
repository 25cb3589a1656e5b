// The whole game, headless: the frame cost of the heaviest level while its train is driven
// (the goal is at most 2 us), and how many seconds of play one second of headless running
// simulates (the "sim_seconds" rate; the goal is at least 10,000 at 60 frames a second), at the
// display's 60 frames a second and at the 20 a headless run may use (physics keeps its 0.02 s
// step either way). Both launch the headless game, open the level and let the autopilot
// drive; a level that ends is opened again outside the timing.
#include <benchmark/benchmark.h>

#include "content/autopilot.h"
#include "content/level_scene.h"
#include "measured.h"
#include "support/headless_game.h"

namespace {

// The longest level, with the most track, scenery and sleepers.
constexpr content::LevelMode kMode = content::LevelMode::City;
constexpr int kHeaviest = 7;

struct Level {
    support::HeadlessGame game;
    engine::SceneObject* win = nullptr;
    engine::SceneObject* loss = nullptr;

    Level() {
        game.store().values()["PrivacyPolicySet"] = 1;
        game.store().values()["LevelNo"] = kHeaviest;
        game.rt().install<content::Autopilot>(game.rt());
        game.launch();
        open();
    }
    void open() {
        game.rt().scenes().load(content::levelSceneName(kMode, kHeaviest));
        game.frames(2);
        win = game.object("WinPanel");
        loss = game.object("WaterFall");
    }
    bool over() const { return win->activeInHierarchy() || loss->activeInHierarchy(); }
};

void HeaviestLevelFrame(benchmark::State& state) {
    Level level;
    level.game.step(5.0);  // under way
    for (auto _ : state) {
        bench::measured([&] { level.game.frames(1); });
        if (level.over()) {
            state.PauseTiming();
            level.open();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(HeaviestLevelFrame)->Unit(benchmark::kMicrosecond);

void SimulatedSecondsPerSecond(benchmark::State& state) {
    Level level;
    constexpr double kChunk = 10.0;  // seconds of play per iteration
    const double frame = 1.0 / static_cast<double>(state.range(0));
    for (auto _ : state) {
        level.game.rt().advance(kChunk, frame);
        if (level.over()) {
            state.PauseTiming();
            level.open();
            state.ResumeTiming();
        }
    }
    state.counters["sim_seconds"] = benchmark::Counter(
        kChunk * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SimulatedSecondsPerSecond)->Arg(60)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
