// The scene loader package: a load by name behind a loading screen of short minimum length.
// Two parts: the SceneLoading service (installed once per runtime) owns the load under way and
// the loading screen's state, which the renderer draws on top of everything; the SceneLoader
// component, which every scene that changes scenes by name holds, is how game code asks for a
// load (SceneLoader::current()->load("MainScean")).
//
// A load runs like this: load(name) shows the screen at progress 0 with a tip; from the next
// frame on, the progress rises with unscaled time, so a paused game still loads; once the
// minimum time has passed the engine load is requested (it takes effect in that same frame,
// progress 1), and the frame after the new scene was built the screen hides. An unknown name,
// or a request while another load is under way, is logged and loads nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime.h"

namespace scene_loader {

// What the renderer draws while a load runs.
struct LoadingScreen {
    bool shown = false;
    float progress = 0.0f;  // 0..1
    std::string tip;
    std::string scene;  // the scene being loaded
};

struct Options {
    float minimumSeconds = 0.3f;  // unscaled time the screen stays up before the scene changes
    std::vector<std::string> tips = {
        "Stop with the whole train inside the platform to win.",
        "Red lamps at a crossing mean road traffic is passing.",
        "Coins from each win buy new trains in the garage.",
        "Brake early on a downhill track: a heavy train runs on.",
    };
};

class SceneLoading : public engine::Service {
  public:
    explicit SceneLoading(engine::Runtime& runtime, Options options = {});

    // Starts a load of the scene named `name`; false (and a log line) when no scene of the
    // build has that name or another load is under way.
    bool load(std::string_view name);
    const LoadingScreen& screen() const { return screen_; }
    bool busy() const { return phase_ != Phase::Idle; }
    // QA: every name asked for, in order, refused ones included.
    const std::vector<std::string>& requests() const { return requests_; }

    void onFrame() override;

  private:
    enum class Phase { Idle, Waiting, Loading };
    engine::Runtime& runtime_;
    Options options_;
    LoadingScreen screen_;
    Phase phase_ = Phase::Idle;
    float elapsed_ = 0.0f;
    std::uint64_t loadsAtRequest_ = 0;
    std::size_t nextTip_ = 0;
    std::vector<std::string> requests_;
};

// The component a scene holds to load scenes by name. The one created last is current.
class SceneLoader : public engine::Behaviour {
  public:
    // The loader of the loaded scene; reads null when no live scene holds one.
    static const engine::Ref<SceneLoader>& current() { return current_; }

    void onCreate() override { current_ = this; }
    // Loads the named scene behind the loading screen (see SceneLoading::load).
    void load(std::string_view name);

  private:
    static engine::Ref<SceneLoader> current_;
};

}  // namespace scene_loader
