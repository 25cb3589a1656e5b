// soak: plays many headless level runs on one runtime and measures how its memory grows, to
// show that nothing the game, its services or the engine record is kept forever. Each run
// loads the start-up scene (as the autopilot does for every game it plays) and goes on to the
// menu, opens a level scene (City and Hill in turn, every shipped level), lets the autopilot
// drive it to its end and goes on to the next; the resident set size and the number of live
// objects are sampled every 20 runs, the memory after the allocator has handed its free pages
// back (so the figure is what is held, not what the allocator happens to cache). The slope
// is fitted over the second half of the runs and printed in MB per 1,000 runs; the goal is
// under 0.1, and the live objects of the last sample must be no more than those of the first
// sample past the settling runs. The first half is where the kept records (log lines, events sent,
// ad requests, sounds played: each keeps its latest thousand or two) fill up to their bounds, and
// where caches and the allocator's pools settle.
//
// Usage: soak [runs] (default 2000). Exits 1 when the slope is at or over the goal. Build it
// with optimisation on; 2,000 runs take a few minutes.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "content/autopilot.h"
#include "content/game.h"
#include "content/level_scene.h"
#include "level/INGameUIManager.h"

namespace {

double residentMegabytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

int liveObjects(engine::Runtime& rt) {
    int count = 0;
    rt.forEachObject([&](engine::SceneObject&) { ++count; });
    return count;
}

engine::SceneObject* named(engine::Runtime& rt, std::string_view name) {
    engine::SceneObject* found = nullptr;
    rt.forEachObject([&](engine::SceneObject& o) {
        if (!found && o.name == name) found = &o;
    });
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 2000;
    constexpr double kFrame = 1.0 / 20.0;  // headless play; physics keeps its own 0.02 s step
    constexpr int kSample = 20;
    const int settle = runs / 2;
    constexpr double kGoal = 0.1;

    engine::Runtime rt;
    content::installServices(rt, content::Options{.qa = true, .dataFolder = std::nullopt});
    content::addScenes(rt);
    rt.install<content::Autopilot>(rt);
    rt.prefs().setInt("PrivacyPolicySet", 1);
    rt.scenes().load(0);
    rt.advance(2.0, kFrame);

    std::vector<std::pair<int, double>> samples;
    std::vector<int> objects;  // live objects at each sample
    int wins = 0;
    for (int run = 0; run < runs; ++run) {
        const auto mode = run % 2 == 0 ? content::LevelMode::City : content::LevelMode::Hill;
        const int index = (run / 2) % game::kLevelsPerMode;
        rt.scenes().load(0);
        rt.advance(1.5, kFrame);  // on to the menu, as a game begins
        rt.prefs().setInt("MoodName", static_cast<int>(mode));
        rt.prefs().setInt("LevelNo", index);
        rt.prefs().setInt("Player", run % 6);
        rt.scenes().load(content::levelSceneName(mode, index));
        rt.advance(2 * kFrame, kFrame);
        engine::SceneObject* win = named(rt, "WinPanel");
        engine::SceneObject* loss = named(rt, "WaterFall");
        for (double t = 0;
             t < 900.0 && win && loss && !win->activeInHierarchy() && !loss->activeInHierarchy();
             t += 0.5)
            rt.advance(0.5, kFrame);
        wins += win && win->activeInHierarchy();
        rt.advance(3.0, kFrame);  // the win panel's sequence, its ad and analytics calls
        if ((run + 1) % kSample == 0) {
            samples.emplace_back(run + 1, residentMegabytes());
            objects.push_back(liveObjects(rt));
            if ((run + 1) % 100 == 0) {
                std::printf("runs %5d  rss %.2f MB  %d live objects\n", run + 1,
                            samples.back().second, objects.back());
                std::fflush(stdout);
            }
        }
    }

    // Least squares over the samples past the settling runs.
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : samples) {
        if (x <= settle) continue;
        n += 1;
        sx += x;
        sy += y;
        sxx += static_cast<double>(x) * x;
        sxy += x * y;
    }
    if (n < 2) {
        std::printf("too few runs to fit a slope (need at least %d)\n", 4 * kSample);
        return 2;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx) * 1000.0;
    const int settled = objects[static_cast<std::size_t>(settle / kSample)];
    std::printf(
        "%d runs, %d won; memory slope %.3f MB per 1,000 runs (goal: under %.1f); live "
        "objects %d after %d runs, %d at the end\n",
        runs, wins, slope, kGoal, settled, (settle / kSample + 1) * kSample, objects.back());
    return slope < kGoal && objects.back() <= settled ? 0 : 1;
}
