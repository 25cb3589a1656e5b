// The run's outcome in whole levels: the win in City and in Hill with every stored key and
// event, the win and loss timelines in game time, a crash after a win, no win after a crash,
// a diamond and the slow-down message, and Next hidden after the last level of a mode.
#include "level/CollisionDetection.h"

#include <climits>

#include "engine/particles.h"
#include "level/INGameUIManager.h"
#include "level_game.h"

namespace level_test {
namespace {

using content::LevelMode;
using progression_analytics::ProgressionEvent;
using progression_analytics::ProgressionStatus;

class Outcome : public LevelGame {
  protected:
    // Both unlock counters start at the same value, so a win that raises the wrong one is noticed.
    // The 1000 coins make the reward easy to read off the new balance.
    void seed(int mode, int levelNo) {
        prefs().setInt("MoodName", mode);
        prefs().setInt("LevelNo", levelNo);
        prefs().setInt("UnlockLvlNumber", 4);
        prefs().setInt("UnlockHillLvlNumber", 4);
        prefs().setInt("CoinValue", 1000);
    }
    // Keeps the events in the order they were recorded, so the last element is the latest. The log
    // may hold events from earlier rounds of a loop, which is why callers look at the last one or
    // compare sizes.
    std::vector<ProgressionEvent> progressionOf(ProgressionStatus status) {
        std::vector<ProgressionEvent> out;
        for (const auto& e : progression().progressionEvents())
            if (e.status == status) out.push_back(e);
        return out;
    }
};

// A win must raise the first counter and leave the other alone; the suffix ends the name of the
// reported event.
struct WinCase {
    int mode;
    const char* counter;
    const char* otherCounter;
    const char* suffix;
};

TEST_F(Outcome, WinStoresEveryKeyAndReportsItInEitherMode) {
    for (const WinCase& c :
         {WinCase{0, "UnlockLvlNumber", "UnlockHillLvlNumber", " CityLevelUnlock"},
          WinCase{1, "UnlockHillLvlNumber", "UnlockLvlNumber", " HillLevelUnlock"}}) {
        SCOPED_TRACE(c.suffix);
        seed(c.mode, 4);
        progression().initialize();
        const std::size_t resourcesBefore = progression().resourceEvents().size();
        openLevel(c.mode == 0 ? LevelMode::City : LevelMode::Hill, 4);
        frames(2);
        park();
        until([&] { return prefs().getInt("LevelNo") != 4; });
        EXPECT_EQ(prefs().getInt("LevelNo"), 5);
        EXPECT_EQ(prefs().getInt("OwnLevel5"), 1);
        EXPECT_EQ(prefs().getInt(c.counter), 5);
        EXPECT_EQ(prefs().getInt(c.otherCounter), 4);
        EXPECT_EQ(prefs().getInt("CoinValue"), 1300);
        EXPECT_EQ(object("RewardText")->get<engine::Text>()->text, "300");
        EXPECT_EQ(eventCount("level_complete", std::string("Level 5") + c.suffix), 1u);
        EXPECT_TRUE(rt.log().contains(c.mode == 0 ? "CityLevelUnlock" : "HillLevelUnlock"));
        const auto resources = progression().resourceEvents();
        ASSERT_EQ(resources.size(), resourcesBefore + 1);
        EXPECT_EQ(resources.back(), (progression_analytics::ResourceEvent{
                                        progression_analytics::FlowType::Source, "Currency", 300.0f,
                                        "Level Win Reward", "Coins"}));
        EXPECT_FALSE(loco().enginesOn);  // a spline train's engines go off at the win
        step(2.6);
        EXPECT_TRUE(shown("WinPanel"));
        EXPECT_TRUE(shown("WinNextButton"));
        EXPECT_EQ(progressionOf(ProgressionStatus::Complete).back(),
                  (ProgressionEvent{ProgressionStatus::Complete, {"", "Level 5", "Win"}}));
        rt.input().setKey(engine::Key::Space, false);
    }
}

TEST_F(Outcome, WinTimelineInGameTime) {
    seed(0, 4);
    openLevel(LevelMode::City, 4);
    frames(2);
    park();
    const double parked = rt.clock().time();
    const double won = until([&] { return prefs().getInt("LevelNo") == 5; });
    // The first check at the step after the zone was entered, then 1.5 s to the win step.
    EXPECT_NEAR(won - parked, 1.5, 0.1);
    // Counted before the panel opens, so that the one extra request can be tied to it.
    const std::size_t mrecs = mrecRequests();
    // Stops a tenth of a second before the panel is due, to show that it does not come early.
    step(2.4);
    EXPECT_FALSE(shown("WinPanel"));
    const double panel = until([&] { return shown("WinPanel"); });
    EXPECT_NEAR(panel - won, 2.5, 0.05);
    EXPECT_EQ(mrecRequests(), mrecs + 1);
    frames(1);
    EXPECT_FALSE(shown("Train0"));  // the win panel hides the train on its first frame
    // Stars pop in 0.2, 0.5 and 0.8 s after the panel, each from (20, 20, 0) to its size.
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* star = object("Star" + std::to_string(i));
        // A star pops in at 20 times its size and shrinks to 1, so a scale above 1 marks the
        // moment it appears.
        const double popped = until([&] { return star->transform().localScale().x > 1.0f; });
        EXPECT_NEAR(popped - panel, 0.2 + 0.3 * i, 0.04) << i;
        // Longer than the shrinking takes, yet short enough to be back in time for the next star:
        // the first pops at 0.2 s, this ends at about 0.41 s, and the second is due at 0.5 s.
        step(0.21);
        EXPECT_FLOAT_EQ(star->transform().localScale().x, 1.0f) << i;
    }
}

// The medium rectangle that an outcome panel asks for goes with the panel: Home from the win or
// the loss panel brings the menu back without it.
TEST_F(Outcome, LeavingAnOutcomePanelForTheMenuTakesItsMediumRectangleAlong) {
    const auto mrecShown = [&] {
        std::vector<ads_sdk::ViewInfo> views;
        sdk().views(views);
        for (const auto& v : views)
            if (!v.fullScreen && v.rect.height > 0 && v.rect.width < v.rect.height * 2) return true;
        return false;
    };
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "loss");
        seed(0, 4);
        openLevel(LevelMode::City, 4);
        frames(2);
        if (won)
            park();
        else
            meet("Hurdel");
        const char* panel = won ? "WinPanel" : "WaterFall";
        until([&] { return shown(panel); });
        step(1.0);
        rt.input().setKey(engine::Key::Space, false);
        EXPECT_TRUE(mrecShown());
        click(won ? "WinHomeButton" : "LossHomeButton");
        until([&] { return object(panel) == nullptr; });
        ASSERT_EQ(object(panel), nullptr);
        EXPECT_FALSE(mrecShown());
    }
}

// Each MREC and each banner that loads in a level is reported once: the impression events
// match the ad network's own count of loads, before and after the win or the loss panel opens.
// A fresh game per case, so that the level's MREC is the first one loaded.
class OutcomeAds : public Outcome, public ::testing::WithParamInterface<bool> {};

TEST_P(OutcomeAds, EveryAdLoadInALevelIsReportedOnce) {
    const bool won = GetParam();
    const auto loads = [&](bool mrec) {
        std::size_t n = 0;
        for (const auto& r : sdk().requests())
            n += r.format == ads_sdk::Format::Banner && r.size && (r.size->height == 250) == mrec;
        return n;
    };
    const auto sent = [&](std::string_view name) {
        std::size_t n = 0;
        for (const auto& e : events().sent()) n += e.name == name;
        return n;
    };
    seed(0, 4);
    sdk().clearRequests();
    const std::size_t mrecsBefore = sent("mrec_ad_impression");
    const std::size_t bannersBefore = sent("banner_ad_impression");
    openLevel(LevelMode::City, 4);
    frames(2);
    if (won)
        park();
    else
        meet("Hurdel");
    until([&] { return shown(won ? "WinPanel" : "WaterFall"); });
    step(1.0);
    game::GoogleAdMobController::Instance->ShowAdaptiveBanner("top");
    step(1.0);
    EXPECT_EQ(loads(true), 1u);
    EXPECT_EQ(sent("mrec_ad_impression") - mrecsBefore, loads(true));
    EXPECT_GE(loads(false), 2u);  // the level's own banner, then one under the panel
    EXPECT_EQ(sent("banner_ad_impression") - bannersBefore, loads(false));
    rt.input().setKey(engine::Key::Space, false);
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, OutcomeAds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Win" : "Loss"; });

TEST_F(Outcome, CrashTimelineInGameTimeStoresNothing) {
    for (int mode : {0, 1}) {
        for (int player : {0, 1}) {  // a spline locomotive, then a physics train
            SCOPED_TRACE(mode * 10 + player);
            seed(mode, 4);
            prefs().setInt("Player", player);
            openLevel(mode == 0 ? LevelMode::City : LevelMode::Hill, 4);
            frames(2);
            auto* handler = game::CollisionDetection::Instance.get();
            // The count is taken anew in each of the four rounds, because events from the earlier
            // ones may still be in the log.
            const std::size_t fails = progressionOf(ProgressionStatus::Fail).size();
            meet("Hurdel");
            // Win turning false marks the crash, and both the panel and the second effect are
            // timed from here.
            const double crashed = until([&] { return !handler->Win; });
            EXPECT_TRUE(loco().emergencyBrakes);
            EXPECT_FALSE(loco().enginesOn);
            EXPECT_TRUE(handler->DestroyVFX1->isPlaying());
            for (auto& body : handler->ContanerRB) EXPECT_TRUE(body->isKinematic);
            // The spline locomotive has no bodies, so the loop above checks nothing for it. This
            // line makes sure that the list is empty in that case only, and that the physics
            // train's bodies really were checked.
            EXPECT_EQ(handler->ContanerRB.empty(), player == 0);
            step(1.4);
            EXPECT_FALSE(shown("WaterFall"));
            const double panel = until([&] { return shown("WaterFall"); });
            EXPECT_NEAR(panel - crashed, 1.5, 0.05);
            ASSERT_EQ(progressionOf(ProgressionStatus::Fail).size(), fails + 1);
            EXPECT_EQ(progressionOf(ProgressionStatus::Fail).back(),
                      (ProgressionEvent{ProgressionStatus::Fail, {"", "Level 4", "Fail"}}));
            EXPECT_GE(eventCount("level_failed", "Level 4 CityLevelUnlock"), 1u);
            EXPECT_FALSE(handler->DestroyVFX2->isPlaying());
            const double second = until([&] { return handler->DestroyVFX2->isPlaying(); });
            // Measured from the crash, not from the panel, so the second effect starts about 1.5
            // seconds after the panel.
            EXPECT_NEAR(second - crashed, 3.0, 0.05);
            // A loss leaves the level number, coins and unlock counter at their seeded values and
            // does not open the next level.
            EXPECT_EQ(prefs().getInt("LevelNo"), 4);
            EXPECT_EQ(prefs().getInt("CoinValue"), 1000);
            EXPECT_EQ(prefs().getInt("UnlockLvlNumber"), 4);
            EXPECT_EQ(prefs().getInt("OwnLevel5"), 0);
        }
    }
}

TEST_F(Outcome, WinRewardNearTheLimitStopsAtTheLargestBalance) {
    seed(0, 4);
    prefs().setInt("CoinValue", INT_MAX - 100);
    progression().initialize();
    openLevel(LevelMode::City, 4);
    frames(2);
    park();
    until([&] { return prefs().getInt("LevelNo") == 5; });
    EXPECT_EQ(prefs().getInt("CoinValue"), INT_MAX);
    // The report carries the 100 coins that went in, not the 300 of the reward.
    EXPECT_EQ(progression().resourceEvents().back().amount, 100.0f);
}

TEST_F(Outcome, CrashAfterTheWinStillShowsTheLossPanel) {
    seed(0, 4);
    openLevel(LevelMode::City, 4);
    frames(2);
    park();
    until([&] { return prefs().getInt("LevelNo") == 5; });
    meet("EndMaxPoint");
    // The loss panel is due 1.5 seconds after the crash, win or no win.
    step(1.6);
    EXPECT_TRUE(shown("WaterFall"));
    // The win has already raised the level number, so this loss is reported as Level 5, where one
    // without a win says Level 4.
    EXPECT_EQ(progressionOf(ProgressionStatus::Fail).back(),
              (ProgressionEvent{ProgressionStatus::Fail, {"", "Level 5", "Fail"}}));
    EXPECT_EQ(prefs().getInt("LevelNo"), 5);
    // The crash takes nothing back: the level and the reward of the earlier win stay stored.
    EXPECT_EQ(prefs().getInt("CoinValue"), 1300);
}

TEST_F(Outcome, ASecondObstacleAfterACrashShowsAndReportsNothingMore) {
    seed(0, 4);
    progression().initialize();
    openLevel(LevelMode::City, 4);
    frames(2);
    meet("Hurdel");
    step(0.5);
    meet("Hurdel");
    step(2.0);
    EXPECT_TRUE(shown("WaterFall"));
    EXPECT_EQ(eventCount("level_failed", "Level 4 CityLevelUnlock"), 1u);
    EXPECT_EQ(progressionOf(ProgressionStatus::Fail).size(), 1u);
}

TEST_F(Outcome, NoWinAfterACrash) {
    seed(0, 4);
    openLevel(LevelMode::City, 4);
    frames(2);
    meet("Hurdel");
    frames(2);
    park();
    // Twice the 1.5 seconds that parking normally needs for a win, so a win that was merely late
    // would still be caught.
    step(3.0);
    EXPECT_EQ(prefs().getInt("LevelNo"), 4);
    EXPECT_EQ(eventCount("level_complete", "Level 5 CityLevelUnlock"), 0u);
    EXPECT_FALSE(shown("WinPanel"));
}

TEST_F(Outcome, DiamondIsCollectedOnceAndCoolsTheHeat) {
    openLevel(LevelMode::City, 0);
    frames(2);
    auto* hud = rt.findObjectOf<game::INGameUIManager>();
    step(10.0);
    EXPECT_NEAR(hud->HeatFLoat, 0.5f, 0.01f);  // heat rate 100: 0.05 per second
    // City level 0's first diamond lies 150 m along the main track.
    loco().placeOn(*rt.findObjectOf<rail::TrackComponent>(), {0, 135.0f});
    loco().setSpeed(10.0f);
    step(3.0);
    EXPECT_EQ(rt.log().count("Diamonds"), 1u);
    EXPECT_NEAR(hud->HeatFLoat, 0.2f + 1.5f * 0.05f, 0.1f);
    EXPECT_EQ(rt.audio().played().back().clip, "Coin");
    int collected = 0;
    for (engine::SceneObject* pickup : rt.findAllWithTag("Diamond"))
        collected +=
            pickup->child("Partical")->activeSelf() && !pickup->child("Diamond")->activeSelf();
    EXPECT_EQ(collected, 1);
}

TEST_F(Outcome, SlowMarkerPulsesTheMessage) {
    openLevel(LevelMode::City, 2);  // one slow-down marker
    frames(2);
    engine::SceneObject* marker = rt.findWithTag("SlowMassage");
    ASSERT_NE(marker, nullptr);
    const glm::vec3 at = marker->transform().position();
    loco().placeOn(
        *rt.findObjectOf<rail::TrackComponent>(),
        {0, rt.findObjectOf<rail::TrackComponent>()->network.track(0).closestDistance(at) - 12.0f});
    loco().setSpeed(10.0f);
    step(1.0);
    engine::SceneObject* message = object("SlowDownMassage");
    EXPECT_TRUE(message->activeSelf());
    step(1.0);
    // After the 0.5 s grow the pulse runs between 1 and 1.5.
    EXPECT_GT(message->transform().localScale().x, 1.0f);
    EXPECT_LE(message->transform().localScale().x, 1.5f);
}

TEST_F(Outcome, NextIsHiddenAfterTheLastLevelOfAMode) {
    // Level 9 is the last of the mode, so the win stores 10, a number with no level behind it, and
    // the panel opens without Next.
    seed(0, 9);
    openLevel(LevelMode::City, 9);
    frames(2);
    park();
    until([&] { return prefs().getInt("LevelNo") == 10; });
    step(2.6);
    EXPECT_TRUE(shown("WinPanel"));
    EXPECT_FALSE(shown("WinNextButton"));
    // Retry now names no level: it goes to the menu instead of the boarding scene.
    click("WinRetryButton");
    EXPECT_TRUE(rt.log().contains("LevelNo 10 names no level: back to MainScean"));
    until([&] { return rt.scenes().currentName() == "MainScean"; });
    EXPECT_EQ(rt.scenes().currentName(), "MainScean");
}

}  // namespace
}  // namespace level_test
