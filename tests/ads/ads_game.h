// The ad suites' game: the one headless game with a build list of its own, a start-up scene
// holding the analytics start-up objects and a listener of the controller's events, and a
// second and third scene that tests fill with their own objects. start() runs the start-up
// scene up to the moment the ads SDK has finished initialising, with a chance to change the
// controller's settings first.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/GoogleAdMobController.h"
#include "analytics/FBAnalytics.h"
#include "content/long_lived.h"
#include "services/event_analytics/event_analytics.h"
#include "support/headless_game.h"

namespace ads_test {

// Records, in a shared list, each time one of the controller's events reaches it.
class Listener : public engine::Behaviour {
  public:
    Listener(std::vector<std::string>& calls, std::string name)
        : calls_(calls), name_(std::move(name)) {}
    void onCreate() override {
        auto& ads = runtime().service<game::GoogleAdMobController>();
        subscribe(ads.OnRewarded, [this] { calls_.push_back(name_ + ".rewarded"); });
        subscribe(ads.BannerLoaded, [this] { calls_.push_back(name_ + ".banner"); });
        subscribe(ads.MRECLoaded, [this] { calls_.push_back(name_ + ".mrec"); });
        subscribe(ads.InterstitialLoaded, [this] {
            calls_.push_back(name_ + ".interstitial");
            runtime().service<game::FBAnalytics>().InterstialAdImpression();
        });
        subscribe(ads.RewardedLoaded, [this] {
            calls_.push_back(name_ + ".rewardedShown");
            runtime().service<game::FBAnalytics>().RewardedAdImpression();
        });
        subscribe(ads.AppOpenLoaded, [this] { calls_.push_back(name_ + ".appOpen"); });
    }

  private:
    std::vector<std::string>& calls_;
    std::string name_;
};

class AdsGame : public ::testing::Test {
  protected:
    std::vector<std::string> calls;
    // Filled by a test before start(): what scenes 1 and 2 hold.
    std::function<void(engine::Scene&)> scene1, scene2;
    support::HeadlessGame game{[this](engine::Runtime& r) {
        r.scenes().add("Start", [this](engine::Scene& s) {
            content::placeAnalyticsStartUp(s);
            s.create("Listener").add<Listener>(calls, "start");
        });
        r.scenes().add("One", [this](engine::Scene& s) {
            if (scene1) scene1(s);
        });
        r.scenes().add("Two", [this](engine::Scene& s) {
            if (scene2) scene2(s);
        });
    }};
    engine::Runtime& rt = game.rt();

    ads_sdk::AdsSdk& sdk() { return game.ads(); }
    event_analytics::EventAnalytics& events() { return game.events(); }
    game::GoogleAdMobController& ads() { return rt.service<game::GoogleAdMobController>(); }

    // Opens the start-up scene and runs its first frame; the SDK's initialisation is under way.
    void boot() { game.launch(); }
    // Lets the initialisation finish: adsStatus is true after this.
    void finishInit() {
        sdk().waitForInitialization();
        frame();
    }
    void start(const std::function<void(game::GoogleAdMobController&)>& configure = {}) {
        boot();
        if (configure) configure(ads());
        finishInit();
    }
    void frame() { rt.frame(1.0f / 60.0f); }
    void load(int index) {
        rt.scenes().load(index);
        frame();
    }
};

}  // namespace ads_test
