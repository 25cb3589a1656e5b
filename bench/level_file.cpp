// A level file just under every limit of the loader (tests/content/largest_level.h: 1 MiB,
// 64 tracks, 4,992 points over about 96 km, 64 junctions in cycles, 1,000 of each placed
// object): read by the loader, whose work is linear in the file; drawn as the menu's picture of
// it; and built into a level scene with the game around it up to its first frame. Each stays
// well under a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <variant>

#include "content/game.h"
#include "content/largest_level.h"
#include "content/level_data.h"
#include "content/level_pictures.h"
#include "content/level_scene.h"
#include "engine/runtime.h"

namespace {

void LargestLevelFile(benchmark::State& state) {
    const std::string json = test_levels::largestLevel();
    for (auto _ : state) {
        auto result = content::parseLevel(json, "largest.json");
        if (!std::holds_alternative<content::LevelData>(result)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(LargestLevelFile)->Unit(benchmark::kMillisecond);

void LargestLevelPicture(benchmark::State& state) {
    const auto result = content::parseLevel(test_levels::largestLevel(), "largest.json");
    const auto& level = std::get<content::LevelData>(result);
    for (auto _ : state) benchmark::DoNotOptimize(content::drawLevelPicture(level, 220, 170));
}
BENCHMARK(LargestLevelPicture)->Unit(benchmark::kMillisecond);

void LargestLevelScene(benchmark::State& state) {
    const auto result = content::parseLevel(test_levels::largestLevel(), "largest.json");
    const auto& level = std::get<content::LevelData>(result);
    std::unique_ptr<engine::Runtime> rt;
    for (auto _ : state) {
        state.PauseTiming();
        rt = std::make_unique<engine::Runtime>();  // the last one goes outside the timing
        content::installServices(*rt, content::Options{.qa = true, .dataFolder = std::nullopt});
        content::addScenes(*rt);
        rt->prefs().setInt("PrivacyPolicySet", 1);
        rt->scenes().add(
            "Largest", [&level](engine::Scene& scene) { content::buildLevelScene(scene, level); });
        rt->scenes().load(0);
        rt->frame(1.0f / 60.0f);
        state.ResumeTiming();
        rt->scenes().load("Largest");
        rt->frame(1.0f / 60.0f);
    }
}
BENCHMARK(LargestLevelScene)->Unit(benchmark::kMillisecond);

}  // namespace
