// GoogleAdMobController: start-up, the full-screen formats, then the banner and MREC slots.
// Handlers attached to SDK handles hold a Ref to the controller, never a raw this, so a notice
// that outlives the controller (a test's runtime ending with an ad up) does nothing.
#include "ads/GoogleAdMobController.h"

#include <string_view>

#include "shell/Pauses.h"

namespace game {
namespace {

constexpr int kLoadLimit = 9;     // counted failures after which a format stops reloading
constexpr int kAppOpenLimit = 8;  // the same for app-open presentation failures

// Tier selection of the interstitial, rewarded, app-open and MREC formats: 0 high, 1 medium,
// anything else normal, after which the selector goes to -1 so that its next advance is 0.
const std::string& selectTier(int& counter, const std::string& high, const std::string& medium,
                              const std::string& normal) {
    if (counter == 0) return high;
    if (counter == 1) return medium;
    counter = -1;
    return normal;
}

ads_sdk::AdPosition positionOf(std::string_view word) {
    using P = ads_sdk::AdPosition;
    if (word == "top") return P::Top;
    if (word == "bottom") return P::Bottom;
    if (word == "topleft") return P::TopLeft;
    if (word == "topright") return P::TopRight;
    if (word == "bottomleft") return P::BottomLeft;
    if (word == "bottomright") return P::BottomRight;
    if (word == "center") return P::Center;
    return P::TopLeft;
}

ads_sdk::AdSize sizeOf(std::string_view word) {
    if (word == "rectangle") return ads_sdk::AdSize::mediumRectangle();
    if (word == "smart") return ads_sdk::AdSize::smartBanner();
    if (word == "leaderboard") return ads_sdk::AdSize::leaderboard();
    return ads_sdk::AdSize::banner();
}

// The SDK's message for a log line; an empty one still reads as a reason.
std::string reasonOf(const ads_sdk::AdError& error) {
    return error.message.empty() ? std::string("unknown") : error.message;
}

}  // namespace

ads_sdk::AdsSdk& GoogleAdMobController::sdk() const {
    return runtime().service<ads_sdk::AdsSdk>();
}

void GoogleAdMobController::setTimeScale(float scale) {
    isPaused = scale == 0.0f;
    Pauses* pauses = runtime().require<Pauses>("The time scale's owner (Pauses)");
    if (!pauses) return;
    if (isPaused)
        pauses->hold(PauseReason::FullScreenAd);
    else
        pauses->release(PauseReason::FullScreenAd);
}

bool GoogleAdMobController::operation(std::string_view name, bool run) {
    return offer(this, name, run,
                 {{"loadBannerRepeat", &GoogleAdMobController::loadBannerRepeat},
                  {"RepeatMrecCall", &GoogleAdMobController::RepeatMrecCall},
                  {"LoadRewarded", &GoogleAdMobController::LoadRewarded}});
}

// ---- start-up --------------------------------------------------------------------------------

void GoogleAdMobController::onCreate() {
    // A controller placed beside the installed one is a duplicate.
    if (const auto* installed = runtime().findService<GoogleAdMobController>();
        installed && installed != this)
        runtime().destroy(object());
}

void GoogleAdMobController::onFirstFrame() {
    ads_sdk::AdsSdk& ads = sdk();
    ads.setIosAppPauseOnBackground(true);
    ads.setRequestConfiguration({.childDirected = ads_sdk::ChildDirectedTag::Unspecified});
    engine::Ref<GoogleAdMobController> self(this);
    // The completion runs on the SDK's worker thread: it only copies the Ref and posts.
    ads.initialize([self, &ads](const ads_sdk::InitStatus&) {
        ads.runOnMainThread([self] {
            if (self) self->HandleInitCompleteAction();
        });
    });
}

void GoogleAdMobController::HandleInitCompleteAction() {
    adsStatus_ = true;
    LoadInterstitialAd();
    LoadRewarded();
    LoadAppOpenAd();
}

// ---- interstitial ----------------------------------------------------------------------------

void GoogleAdMobController::LoadInterstitialAd() {
    const std::string& id = selectTier(interstitialCounter, androidHighInterstitialID,
                                       androidMediumInterstitialID, androidInterstitialID);
    if (interstitialAd) interstitialAd->destroy();
    interstitialAd = sdk().createInterstitial(id);
    interstitialAd->load(CreateAdRequest());
    setTimeScale(1.0f);
    engine::Ref<GoogleAdMobController> self(this);
    interstitialAd->onLoadFailed.add([self](const ads_sdk::AdError&) {
        if (self) self->interstitialLoadFailed();
    });
}

void GoogleAdMobController::interstitialLoadFailed() {
    ++interstitialLoadCounter;
    ++interstitialCounter;
    if (interstitialLoadCounter <= kLoadLimit) LoadInterstitialAd();
}

void GoogleAdMobController::ShowInterstitial() {
    if (!adsStatus_) return;
    if (interstitialAd) {
        engine::Ref<GoogleAdMobController> self(this);
        interstitialAd->onLoadFailed.add([self](const ads_sdk::AdError&) {
            if (self) self->interstitialLoadFailed();
        });
        interstitialAd->onOpened.add([self] {
            if (self) self->setTimeScale(0.0f);
        });
        interstitialAd->onClosed.add([self] {
            if (!self) return;
            self->setTimeScale(1.0f);
            self->LoadInterstitialAd();
        });
        interstitialAd->onShowFailed.add([self](const ads_sdk::AdError&) {
            if (!self) return;
            ++self->interstitialLoadCounter;  // the same tier is tried again
            if (self->interstitialLoadCounter <= kLoadLimit) self->LoadInterstitialAd();
        });
    }
    ShowInterstitialAd();
}

void GoogleAdMobController::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->isLoaded()) {
        InterstitialLoaded.raise();
        interstitialAd->show();
    } else {
        setTimeScale(1.0f);
    }
}

void GoogleAdMobController::HideInterstitial() {
    if (!interstitialAd) return;
    const bool wasUp = interstitialAd->isShowing();
    interstitialAd->destroy();
    // Its close notice will never come now, so the game must not stay frozen waiting for it.
    if (wasUp && isPaused) setTimeScale(1.0f);
}

void GoogleAdMobController::InterstialAdImpression() {
    InterstitialLoaded.raise();
}

// ---- rewarded --------------------------------------------------------------------------------

void GoogleAdMobController::LoadRewarded() {
    const std::string& id = selectTier(RewardedCounter, androidRewardedIDHigh,
                                       androidRewardedIDMedium, androidRewardedID);
    rewardedAd = sdk().createRewarded(id);
    rewardedShowRequests = 0;
    runtime().log().write(id);
    rewardedAd->load(CreateAdRequest());
    // A load that fails before any show request would otherwise leave no rewarded ad for the
    // rest of the run: retry it after a pause, walking the tiers within the same limit.
    engine::Ref<GoogleAdMobController> self(this);
    const ads_sdk::RewardedAd* ad = rewardedAd.get();
    rewardedAd->onLoadFailed.add([self, ad](const ads_sdk::AdError&) {
        if (self) self->rewardedPreloadFailed(ad);
    });
}

void GoogleAdMobController::rewardedPreloadFailed(const ads_sdk::RewardedAd* failed) {
    // Show requests attached their own failure handlers, which count and reload.
    if (rewardedAd.get() != failed || rewardedShowRequests > 0) return;
    ++rewardedLoadCounter;
    ++RewardedCounter;
    if (rewardedLoadCounter <= kLoadLimit) invoke("LoadRewarded", kRewardedRetrySeconds);
}

void GoogleAdMobController::ShowRewarded() {
    runtime().log().write("Rewarded Call");
    if (!adsStatus_) return;
    if (rewardedAd) {
        ++rewardedShowRequests;
        engine::Ref<GoogleAdMobController> self(this);
        rewardedAd->onLoadFailed.add([self](const ads_sdk::AdError&) {
            if (!self) return;
            self->setTimeScale(1.0f);
            ++self->rewardedLoadCounter;
            ++self->RewardedCounter;
            if (self->rewardedLoadCounter <= kLoadLimit) self->LoadRewarded();
        });
        rewardedAd->onShowFailed.add([self](const ads_sdk::AdError&) {
            if (!self) return;
            self->setTimeScale(1.0f);
            ++self->rewardedLoadCounter;  // the same tier is tried again
            if (self->rewardedLoadCounter <= kLoadLimit) self->LoadRewarded();
        });
        rewardedAd->onClosed.add([self] {
            if (!self) return;
            self->setTimeScale(1.0f);
            self->LoadRewarded();
        });
        rewardedAd->onEarnedReward.add([self](const ads_sdk::Reward&) {
            if (self) self->OnRewarded.raise();
        });
    }
    setTimeScale(0.0f);
    ShowRewardedAd();
}

void GoogleAdMobController::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->isLoaded()) {
        RewardedLoaded.raise();
        rewardedAd->show();
    } else {
        setTimeScale(1.0f);
    }
}

void GoogleAdMobController::RewardedAdImpression() {
    RewardedLoaded.raise();
}

void GoogleAdMobController::HandleUserEarnedReward() {
    OnRewarded.raise();
}

// ---- app-open --------------------------------------------------------------------------------

bool GoogleAdMobController::IsAdAvailable() const {
    if (!appOpenAd) return false;
    const std::chrono::duration<double, std::ratio<3600>> age =
        runtime().clock().utcNow() - loadTime;
    return age.count() < 4.0;
}

void GoogleAdMobController::LoadAppOpenAd() {
    if (appOpenAd) {
        appOpenAd->destroy();
        appOpenAd.reset();
    }
    const std::string& id =
        selectTier(OpenAPPCounter, androidAppOpenIDHigh, androidAppOpenIDMedium, androidAppOpenID);
    engine::Ref<GoogleAdMobController> self(this);
    sdk().loadAppOpen(
        id, ads_sdk::Orientation::LandscapeLeft, CreateAdRequest(),
        [self](std::shared_ptr<ads_sdk::AppOpenAd> ad, const ads_sdk::AdError* error) {
            if (!self) return;
            if (!ad) {
                const std::string reason = error ? reasonOf(*error) : std::string("unknown");
                self->runtime().log().writef("Failed to load the ad. (reason: {})", reason);
                return;
            }
            self->appOpenAd = std::move(ad);
            self->runtime().log().write("App open ad loaded");
            self->loadTime = self->runtime().clock().utcNow();
            self->ShowAppOpenAd();
        });
}

void GoogleAdMobController::ShowAppOpenAd() {
    if (!IsAdAvailable() || isShowingAd || isAppOpenADShown) return;
    engine::Ref<GoogleAdMobController> self(this);
    const ads_sdk::AppOpenAd* ad = appOpenAd.get();
    // A notice from an ad that was replaced since must not drop the ad held now.
    auto dropIfHeld = [ad](GoogleAdMobController& c) {
        if (c.appOpenAd.get() == ad) c.appOpenAd.reset();
    };
    appOpenAd->onClosed.add([self, dropIfHeld] {
        if (!self) return;
        self->runtime().log().write("Closed app open ad");
        dropIfHeld(*self);
        self->isShowingAd = false;
        self->isAppOpenADShown = true;
    });
    appOpenAd->onShowFailed.add([self, dropIfHeld](const ads_sdk::AdError& error) {
        if (!self) return;
        self->runtime().log().writef("Failed to present the ad (reason: {})", reasonOf(error));
        dropIfHeld(*self);
        ++self->appOpenLoadCounter;
        ++self->OpenAPPCounter;
        if (self->appOpenLoadCounter <= kAppOpenLimit) self->LoadAppOpenAd();
    });
    appOpenAd->onOpened.add([self] {
        if (!self) return;
        self->runtime().log().write("Displayed app open ad");
        self->isShowingAd = true;
    });
    appOpenAd->onImpression.add([self] {
        if (!self) return;
        self->runtime().log().write("Recorded App Open ad impression");
        self->AppOpenLoaded.raise();
    });
    appOpenAd->show();
}

// ---- banner ----------------------------------------------------------------------------------

void GoogleAdMobController::ShowBanner(const std::string& bannerPosition,
                                       const std::string& bannerSize) {
    _bannerPosition = bannerPosition;
    _bannerSize = bannerSize;
    if (!adsStatus_ || bannerLoadCounter > kLoadLimit) return;
    std::string id;
    if (BannerCounter == 0) {
        id = androidBannerIDHigh;
    } else if (BannerCounter == 1) {
        id = androidBannerIDMedium;
    } else {
        id = androidBannerID;
        BannerCounter = 0;  // unlike the other formats: back to 0, not -1
    }
    if (bannerView) bannerView->destroy();
    bannerView = sdk().createBannerView(id, sizeOf(bannerSize), positionOf(bannerPosition));
    attachBannerHandlers();
    bannerView->load(CreateAdRequest());
}

void GoogleAdMobController::ShowAdaptiveBanner(const std::string& bannerPosition) {
    if (!adsStatus_ || bannerLoadCounter > kLoadLimit) return;
    if (bannerView) bannerView->destroy();
    const auto position =
        bannerPosition == "top" ? ads_sdk::AdPosition::Top : ads_sdk::AdPosition::Bottom;
    const ads_sdk::AdSize size = sdk().anchoredAdaptiveSize(ads_sdk::AdSize::kFullWidth);
    bannerView = sdk().createBannerView(androidBannerID, size, position);
    attachBannerHandlers();
    bannerView->load(CreateAdRequest());
}

void GoogleAdMobController::attachBannerHandlers() {
    engine::Ref<GoogleAdMobController> self(this);
    bannerView->onLoaded.add([self] {
        if (self) self->HandleBannerAdLoaded();
    });
    bannerView->onLoadFailed.add([self](const ads_sdk::AdError&) {
        if (self) self->HandleBannerFailed();
    });
}

void GoogleAdMobController::HandleBannerFailed() {
    runtime().log().write("Failed to Load Banner");
    ++bannerLoadCounter;
    ++BannerCounter;
    invoke("loadBannerRepeat", 1.0f);
}

void GoogleAdMobController::loadBannerRepeat() {
    ShowBanner(_bannerPosition, _bannerSize);
}

void GoogleAdMobController::HandleBannerAdLoaded() {
    BannerLoaded.raise();
}

void GoogleAdMobController::HideBanner() {
    if (bannerView) bannerView->hide();
}

// ---- MREC ------------------------------------------------------------------------------------

void GoogleAdMobController::ShowMREC(const std::string& bannerPosition) {
    _MRECPosition = bannerPosition;
    if (mrecView) {
        mrecView->show();
        return;
    }
    if (!adsStatus_ || mrecLoadCounter > kLoadLimit) return;
    const std::string& id =
        selectTier(MRECCounter, androidMRECIDHigh, androidMRECIDMedium, androidMRECID);
    mrecView =
        sdk().createBannerView(id, ads_sdk::AdSize::mediumRectangle(), positionOf(bannerPosition));
    engine::Ref<GoogleAdMobController> self(this);
    mrecView->onLoaded.add([self] {
        if (self) self->HandleMRECAdLoaded();
    });
    mrecView->onLoadFailed.add([self](const ads_sdk::AdError&) {
        if (self) self->HandleMRECFailed();
    });
    mrecView->load(CreateAdRequest());
}

void GoogleAdMobController::HandleMRECFailed() {
    ++mrecLoadCounter;
    ++MRECCounter;
    if (mrecView) {
        mrecView->destroy();
        mrecView.reset();
    }
    invoke("RepeatMrecCall", 1.0f);
    runtime().log().write("Failed to Load MREC");
}

void GoogleAdMobController::RepeatMrecCall() {
    ShowMREC(_MRECPosition);
}

void GoogleAdMobController::HandleMRECAdLoaded() {
    MRECLoaded.raise();
}

void GoogleAdMobController::HideMREC() {
    if (mrecView) mrecView->hide();
}

}  // namespace game
