// The headless game that every game test suite drives: a runtime with the services installed
// in QA mode, prefs in a memory store, and the build list registered. A test launches it (the
// start-up scene opens as on a phone), steps time, acts as a player would and asserts on what a
// player or a service sees. The memory store outlives a launch, so relaunch() plays the next
// launch of the game on the same stored progress; it is read at launch(), so a test may seed
// it (store().values()) before launching.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime.h"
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

    HeadlessGame();
    // Reads the store, opens the start-up scene and runs the first frame, as at a launch.
    void launch();
    // Ends this launch and starts the next one on the same stored progress (not yet launched).
    void relaunch();

    engine::Runtime& rt() { return *rt_; }
    engine::Prefs& prefs() { return rt_->prefs(); }
    engine::Log& log() { return rt_->log(); }
    scene_loader::SceneLoading& loading() { return rt_->service<scene_loader::SceneLoading>(); }
    const std::string& scene() const { return rt_->scenes().currentName(); }
    MemoryStore& store() { return store_; }

    // Runs frames of 1/60 s real time for `seconds`, or `count` frames.
    void step(double seconds) { rt_->advance(seconds, kFrame); }
    void frames(int count);
    // Runs frames until the loading screen has gone (at most `limitSeconds`).
    void finishLoading(double limitSeconds = 5.0);
    // The first live object of that name, active or not, or null.
    engine::SceneObject* object(std::string_view name) const;
    // Clicks the UI object of that name as a player would: the mouse goes to its centre on
    // screen, presses in one frame and releases in the next. Whether it is there and clickable
    // is the UI's business, as for a player; a missing object fails the test.
    void click(std::string_view name);

  private:
    void start();
    MemoryStore store_;
    std::unique_ptr<engine::Runtime> rt_;
};

// A GoogleTest fixture holding one headless game.
class GameTest : public ::testing::Test {
  protected:
    HeadlessGame game;
};

}  // namespace support
