// The game as content: the build list (which scenes exist, at which build positions, and what
// each builder puts in them) and the installation of the services the game runs beside. The
// app and the test fixture call installServices, then addScenes, then load build position 0.
//
// Build list: 0 the start-up scene ("StartUp"), 1 "MainScean", 2 "TimeLineScean", then the ten
// City and the ten Hill level scenes, then the ad test scene ("AdsTest"); its names and
// positions are those of shell/keys.h.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/runtime.h"

namespace content {

struct Options {
    // QA mode: services expose their QA surface and use their test set-up (tests, developer
    // menu).
    bool qa = false;
    // The game's data folder: the durable prefs store and the analytics event logs live there;
    // none keeps everything in memory only (tests).
    std::optional<std::filesystem::path> dataFolder;
    // Opens the durable prefs store of the data folder: the platform's choice (the desktop gives
    // SQLite's); a data folder without one keeps progress in memory and says so.
    std::function<std::unique_ptr<engine::PrefsBackend>(const std::filesystem::path&, engine::Log&)>
        durableStore = nullptr;
    // The player's own game: progress is meant to be kept, so having no data folder is a
    // failure to save (logged, and shown to the player), not a choice.
    bool keepProgress = false;
};

void installServices(engine::Runtime& rt, const Options& options);
void addScenes(engine::Runtime& rt);

// Scene builders, one per kind of scene.
void buildStartUpScene(engine::Scene& scene);
void buildMainScene(engine::Scene& scene);
void buildTimeLineScene(engine::Scene& scene);

// Pieces of several scenes: the scene loader every scene that loads by name holds, and the
// loading overlay (FakeLoading on its own object, its panel and bar on a canvas on top).
void addSceneLoader(engine::Scene& scene);
void addLoadingOverlay(engine::Scene& scene);
// The buttons' click sound, installed with the services: an "AudioManager" object that lives as
// long as the runtime, with MyAudioManager and its audio source.
void installClickSound(engine::Runtime& rt);

}  // namespace content
