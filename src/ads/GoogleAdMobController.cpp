// GoogleAdMobController: start-up, the notices of every format in one place, then each format's
// calls. The handlers attached to SDK handles hold a Ref to the controller, never a raw this,
// so a notice that outlives the controller (a test's runtime ending with an ad up) does nothing.
#include "ads/GoogleAdMobController.h"

#include <string_view>
#include <type_traits>

#include "shell/Pauses.h"

namespace game {
namespace {

// Tested with <= after the failure is counted: the ninth failure still reloads, the tenth does
// not.
constexpr int kLoadLimit = 9;     // counted failures after which a format stops reloading
constexpr int kAppOpenLimit = 8;  // the same for app-open presentation failures

// Tier selection of the interstitial, rewarded, app-open and MREC formats: 0 high, 1 medium,
// anything else normal, after which the selector goes to -1 so that its next advance is 0.
const std::string& selectTier(int& counter, const std::string& high, const std::string& medium,
                              const std::string& normal) {
    // With a failure after each load the counter runs 0, 1, 2 (set to -1 here), then 0 again:
    // high, medium, normal, high. A reload without a failure in between leaves -1 in place, which
    // matches neither test, so the normal id is used again.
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
    // An unknown or empty word lands at the top left, which is also what ShowMREC gets from a
    // position that was never recorded.
    return P::TopLeft;
}

ads_sdk::AdSize sizeOf(std::string_view word) {
    if (word == "rectangle") return ads_sdk::AdSize::mediumRectangle();
    if (word == "smart") return ads_sdk::AdSize::smartBanner();
    if (word == "leaderboard") return ads_sdk::AdSize::leaderboard();
    // The word "banner" has no test of its own; it and unknown words both end here.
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
    // Set before the lookup, so isPaused follows the request even on a runtime without Pauses.
    // Callers pass the literals 0 and 1, which makes the exact comparison sound.
    isPaused = scale == 0.0f;
    Pauses* pauses = runtime().require<Pauses>("The time scale's owner (Pauses)");
    if (!pauses) return;
    if (isPaused)
        pauses->hold(PauseReason::FullScreenAd);
    else
        pauses->release(PauseReason::FullScreenAd);
}

bool GoogleAdMobController::operation(std::string_view name, bool run) {
    // These names must stay equal to the strings onNotice passes to invoke for its delayed
    // retries.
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
        // The Ref is tested only once back on the main thread, since the controller may be
        // destroyed between the SDK's completion and the posted call.
        ads.runOnMainThread([self] {
            if (self) self->HandleInitCompleteAction();
        });
    });
}

void GoogleAdMobController::HandleInitCompleteAction() {
    // Set first, because the Show methods refuse to work without it. Banners and MRECs are not
    // loaded here; they wait for the first show request.
    adsStatus_ = true;
    LoadInterstitialAd();
    LoadRewarded();
    LoadAppOpenAd();
}

// ---- the formats' ads and their notices --------------------------------------------------------

template <class Ad>
void GoogleAdMobController::take(Format<Ad>& format, Kind kind, std::shared_ptr<Ad> ad) {
    format.ad = std::move(ad);
    // A new counter instead of a reset of the old one: handlers of the previous ad share its
    // counter, and its late notices must keep the count they belong to.
    format.showRequests = std::make_shared<int>(0);
    Ad& held = *format.ad;
    // The interstitial's load failure is acted on once for its load besides each show request;
    // a banner view is acted on once for each of its notices.
    const int own = kind == Kind::Banner || kind == Kind::MREC ? 1 : 0;
    // Gives 1 for the interstitial, banner and MREC and 0 for the rewarded ad, whose failure with
    // no show request therefore reaches onNotice with sets at 0 and takes the delayed retry there.
    const int ownLoadFailure = kind == Kind::Interstitial ? 1 : own;
    // The ad's address is captured only to be compared, never followed. A shared_ptr here would
    // let the ad keep itself alive through its own handlers.
    auto on = [self = engine::Ref<GoogleAdMobController>(this), kind, id = &held,
               requests = format.showRequests](Notice notice, int extra,
                                               const ads_sdk::AdError* error) {
        // The count is read when the notice arrives, not when the handler is attached. An
        // interstitial asked for twice before its load fails gives 2 + 1 = 3, so three failures
        // are counted and the tier advances three times.
        if (self) self->onNotice(kind, notice, id, *requests + extra, error);
    };
    if constexpr (std::is_same_v<Ad, ads_sdk::BannerView>) {
        held.onLoaded.add([on, own] { on(Notice::Loaded, own, nullptr); });
    } else {
        held.onOpened.add([on] { on(Notice::Opened, 0, nullptr); });
        held.onClosed.add([on] { on(Notice::Closed, 0, nullptr); });
        held.onShowFailed.add([on](const ads_sdk::AdError& e) { on(Notice::ShowFailed, 0, &e); });
        held.onImpression.add([on] { on(Notice::Impression, 0, nullptr); });
    }
    // An app-open ad exists only after a successful load; its load failure comes through the
    // callback in LoadAppOpenAd instead.
    if constexpr (!std::is_same_v<Ad, ads_sdk::AppOpenAd>)
        held.onLoadFailed.add([on, ownLoadFailure](const ads_sdk::AdError& e) {
            on(Notice::LoadFailed, ownLoadFailure, &e);
        });
    if constexpr (std::is_same_v<Ad, ads_sdk::RewardedAd>)
        held.onEarnedReward.add(
            [on](const ads_sdk::Reward&) { on(Notice::EarnedReward, 0, nullptr); });
}

void GoogleAdMobController::onNotice(Kind kind, Notice notice, const void* ad, int sets,
                                     const ads_sdk::AdError* error) {
    switch (kind) {
        case Kind::Interstitial:
            // With sets at 0 the loop does nothing, so notices of a full-screen ad on which no
            // request was counted change no state here.
            for (int i = 0; i < sets; ++i) {
                if (notice == Notice::LoadFailed) {
                    // Load and show failures share this count, and a successful load does not
                    // lower it.
                    ++interstitial.failures;
                    ++interstitial.tier;
                    if (interstitial.failures <= kLoadLimit) LoadInterstitialAd();
                } else if (notice == Notice::Opened) {
                    setTimeScale(0.0f);
                } else if (notice == Notice::Closed) {
                    setTimeScale(1.0f);
                    // A full-screen ad is used up by one showing, so the next one is fetched as
                    // soon as this one closes.
                    LoadInterstitialAd();
                } else if (notice == Notice::ShowFailed) {
                    ++interstitial.failures;  // the same tier is tried again
                    if (interstitial.failures <= kLoadLimit) LoadInterstitialAd();
                }
            }
            return;
        case Kind::Rewarded:
            // A load that fails before any show request would otherwise leave no rewarded ad
            // for the rest of the run: retry it after a pause, walking the tiers within the
            // same limit.
            if (notice == Notice::LoadFailed && sets == 0 && rewarded.ad.get() == ad) {
                // Reached only for the ad held now; a late failure of a replaced ad falls through
                // to the loop, which runs zero times.
                ++rewarded.failures;
                ++rewarded.tier;
                if (rewarded.failures <= kLoadLimit) invoke("LoadRewarded", kRewardedRetrySeconds);
                return;
            }
            for (int i = 0; i < sets; ++i) {
                if (notice == Notice::LoadFailed) {
                    // ShowRewarded pauses before the ad is up, so each way it can end (load
                    // failure, show failure, close) has to release the pause itself; LoadRewarded
                    // does not do it.
                    setTimeScale(1.0f);
                    ++rewarded.failures;
                    ++rewarded.tier;
                    if (rewarded.failures <= kLoadLimit) LoadRewarded();
                } else if (notice == Notice::ShowFailed) {
                    setTimeScale(1.0f);
                    ++rewarded.failures;  // the same tier is tried again
                    if (rewarded.failures <= kLoadLimit) LoadRewarded();
                } else if (notice == Notice::Closed) {
                    setTimeScale(1.0f);
                    LoadRewarded();
                } else if (notice == Notice::EarnedReward) {
                    // Raised once per counted request, so two requests before the ad shows give
                    // subscribers two rewards.
                    OnRewarded.raise();
                }
            }
            return;
        case Kind::AppOpen:
            for (int i = 0; i < sets; ++i) {
                // A notice from an ad that was replaced since must not drop the ad held now.
                const bool held = appOpen.ad.get() == ad;
                if (notice == Notice::Closed) {
                    runtime().log().write("Closed app open ad");
                    // On a second pass of the loop the slot is already empty, so held is false and
                    // nothing is dropped twice. No new app-open ad is loaded after a close.
                    if (held) appOpen.ad.reset();
                    isShowingAd = false;
                    // From here on ShowAppOpenAd returns early, which limits the controller to one
                    // completed app-open ad.
                    isAppOpenADShown = true;
                } else if (notice == Notice::ShowFailed) {
                    runtime().log().writef("Failed to present the ad (reason: {})",
                                           reasonOf(*error));
                    if (held) appOpen.ad.reset();
                    // Only presentation failures are counted for this format. With the limit of 8,
                    // the eighth failure still loads another ad and the ninth does not.
                    ++appOpen.failures;
                    ++appOpen.tier;
                    if (appOpen.failures <= kAppOpenLimit) LoadAppOpenAd();
                } else if (notice == Notice::Opened) {
                    runtime().log().write("Displayed app open ad");
                    isShowingAd = true;
                } else if (notice == Notice::Impression) {
                    runtime().log().write("Recorded App Open ad impression");
                    AppOpenLoaded.raise();
                }
            }
            return;
        case Kind::Banner:
            if (notice == Notice::Loaded) {
                BannerLoaded.raise();
            } else if (notice == Notice::LoadFailed) {
                runtime().log().write("Failed to Load Banner");
                ++banner.failures;
                ++banner.tier;
                // The limit is not tested here but in ShowBanner: after the tenth failure this
                // call still comes, finds 10 > 9 and returns without a request.
                invoke("loadBannerRepeat", 1.0f);
            }
            return;
        case Kind::MREC:
            if (notice == Notice::Loaded) {
                MRECLoaded.raise();
            } else if (notice == Notice::LoadFailed) {
                ++mrec.failures;
                ++mrec.tier;
                // The failed view has to leave the slot, because ShowMREC merely shows a view it
                // finds there and would never request the next tier.
                if (mrec.ad) {
                    mrec.ad->destroy();
                    mrec.ad.reset();
                }
                invoke("RepeatMrecCall", 1.0f);
                runtime().log().write("Failed to Load MREC");
            }
            return;
    }
}

// ---- interstitial ----------------------------------------------------------------------------

void GoogleAdMobController::LoadInterstitialAd() {
    const std::string& id = selectTier(interstitial.tier, androidHighInterstitialID,
                                       androidMediumInterstitialID, androidInterstitialID);
    // The old ad is destroyed explicitly, since take only lets go of the controller's own pointer
    // to it.
    if (interstitial.ad) interstitial.ad->destroy();
    take(interstitial, Kind::Interstitial, sdk().createInterstitial(id));
    // Loading starts after take, here and for the other formats that load this way, so the
    // handlers are attached before a notice can arrive.
    interstitial.ad->load(CreateAdRequest());
    // Each load also releases the pause, which covers the reload after a failed show, where
    // onNotice makes no release of its own.
    setTimeScale(1.0f);
}

void GoogleAdMobController::ShowInterstitial() {
    if (!adsStatus_) return;
    // Counted before the show, so the notices that follow find at least 1. A request on an ad
    // still loading counts too: one such request and then the real one make its close act twice.
    if (interstitial.ad) ++*interstitial.showRequests;
    ShowInterstitialAd();
}

void GoogleAdMobController::ShowInterstitialAd() {
    if (interstitial.ad && interstitial.ad->isLoaded()) {
        InterstitialLoaded.raise();
        interstitial.ad->show();
    } else {
        // Nothing was shown, so no close notice will come to release a pause.
        setTimeScale(1.0f);
    }
}

void GoogleAdMobController::HideInterstitial() {
    if (!interstitial.ad) return;
    // Read before destroy, after which the ad can no longer tell whether it was up.
    const bool wasUp = interstitial.ad->isShowing();
    interstitial.ad->destroy();
    // Its close notice will never come now, so the game must not stay frozen waiting for it.
    if (wasUp && isPaused) setTimeScale(1.0f);
}

void GoogleAdMobController::InterstialAdImpression() {
    InterstitialLoaded.raise();
}

// ---- rewarded --------------------------------------------------------------------------------

void GoogleAdMobController::LoadRewarded() {
    const std::string& id = selectTier(rewarded.tier, androidRewardedIDHigh,
                                       androidRewardedIDMedium, androidRewardedID);
    // Unlike the interstitial, the previous ad is not destroyed; its pointer is just replaced.
    take(rewarded, Kind::Rewarded, sdk().createRewarded(id));
    runtime().log().write(id);
    rewarded.ad->load(CreateAdRequest());
}

void GoogleAdMobController::ShowRewarded() {
    runtime().log().write("Rewarded Call");
    if (!adsStatus_) return;
    if (rewarded.ad) ++*rewarded.showRequests;
    // Paused at the request, not at the opened notice as for the interstitial. The adsStatus_ test
    // has to come first, or a request before initialisation would freeze the game with nothing to
    // release it.
    setTimeScale(0.0f);
    ShowRewardedAd();
}

void GoogleAdMobController::ShowRewardedAd() {
    if (rewarded.ad && rewarded.ad->isLoaded()) {
        RewardedLoaded.raise();
        rewarded.ad->show();
    } else {
        // Gives back the pause ShowRewarded has just taken when no ad is ready.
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
    if (!appOpen.ad) return false;
    // The ratio of 3600 seconds makes the count hours with a fraction: an ad loaded 3 h 30 min ago
    // has an age of 3.5 and is available, one at exactly 4.0 is not.
    const std::chrono::duration<double, std::ratio<3600>> age =
        runtime().clock().utcNow() - loadTime;
    return age.count() < 4.0;
}

void GoogleAdMobController::LoadAppOpenAd() {
    // The slot is emptied before the request, so IsAdAvailable is false until the new ad arrives.
    if (appOpen.ad) {
        appOpen.ad->destroy();
        appOpen.ad.reset();
    }
    const std::string& id =
        selectTier(appOpen.tier, androidAppOpenIDHigh, androidAppOpenIDMedium, androidAppOpenID);
    engine::Ref<GoogleAdMobController> self(this);
    sdk().loadAppOpen(
        id, ads_sdk::Orientation::LandscapeLeft, CreateAdRequest(),
        [self](std::shared_ptr<ads_sdk::AppOpenAd> ad, const ads_sdk::AdError* error) {
            if (!self) return;
            // A failed load ends here: it neither counts a failure, nor advances the tier, nor
            // schedules a retry.
            if (!ad) {
                const std::string reason = error ? reasonOf(*error) : std::string("unknown");
                self->runtime().log().writef("Failed to load the ad. (reason: {})", reason);
                return;
            }
            self->take(self->appOpen, Kind::AppOpen, std::move(ad));
            self->runtime().log().write("App open ad loaded");
            // Must be set before ShowAppOpenAd, which judges the ad's age by it. The ad is then
            // shown at once, without a request from a scene.
            self->loadTime = self->runtime().clock().utcNow();
            self->ShowAppOpenAd();
        });
}

void GoogleAdMobController::ShowAppOpenAd() {
    if (!IsAdAvailable() || isShowingAd || isAppOpenADShown) return;
    // Counted after the guards, so refused calls do not multiply the notices. IsAdAvailable has
    // already ruled out an empty slot.
    ++*appOpen.showRequests;
    appOpen.ad->show();
}

// ---- banner ----------------------------------------------------------------------------------

void GoogleAdMobController::ShowBanner(const std::string& bannerPosition,
                                       const std::string& bannerSize) {
    // Recorded before the guard, because loadBannerRepeat passes these words back when it retries.
    _bannerPosition = bannerPosition;
    _bannerSize = bannerSize;
    if (!adsStatus_ || banner.failures > kLoadLimit) return;
    std::string id;
    if (banner.tier == 0) {
        id = androidBannerIDHigh;
    } else if (banner.tier == 1) {
        id = androidBannerIDMedium;
    } else {
        id = androidBannerID;
        // The next failure makes this 1, so repeated failures give high, medium, normal, medium,
        // normal. Without a failure the next ShowBanner starts at high again.
        banner.tier = 0;  // unlike the other formats: back to 0, not -1
    }
    if (banner.ad) banner.ad->destroy();
    take(banner, Kind::Banner,
         sdk().createBannerView(id, sizeOf(bannerSize), positionOf(bannerPosition)));
    banner.ad->load(CreateAdRequest());
}

void GoogleAdMobController::ShowAdaptiveBanner(const std::string& bannerPosition) {
    // Shares the banner slot and its failure limit, but records no words: a failed adaptive load
    // is retried through ShowBanner with the words last given there, or "topleft" and "banner" if
    // there were none.
    if (!adsStatus_ || banner.failures > kLoadLimit) return;
    if (banner.ad) banner.ad->destroy();
    // Only "top" is recognised; all other words, the corners and center included, mean the bottom.
    const auto position =
        bannerPosition == "top" ? ads_sdk::AdPosition::Top : ads_sdk::AdPosition::Bottom;
    const ads_sdk::AdSize size = sdk().anchoredAdaptiveSize(ads_sdk::AdSize::kFullWidth);
    // The normal id is used whatever the tier, and the tier selector is left as it is.
    take(banner, Kind::Banner, sdk().createBannerView(androidBannerID, size, position));
    banner.ad->load(CreateAdRequest());
}

void GoogleAdMobController::HandleBannerFailed() {
    // Has the full effect of a real failure: it is counted, advances the tier and schedules a
    // retry.
    onNotice(Kind::Banner, Notice::LoadFailed, banner.ad.get(), 1);
}

void GoogleAdMobController::loadBannerRepeat() {
    ShowBanner(_bannerPosition, _bannerSize);
}

void GoogleAdMobController::HandleBannerAdLoaded() {
    onNotice(Kind::Banner, Notice::Loaded, banner.ad.get(), 1);
}

void GoogleAdMobController::HideBanner() {
    // The view stays in its slot, but ShowBanner does not bring it back; it destroys it and
    // requests a new one.
    if (banner.ad) banner.ad->hide();
}

// ---- MREC ------------------------------------------------------------------------------------

void GoogleAdMobController::ShowMREC(const std::string& bannerPosition) {
    _MRECPosition = bannerPosition;
    // A held view is shown again without a new request, even before adsStatus_ or past the failure
    // limit. The position word is then only recorded, for a later retry.
    if (mrec.ad) {
        mrec.ad->show();
        return;
    }
    if (!adsStatus_ || mrec.failures > kLoadLimit) return;
    const std::string& id =
        selectTier(mrec.tier, androidMRECIDHigh, androidMRECIDMedium, androidMRECID);
    take(
        mrec, Kind::MREC,
        sdk().createBannerView(id, ads_sdk::AdSize::mediumRectangle(), positionOf(bannerPosition)));
    mrec.ad->load(CreateAdRequest());
}

void GoogleAdMobController::HandleMRECFailed() {
    // Like a real failure, this also destroys the held view, so the retry a second later requests
    // a new one.
    onNotice(Kind::MREC, Notice::LoadFailed, mrec.ad.get(), 1);
}

void GoogleAdMobController::RepeatMrecCall() {
    ShowMREC(_MRECPosition);
}

void GoogleAdMobController::HandleMRECAdLoaded() {
    onNotice(Kind::MREC, Notice::Loaded, mrec.ad.get(), 1);
}

void GoogleAdMobController::HideMREC() {
    // Hidden but still held, so the next ShowMREC shows the same view without loading.
    if (mrec.ad) mrec.ad->hide();
}

}  // namespace game
