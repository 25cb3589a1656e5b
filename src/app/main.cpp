// The train-game program. It makes one runtime, installs the services and the build list,
// loads the start-up scene, and plays: in a window when there is a display and none of
// --headless or --autopilot is given, otherwise headless, writing the game's log to stderr.
// Options: --headless, --autopilot (headless, the autopilot plays every level from a fresh
// launch), --script FILE (a screenshot script, see app/script.h).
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

// Headless play: frames of 1/60 s until the game quits or a minute of real time has passed.
// The consent gate, when it asks, is answered with Accept, as a player would.
int playHeadless(engine::Runtime& rt) {
    for (int frame = 0; frame < 60 * 60 && !rt.app().quit; ++frame) {
        rt.frame(1.0f / 60.0f);
        auto* gate = rt.findObjectOf<game::GameInitializer>();
        if (gate && gate->PrivacyPanel && gate->PrivacyPanel->activeSelf() &&
            !rt.prefs().hasKey("PrivacyPolicySet")) {
            rt.log().write("Consent gate shown; answering Accept");
            gate->Accept();
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    bool headless = false;
    bool autopilot = false;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless" || arg == "--autopilot") {
            headless = true;
            autopilot = autopilot || arg == "--autopilot";
        } else if (arg == "--script" && i + 1 < argc) {
            script = argv[++i];
        } else {
            std::fprintf(stderr, "usage: train-game [--headless | --autopilot] [--script FILE]\n");
            return 2;
        }
    }

    engine::Runtime rt;
    rt.log().setEcho(true);
    content::Options options;
    options.dataFolder = prefs_sqlite::defaultFolder("train-game");
    content::installServices(rt, options);
    content::addScenes(rt);
    if (autopilot) {
        content::runAutopilotGame(rt);
        return 0;
    }
    rt.scenes().load(0);

#if TRAIN_GAME_WINDOW
    if (!headless) {
        app::WindowOptions window;
        window.scriptPath = script;
        window.launched = launched;
        window.fontDirectory = std::string(TRAIN_GAME_ASSETS) + "/fonts";
        if (auto code = app::playInWindow(rt, window)) return *code;
    }
#endif
    return playHeadless(rt);
}
