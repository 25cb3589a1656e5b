// The prefs store's hot paths: reads from memory on a hit and on a miss (no allocation; the
// counter "allocs" is per read), a per-level key read through the progress keeper, and a
// durable write through the SQLite store (one transaction each).
#include "engine/prefs.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "alloc_count.h"
#include "engine/log.h"
#include "services/prefs_sqlite/sqlite_prefs.h"
#include "shell/gamemanager.h"

namespace {
namespace fs = std::filesystem;

// A store holding what a player's store holds after a while: about 60 keys.
void fill(engine::Prefs& prefs) {
    for (int k = 0; k < 50; ++k) prefs.setInt("OwnLevel" + std::to_string(k), 1);
    for (const char* key : {"CoinValue", "Player", "MoodName", "LevelNo", "UnlockHillMode",
                            "Tutorial", "Mission", "LevelMaxNo", "PrivacyPolicySet"})
        prefs.setInt(key, 3);
}

void read(benchmark::State& state, const char* key) {
    engine::Log log;
    engine::Prefs prefs(log);
    fill(prefs);
    const long long before = bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(prefs.getInt(key));
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
}
void PrefsReadHit(benchmark::State& state) {
    read(state, "CoinValue");
}
void PrefsReadMiss(benchmark::State& state) {
    read(state, "DailyRewardShow");
}
BENCHMARK(PrefsReadHit);
BENCHMARK(PrefsReadMiss);

void KeeperLevelRead(benchmark::State& state) {
    engine::Runtime rt;
    fill(rt.prefs());
    auto& keeper = rt.createObject("GameManager").add<game::gamemanager>();
    const long long before = bench::allocations.load();
    int k = 0;
    for (auto _ : state) benchmark::DoNotOptimize(keeper.getCityLevel(k++ & 63));
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(KeeperLevelRead);

void PrefsDurableWrite(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    {
        engine::Log log;
        engine::Prefs prefs(log);
        prefs.attach(prefs_sqlite::SqlitePrefs::open(folder, log));
        fill(prefs);
        int value = 0;
        for (auto _ : state) prefs.setInt("CoinValue", ++value);
    }
    fs::remove_all(folder);
}
BENCHMARK(PrefsDurableWrite);

}  // namespace
