// The autopilot: a developer tool that plays the game by itself, headless. It is not a player
// feature; tests use it to win every shipped level, and `train-game --autopilot` uses it so that
// a newcomer without a display can watch the game play itself in the log.
//
// Two parts. Autopilot is a service: installed once, it drives whatever level scene is loaded.
// On the first frame of a level (a scene with a "TrainEngine" object) it reads the level's file
// and the scene's rail network and plans: the route from the train to the platform through the
// junctions, the signals and crossings on it, the slow-down markers, and the platform's middle
// as the place to stop. Then, at step 1 of every frame (so the physics steps of that frame use
// what it decided, whatever the HUD's own controls wrote the frame before), it sets the
// locomotive's throttle and brake from a braking curve towards the nearest place ahead where it
// must stop or slow; it stops short of a signal or crossing it has triggered until a green
// lamp's material turns "_EMISSION" on; it sets each junction ahead that leads away from the
// platform through the HUD's turn controls (TrainSwitchOnOFF), stopping short if it cannot yet;
// and it holds the train at the platform's middle. It also acts as the viewer of full-screen
// ads, watching each to its end, so that nothing waits for a hand on the screen.
//
// runAutopilotGame() is the rest of a player: from a fresh launch it answers the consent
// question, goes through the menu (tutorial, start, garage, mode, level list), lets the
// autopilot drive, takes Next after a win and Retry after a crash, goes Home after the last City
// level (which has no Next), opens the Hill mode with its coins (or its advertisement) and plays
// the Hill levels, and stops once every level is won, after a number of wins or of game time.
// It ends with one log line of the wins and crashes of each mode.
//
// playStartUpHeadless() is the plainer headless run of `train-game --headless`: frames of 1/60 s
// from the start-up scene, the consent question answered with Accept as a player would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime.h"

namespace content {

struct AutopilotSettings {
    float cruiseShare = 0.9f;       // of the train's top speed
    float slowKmh = 40.0f;          // the limit past a slow-down marker
    float slowMetres = 200.0f;      // how far past the marker that limit holds
    float standOff = 12.0f;         // metres from the engine's nose to a signal post when waiting
    float planBrakeShare = 0.55f;   // of the service brake the braking curve plans with
    float signalPatience = 120.0f;  // game seconds waiting at a signal before going on anyway
    bool runRedSignals = false;  // drive on past signals as if they were green (what a red costs)
    bool watchAds = true;        // act as the viewer of full-screen ads
};

class Autopilot : public engine::Service {
  public:
    explicit Autopilot(engine::Runtime& runtime, AutopilotSettings settings = {});
    ~Autopilot() override;

    void onFrame() override;

    // Whether a level's train is being driven now.
    bool driving() const;
    // Whether the engine lies inside the platform, far enough from both ends to win there.
    bool insidePlatform() const;

  private:
    struct Plan;
    void replan();
    void drive(Plan& plan);
    engine::Runtime& runtime_;
    AutopilotSettings settings_;
    std::uint64_t seenLoads_ = 0;
    bool looked_ = false;  // this scene was looked at for a train
    std::unique_ptr<Plan> plan_;
};

struct AutopilotGameOptions {
    int wins = 20;                // stop after this many levels won
    double gameSeconds = 3600.0;  // or after this much game time
    double frameSeconds = 1.0 / 60.0;
};

struct AutopilotGameResult {
    struct Tally {
        int wins = 0;
        int losses = 0;
    };
    int wins = 0;  // both modes together
    int losses = 0;
    Tally city, hill;
    std::string lastScene;
};

// Plays the game from a fresh launch on a runtime whose services and scenes are installed (see
// game.h) and on which nothing has been loaded yet.
AutopilotGameResult runAutopilotGame(engine::Runtime& runtime,
                                     const AutopilotGameOptions& options = {});

// Plays `frames` frames of 1/60 s, or until the game quits, on a runtime that has loaded the
// start-up scene; the consent gate, when it asks, is answered with Accept. The gate is looked up
// once, after the first frame has built the start-up scene; it reads null once that scene is
// gone.
void playStartUpHeadless(engine::Runtime& runtime, int frames);

}  // namespace content
