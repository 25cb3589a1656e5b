// The load under way and the loading screen's progress; see scene_loader.h for the sequence.
#include "services/scene_loader/scene_loader.h"

#include <algorithm>

namespace scene_loader {

// Keeps one load going at a time as a small state machine. An accepted load() only sets up the
// screen and the Waiting phase; onFrame() does the rest, one phase per call, and ends back in
// Idle. The SceneLoader component holds no load state and passes names on to the service.
engine::Ref<SceneLoader> SceneLoader::current_;

namespace {
// The share of the bar filled while the minimum time runs; the rest fills when the scene loads.
constexpr float kWaitShare = 0.9f;
}  // namespace

SceneLoading::SceneLoading(engine::Runtime& runtime, Options options)
    : runtime_(runtime), options_(std::move(options)) {}

bool SceneLoading::load(std::string_view name) {
    requests_.emplace_back(name);
    if (runtime_.scenes().indexOf(name) < 0) {
        runtime_.log().writef("SceneLoader: no scene named \"{}\" in the build; nothing loaded",
                              name);
        return false;
    }
    if (busy()) {
        runtime_.log().writef("SceneLoader: already loading \"{}\"; \"{}\" is not loaded",
                              screen_.scene, name);
        return false;
    }
    // Reached only after both checks, so a refused request leaves the running load's screen and
    // timer untouched.
    phase_ = Phase::Waiting;
    elapsed_ = 0.0f;
    screen_.shown = true;
    screen_.progress = 0.0f;
    screen_.scene = std::string(name);
    // The index moves on only for accepted loads and wraps: with four tips the fifth load shows
    // the first again.
    screen_.tip =
        options_.tips.empty() ? std::string() : options_.tips[nextTip_++ % options_.tips.size()];
    return true;
}

void SceneLoading::onFrame() {
    switch (phase_) {
        case Phase::Idle:
            return;
        case Phase::Waiting:
            elapsed_ += runtime_.clock().unscaledDelta();
            // A minimum of 0 fails this test at once, so the division below never sees it.
            if (elapsed_ + engine::Clock::kEpsilon < options_.minimumSeconds) {
                screen_.progress =
                    kWaitShare * std::clamp(elapsed_ / options_.minimumSeconds, 0.0f, 1.0f);
                return;
            }
            runtime_.log().writef("SceneLoader: loading \"{}\"", screen_.scene);
            // Taken before the request, so the Loading phase can recognise the new scene by a
            // changed count.
            loadsAtRequest_ = runtime_.scenes().loadCount();
            runtime_.scenes().load(screen_.scene);
            screen_.progress = 1.0f;
            phase_ = Phase::Loading;
            return;
        case Phase::Loading:
            if (runtime_.scenes().loadCount() == loadsAtRequest_) return;
            screen_.shown = false;
            phase_ = Phase::Idle;
            return;
    }
}

void SceneLoader::load(std::string_view name) {
    runtime().service<SceneLoading>().load(name);
}

}  // namespace scene_loader
