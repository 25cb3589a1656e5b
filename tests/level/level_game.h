// The level suites' game: a runtime with the scene loader, the ads and analytics services, a
// start-up scene holding the long-lived objects (ad controller, analytics wrapper, progress
// keeper), stand-ins for "MainScean" and "TimeLineScean", the twenty level scenes, and a
// "Custom" scene that a test fills with its own objects. start() runs the start-up scene until
// the ads SDK is ready, so banner and MREC requests reach the test network.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

namespace level_test {

class LevelGame : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    engine::Runtime rt;
    std::function<void(engine::Scene&)> custom;

    LevelGame() {
        rt.install<scene_loader::SceneLoading>(rt);
        content::installAdsAndAnalytics(rt);
        content::installProgressKeeper(rt);
        rt.scenes().add("StartUp", [](engine::Scene& s) {
            content::placeAnalyticsStartUp(s);
            content::addSceneLoader(s);
        });
        rt.scenes().add("MainScean", content::addSceneLoader);
        rt.scenes().add("TimeLineScean", content::addSceneLoader);
        content::addLevelScenes(rt);
        rt.scenes().add("Custom", [this](engine::Scene& s) {
            content::addSceneLoader(s);
            if (custom) custom(s);
        });
        rt.scenes().load(0);
        rt.frame(kFrame);
        sdk().waitForInitialization();
        rt.frame(kFrame);
    }

    ads_sdk::AdsSdk& sdk() { return rt.service<ads_sdk::AdsSdk>(); }
    event_analytics::EventAnalytics& events() {
        return rt.service<event_analytics::EventAnalytics>();
    }
    progression_analytics::ProgressionAnalytics& progression() {
        return rt.service<progression_analytics::ProgressionAnalytics>();
    }
    engine::Prefs& prefs() { return rt.prefs(); }

    // Loads a scene and runs the frame that builds it.
    void open(const std::string& name) {
        rt.scenes().load(name);
        rt.frame(kFrame);
    }
    void openLevel(content::LevelMode mode, int index) {
        open(content::levelSceneName(mode, index));
    }
    void step(double seconds) { rt.advance(seconds, kFrame); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) rt.frame(kFrame);
    }

    engine::SceneObject* object(std::string_view name) const {
        engine::SceneObject* found = nullptr;
        rt.forEachObject([&](engine::SceneObject& o) {
            if (!found && o.name == name) found = &o;
        });
        return found;
    }
    bool shown(std::string_view name) const {
        engine::SceneObject* o = object(name);
        return o && o->activeInHierarchy();
    }
    // Clicks a UI object as a player would: press in one frame, release in the next.
    void click(std::string_view name) {
        engine::SceneObject* target = object(name);
        ASSERT_NE(target, nullptr) << name;
        rt.input().moveMouse(rt.ui().screenCenterOf(*target->get<engine::UiRect>()));
        rt.input().setMouseButton(0, true);
        rt.frame(kFrame);
        rt.input().setMouseButton(0, false);
        rt.frame(kFrame);
    }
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
        for (double t = 0; t < limit && !done(); t += kFrame) rt.frame(kFrame);
        return rt.clock().time();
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
};

}  // namespace level_test
