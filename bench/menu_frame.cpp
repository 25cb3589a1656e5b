// Frame cost of the main menu standing idle on its start panel (every frame the level lists
// read twenty unlock keys, the garage refresh runs and the intro's looping tweens move), and
// the heap allocations of such a frame, on the headless game with the menu's services and ads
// as on a phone. The goal: at most 1 us and no allocation.
#include <benchmark/benchmark.h>

#include "ads/GoogleAdMobController.h"
#include "alloc_count.h"
#include "measured.h"
#include "services/ads_sdk/ads_sdk.h"
#include "support/headless_game.h"

namespace {

void openMenu(support::HeadlessGame& game) {
    game.prefs().setInt("PrivacyPolicySet", 1);
    game.prefs().setInt("Tutorial", 1);
    game.launch();
    for (int i = 0; i < 600; ++i) {
        game.frames(1);
        if (game::GoogleAdMobController::Instance &&
            !game::GoogleAdMobController::Instance->adsStatus())
            game.rt().service<ads_sdk::AdsSdk>().waitForInitialization();
        if (auto& ads = game.rt().service<ads_sdk::AdsSdk>(); ads.onScreen()) ads.closeEarly();
    }
}

void BM_MenuIdleFrame(benchmark::State& state) {
    support::HeadlessGame game;
    openMenu(game);
    const long long before = bench::allocations.load();
    for (auto _ : state) bench::measured([&] { game.frames(1); });
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MenuIdleFrame);

}  // namespace
