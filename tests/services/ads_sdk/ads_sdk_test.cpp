// The ads SDK on its own: loads over the test network, the initialisation thread, layout of
// every size and position, the full-screen ad and its viewer, clicks, and the QA surface.
#include "services/ads_sdk/ads_sdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

using namespace ads_sdk;

// Drives one SDK instance inside an engine runtime and checks what comes out of it. A test creates
// a handle, attaches handlers, calls load, then moves time on with rt.advance; the handle must
// stay referenced until the load completes, since dropping it drops its handlers. For full-screen
// ads, show takes the screen at once while notices such as opened wait for a frame, so tests call
// frames before reading them. Views, layout and clicks are asked of the SDK directly.
// FullScreenTest adds a shared list that records the order of the notices.
class AdsSdkTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    // rt has to be declared before sdk, because members are initialised in declaration order and
    // this initialiser calls into rt. gtest builds a new fixture for each test, so failures, fill
    // or latency set on the SDK in one test don't reach the next.
    AdsSdk& sdk = rt.install<AdsSdk>(rt, Settings{});

    // One frame is enough to deliver waiting notices and main-thread tasks, and its 1/60 s is
    // negligible beside the waits of half a second and more that tests make with rt.advance.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) rt.frame(1.0f / 60.0f);
    }
};

TEST_F(AdsSdkTest, TestBannerLoadsAfterItsLatencyAndIsDisplayed) {
    auto view =
        sdk.createBannerView(std::string(kTestBannerId), AdSize::banner(), AdPosition::Bottom);
    int loaded = 0;
    view->onLoaded.add([&] { ++loaded; });
    view->load({});
    // Brackets the default banner latency rather than fixing it: nothing has arrived at 0.4 s, and
    // the load is in at 0.4 + 0.2 = 0.6 s. Other tests depend on this when they advance 0.6 s
    // after a load.
    rt.advance(0.4);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(view->isVisible());
    rt.advance(0.2);
    EXPECT_EQ(loaded, 1);
    std::vector<ViewInfo> views;
    sdk.views(views);
    ASSERT_EQ(views.size(), 1u);
    // 320x50 dp at 2.625 pixels per dp is 840 x 131.25, rounded to 131. Centring gives x = (1920 -
    // 840) / 2 = 540, and sitting on the bottom edge gives y = 1080 - 131 = 949. The label stays
    // in dp.
    EXPECT_EQ(views[0].rect, (Rect{540, 949, 840, 131}));
    EXPECT_EQ(views[0].label, "Test ad 320x50");
}

TEST_F(AdsSdkTest, InitialisationCompletesAsABackgroundTask) {
#ifndef __EMSCRIPTEN__
    rt.setBackground(std::make_unique<engine::WorkerThreads>());  // as the desktop program runs
#endif
    std::thread::id completedOn;
    bool continued = false;
    // This callback may run on a worker, so it notes its thread and hands the rest to
    // runOnMainThread. Both locals it captures live until the test ends, and completedOn is read
    // only after waitForInitialization has returned.
    sdk.initialize([&](const InitStatus& status) {
        EXPECT_TRUE(status.ready);
        completedOn = std::this_thread::get_id();
        sdk.runOnMainThread([&] { continued = true; });
    });
    sdk.waitForInitialization();
    EXPECT_TRUE(sdk.initialized());
    // Builds with threads run it on a worker; either way the game hears of it in a frame.
    if (dynamic_cast<engine::WorkerThreads*>(&rt.background())) {
        EXPECT_NE(completedOn, std::this_thread::get_id());
    }
    // Waiting for the initialisation doesn't run the queued continuation; that takes a frame.
    // Calling frames before this check would hide the difference between the two.
    EXPECT_FALSE(continued);
    frames();
    EXPECT_TRUE(continued);
}

// Each format accepts one unit id. The rejected cases include a valid id of another format, an
// unknown id and an empty one, so a check that ignored the format would fail here.
TEST_F(AdsSdkTest, OnlyTheTestUnitOfEachFormatIsServed) {
    struct Case {
        Format format;
        std::string unit;
        bool served;
    };
    const Case cases[] = {
        {Format::Interstitial, "test/interstitial", true},
        {Format::Interstitial, "test/banner", false},
        {Format::Rewarded, "test/rewarded", true},
        {Format::Rewarded, "prod/rewarded", false},
        {Format::Banner, "test/banner", true},
        {Format::Banner, "", false},
        {Format::AppOpen, "test/app-open", true},
        {Format::AppOpen, "test/rewarded", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        std::optional<std::string> failure;
        bool loaded = false;
        // Holds the handle beyond the switch. Without it the shared pointer local to the case
        // would be the last one, and the handlers would be gone before the load completes.
        std::shared_ptr<AdHandle> keep;
        auto onError = [&](const AdError& e) { failure = e.message; };
        switch (c.format) {
            case Format::Banner: {
                auto v = sdk.createBannerView(c.unit, AdSize::banner(), AdPosition::Top);
                v->onLoaded.add([&] { loaded = true; });
                v->onLoadFailed.add(onError);
                v->load({});
                keep = v;
                break;
            }
            case Format::Interstitial: {
                auto a = sdk.createInterstitial(c.unit);
                a->onLoadFailed.add(onError);
                a->load({});
                keep = a;
                break;
            }
            case Format::Rewarded: {
                auto a = sdk.createRewarded(c.unit);
                a->onLoadFailed.add(onError);
                a->load({});
                keep = a;
                break;
            }
            case Format::AppOpen:
                // An app-open ad has no handle to attach handlers to beforehand: the completion
                // receives either the ad or an error. It captures locals of this loop pass by
                // reference, which works because the advance below completes the load within the
                // same pass.
                sdk.loadAppOpen(c.unit, Orientation::LandscapeLeft, {},
                                [&](std::shared_ptr<AppOpenAd> ad, const AdError* e) {
                                    if (e) failure = e->message;
                                    loaded = ad && ad->isLoaded();
                                });
                break;
        }
        rt.advance(0.6);
        if (c.format == Format::Interstitial || c.format == Format::Rewarded)
            loaded = keep->isLoaded();
        EXPECT_EQ(loaded, c.served);
        EXPECT_EQ(failure.has_value(), !c.served);
        if (failure) {
            // The failure message must name the unit that was refused; an empty id has to appear
            // as a pair of quotes, so that the message still shows what was asked for.
            EXPECT_NE(failure->find(c.unit.empty() ? "\"\"" : c.unit), std::string::npos);
        }
    }
}

TEST_F(AdsSdkTest, QaFailsTheNextLoadsWithItsMessageThenServesAgain) {
    // The count is used up one load at a time: loads 1 and 2 fail, load 3 is served. The given
    // message is passed on as it stands, even when empty, and isn't replaced by a default text.
    sdk.failNextLoads(Format::Interstitial, 2, "");
    std::vector<std::string> messages;
    auto ad = sdk.createInterstitial(std::string(kTestInterstitialId));
    ad->onLoadFailed.add([&](const AdError& e) { messages.push_back(e.message); });
    for (int i = 0; i < 3; ++i) {
        ad->load({});
        rt.advance(0.6);
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(ad->isLoaded());
}

TEST_F(AdsSdkTest, NoFillFailsEveryLoadOfThatFormatOnly) {
    // A fill of 0.0 makes the outcome certain, so the test needs no control over chance. The
    // interstitial is loaded alongside to show that the setting is kept per format.
    sdk.setFill(Format::Rewarded, 0.0);
    auto rewarded = sdk.createRewarded(std::string(kTestRewardedId));
    auto interstitial = sdk.createInterstitial(std::string(kTestInterstitialId));
    rewarded->load({});
    interstitial->load({});
    rt.advance(0.6);
    EXPECT_FALSE(rewarded->isLoaded());
    EXPECT_TRUE(interstitial->isLoaded());
}

TEST_F(AdsSdkTest, LatencyRunsOnRealTimeWhileTheGameIsFrozen) {
    sdk.setLatency(Format::Interstitial, 2.0f);
    // Stops game time completely. The load still ends between 1.9 s and 2.1 s of advanced time,
    // around the 2.0 s set above, so a game paused for an ad doesn't hold up its loads.
    rt.clock().setScale(0.0f);
    auto ad = sdk.createInterstitial(std::string(kTestInterstitialId));
    ad->load({});
    rt.advance(1.9);
    EXPECT_FALSE(ad->isLoaded());
    rt.advance(0.2);
    EXPECT_TRUE(ad->isLoaded());
}

TEST_F(AdsSdkTest, EveryRequestIsLogged) {
    sdk.setRequestConfiguration({ChildDirectedTag::ChildDirected});
    auto view = sdk.createBannerView("unit/b", AdSize::leaderboard(), AdPosition::Center);
    view->load({});
    auto ad = sdk.createRewarded("unit/r");
    ad->load({});
    // No time has been advanced, so a request is logged when load is called and not when it
    // completes. Neither unit id is one the test network serves, which shows that refused requests
    // are logged too.
    ASSERT_EQ(sdk.requests().size(), 2u);
    const Request& banner = sdk.requests()[0];
    EXPECT_EQ(banner.format, Format::Banner);
    EXPECT_EQ(banner.unitId, "unit/b");
    EXPECT_EQ(banner.size, AdSize::leaderboard());
    EXPECT_EQ(banner.position, AdPosition::Center);
    EXPECT_EQ(banner.childDirected, ChildDirectedTag::ChildDirected);
    EXPECT_EQ(sdk.requests()[1].format, Format::Rewarded);
    // Size belongs to banner requests; a full-screen request leaves it unset instead of storing a
    // zero size.
    EXPECT_FALSE(sdk.requests()[1].size.has_value());
    EXPECT_EQ(sdk.requestedUnits(Format::Rewarded), (std::vector<std::string>{"unit/r"}));
}

TEST_F(AdsSdkTest, LayoutPlacesEachSizeAtEachPosition) {
    // 1920x1080 pixels at 2.625 pixels per dp: 731x411 dp.
    struct Case {
        AdSize size;
        AdPosition position;
        Rect rect;
    };
    // Sizes are scaled and rounded first, and the position is worked out from the rounded size.
    // Centred offsets drop the half pixel: the leaderboard is 728 x 2.625 = 1911 wide, so x =
    // (1920 - 1911) / 2 = 4.5 becomes 4, and a centred banner has y = (1080 - 131) / 2 = 474. The
    // medium rectangle's 787.5 rounds up to 788. A smart banner takes the full pixel width.
    const Case cases[] = {
        {AdSize::banner(), AdPosition::Top, {540, 0, 840, 131}},
        {AdSize::banner(), AdPosition::Bottom, {540, 949, 840, 131}},
        {AdSize::banner(), AdPosition::TopLeft, {0, 0, 840, 131}},
        {AdSize::banner(), AdPosition::TopRight, {1080, 0, 840, 131}},
        {AdSize::banner(), AdPosition::BottomLeft, {0, 949, 840, 131}},
        {AdSize::banner(), AdPosition::BottomRight, {1080, 949, 840, 131}},
        {AdSize::banner(), AdPosition::Center, {540, 474, 840, 131}},
        {AdSize::leaderboard(), AdPosition::Top, {4, 0, 1911, 236}},
        {AdSize::mediumRectangle(), AdPosition::BottomLeft, {0, 424, 788, 656}},
        {AdSize::smartBanner(), AdPosition::Top, {0, 0, 1920, 131}},
        {AdSize::smartBanner(), AdPosition::Bottom, {0, 949, 1920, 131}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(positionName(c.position)) + " " + std::to_string(c.size.width));
        EXPECT_EQ(sdk.layout(c.size, c.position), c.rect);
    }
}

TEST_F(AdsSdkTest, AdaptiveBannerSpansTheScreenAndFollowsAResize) {
    const AdSize adaptive = sdk.anchoredAdaptiveSize(AdSize::kFullWidth);
    EXPECT_EQ(adaptive.kind, AdSize::Kind::AnchoredAdaptive);
    EXPECT_EQ(adaptive.height, 62);  // 15% of 411 dp
    // 62 dp x 2.625 = 162.75, rounded to 163 pixels. The size value holds a full-width marker
    // rather than a pixel width, so the same value gives 1280 after the resize below without being
    // asked for again.
    EXPECT_EQ(sdk.layout(adaptive, AdPosition::Top), (Rect{0, 0, 1920, 163}));
    rt.screen() = {1280, 720};
    EXPECT_EQ(sdk.layout(adaptive, AdPosition::Bottom).width, 1280);
    EXPECT_EQ(sdk.orientation(), Orientation::LandscapeLeft);
}

TEST_F(AdsSdkTest, ViewsKeepTheirSizeInDpOnASmallerScreen) {
    // A 1280x720 window is the same 411 dp tall phone at 1.75 pixels per dp, so a banner
    // covers the same share of it as on a 1080-pixel screen.
    struct Case {
        engine::Screen screen;
        float density;
        Rect banner;
    };
    // Density follows the shorter side: 1080 / 2.625 and 720 / 1.75 are both about 411 dp. That is
    // why the portrait 720x1280 screen has the same 1.75 as the landscape one. There the banner is
    // 560 x 87.5, rounded to 88, so y = 1280 - 88 = 1192.
    const Case cases[] = {
        {{1920, 1080}, 2.625f, {540, 949, 840, 131}},
        {{1280, 720}, 1.75f, {360, 632, 560, 88}},
        {{720, 1280}, 1.75f, {80, 1192, 560, 88}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        rt.screen() = c.screen;
        EXPECT_FLOAT_EQ(sdk.density(), c.density);
        EXPECT_EQ(sdk.layout(AdSize::banner(), AdPosition::Bottom), c.banner);
    }
}

TEST(AdsSdkDensity, AFixedDensityInTheSettingsWins) {
    engine::Runtime rt;
    AdsSdk& sdk = rt.install<AdsSdk>(rt, Settings{.density = 2.0f});
    rt.screen() = {1280, 720};
    // The screen alone would give 1.75 here. With 2.0 fixed the banner is 640x100 and x = (1280 -
    // 640) / 2 = 320.
    EXPECT_EQ(sdk.layout(AdSize::banner(), AdPosition::Top), (Rect{320, 0, 640, 100}));
}

TEST_F(AdsSdkTest, HiddenBannerStaysLoadedAndReappearsWhenShown) {
    auto view = sdk.createBannerView(std::string(kTestBannerId), AdSize::banner(), AdPosition::Top);
    view->load({});
    rt.advance(0.6);
    view->hide();
    std::vector<ViewInfo> views;
    sdk.views(views);
    EXPECT_TRUE(views.empty());
    view->show();
    sdk.views(views);
    EXPECT_EQ(views.size(), 1u);
    view->destroy();
    // views replaces what the vector held instead of appending: it still has one entry from the
    // call above and must come back empty. Callers can reuse one vector from frame to frame.
    sdk.views(views);
    EXPECT_TRUE(views.empty());
}

TEST_F(AdsSdkTest, HandlersGoAwayWithTheirHandle) {
    int loaded = 0;
    auto destroyed =
        sdk.createBannerView(std::string(kTestBannerId), AdSize::banner(), AdPosition::Top);
    destroyed->onLoaded.add([&] { ++loaded; });
    destroyed->load({});
    // Both ways of giving up a handle are tried while its load is still under way. This one is
    // destroyed but still referenced; the next loses its last reference without a destroy. Neither
    // may call its handler when the latency runs out.
    destroyed->destroy();
    auto dropped =
        sdk.createBannerView(std::string(kTestBannerId), AdSize::banner(), AdPosition::Top);
    dropped->onLoaded.add([&] { ++loaded; });
    dropped->load({});
    dropped.reset();
    rt.advance(0.6);
    EXPECT_EQ(loaded, 0);
}

TEST_F(AdsSdkTest, EachAttachAddsAFurtherHandler) {
    auto ad = sdk.createRewarded("unknown");
    int failures = 0;
    // Handlers add up and don't replace each other, so code that attaches again before every load
    // would be told of one failure several times. The unknown unit makes the single load fail for
    // certain.
    for (int i = 0; i < 3; ++i) ad->onLoadFailed.add([&](const AdError&) { ++failures; });
    ad->load({});
    rt.advance(0.6);
    EXPECT_EQ(failures, 3);
}

TEST_F(AdsSdkTest, ALoadAgainMakesTheEarlierCompletionStale) {
    auto ad = sdk.createInterstitial(std::string(kTestInterstitialId));
    int failures = 0;
    ad->onLoadFailed.add([&](const AdError&) { ++failures; });
    sdk.failNextLoads(Format::Interstitial, 1);
    // The first load takes the one failure that was set, and the second supersedes it before it
    // completes. The failure must therefore be dropped unseen, leaving only the second load's
    // success.
    ad->load({});
    ad->load({});
    rt.advance(0.6);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(ad->isLoaded());
}

// Records notices as text in arrival order, so a test can compare the whole sequence and catch a
// missing, repeated or misplaced one. loadedRewarded attaches its handlers before loading and
// returns the ad ready to show; the caller has to keep the pointer.
class FullScreenTest : public AdsSdkTest {
  protected:
    std::vector<std::string> notices;
    std::shared_ptr<RewardedAd> loadedRewarded() {
        auto ad = sdk.createRewarded(std::string(kTestRewardedId));
        ad->onOpened.add([this] { notices.push_back("opened"); });
        ad->onImpression.add([this] { notices.push_back("impression"); });
        ad->onClosed.add([this] { notices.push_back("closed"); });
        ad->onShowFailed.add(
            [this](const AdError& e) { notices.push_back("show failed: " + e.message); });
        ad->onEarnedReward.add([this](const Reward&) { notices.push_back("reward"); });
        ad->load({});
        rt.advance(0.6);
        return ad;
    }
};

TEST_F(FullScreenTest, WatchedToTheEndEarnsTheRewardThenCloses) {
    auto ad = loadedRewarded();
    ad->show();
    EXPECT_EQ(sdk.onScreen(), ad.get());
    // Showing uses the ad up at once, so a further show needs a new load.
    EXPECT_FALSE(ad->isLoaded());
    frames();
    // The reward must come before closed, because a game may resume or drop the ad on closed. Only
    // the notices wait for the next frame.
    EXPECT_TRUE(sdk.watchToEnd());
    frames();
    EXPECT_EQ(notices, (std::vector<std::string>{"opened", "impression", "reward", "closed"}));
    EXPECT_EQ(sdk.onScreen(), nullptr);
}

TEST_F(FullScreenTest, ClosedEarlyEarnsNothing) {
    auto ad = loadedRewarded();
    ad->show();
    rt.advance(5.0);
    EXPECT_TRUE(sdk.closeEarly());
    frames();
    EXPECT_EQ(notices, (std::vector<std::string>{"opened", "impression", "closed"}));
    // With no ad on the screen there is nothing to close, and the call reports that by returning
    // false.
    EXPECT_FALSE(sdk.closeEarly());
}

TEST_F(FullScreenTest, TheCountdownRunningOutEarnsTheReward) {
    auto ad = loadedRewarded();
    ad->show();
    // The countdown ignores the game's time scale, as load latency does: 15.1 s of advanced time
    // ends it although the game is frozen.
    rt.clock().setScale(0.0f);
    rt.advance(15.1);
    EXPECT_EQ(notices.back(), "reward");
    EXPECT_EQ(sdk.onScreen(), ad.get());  // the viewer still has to close it
}

TEST_F(FullScreenTest, ShowFailsWhenNotLoadedWhenAnotherAdIsUpOrWhenQaSaysSo) {
    auto first = loadedRewarded();
    auto second = sdk.createRewarded(std::string(kTestRewardedId));
    second->load({});
    rt.advance(0.6);
    std::vector<std::string> failures;
    second->onShowFailed.add([&](const AdError& e) { failures.push_back(e.message); });
    auto unloaded = sdk.createInterstitial(std::string(kTestInterstitialId));
    unloaded->onShowFailed.add([&](const AdError& e) { failures.push_back(e.message); });

    // The order isolates each cause. unloaded is shown while the screen is free, so only its
    // missing load can stop it; second is loaded, so only first being up can. Once first is
    // closed, the failure set by QA is what stops the last show, again with its empty message
    // unchanged.
    unloaded->show();
    first->show();
    second->show();
    frames();
    sdk.closeEarly();
    frames();
    sdk.failNextShows(Format::Rewarded, 1, "");
    second->show();
    frames();
    EXPECT_EQ(failures, (std::vector<std::string>{"The ad is not loaded",
                                                  "Another ad is already on screen", ""}));
    EXPECT_EQ(sdk.onScreen(), nullptr);
}

TEST_F(FullScreenTest, DestroyingTheAdOnScreenTakesItOffWithoutNotices) {
    auto ad = loadedRewarded();
    ad->show();
    // No frame has run since show, so opened and impression are still waiting. Destroying the ad
    // has to discard them as well as free the screen.
    ad->destroy();
    frames();
    EXPECT_EQ(sdk.onScreen(), nullptr);
    EXPECT_TRUE(notices.empty());
}

TEST_F(FullScreenTest, ViewShowsTheCountdownAndACloseButtonOnceItMayClose) {
    auto ad = sdk.createInterstitial(std::string(kTestInterstitialId));
    ad->load({});
    rt.advance(0.6);
    ad->show();
    rt.advance(1.0);
    std::vector<ViewInfo> views;
    sdk.views(views);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_TRUE(views[0].fullScreen);
    EXPECT_EQ(views[0].rect, (Rect{0, 0, 1920, 1080}));
    // An interstitial counts down from 5 s: after 1.0 s it shows 4, and after 1.0 + 4.1 = 5.1 s it
    // shows 0 and offers the close button.
    EXPECT_EQ(views[0].countdown, 4);
    EXPECT_FALSE(views[0].closeButton);
    EXPECT_EQ(views[0].label, "Test interstitial ad");
    rt.advance(4.1);
    sdk.views(views);
    EXPECT_EQ(views[0].countdown, 0);
    EXPECT_TRUE(views[0].closeButton);
}

TEST_F(FullScreenTest, ClicksGoToTheAdsFirst) {
    auto banner =
        sdk.createBannerView(std::string(kTestBannerId), AdSize::banner(), AdPosition::Top);
    banner->load({});
    auto ad = sdk.createInterstitial(std::string(kTestInterstitialId));
    ad->load({});
    rt.advance(0.6);
    // The return value tells the game whether an ad took the click. The banner covers x 540 to
    // 1380 and y 0 to 131, so (960, 50) hits it and (960, 600) is left to the game.
    EXPECT_TRUE(sdk.click(960, 50));    // on the banner
    EXPECT_FALSE(sdk.click(960, 600));  // on the game
    EXPECT_EQ(sdk.bannerClicks(), 1);

    ad->show();
    std::vector<ViewInfo> views;
    sdk.views(views);
    // The full-screen view comes last in the list, after the banner, hence back. Its closeRect is
    // filled in even before the button appears, which lets the test click there too early.
    const Rect close = views.back().closeRect;
    EXPECT_TRUE(sdk.click(close.x + 1.0f, close.y + 1.0f));  // too early: taken, stays up
    EXPECT_EQ(sdk.onScreen(), ad.get());
    rt.advance(5.1);
    EXPECT_TRUE(sdk.click(960, 50));  // the full-screen ad covers the banner
    EXPECT_EQ(sdk.bannerClicks(), 1);
    EXPECT_TRUE(sdk.click(close.x + 1.0f, close.y + 1.0f));
    EXPECT_EQ(sdk.onScreen(), nullptr);
}

TEST_F(AdsSdkTest, AppOpenAdComesLoadedAndShowsLikeTheOthers) {
    std::shared_ptr<AppOpenAd> ad;
    sdk.loadAppOpen(std::string(kTestAppOpenId), Orientation::LandscapeLeft, {},
                    [&](std::shared_ptr<AppOpenAd> loaded, const AdError* error) {
                        EXPECT_EQ(error, nullptr);
                        // The completion hands over the ad, and the test must store it to keep it
                        // alive. Handlers can be attached after the load, as here, provided that
                        // is done before show.
                        ad = std::move(loaded);
                    });
    rt.advance(0.6);
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->isLoaded());
    bool opened = false;
    ad->onOpened.add([&] { opened = true; });
    ad->show();
    frames();
    EXPECT_TRUE(opened);
}

}  // namespace
