// The train-game program. It makes one runtime, gives it the desktop's platform (worker threads
// for background work, SQLite for the durable prefs store), installs the services and the
// build list, loads the start-up scene, and plays in a window, the player's progress kept in the
// user's data folder. Without a display, or with --autopilot, the game plays itself headless
// instead: the autopilot plays from a fresh install kept in memory (the player's own progress is
// not touched), writing the game's log to stderr. --headless runs the start-up flow headless for
// a minute; --script FILE plays a screenshot script in the window (see app/script.h); --size WxH
// opens the window at that size; --wav FILE writes the window's mix to a WAV file instead of
// playing it.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "content/autopilot.h"
#include "content/game.h"
#include "engine/background.h"
#include "engine/runtime.h"
#include "services/prefs_sqlite/sqlite_prefs.h"

#if TRAIN_GAME_WINDOW
#include "app/game_window.h"
#endif

namespace {

// Headless play: a minute of frames, the consent question answered as a player would.
int playHeadless(engine::Runtime& rt) {
    content::playStartUpHeadless(rt, 60 * 60);
    return 0;
}

// What the desktop's runtime runs on: services' background work on worker threads.
void useDesktopPlatform(engine::Runtime& rt) {
    rt.setBackground(std::make_unique<engine::WorkerThreads>());
    rt.log().setEcho(true);
}

// The game playing itself from a fresh install, in memory only.
int playAutopilot() {
    engine::Runtime rt;
    useDesktopPlatform(rt);
    content::installServices(rt, content::Options{});
    content::addScenes(rt);
    content::runAutopilotGame(rt);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    bool headless = false;
    bool autopilot = false;
    std::string script, wav;
    int width = 1280, height = 720;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--autopilot") {
            autopilot = true;
        } else if (arg == "--script" && i + 1 < argc) {
            script = argv[++i];
        } else if (arg == "--wav" && i + 1 < argc) {
            wav = argv[++i];
        } else if (arg == "--size" && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 && width > 0 &&
                   height > 0) {
            ++i;
        } else {
            std::fprintf(
                stderr,
                "usage: train-game [--headless | --autopilot] [--script FILE] [--size WxH] "
                "[--wav FILE]\n");
            return 2;
        }
    }

#if TRAIN_GAME_WINDOW
    if (!autopilot && !headless && !app::hasDisplay()) {
        std::fprintf(stderr, "No display: the game plays itself headless (the autopilot)\n");
        autopilot = true;
    }
#else
    if (!headless) autopilot = true;
#endif
    if (autopilot) return playAutopilot();

    engine::Runtime rt;
    useDesktopPlatform(rt);
    content::Options options;
    options.dataFolder = prefs_sqlite::defaultFolder("train-game");
    options.durableStore = prefs_sqlite::SqlitePrefs::open;
    options.keepProgress = true;
    content::installServices(rt, options);
    content::addScenes(rt);
    rt.scenes().load(0);
    if (headless) return playHeadless(rt);

#if TRAIN_GAME_WINDOW
    app::WindowOptions window;
    window.scriptPath = script;
    window.wavPath = wav;
    window.width = width;
    window.height = height;
    window.launched = launched;
    window.fontDirectory = std::string(TRAIN_GAME_ASSETS) + "/fonts";
    if (auto code = app::playInWindow(rt, window)) return *code;
#endif
    return playHeadless(rt);
}
