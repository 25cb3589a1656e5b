// The analytics components: FBAnalytics's lines and events, FirebaseInit readying the
// event-analytics service (or not), the progression initialisers and the long-lived wrapper.
#include <gtest/gtest.h>

#include <functional>

#include "analytics/FBAnalytics.h"
#include "analytics/FirebaseInit.h"
#include "analytics/analytics_vocabulary.h"
#include "content/long_lived.h"
#include "services/event_analytics/event_analytics.h"
#include "services/progression_analytics/progression_analytics.h"
#include "support/headless_game.h"

namespace {

using event_analytics::DependencyStatus;

class Analytics : public ::testing::Test {
  protected:
    // Filled in by a test before it loads scene 1. The scene's builder looks it up at load time,
    // so setting it after the game is constructed is early enough.
    std::function<void(engine::Scene&)> scene1;
    // The one headless game, with a start-up scene of the analytics objects and a second scene.
    support::HeadlessGame game{[this](engine::Runtime& r) {
        r.scenes().add("Start", content::placeAnalyticsStartUp);
        r.scenes().add("One", [this](engine::Scene& s) {
            if (scene1) scene1(s);
        });
    }};
    // Bound to the game's runtime, so it must stay declared after game: members are initialised in
    // the order of their declaration.
    engine::Runtime& rt = game.rt();

    event_analytics::EventAnalytics& events() { return game.events(); }
    // Loads the start-up scene and lets the dependency check come back.
    void start() {
        // The first frame lets the start-up components begin the dependency check, the wait blocks
        // until its background work is done, and the second frame delivers the answer. Without
        // that last frame the result would not yet be applied.
        rt.scenes().load(0);
        rt.frame(0.016f);
        events().waitForBackgroundWork();
        rt.frame(0.016f);
    }
};

TEST_F(Analytics, SuccessfulDependencyCheckEnablesTheServiceAndSendsFirstOpen) {
    // Start-up must write 0 over this 1. The read below passes 7 as its default, so a key that was
    // merely deleted would give 7 and an untouched one 1.
    rt.prefs().setInt("DailyRewardShow", 1);
    // Both settings are moved away from the values expected later, so that finding 30 minutes and
    // collection enabled proves start-up set them.
    events().setSessionTimeout(std::chrono::seconds(60));
    events().setCollectionEnabled(false);
    start();
    EXPECT_EQ(rt.prefs().getInt("DailyRewardShow", 7), 0);
    EXPECT_TRUE(rt.log().contains("Enabling data collection."));
    EXPECT_TRUE(rt.log().contains("FIREBASE EVENT: First Open"));
    EXPECT_TRUE(events().collectionEnabled());
    EXPECT_EQ(events().sessionTimeout(), std::chrono::minutes(30));
    EXPECT_EQ(events().count("first_open"), 1u);
    EXPECT_TRUE(rt.findObjectOf<game::FirebaseInit>()->fbStatus);
}

TEST_F(Analytics, CheckThatComesBackAfterTheStartUpSceneStillEnablesTheService) {
    events().setSessionTimeout(std::chrono::seconds(60));
    events().setCollectionEnabled(false);
    rt.scenes().load(0);
    rt.frame(0.016f);
    // The start-up component is gone before the check answers, as when the menu opened first.
    rt.destroy(rt.findObjectOf<game::FirebaseInit>()->object());
    // The check finishes with its component already destroyed, so the continuation run by the next
    // frame has to do its work without it.
    events().waitForBackgroundWork();
    rt.frame(0.016f);
    EXPECT_EQ(rt.findObjectOf<game::FirebaseInit>(), nullptr);
    EXPECT_TRUE(rt.log().contains("Enabling data collection."));
    EXPECT_TRUE(events().collectionEnabled());
    EXPECT_EQ(events().sessionTimeout(), std::chrono::minutes(30));
    EXPECT_EQ(events().count("first_open"), 1u);
}

TEST_F(Analytics, FailedDependencyCheckIsLoggedByNameAndSendsNoFirstOpen) {
    for (DependencyStatus status :
         {DependencyStatus::ServiceMissing, DependencyStatus::PermissionDenied,
          DependencyStatus::OtherFailure}) {
        SCOPED_TRACE(std::string(event_analytics::statusName(status)));
        // Each status gets a runtime of its own, as the check runs at start-up and its failure has
        // to be scripted before the scene loads.
        engine::Runtime other;
        content::installAdsAndAnalytics(other);
        other.scenes().add("Start", content::placeAnalyticsStartUp);
        auto& service = other.service<event_analytics::EventAnalytics>();
        service.failDependencyCheck(status);
        other.scenes().load(0);
        other.frame(0.016f);
        service.waitForBackgroundWork();
        other.frame(0.016f);
        EXPECT_TRUE(other.log().contains("Could not resolve all Firebase dependencies: " +
                                         std::string(event_analytics::statusName(status))));
        EXPECT_FALSE(other.log().contains("Enabling data collection."));
        // A failed check stops before the steps of a successful one: no collection line, no
        // first_open event, and fbStatus stays false.
        EXPECT_EQ(service.count("first_open"), 0u);
        EXPECT_FALSE(other.findObjectOf<game::FirebaseInit>()->fbStatus);
    }
}

TEST_F(Analytics, EachOperationWritesItsLineAndSendsItsEvent) {
    struct Case {
        std::function<void(game::FBAnalytics&)> call;
        // The whole log line, compared with the last one written.
        const char* line;  // "" for none
        const char* event;
        // The value expected under the parameter name "ID".
        const char* id;  // "" for no parameter
    };
    const Case cases[] = {
        {[](game::FBAnalytics& a) { a.LevelStart("Level 4"); },
         "FIREBASE EVENT: LEVEL Start @Lvl Level 4", "level_start", "Level 4"},
        {[](game::FBAnalytics& a) { a.LevelComplete("Level 5 CityLevelUnlock"); },
         "FIREBASE EVENT: LEVEL Complete @Lvl Level 5 CityLevelUnlock", "level_complete",
         "Level 5 CityLevelUnlock"},
        {[](game::FBAnalytics& a) { a.LevelFail("Level 4 CityLevelUnlock"); },
         "FIREBASE EVENT: LEVEL Failed @Lvl Level 4 CityLevelUnlock", "level_failed",
         "Level 4 CityLevelUnlock"},
        {[](game::FBAnalytics& a) { a.FirstOpen(); }, "FIREBASE EVENT: First Open", "first_open",
         ""},
        {[](game::FBAnalytics& a) { a.BannerAdImpression(); }, "", "banner_ad_impression", ""},
        {[](game::FBAnalytics& a) { a.MRECAdImpression(); }, "", "mrec_ad_impression", ""},
        {[](game::FBAnalytics& a) { a.InterstialAdImpression(); }, "", "interstitial_ad_impression",
         ""},
        {[](game::FBAnalytics& a) { a.RewardedAdImpression(); }, "", "rewarded_ad_impression", ""},
        {[](game::FBAnalytics& a) { a.AppOpenAdImpression(); }, "", "app_open_ad_impression", ""},
    };
    // Creates the FBAnalytics that Instance refers to. It also sends a first_open of its own, so
    // the cases look at the newest event, not at the total.
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Counted before the call, so that an operation without a line can be checked for leaving
        // the log at the same length.
        const std::size_t lines = rt.log().lines().size();
        c.call(*game::FBAnalytics::Instance);
        const auto& sent = events().sent().back();
        EXPECT_EQ(sent.name, c.event);
        if (*c.id) {
            EXPECT_EQ(sent.parameter, (event_analytics::Parameter{"ID", c.id}));
        } else {
            EXPECT_FALSE(sent.parameter);
        }
        if (*c.line) {
            EXPECT_EQ(rt.log().lines().back(), c.line);
        } else {
            EXPECT_EQ(rt.log().lines().size(), lines);
        }
    }
}

TEST_F(Analytics, BothInitialisersReadyTheProgressionService) {
    auto& progression = rt.service<progression_analytics::ProgressionAnalytics>();
    // Added before start-up has readied the service. Afterwards exactly one event must be there,
    // so neither initialiser may drop or repeat it.
    progression.addProgressionEvent(game::ProgressionStatus::Start, "", game::levelLabel(4));
    start();
    EXPECT_TRUE(progression.initialized());
    ASSERT_EQ(progression.progressionEvents().size(), 1u);
    // Index 1 is the level label, the second of the two names passed above; levelLabel(4) gives
    // "Level 4".
    EXPECT_EQ(progression.progressionEvents()[0].names[1], "Level 4");
}

TEST_F(Analytics, TheWrapperOutlivesSceneLoadsAndADuplicateRemovesItself) {
    // Scene 1 holds another wrapper and the start-up objects again, so the first wrapper meets
    // duplicates and the dependency check runs a second time.
    scene1 = [](engine::Scene& s) {
        s.create("FBAnalytics").add<game::FBAnalytics>();
        content::placeAnalyticsStartUp(s);
    };
    start();
    game::FBAnalytics* first = game::FBAnalytics::Instance.get();
    rt.scenes().load(1);
    // The same frame, wait and frame as in start(), this time for the check begun by scene 1.
    rt.frame(0.016f);
    events().waitForBackgroundWork();
    rt.frame(0.016f);
    // The surviving wrapper must be the original, not a newer one that took its place; the count
    // of one alone would not show that.
    EXPECT_EQ(game::FBAnalytics::Instance.get(), first);
    EXPECT_EQ(rt.findAllObjectsOf<game::FBAnalytics>().size(), 1u);
    EXPECT_EQ(events().count("first_open"), 2u);  // FirebaseInit runs each time it is created
}

}  // namespace
