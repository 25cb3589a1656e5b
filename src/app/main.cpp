// The train-game program. It makes one runtime, installs the services and the build list,
// loads the start-up scene, and plays in a window, the player's progress kept in the user's data
// folder. Without a display, or with --autopilot, the game plays itself headless instead: the
// autopilot plays from a fresh install kept in memory (the player's own progress is not
// touched), writing the game's log to stderr. --headless runs the start-up flow headless for a
// minute; --script FILE plays a screenshot script in the window (see app/script.h); --size WxH
// opens the window at that size.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "content/autopilot.h"
#include "content/game.h"
#include "engine/runtime.h"
#include "services/prefs_sqlite/sqlite_prefs.h"
#include "shell/GameInitializer.h"

#if TRAIN_GAME_WINDOW
#include "app/game_window.h"
#endif

namespace {

// Headless play: a minute of frames of 1/60 s, or until the game quits. The consent gate, when
// it asks, is answered with Accept, as a player would. The gate is looked up once, after the
// first frame has built the start-up scene; it reads null once that scene is gone.
int playHeadless(engine::Runtime& rt) {
    engine::Ref<game::GameInitializer> gate;
    for (int frame = 0; frame < 60 * 60 && !rt.app().quit; ++frame) {
        rt.frame(1.0f / 60.0f);
        if (frame == 0) gate = rt.findObjectOf<game::GameInitializer>();
        if (gate && gate->PrivacyPanel && gate->PrivacyPanel->activeSelf() &&
            !rt.prefs().hasKey("PrivacyPolicySet")) {
            rt.log().write("Consent gate shown; answering Accept");
            gate->Accept();
            gate.reset();
        }
    }
    return 0;
}

// The game playing itself from a fresh install, in memory only.
int playAutopilot() {
    engine::Runtime rt;
    rt.log().setEcho(true);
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
    std::string script;
    int width = 1280, height = 720;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--autopilot") {
            autopilot = true;
        } else if (arg == "--script" && i + 1 < argc) {
            script = argv[++i];
        } else if (arg == "--size" && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 && width > 0 &&
                   height > 0) {
            ++i;
        } else {
            std::fprintf(
                stderr,
                "usage: train-game [--headless | --autopilot] [--script FILE] [--size WxH]\n");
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
    rt.log().setEcho(true);
    content::Options options;
    options.dataFolder = prefs_sqlite::defaultFolder("train-game");
    options.keepProgress = true;
    content::installServices(rt, options);
    content::addScenes(rt);
    rt.scenes().load(0);
    if (headless) return playHeadless(rt);

#if TRAIN_GAME_WINDOW
    app::WindowOptions window;
    window.scriptPath = script;
    window.width = width;
    window.height = height;
    window.launched = launched;
    window.fontDirectory = std::string(TRAIN_GAME_ASSETS) + "/fonts";
    if (auto code = app::playInWindow(rt, window)) return *code;
#endif
    return playHeadless(rt);
}
