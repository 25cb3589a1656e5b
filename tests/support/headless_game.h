// The headless game that every game test suite drives: a runtime with the game's services and
// long-lived objects installed in QA mode, prefs in a memory store, and a build list (the
// game's own by default; a suite may register its own scenes instead, such as stand-ins or a
// scene it fills with its own objects). A test launches it (the scene at build position 0
// opens as on a phone), steps time, acts as a player would and asserts on what a player or a
// service sees. The memory store outlives a launch, so relaunch() plays the next launch of the
// game on the same stored progress; it is read at launch(), so a test may seed it
// (store().values()) before launching. Suites keep their own small additions on top (a level
// suite parks the train, a menu suite waits for the menu).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/runtime.h"
#include "engine/ui.h"
#include "services/ads_sdk/ads_sdk.h"
#include "services/event_analytics/event_analytics.h"
#include "services/progression_analytics/progression_analytics.h"
#include "services/scene_loader/scene_loader.h"

namespace support {

// A prefs backend in memory that outlives the runtimes attached to it, as a disk would.
class MemoryStore {
  public:
    using Values = std::map<std::string, std::int32_t, std::less<>>;
    std::unique_ptr<engine::PrefsBackend> backend();
    Values& values() { return *values_; }

  private:
    std::shared_ptr<Values> values_ = std::make_shared<Values>();
};

class HeadlessGame {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    // Registers the build list on a fresh runtime.
    using BuildList = std::function<void(engine::Runtime&)>;

    // The game's own build list (content::addScenes) unless a suite gives its own.
    HeadlessGame();
    explicit HeadlessGame(BuildList scenes);
    // Reads the store, opens build position 0 and runs the first frame, as at a launch.
    void launch();
    // Ends this launch and starts the next one on the same stored progress (not yet launched).
    void relaunch();

    engine::Runtime& rt() { return *rt_; }
    engine::Prefs& prefs() { return rt_->prefs(); }
    engine::Log& log() { return rt_->log(); }
    scene_loader::SceneLoading& loading() { return rt_->service<scene_loader::SceneLoading>(); }
    ads_sdk::AdsSdk& ads() { return rt_->service<ads_sdk::AdsSdk>(); }
    event_analytics::EventAnalytics& events() {
        return rt_->service<event_analytics::EventAnalytics>();
    }
    progression_analytics::ProgressionAnalytics& progression() {
        return rt_->service<progression_analytics::ProgressionAnalytics>();
    }
    const std::string& scene() const { return rt_->scenes().currentName(); }
    MemoryStore& store() { return store_; }

    // Runs frames of 1/60 s real time for `seconds`, or `count` frames.
    void step(double seconds) { rt_->advance(seconds, kFrame); }
    void frames(int count);
    // Runs frames until `done` holds (at most `limitSeconds`); returns the game time then.
    template <class F>
    double until(F&& done, double limitSeconds = 10.0) {
        for (double t = 0; t < limitSeconds && !done(); t += kFrame) frames(1);
        return rt_->clock().time();
    }
    // Runs frames until the loading screen has gone (at most `limit` seconds).
    void finishLoading(double limit = 5.0);
    // The first live object of that name, active or not, or null.
    engine::SceneObject* object(std::string_view name) const;
    // Whether the first live object of that name is there and active in the hierarchy.
    bool shown(std::string_view name) const;
    // Taps a UI object as a player would: the pointer goes to its centre on screen, presses in
    // one frame and releases in the next. Whether it is there and clickable is the UI's
    // business, as for a player; an object that is not a UI object fails the test.
    void tap(engine::SceneObject& target);
    // Taps the first live object of that name; a missing object fails the test.
    void click(std::string_view name);
    // The banners and medium rectangles on screen (full-screen ads left out), by label, in
    // canvas units from the bottom-left corner.
    std::vector<std::pair<std::string, engine::Rect>> adViews();

  private:
    void start();
    BuildList scenes_;
    MemoryStore store_;
    std::unique_ptr<engine::Runtime> rt_;
};

// A GoogleTest fixture holding one headless game.
class GameTest : public ::testing::Test {
  protected:
    HeadlessGame game;
};

}  // namespace support
