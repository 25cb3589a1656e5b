// The ad controller over the ads SDK's test network: start-up, the tier walks and limits of
// every format, show requests before initialisation and with nothing loaded, the full-screen
// formats freezing and unfreezing the game, the app-open ad, position and size words, and its
// events reaching live subscribers only.
#include <gtest/gtest.h>

#include <chrono>

#include "ads_game.h"

namespace {

using namespace std::chrono_literals;
using ads_sdk::AdPosition;
using ads_sdk::AdSize;
using ads_sdk::Format;
using game::GoogleAdMobController;
using Units = std::vector<std::string>;

// Shared by the tests below. boot() leaves the SDK's initialisation pending, finishInit()
// completes it, and start() goes past both. A function given to start() sets unit ids before the
// first loads go out, so even the start-up requests use them.
class Controller : public ads_test::AdsGame {
  protected:
    // Lets the full-screen ads load and closes the app-open ad that start-up shows.
    void settle() {
        // Start-up loads finish within 0.6 s, and the app-open ad then shows itself. It is closed
        // here so that a later closeEarly() or watchToEnd() acts on the ad under test, and the
        // frame delivers the close. Clearing the calls comes last, so tests can compare the whole
        // list from empty.
        rt.advance(0.6);
        sdk().closeEarly();
        frame();
        calls.clear();
    }
};

// Compares whole strings, so counting "start.rewarded" leaves out "start.rewardedShown".
std::size_t count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

TEST_F(Controller, InitialisationLoadsTheThreeFullScreenFormats) {
    boot();
    EXPECT_FALSE(ads().adsStatus());
    EXPECT_TRUE(sdk().iosAppPauseOnBackground());
    EXPECT_EQ(sdk().requestConfiguration().childDirected, ads_sdk::ChildDirectedTag::Unspecified);
    // No load may go out while initialisation is pending; the three requests appear once
    // finishInit() has run.
    EXPECT_TRUE(sdk().requests().empty());
    finishInit();
    EXPECT_TRUE(ads().adsStatus());
    // These three requests precede any banner, which is why the banner tests find their first
    // request at index 3 and its retry at index 4. The assertion stops the test here because the
    // lines after it index the list.
    ASSERT_EQ(sdk().requests().size(), 3u);
    EXPECT_EQ(sdk().requests()[0].format, Format::Interstitial);
    EXPECT_EQ(sdk().requests()[1].format, Format::Rewarded);
    EXPECT_EQ(sdk().requests()[2].format, Format::AppOpen);
    EXPECT_TRUE(rt.log().contains("test/rewarded"));
}

// Ten failures in a row, each format: the tiers walked and nothing requested after the tenth.
struct Walk {
    // Becomes the test's name through the generator at the end of the suite, so it must be unique
    // among the rows and hold only characters GoogleTest accepts in a name.
    const char* name;
    Format format;
    // Sets the unit ids. It is handed to start(), so it takes effect before the start-up loads.
    std::function<void(GoogleAdMobController&)> configure;
    std::function<void(GoogleAdMobController&)> request;  // also made again after the walk
    // The format's requested units in order, including its start-up load where it has one.
    Units units;
};

class TierWalk : public Controller, public ::testing::WithParamInterface<Walk> {};

// No failure is scripted here. Loads of the made-up ids H, M and N fail by themselves, and the
// controller's own retries do the walking.
TEST_P(TierWalk, TenFailuresWalkTheTiersThenStop) {
    const Walk& walk = GetParam();
    start(walk.configure);
    walk.request(ads());
    // Must outlast the slowest walk. An MREC load and the pause after it take about 1.5 s, so ten
    // attempts need about 15 s; a wait shorter than that would cut the list before the limit is
    // reached.
    rt.advance(30.0);
    EXPECT_EQ(sdk().requestedUnits(walk.format), walk.units);
    // The limit must also hold against a fresh request. In the row without a show request this
    // call does nothing, and the test checks that five more seconds bring no further retry.
    walk.request(ads());
    rt.advance(5.0);
    EXPECT_EQ(sdk().requestedUnits(walk.format).size(), walk.units.size());
    EXPECT_EQ(rt.clock().scale(), 1.0f);
}

// High, medium, normal and round again. Nine requests make three full rounds, so the tenth is H.
const Units kAlternating = {"H", "M", "N", "H", "M", "N", "H", "M", "N", "H"};

INSTANTIATE_TEST_SUITE_P(
    EachFormat, TierWalk,
    ::testing::Values(Walk{"Interstitial", Format::Interstitial,
                           [](GoogleAdMobController& c) {
                               c.androidHighInterstitialID = "H";
                               c.androidMediumInterstitialID = "M";
                               c.androidInterstitialID = "N";
                           },
                           [](GoogleAdMobController& c) { c.ShowInterstitial(); }, kAlternating},
                      Walk{"RewardedAfterAShowRequest", Format::Rewarded,
                           [](GoogleAdMobController& c) {
                               c.androidRewardedIDHigh = "H";
                               c.androidRewardedIDMedium = "M";
                               c.androidRewardedID = "N";
                           },
                           [](GoogleAdMobController& c) { c.ShowRewarded(); }, kAlternating},
                      Walk{"RewardedWithoutAShowRequest", Format::Rewarded,
                           [](GoogleAdMobController& c) {
                               // The same ids as the row above, but with no show request: the
                               // failure of the start-up load has to drive the remaining nine
                               // attempts alone.
                               c.androidRewardedIDHigh = "H";
                               c.androidRewardedIDMedium = "M";
                               c.androidRewardedID = "N";
                           },
                           [](GoogleAdMobController&) {}, kAlternating},
                      Walk{"Mrec", Format::Banner,
                           [](GoogleAdMobController& c) {
                               c.androidMRECIDHigh = "H";
                               c.androidMRECIDMedium = "M";
                               c.androidMRECID = "N";
                           },
                           [](GoogleAdMobController& c) { c.ShowMREC("bottomleft"); },
                           kAlternating},
                      Walk{"AdaptiveBannerFallingBackToFixed",
                           Format::Banner,
                           [](GoogleAdMobController& c) {
                               // H is set but must not turn up in this row's units. The adaptive
                               // banner asks for the normal unit first; its failure is retried as
                               // a fixed banner on the medium tier, and the two then alternate to
                               // the limit.
                               c.androidBannerIDHigh = "H";
                               c.androidBannerIDMedium = "M";
                               c.androidBannerID = "N";
                           },
                           [](GoogleAdMobController& c) { c.ShowAdaptiveBanner("top"); },
                           {"N", "M", "N", "M", "N", "M", "N", "M", "N", "M"}}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

TEST_F(Controller, MrecRetriesComeOneSecondApartAtTheLastPosition) {
    start([](GoogleAdMobController& c) {
        // With one id in each tier the tier walk drops out of the picture, and only the timing and
        // placing of the retry matter.
        c.androidMRECIDHigh = c.androidMRECIDMedium = c.androidMRECID = "X";
    });
    ads().ShowMREC("center");
    rt.advance(0.6);
    // Three start-up loads and the first MREC make four. That MREC has already failed by 0.6 s, as
    // the log shows, but its retry is not out yet.
    EXPECT_EQ(sdk().requests().size(), 4u);
    EXPECT_TRUE(rt.log().contains("Failed to Load MREC"));
    // Brackets the pause: at 1.4 s after the show request there is still no retry, at 1.6 s there
    // is one. As the load fails at about 0.5 s, the pause is about one second.
    rt.advance(0.8);
    EXPECT_EQ(sdk().requests().size(), 4u);
    rt.advance(0.2);
    ASSERT_EQ(sdk().requests().size(), 5u);
    // Nobody passes a position for the retry, so it has to reuse the "center" of the last ShowMREC
    // call.
    EXPECT_EQ(sdk().requests().back().position, AdPosition::Center);
    EXPECT_EQ(sdk().requests().back().size, AdSize::mediumRectangle());
}

TEST_F(Controller, FailedAdaptiveBannerIsRetriedAsTheRecordedFixedBanner) {
    // Makes just the adaptive request fail. The medium tier keeps its working test unit, so the
    // retry does not fail in turn and the failure is logged once.
    start([](GoogleAdMobController& c) { c.androidBannerID = "N"; });
    ads().ShowAdaptiveBanner("top");
    rt.advance(1.6);
    ASSERT_EQ(sdk().requests().size(), 5u);
    const ads_sdk::Request& adaptive = sdk().requests()[3];
    EXPECT_EQ(adaptive.size->kind, AdSize::Kind::AnchoredAdaptive);
    EXPECT_EQ(adaptive.position, AdPosition::Top);
    const ads_sdk::Request& retry = sdk().requests()[4];
    EXPECT_EQ(retry.unitId, "test/banner");  // the medium tier
    EXPECT_EQ(retry.size, AdSize::banner());
    // The retry does not inherit "top" from the adaptive request. It uses the words recorded by
    // ShowBanner, and as none were given here it gets the same fallbacks as unknown words: top
    // left and the standard banner size.
    EXPECT_EQ(retry.position, AdPosition::TopLeft);
    EXPECT_EQ(rt.log().count("Failed to Load Banner"), 1u);
}

TEST_F(Controller, ShowBannerBeforeInitialisationOnlyRecordsItsWords) {
    boot();
    // Requests nothing yet, but its two words are kept and decide where the later retry goes.
    ads().ShowBanner("bottom", "leaderboard");
    // The made-up id makes the adaptive banner fail, which is the way to reach the retry that
    // reads the recorded words.
    ads().androidBannerID = "N";
    finishInit();
    ads().ShowAdaptiveBanner("top");
    rt.advance(1.6);
    const auto& requests = sdk().requests();
    ASSERT_EQ(requests.size(), 5u);
    // The adaptive banner was asked for at the top, so Bottom and leaderboard can only come from
    // the early ShowBanner call.
    EXPECT_EQ(requests[4].position, AdPosition::Bottom);
    EXPECT_EQ(requests[4].size, AdSize::leaderboard());
}

TEST_F(Controller, ShowRequestsBeforeInitialisationDoNothing) {
    const std::vector<std::pair<const char*, std::function<void(GoogleAdMobController&)>>>
        requests = {
            {"ShowRewarded", [](GoogleAdMobController& c) { c.ShowRewarded(); }},
            {"ShowInterstitial", [](GoogleAdMobController& c) { c.ShowInterstitial(); }},
            {"ShowAdaptiveBanner", [](GoogleAdMobController& c) { c.ShowAdaptiveBanner("top"); }},
            {"ShowMREC", [](GoogleAdMobController& c) { c.ShowMREC("bottomleft"); }},
            {"ShowBanner", [](GoogleAdMobController& c) { c.ShowBanner("top", "banner"); }},
        };
    // No frame may run here: the initialisation's continuation would land in it.
    boot();
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        // The calls share one controller, so the checks after each also show that the calls before
        // it left nothing behind.
        request(ads());
        EXPECT_TRUE(sdk().requests().empty());
        EXPECT_EQ(sdk().onScreen(), nullptr);
        EXPECT_EQ(rt.clock().scale(), 1.0f);
        EXPECT_FALSE(ads().isPaused);
    }
    // ShowRewarded writes its log line even when it goes no further; one call in the list gives
    // one line.
    EXPECT_EQ(rt.log().count("Rewarded Call"), 1u);
}

TEST_F(Controller, ShowRequestsWithNothingLoadedLeaveTheGameRunning) {
    // Initialisation is done and the loads are requested, but no time passes, so both ads are
    // still loading when they are asked for.
    start();
    ads().ShowInterstitial();
    ads().ShowRewarded();
    EXPECT_EQ(rt.clock().scale(), 1.0f);
    EXPECT_FALSE(ads().isPaused);
    EXPECT_EQ(sdk().onScreen(), nullptr);
    EXPECT_TRUE(calls.empty());
    // The impression events belong to an ad that really appears, so a request that shows nothing
    // must not send them.
    EXPECT_EQ(events().count("interstitial_ad_impression"), 0u);
    EXPECT_EQ(events().count("rewarded_ad_impression"), 0u);
}

TEST_F(Controller, InterstitialFreezesTheGameWhileOpenThenLoadsTheNext) {
    start();
    settle();
    ads().ShowInterstitial();
    EXPECT_EQ(calls, (Units{"start.interstitial"}));
    EXPECT_EQ(events().count("interstitial_ad_impression"), 1u);
    // The interstitial's freeze is checked after a frame. The rewarded tests expect theirs
    // straight after the show request, with no frame between.
    frame();
    EXPECT_EQ(rt.clock().scale(), 0.0f);
    EXPECT_TRUE(ads().isPaused);
    sdk().closeEarly();
    frame();
    EXPECT_EQ(rt.clock().scale(), 1.0f);
    EXPECT_FALSE(ads().isPaused);
    // One request from start-up and one for the next ad, made when this one closed.
    EXPECT_EQ(sdk().requestedUnits(Format::Interstitial).size(), 2u);
}

TEST_F(Controller, InterstitialThatFailsToShowIsReloadedWithTheSameTier) {
    // A medium id that differs from the high one makes a tier change visible: had the failed show
    // moved the selector, the second request would be "M".
    start([](GoogleAdMobController& c) { c.androidMediumInterstitialID = "M"; });
    settle();
    sdk().failNextShows(Format::Interstitial, 1);
    ads().ShowInterstitial();
    frame();
    EXPECT_EQ(sdk().requestedUnits(Format::Interstitial),
              (Units{"test/interstitial", "test/interstitial"}));
    EXPECT_EQ(rt.clock().scale(), 1.0f);
}

// Each show request on an interstitial still loading counts its failure once more, beside the
// load's own count: two requests, then the load fails, walk three tiers and start three loads.
TEST_F(Controller, ShowRequestsOnALoadingInterstitialEachCountItsFailure) {
    // Has to be scripted before start(), because start() already sends the interstitial request
    // that is meant to fail.
    sdk().failNextLoads(Format::Interstitial, 1, "");
    start([](GoogleAdMobController& c) {
        c.androidHighInterstitialID = "H";
        c.androidMediumInterstitialID = "M";
        c.androidInterstitialID = "N";
    });
    ads().ShowInterstitial();
    ads().ShowInterstitial();
    EXPECT_EQ(calls, Units{}) << "nothing is loaded yet";
    rt.advance(0.6);
    // H is the start-up load. Its single failure is counted three times, which steps the selector
    // to M, to N and back to H, with a load at each step.
    EXPECT_EQ(sdk().requestedUnits(Format::Interstitial), (Units{"H", "M", "N", "H"}));
    EXPECT_EQ(rt.clock().scale(), 1.0f);
}

TEST_F(Controller, HidingAnOpenInterstitialUnfreezesTheGame) {
    start();
    settle();
    ads().ShowInterstitial();
    frame();
    ASSERT_TRUE(ads().isPaused);
    // The checks follow without a frame, so hiding must take the ad down and restore the time
    // scale within the call itself.
    ads().HideInterstitial();
    EXPECT_EQ(sdk().onScreen(), nullptr);
    EXPECT_EQ(rt.clock().scale(), 1.0f);
    EXPECT_FALSE(ads().isPaused);
}

class Rewarded : public Controller {
  protected:
    // Started, the app-open ad closed and the rewarded ad loaded.
    void ready() {
        start();
        settle();
    }
};

TEST_F(Rewarded, WatchedToTheEndRaisesOnRewardedAndUnfreezes) {
    ready();
    ads().ShowRewarded();
    // The rewarded ad freezes the game inside the show request, before any frame runs.
    EXPECT_EQ(rt.clock().scale(), 0.0f);
    EXPECT_EQ(calls, (Units{"start.rewardedShown"}));
    sdk().watchToEnd();
    frame();
    // The exact match matters here, since "start.rewardedShown" is already in the list.
    EXPECT_EQ(count(calls, "start.rewarded"), 1u);
    EXPECT_EQ(rt.clock().scale(), 1.0f);
    EXPECT_EQ(sdk().requestedUnits(Format::Rewarded).size(), 2u);
}

TEST_F(Rewarded, ClosedEarlyRaisesNothingUnfreezesAndLoadsTheNext) {
    ready();
    ads().ShowRewarded();
    sdk().closeEarly();
    frame();
    // Closing early must still unfreeze the game and load the next ad; the reward is the one thing
    // left out.
    EXPECT_EQ(count(calls, "start.rewarded"), 0u);
    EXPECT_EQ(rt.clock().scale(), 1.0f);
    EXPECT_FALSE(ads().isPaused);
    EXPECT_EQ(sdk().requestedUnits(Format::Rewarded).size(), 2u);
}

TEST_F(Rewarded, TwoShowRequestsOnOneAdRaiseOnRewardedTwice) {
    start();
    ads().ShowRewarded();  // still loading: handlers stay, nothing shown
    EXPECT_EQ(rt.clock().scale(), 1.0f);
    settle();
    // Adds a second set of handlers to the ad that already carries those of the first request.
    // Each set answers the reward and the close.
    ads().ShowRewarded();
    sdk().watchToEnd();
    frame();
    EXPECT_EQ(count(calls, "start.rewarded"), 2u);
    // One start-up load plus one for each of the two close handlers makes three.
    EXPECT_EQ(sdk().requestedUnits(Format::Rewarded).size(), 3u);  // the close started two loads
}

TEST_F(Rewarded, FailedShowUnfreezesAndReloadsTheSameTier) {
    ready();
    sdk().failNextShows(Format::Rewarded, 1, "");
    ads().ShowRewarded();
    // The freeze comes before the outcome of the show is known. The failure arrives with the next
    // frame, and its handler has to undo the freeze or the game would stay stopped.
    EXPECT_EQ(rt.clock().scale(), 0.0f);
    frame();
    EXPECT_EQ(rt.clock().scale(), 1.0f);
    EXPECT_EQ(sdk().requestedUnits(Format::Rewarded), (Units{"test/rewarded", "test/rewarded"}));
}

TEST_F(Rewarded, LoadThatFailsBeforeAnyShowRequestComesBackAfterAPause) {
    // The high tier fails, while the medium tier still has its working test unit for the retry.
    start([](GoogleAdMobController& c) { c.androidRewardedIDHigh = "H"; });
    rt.advance(0.6);
    EXPECT_EQ(sdk().requestedUnits(Format::Rewarded), (Units{"H"}));
    // At 1.4 s after start-up there is still one request, and at 1.6 s the medium tier has been
    // asked for. The retry therefore waits after the failure instead of following at once.
    rt.advance(0.8);
    EXPECT_EQ(sdk().requestedUnits(Format::Rewarded).size(), 1u);
    rt.advance(0.2);
    EXPECT_EQ(sdk().requestedUnits(Format::Rewarded), (Units{"H", "test/rewarded"}));
    // Gives the retried load its 0.6 s and closes the app-open ad, which has been up since the
    // start-up loads finished.
    settle();
    ads().ShowRewarded();
    EXPECT_EQ(calls, (Units{"start.rewardedShown"}));
}

// Adds nothing to the fixture; it groups the app-open tests under a suite name of their own.
class AppOpen : public Controller {};

TEST_F(AppOpen, ShownAsSoonAsLoadedAndOnlyOnce) {
    start();
    rt.advance(0.6);
    ASSERT_NE(sdk().onScreen(), nullptr);
    EXPECT_EQ(sdk().onScreen()->format(), Format::AppOpen);
    EXPECT_TRUE(rt.log().contains("App open ad loaded"));
    EXPECT_TRUE(rt.log().contains("Displayed app open ad"));
    EXPECT_TRUE(rt.log().contains("Recorded App Open ad impression"));
    EXPECT_EQ(count(calls, "start.appOpen"), 1u);
    EXPECT_EQ(rt.clock().scale(), 1.0f);  // an app-open ad never freezes the game
    sdk().closeEarly();
    frame();
    EXPECT_TRUE(rt.log().contains("Closed app open ad"));
    EXPECT_FALSE(ads().IsAdAvailable());
    // The automatic show belongs to the first load. Neither loading again nor asking for the ad
    // directly may put one on screen after that.
    ads().LoadAppOpenAd();
    rt.advance(0.6);
    EXPECT_EQ(sdk().onScreen(), nullptr);
    ads().ShowAppOpenAd();
    frame();
    EXPECT_EQ(sdk().onScreen(), nullptr);
}

TEST_F(AppOpen, AvailableForLessThanFourHoursAfterItLoaded) {
    const auto loaded = std::chrono::system_clock::time_point(std::chrono::hours(1000));
    // Set before the ad loads, because its age is counted from the UTC time at loading. The ages
    // below are added to this same moment.
    rt.clock().setUtcNow(loaded);
    boot();
    EXPECT_FALSE(ads().IsAdAvailable());  // nothing held
    finishInit();
    rt.advance(0.6);
    // The limit itself is excluded: at 3 h 59 min 59 s the ad is still available, at exactly 4 h
    // it is not.
    const std::pair<std::chrono::system_clock::duration, bool> ages[] = {
        {0s, true}, {3h + 59min + 59s, true}, {4h, false}, {5h, false}};
    for (const auto& [age, available] : ages) {
        rt.clock().setUtcNow(loaded + age);
        EXPECT_EQ(ads().IsAdAvailable(), available)
            << std::chrono::duration_cast<std::chrono::seconds>(age).count();
    }
}

TEST_F(AppOpen, LoadErrorIsLoggedAndNotRetried) {
    struct Case {
        std::string message;
        std::string line;
    };
    for (const Case& c :
         {Case{"Request failed (QA)", "Failed to load the ad. (reason: Request failed (QA))"},
          Case{"", "Failed to load the ad. (reason: unknown)"}}) {
        // The app-open load under test is the one start-up makes, so each case needs a fresh
        // runtime with its failure scripted before the scene loads.
        engine::Runtime other;
        content::installAdsAndAnalytics(other);
        other.scenes().add("Start", content::placeAnalyticsStartUp);
        other.service<ads_sdk::AdsSdk>().failNextLoads(Format::AppOpen, 1, c.message);
        other.scenes().load(0);
        other.frame(0.016f);
        other.service<ads_sdk::AdsSdk>().waitForInitialization();
        // Long enough for the load to fail and for a retry after a pause of the MREC's length to
        // show up, which makes the count of one below meaningful.
        other.advance(5.0);
        EXPECT_TRUE(other.log().contains(c.line));
        EXPECT_EQ(other.service<ads_sdk::AdsSdk>().requestedUnits(Format::AppOpen).size(), 1u);
    }
}

// Unlike the interstitial and rewarded ads, which reload the same tier after a failed show, the
// app-open ad moves on from the high tier to "M".
TEST_F(AppOpen, PresentationFailureLoadsTheNextTier) {
    sdk().failNextShows(Format::AppOpen, 1, "");
    start([](GoogleAdMobController& c) { c.androidAppOpenIDMedium = "M"; });
    rt.advance(0.7);
    EXPECT_TRUE(rt.log().contains("Failed to present the ad (reason: unknown)"));
    EXPECT_EQ(sdk().requestedUnits(Format::AppOpen), (Units{"test/app-open", "M"}));
}

// The words are case-sensitive and have fallbacks: an unknown position gives top left and an
// unknown size the standard banner. "Top" therefore lands at TopLeft, not Top.
TEST_F(Controller, PositionAndSizeWordsOfAFixedBanner) {
    struct Case {
        const char* position;
        const char* size;
        AdPosition where;
        AdSize what;
    };
    const Case cases[] = {
        {"top", "banner", AdPosition::Top, AdSize::banner()},
        {"bottom", "leaderboard", AdPosition::Bottom, AdSize::leaderboard()},
        {"topleft", "rectangle", AdPosition::TopLeft, AdSize::mediumRectangle()},
        {"topright", "smart", AdPosition::TopRight, AdSize::smartBanner()},
        {"bottomleft", "", AdPosition::BottomLeft, AdSize::banner()},
        {"bottomright", "Banner", AdPosition::BottomRight, AdSize::banner()},
        {"center", "huge", AdPosition::Center, AdSize::banner()},
        {"Top", "banner", AdPosition::TopLeft, AdSize::banner()},
        {"", "banner", AdPosition::TopLeft, AdSize::banner()},
        {"middle", "banner", AdPosition::TopLeft, AdSize::banner()},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.position) + "/" + c.size);
        ads().ShowBanner(c.position, c.size);
        // The request is recorded during ShowBanner itself, so no time has to pass between the
        // cases.
        EXPECT_EQ(sdk().requests().back().position, c.where);
        EXPECT_EQ(sdk().requests().back().size, c.what);
    }
}

TEST_F(Controller, AdaptiveBannerIsAtTheTopOnlyForExactlyTop) {
    start();
    // Any word but "top" gives the bottom here, whereas a fixed banner sends unknown words to the
    // top left.
    for (const auto& [word, where] :
         {std::pair{"top", AdPosition::Top}, std::pair{"bottom", AdPosition::Bottom},
          std::pair{"Top", AdPosition::Bottom}, std::pair{"", AdPosition::Bottom}}) {
        SCOPED_TRACE(word);
        ads().ShowAdaptiveBanner(word);
        EXPECT_EQ(sdk().requests().back().position, where);
        EXPECT_EQ(sdk().requests().back().unitId, ads().androidBannerID);
    }
}

TEST_F(Controller, BannerOfRectangleSizeLeavesTheMrecSlotAlone) {
    start();
    // This banner has the same size as an MREC, so a controller that told the two apart by size
    // would mix them up.
    ads().ShowBanner("top", "rectangle");
    ads().ShowMREC("bottomleft");
    EXPECT_EQ(sdk().requestedUnits(Format::Banner).size(), 2u);
    rt.advance(0.6);
    ads().HideBanner();
    std::vector<ads_sdk::ViewInfo> views;
    sdk().views(views);
    ASSERT_EQ(views.size(), 2u);  // the MREC, and the app-open ad over it
    // A left edge of 0 identifies the remaining view as the bottom-left MREC rather than the
    // banner asked for at the top.
    EXPECT_EQ(views[0].rect.x, 0);
}

TEST_F(Controller, HiddenMrecIsShownAgainWhereItWasWithoutLoading) {
    start();
    ads().ShowMREC("bottomleft");
    rt.advance(0.6);
    EXPECT_EQ(count(calls, "start.mrec"), 1u);
    ads().HideMREC();
    // The new position is ignored: the hidden view is shown again as it is, with no second
    // request, so it stays at the bottom left.
    ads().ShowMREC("top");
    rt.advance(0.6);
    EXPECT_EQ(sdk().requestedUnits(Format::Banner).size(), 1u);
    std::vector<ads_sdk::ViewInfo> views;
    sdk().views(views);
    EXPECT_EQ(views[0].rect, sdk().layout(AdSize::mediumRectangle(), AdPosition::BottomLeft));
}

TEST_F(Controller, FixedBannerUsesTheHighTierAndASuccessKeepsTheSelector) {
    // A different medium id would reveal a selector that moved after a successful load.
    start([](GoogleAdMobController& c) { c.androidBannerIDMedium = "M"; });
    ads().ShowBanner("top", "banner");
    rt.advance(0.6);
    ads().ShowBanner("top", "banner");
    EXPECT_EQ(sdk().requestedUnits(Format::Banner), (Units{"test/banner", "test/banner"}));
    // Two requests but one event, because no time passes after the second request and its load is
    // still under way.
    EXPECT_EQ(count(calls, "start.banner"), 1u);
}

TEST_F(Controller, ABannerReplacedWhileLoadingNeverReportsItsLoad) {
    start();
    ads().ShowBanner("top", "banner");
    ads().ShowAdaptiveBanner("bottom");
    rt.advance(1.0);
    // The one event comes from the adaptive banner. One second is ample for both loads, so the
    // replaced banner's would have been counted by now.
    EXPECT_EQ(count(calls, "start.banner"), 1u);
}

TEST_F(Controller, SubscribersRunOnceEachInOrderAndNotAfterTheirSceneIsGone) {
    std::vector<std::string> order;
    // Runs when scene 1 is loaded. The three listeners append to the same list, which makes the
    // order of delivery visible.
    scene1 = [&](engine::Scene& s) {
        for (const char* name : {"a", "b", "c"})
            s.create(name).add<ads_test::Listener>(order, name);
    };
    start();
    load(1);
    ads().ShowBanner("top", "banner");
    rt.advance(0.6);
    // Keeps the banner events alone, as the listeners may also have heard other ads finish
    // loading.
    std::erase_if(order, [](const std::string& call) { return !call.ends_with(".banner"); });
    EXPECT_EQ(order, (Units{"a.banner", "b.banner", "c.banner"}));
    // Takes the three listeners away with their scene, so the next banner finds no subscriber from
    // it.
    load(2);
    order.clear();
    ads().ShowBanner("top", "banner");
    rt.advance(0.6);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(count(calls, "start.banner"), 0u);  // the start-up scene's listener went with it
}

TEST_F(Controller, ASecondControllerRemovesItselfAndStartsNothing) {
    // Scene 1 brings its own copies of the two long-lived components, as returning to a scene that
    // places them would.
    scene1 = [](engine::Scene& s) {
        s.create("GoogleAdMobController").add<GoogleAdMobController>();
        s.create("FBAnalytics").add<game::FBAnalytics>();
    };
    start();
    GoogleAdMobController* first = &ads();
    // Taken before the second controller exists, so any load that one started would raise the
    // count.
    const std::size_t requests = sdk().requests().size();
    load(1);
    rt.advance(1.0);
    EXPECT_EQ(&ads(), first);
    EXPECT_EQ(rt.findAllObjectsOf<GoogleAdMobController>().size(), 1u);
    EXPECT_EQ(rt.findAllObjectsOf<game::FBAnalytics>().size(), 1u);
    EXPECT_EQ(sdk().requests().size(), requests);
    EXPECT_TRUE(ads().adsStatus());
}

}  // namespace
