// One frame of City level 0, headless: the chosen train and its wagons driving along the
// track at speed under full throttle, the HUD (heat, coins, speed and distance readouts, the
// audio sweep) and every track-side component, as the level runs on a phone between draws.
#include <benchmark/benchmark.h>

#include "content/game.h"
#include "content/level_scene.h"
#include "content/long_lived.h"
#include "engine/runtime.h"
#include "services/ads_sdk/ads_sdk.h"
#include "services/rail/locomotive.h"
#include "services/scene_loader/scene_loader.h"
#include "shell/gamemanager.h"

namespace {

void LevelFrame(benchmark::State& state) {
    engine::Runtime rt;
    rt.install<scene_loader::SceneLoading>(rt);
    content::installAdsAndAnalytics(rt);
    content::installProgressKeeper(rt);
    rt.scenes().add("StartUp", content::placeAnalyticsStartUp);
    content::addLevelScenes(rt);
    rt.scenes().load(0);
    rt.frame(1.0f / 60.0f);
    rt.service<ads_sdk::AdsSdk>().waitForInitialization();
    rt.frame(1.0f / 60.0f);
    rt.prefs().setInt("Tutorial", 1);
    rt.scenes().load(content::levelSceneName(content::LevelMode::City, 0));
    rt.input().setKey(engine::Key::W, true);
    rt.advance(20.0);  // up to speed, the start-up work done
    for (auto _ : state) rt.frame(1.0f / 60.0f);
    const auto* loco = rt.findWithTag("TrainEngine")->get<rail::Locomotive>();
    state.counters["kmh"] = loco->speedKmh();
}
BENCHMARK(LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
