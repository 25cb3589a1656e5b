// The cost of the menu's level pictures, made once each time the menu is built: reading the
// twenty shipped level files and drawing their tile pictures, and the drawing alone. The goal:
// all twenty in a few milliseconds.
#include "content/level_pictures.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "measured.h"

namespace {

using content::LevelData;
using content::LevelMode;

std::vector<LevelData> shippedLevels() {
    std::vector<LevelData> levels;
    for (LevelMode mode : {LevelMode::City, LevelMode::Hill})
        for (int k = 0; k < 10; ++k)
            if (auto loaded = content::loadLevel(content::levelFile(mode, k));
                std::holds_alternative<LevelData>(loaded))
                levels.push_back(std::get<LevelData>(std::move(loaded)));
    return levels;
}

void BM_LoadAndDrawTwentyLevelPictures(benchmark::State& state) {
    for (auto _ : state)
        bench::measured([] {
            for (const LevelData& level : shippedLevels())
                benchmark::DoNotOptimize(content::drawLevelPicture(level, 220, 170));
        });
}
BENCHMARK(BM_LoadAndDrawTwentyLevelPictures)->Unit(benchmark::kMillisecond);

void BM_DrawTwentyLevelPictures(benchmark::State& state) {
    const std::vector<LevelData> levels = shippedLevels();
    for (auto _ : state)
        bench::measured([&] {
            for (const LevelData& level : levels)
                benchmark::DoNotOptimize(content::drawLevelPicture(level, 220, 170));
        });
}
BENCHMARK(BM_DrawTwentyLevelPictures)->Unit(benchmark::kMillisecond);

}  // namespace
