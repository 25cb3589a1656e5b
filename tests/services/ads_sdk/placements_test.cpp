// The ads SDK over a page's ad network: a scripted network answers in the documented callback
// order, and the handles' notices must follow it (opened and impression at beforeAd, closed at
// afterAd, a reward only at adViewed, a break without an ad a failed load).
#include <gtest/gtest.h>

#include "services/ads_sdk/ads_sdk.h"

namespace {

using namespace ads_sdk;
using Kind = PlacementEvent::Kind;

// Records what the SDK asks of the page.
struct ScriptedNetwork : Placements {
    std::vector<std::string> calls;
    // Id of the latest break or unit the SDK asked for, used to address the answers. Later
    // requests overwrite it, so a test that answers more than once, or has two requests open,
    // copies it first. Showing, hiding and removing leave it alone.
    int lastId = 0;
    void configure(bool personalised) override {
        calls.push_back(personalised ? "configure personalised" : "configure plain");
    }
    void adBreak(int id, std::string_view type, std::string_view name) override {
        lastId = id;
        calls.push_back(std::string("break ") + std::string(type) + " " + std::string(name));
    }
    void showReward(int id) override { calls.push_back("show " + std::to_string(id)); }
    // The text keeps the size in dp as the SDK passes it, so a full-width banner appears with a
    // width of -1. The hidden suffix is added only when the unit starts out hidden.
    void placeUnit(int id, std::string_view slot, AdSize size, AdPosition position,
                   bool hidden) override {
        lastId = id;
        calls.push_back("unit " + std::string(slot) + " " + std::to_string(size.width) + "x" +
                        std::to_string(size.height) + " " + std::string(positionName(position)) +
                        (hidden ? " hidden" : ""));
    }
    void setUnitHidden(int id, bool hidden) override {
        calls.push_back((hidden ? "hide " : "unhide ") + std::to_string(id));
    }
    void removeUnit(int id) override { calls.push_back("remove " + std::to_string(id)); }
};

class PlacementsTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    AdsSdk& sdk = rt.install<AdsSdk>(rt, Settings{});
    ScriptedNetwork network;
    std::string moment = "next";
    std::vector<std::string> notices;

    void SetUp() override {
        // A phone-shaped screen whose shorter side is again about 411 dp, so an anchored adaptive
        // banner is 62 dp high here as well.
        rt.screen() = {2532, 1170};
        // The moment is passed as a function, so the SDK can ask for it when a break begins and a
        // test can change it after the load. The final false is what the network sees as a plain,
        // not personalised, configuration.
        sdk.usePlacements(
            network, [this] { return moment; }, false);
    }
    void frame() { rt.frame(1.0f / 60.0f); }
    // Plays one callback of the page and then runs a frame, so the resulting notices have arrived
    // when it returns. Tests that need two callbacks within one frame call placementEvent
    // directly.
    void answer(Kind kind, int id, std::string status = "") {
        sdk.placementEvent({kind, id, std::move(status)});
        frame();
    }
    // Brings the SDK to the state where loads can succeed. Ready concerns the whole network and
    // not one break, so its id is 0. A failed ASSERT here leaves just this helper; the calling
    // test carries on.
    void ready(std::string status = "ok") {
        bool initialised = false;
        sdk.initialize([&](const InitStatus&) { initialised = true; });
        answer(Kind::Ready, 0, std::move(status));
        ASSERT_TRUE(initialised);
    }
    // Attaches to any full-screen format, so the reward handler isn't included and the rewarded
    // test adds its own. Load failures aren't recorded either, which lets a test prove that a
    // failed break caused no show notice.
    void watch(FullScreenAd& ad) {
        ad.onOpened.add([this] { notices.push_back("opened"); });
        ad.onImpression.add([this] { notices.push_back("impression"); });
        ad.onClosed.add([this] { notices.push_back("closed"); });
        ad.onShowFailed.add([this](const AdError&) { notices.push_back("show failed"); });
    }
};

TEST_F(PlacementsTest, InitialisationWaitsForTheNetworksAnswer) {
    std::optional<InitStatus> status;
    sdk.initialize([&](const InitStatus& s) { status = s; });
    frame();
    EXPECT_FALSE(status);
    // A failed start still completes the initialisation, with ready false and the callback run, so
    // a game waiting for it isn't stuck when the page's script is missing.
    answer(Kind::Ready, 0, "the ad network's script did not load");
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->ready);
    EXPECT_EQ(network.calls, (std::vector<std::string>{"configure plain"}));
    // A network that is not ready fails every load.
    auto ad = sdk.createInterstitial("inter");
    int failed = 0;
    ad->onLoadFailed.add([&](const AdError&) { ++failed; });
    ad->load({});
    frame();
    EXPECT_EQ(failed, 1);
}

TEST_F(PlacementsTest, AnInterstitialShowsAsABreakOfTheMoment) {
    ready();
    auto ad = sdk.createInterstitial("inter-high");
    // Loading an interstitial completes within a frame with no answer from the network. The break
    // is requested at show, which is why the moment set below, after the load, is the one that
    // counts.
    ad->load({});
    frame();
    ASSERT_TRUE(ad->isLoaded());
    watch(*ad);
    moment = "pause";
    ad->show();
    EXPECT_EQ(network.calls.back(), "break pause inter-high");
    // Asking for the break doesn't put the ad up. Until beforeAd arrives the network may still
    // turn the break down, so the handle mustn't claim the screen.
    EXPECT_FALSE(ad->isShowing());
    const int id = network.lastId;
    answer(Kind::BeforeAd, id);
    EXPECT_TRUE(ad->isShowing());
    EXPECT_EQ(sdk.onScreen(), ad.get());
    std::vector<ViewInfo> views;
    sdk.views(views);
    EXPECT_TRUE(views.empty()) << "the page draws its own ads";
    EXPECT_FALSE(sdk.click(10, 10));
    // afterAd and adBreakDone arriving together: closed once, after opened.
    sdk.placementEvent({Kind::AfterAd, id, ""});
    sdk.placementEvent({Kind::BreakDone, id, "viewed"});
    frame();
    EXPECT_EQ(notices, (std::vector<std::string>{"opened", "impression", "closed"}));
    EXPECT_EQ(sdk.onScreen(), nullptr);
}

TEST_F(PlacementsTest, ARewardIsEarnedOnlyWhenTheAdWasViewed) {
    for (const Kind ending : {Kind::AdViewed, Kind::AdDismissed}) {
        SCOPED_TRACE(ending == Kind::AdViewed ? "viewed" : "dismissed");
        // The SDK is shared by both passes and needs to be made ready just once, while notices and
        // the ad are new in each pass.
        if (!sdk.initialized()) ready();
        notices.clear();
        auto ad = sdk.createRewarded("reward-high");
        ad->load({});
        // Unlike an interstitial, a rewarded ad asks for its break at load. The later show
        // releases that same break by its id instead of requesting another.
        EXPECT_EQ(network.calls.back(), "break reward reward-high");
        const int id = network.lastId;
        frame();
        EXPECT_FALSE(ad->isLoaded()) << "loaded only once the network has an ad ready";
        answer(Kind::BeforeReward, id);
        ASSERT_TRUE(ad->isLoaded());
        watch(*ad);
        ad->onEarnedReward.add([this](const Reward&) { notices.push_back("reward"); });
        ad->show();
        EXPECT_EQ(network.calls.back(), "show " + std::to_string(id));
        answer(Kind::BeforeAd, id);
        // The page reports viewed or dismissed before afterAd, so the reward can be placed ahead
        // of closed. The breakDone that follows must not add a second closed.
        answer(ending, id);
        answer(Kind::AfterAd, id);
        answer(Kind::BreakDone, id, ending == Kind::AdViewed ? "viewed" : "dismissed");
        std::vector<std::string> expected{"opened", "impression", "closed"};
        // Index 2 lies between impression and closed, giving opened, impression, reward, closed. A
        // dismissed ad keeps the three notices without the reward.
        if (ending == Kind::AdViewed) expected.insert(expected.begin() + 2, "reward");
        EXPECT_EQ(notices, expected);
    }
}

TEST_F(PlacementsTest, ABreakWithoutAnAdIsAFailedLoad) {
    ready();
    // Interstitial: preloaded by the network, so the failure comes with the show.
    auto interstitial = sdk.createInterstitial("inter");
    interstitial->load({});
    frame();
    std::vector<std::string> errors;
    // Attached after the load has reported success, so an error caught here can only come from the
    // show. It arrives as a failed load, not a failed show: watch would have recorded the latter,
    // and notices must stay empty.
    interstitial->onLoadFailed.add([&](const AdError& e) { errors.push_back(e.message); });
    watch(*interstitial);
    interstitial->show();
    answer(Kind::BreakDone, network.lastId, "notReady");
    // Rewarded: at the load.
    auto rewarded = sdk.createRewarded("reward");
    rewarded->onLoadFailed.add([&](const AdError& e) { errors.push_back(e.message); });
    rewarded->load({});
    answer(Kind::BreakDone, network.lastId, "frequencyCapped");
    EXPECT_FALSE(rewarded->isLoaded());
    // App-open: its completion gets the error.
    sdk.loadAppOpen("app-open", Orientation::LandscapeLeft, {},
                    [&](std::shared_ptr<AppOpenAd> ad, const AdError* error) {
                        EXPECT_EQ(ad, nullptr);
                        if (error) errors.push_back(error->message);
                    });
    EXPECT_EQ(network.calls.back(), "break start app-open");
    answer(Kind::BreakDone, network.lastId, "timeout");
    EXPECT_EQ(errors, (std::vector<std::string>{"No ad (notReady)", "No ad (frequencyCapped)",
                                                "No ad (timeout)"}));
    EXPECT_TRUE(notices.empty()) << "nothing opened or closed";
}

TEST_F(PlacementsTest, TheAppOpenAdIsHandedOverWhenItTakesTheScreen) {
    ready();
    std::shared_ptr<AppOpenAd> held;
    sdk.loadAppOpen("app-open", Orientation::LandscapeLeft, {},
                    [&](std::shared_ptr<AppOpenAd> ad, const AdError*) {
                        // Handlers have to be attached before show, and held must keep the ad: it
                        // is the test's only reference, and closed is still to come when this
                        // callback returns.
                        held = ad;
                        watch(*ad);
                        ad->show();  // as the controller does at once
                    });
    const int id = network.lastId;
    frame();
    // A frame alone brings nothing, and no earlier loaded state is reported. The ad is handed over
    // at beforeAd, when the page is about to display it, so the receiver should be ready to show
    // it immediately.
    EXPECT_EQ(held, nullptr);
    answer(Kind::BeforeAd, id);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->isShowing());
    answer(Kind::AfterAd, id);
    answer(Kind::BreakDone, id, "viewed");
    EXPECT_EQ(notices, (std::vector<std::string>{"opened", "impression", "closed"}));
}

TEST_F(PlacementsTest, BannersAreDisplayUnitsThatReportWhetherTheyFilled) {
    ready();
    auto banner =
        sdk.createBannerView("111", sdk.anchoredAdaptiveSize(AdSize::kFullWidth), AdPosition::Top);
    auto mrec = sdk.createBannerView("222", AdSize::mediumRectangle(), AdPosition::BottomLeft);
    std::vector<std::string> seen;
    banner->onLoaded.add([&] { seen.push_back("banner loaded"); });
    mrec->onLoadFailed.add([&](const AdError& e) { seen.push_back("mrec failed: " + e.message); });
    banner->load({});
    const int bannerId = network.lastId;
    EXPECT_EQ(network.calls.back(), "unit 111 -1x62 top");
    // Hiding before the load has to carry over into the request, so that the unit is placed hidden
    // and doesn't flash up. Once a unit is placed, hide and show go to the network as separate
    // calls.
    mrec->hide();
    mrec->load({});
    const int mrecId = network.lastId;
    EXPECT_EQ(network.calls.back(), "unit 222 300x250 bottom-left hidden");
    answer(Kind::UnitFilled, bannerId, "filled");
    answer(Kind::UnitUnfilled, mrecId, "unfilled");
    EXPECT_EQ(seen, (std::vector<std::string>{"banner loaded", "mrec failed: No ad (unfilled)"}));
    EXPECT_TRUE(banner->isVisible());
    banner->hide();
    banner->show();
    banner->destroy();
    const std::string id = std::to_string(bannerId);
    // Compares the last three calls in order. They carry the banner's own id although mrec was
    // placed later, and destroy must remove the unit from the page, not just forget the handle.
    EXPECT_EQ(std::vector<std::string>(network.calls.end() - 3, network.calls.end()),
              (std::vector<std::string>{"hide " + id, "unhide " + id, "remove " + id}));
}

}  // namespace
