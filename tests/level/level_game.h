// The level suites' game: the one headless game with a build list of its own (the start-up
// scene's analytics objects, stand-ins for "MainScean" and "TimeLineScean", the twenty level
// scenes, and a "Custom" scene that a test fills with its own objects), launched and run until
// the ads SDK is ready, so banner and MREC requests reach the test network; and the level
// suites' own additions: parking the train, putting a hazard in its way, counting requests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "ads/GoogleAdMobController.h"
#include "content/game.h"
#include "content/level_scene.h"
#include "content/long_lived.h"
#include "engine/collider.h"
#include "engine/runtime.h"
#include "level/TrainDriver.h"
#include "services/ads_sdk/ads_sdk.h"
#include "services/event_analytics/event_analytics.h"
#include "services/progression_analytics/progression_analytics.h"
#include "services/rail/locomotive.h"
#include "services/rail/track_component.h"
#include "services/scene_loader/scene_loader.h"
#include "shell/gamemanager.h"
#include "support/headless_game.h"

namespace level_test {

class LevelGame : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    std::function<void(engine::Scene&)> custom;
    support::HeadlessGame game{[this](engine::Runtime& r) { levelBuildList(r); }};
    engine::Runtime& rt = game.rt();

    LevelGame() {
        game.launch();
        sdk().waitForInitialization();
        rt.frame(kFrame);
    }

    ads_sdk::AdsSdk& sdk() { return game.ads(); }
    event_analytics::EventAnalytics& events() { return game.events(); }
    progression_analytics::ProgressionAnalytics& progression() { return game.progression(); }
    engine::Prefs& prefs() { return rt.prefs(); }

    // Loads a scene and runs the frame that builds it.
    void open(const std::string& name) {
        rt.scenes().load(name);
        rt.frame(kFrame);
    }
    void openLevel(content::LevelMode mode, int index) {
        open(content::levelSceneName(mode, index));
    }
    void step(double seconds) { game.step(seconds); }
    void frames(int count) { game.frames(count); }
    engine::SceneObject* object(std::string_view name) const { return game.object(name); }
    bool shown(std::string_view name) const { return game.shown(name); }
    void click(std::string_view name) { game.click(name); }
    // The shown train's locomotive.
    rail::Locomotive& loco() { return *rt.findWithTag("TrainEngine")->get<rail::Locomotive>(); }
    // Puts the shown train at rest `offset` metres from the platform's middle, the brake held
    // (Space) so that it stays there on a slope too.
    void park(float offset = 0.0f) {
        auto* driver = object("TrainDriver")->get<game::TrainDriver>();
        const float middle = 0.5f * (driver->platformFrom + driver->platformTo);
        loco().placeOn(*rt.findObjectOf<rail::TrackComponent>(),
                       {driver->platformTrack, middle + offset});
        loco().setSpeed(0.0f);
        rt.input().setKey(engine::Key::Space, true);
    }
    // Puts an object of that tag in the engine's way: it is met at the next physics step.
    void meet(const char* tag) {
        engine::SceneObject& o = rt.createObject(std::string(tag) + "Test");
        o.tag = tag;
        o.add<engine::BoxCollider>(
            engine::BoxColliderDef{.center = {0, 2, 0}, .size = {2, 2, 2}, .isTrigger = true});
        o.transform().setPosition(loco().object().transform().position());
    }
    // Runs frames until `done` holds (at most `limit` seconds); returns the game time then.
    template <class F>
    double until(F&& done, double limit = 10.0) {
        return game.until(std::forward<F>(done), limit);
    }

    // How many MREC requests at "bottomleft" the ad network has seen.
    std::size_t mrecRequests() {
        std::size_t n = 0;
        for (const auto& r : sdk().requests())
            n += r.size && r.size->height == 250 && r.position == ads_sdk::AdPosition::BottomLeft;
        return n;
    }
    std::size_t eventCount(std::string_view name, std::string_view id) {
        std::size_t n = 0;
        for (const auto& e : events().sent())
            n += e.name == name && e.parameter && e.parameter->value == id;
        return n;
    }

  private:
    // The start-up scene's analytics objects at build position 0, stand-ins for "MainScean"
    // and "TimeLineScean" (a scene loader only) at 1 and 2, the twenty level scenes, and a
    // "Custom" scene that a test fills with its own objects.
    void levelBuildList(engine::Runtime& r) {
        r.scenes().add("StartUp", [](engine::Scene& s) {
            content::placeAnalyticsStartUp(s);
            content::addSceneLoader(s);
        });
        r.scenes().add("MainScean", content::addSceneLoader);
        r.scenes().add("TimeLineScean", content::addSceneLoader);
        content::addLevelScenes(r);
        r.scenes().add("Custom", [this](engine::Scene& s) {
            content::addSceneLoader(s);
            if (custom) custom(s);
        });
    }
};

}  // namespace level_test
