// The renderer's work on the CPU for the heaviest level's world while its train is driven, as
// every drawn frame does it before it calls GL: the world collected from the runtime (the goal
// is at most 100 us) and planned into instanced batches (at most 20 us), neither allocating
// once its buffers have grown ("allocs" counts heap allocations per call); and the closed-surface
// check of the scene's largest mesh, which runs once per mesh upload (at most 1 ms, so that a
// level's start does not stall on it).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "alloc_count.h"
#include "content/autopilot.h"
#include "content/level_scene.h"
#include "render/world_collector.h"
#include "render/world_scene.h"
#include "support/headless_game.h"

namespace {

// The level with the most draw calls and triangles in the level measure.
constexpr content::LevelMode kMode = content::LevelMode::City;
constexpr int kHeaviest = 9;

struct Level {
    support::HeadlessGame game;

    Level() {
        game.store().values()["PrivacyPolicySet"] = 1;
        game.store().values()["LevelNo"] = kHeaviest;
        game.rt().install<content::Autopilot>(game.rt());
        game.launch();
        game.rt().scenes().load(content::levelSceneName(kMode, kHeaviest));
        game.frames(2);
        game.step(5.0);  // under way
    }
};

void CollectWorld(benchmark::State& state) {
    Level level;
    render::WorldScene world;
    render::collectWorld(level.game.rt(), world);  // grows the scene's buffers
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        world.clear();
        render::collectWorld(level.game.rt(), world);
        benchmark::DoNotOptimize(world.meshes.data());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
    state.counters["meshes"] = static_cast<double>(world.meshes.size());
}
BENCHMARK(CollectWorld)->Unit(benchmark::kMicrosecond);

void PlanBatches(benchmark::State& state) {
    Level level;
    render::WorldScene world;
    render::collectWorld(level.game.rt(), world);
    render::BatchPlan plan;
    render::planBatches(world, plan);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        render::planBatches(world, plan);
        benchmark::DoNotOptimize(plan.batches.data());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
    state.counters["batches"] = static_cast<double>(plan.batches.size());
}
BENCHMARK(PlanBatches)->Unit(benchmark::kMicrosecond);

void ClosedCheckOfTheLargestMesh(benchmark::State& state) {
    Level level;
    render::WorldScene world;
    render::collectWorld(level.game.rt(), world);
    const auto largest = std::max_element(
        world.meshes.begin(), world.meshes.end(), [](const auto& a, const auto& b) {
            return a.mesh->triangleCount() < b.mesh->triangleCount();
        });
    for (auto _ : state) benchmark::DoNotOptimize(render::isClosed(*largest->mesh));
    state.counters["triangles"] = static_cast<double>(largest->mesh->triangleCount());
}
BENCHMARK(ClosedCheckOfTheLargestMesh)->Unit(benchmark::kMicrosecond);

}  // namespace
