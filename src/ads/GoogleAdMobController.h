// GoogleAdMobController: the game's one ad controller, installed with the runtime's services
// (content::installServices) on an object of its own that lives as long as the runtime, and
// wrapping the ads SDK for five formats: banner (fixed or adaptive, one slot), MREC,
// interstitial, rewarded and app-open. Every scene reaches it through the runtime (of()), asks
// it to show or hide ads, and subscribes to its six events (with engine::Behaviour::subscribe,
// so that a subscription ends with its subscriber).
//
// Order of its life: the installation makes it Instance; a later duplicate placed in a scene
// destroys its own object at creation and starts nothing; onFirstFrame starts the SDK's
// initialisation; the completion arrives on a worker thread and is handed to the SDK's
// main-thread executor, so in a later frame adsStatus turns true and the interstitial, rewarded
// and app-open ads start loading. Before that, show requests do nothing (ShowBanner still
// records its words). Every SDK notice it handles arrives on the main thread.
//
// Each format walks its three unit-id tiers (high, medium, normal) as loads fail and stops
// after ten counted failures in a run (eight retries for the app-open ad). Interstitial and
// rewarded ads hold a full-screen pause (game::Pauses) while they are up.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/runtime.h"
#include "services/ads_sdk/ads_sdk.h"

namespace game {

// The six events, each its own type; handlers take no arguments.
struct RewardAction : engine::Event<> {};
struct AppOpenImpression : engine::Event<> {};
struct BannerImpression : engine::Event<> {};
struct MRECImpression : engine::Event<> {};
struct InterstitialImpression : engine::Event<> {};
struct RewardedImpression : engine::Event<> {};

class GoogleAdMobController : public engine::Behaviour {
  public:
    // The live controller, an alias set by the installation.
    inline static engine::Ref<GoogleAdMobController> Instance;
    // The controller installed on this runtime; null, with one log line, where none is.
    static GoogleAdMobController* of(engine::Runtime& rt) {
        return rt.require<GoogleAdMobController>("The ad controller (GoogleAdMobController)");
    }

    // ---- settings: unit ids per format and tier. Ads are requested with the Android ids; the
    // iOS ids are kept for an iOS build and not read. ----
    std::string androidBannerIDHigh{ads_sdk::kTestBannerId};
    std::string androidBannerIDMedium{ads_sdk::kTestBannerId};
    std::string androidBannerID{ads_sdk::kTestBannerId};
    std::string androidMRECIDHigh{ads_sdk::kTestBannerId};
    std::string androidMRECIDMedium{ads_sdk::kTestBannerId};
    std::string androidMRECID{ads_sdk::kTestBannerId};
    std::string androidRewardedIDHigh{ads_sdk::kTestRewardedId};
    std::string androidRewardedIDMedium{ads_sdk::kTestRewardedId};
    std::string androidRewardedID{ads_sdk::kTestRewardedId};
    std::string androidHighInterstitialID{ads_sdk::kTestInterstitialId};
    std::string androidMediumInterstitialID{ads_sdk::kTestInterstitialId};
    std::string androidInterstitialID{ads_sdk::kTestInterstitialId};
    std::string androidAppOpenIDHigh{ads_sdk::kTestAppOpenId};
    std::string androidAppOpenIDMedium{ads_sdk::kTestAppOpenId};
    std::string androidAppOpenID{ads_sdk::kTestAppOpenId};
    std::string iosBannerIDHigh, iosBannerIDMedium, iosBannerID;
    std::string iosMRECIDHigh, iosMRECIDMedium, iosMRECID;
    std::string iosRewardedIDHigh, iosRewardedIDMedium, iosRewardedID;
    std::string iosHighInterstitialID, iosMediumInterstitialID, iosInterstitialID;
    std::string iosAppOpenIDHigh, iosAppOpenIDMedium, iosAppOpenID;

    // ---- public state ----
    // True while the controller holds its full-screen pause request.
    bool isPaused = false;
    // False until the SDK has finished initialising.
    bool adsStatus() const { return adsStatus_; }
    // An app-open ad is held and was loaded less than 4 hours ago.
    bool IsAdAvailable() const;

    // ---- events ----
    RewardAction OnRewarded;                    // the viewer earned a rewarded ad's reward
    AppOpenImpression AppOpenLoaded;            // the app-open ad recorded an impression
    BannerImpression BannerLoaded;              // a banner finished loading
    MRECImpression MRECLoaded;                  // an MREC finished loading
    InterstitialImpression InterstitialLoaded;  // a loaded interstitial is about to be shown
    RewardedImpression RewardedLoaded;          // a loaded rewarded ad is about to be shown

    // ---- banner and MREC ----
    void ShowBanner(const std::string& bannerPosition, const std::string& bannerSize);
    void ShowAdaptiveBanner(const std::string& bannerPosition);
    void HideBanner();
    void ShowMREC(const std::string& bannerPosition);
    void HideMREC();
    void HandleBannerAdLoaded();
    void HandleBannerFailed();
    void HandleMRECAdLoaded();
    void HandleMRECFailed();

    // ---- full-screen ----
    void ShowInterstitial();
    void ShowInterstitialAd();
    void LoadInterstitialAd();
    void HideInterstitial();
    void InterstialAdImpression();
    void ShowRewarded();
    void ShowRewardedAd();
    void LoadRewarded();
    void RewardedAdImpression();
    void HandleUserEarnedReward();
    void LoadAppOpenAd();
    void ShowAppOpenAd();

    // A rewarded load that fails before any show request is retried after this long.
    static constexpr float kRewardedRetrySeconds = 1.0f;

    void onCreate() override;
    void onFirstFrame() override;
    bool operation(std::string_view name, bool run) override;

  private:
    ads_sdk::AdsSdk& sdk() const;
    ads_sdk::AdRequest CreateAdRequest() const { return {}; }
    void HandleInitCompleteAction();
    void loadBannerRepeat();
    void RepeatMrecCall();
    void attachBannerHandlers();
    // Holds (0) or releases (1) the full-screen ad's pause request.
    void setTimeScale(float scale);
    void interstitialLoadFailed();
    void rewardedPreloadFailed(const ads_sdk::RewardedAd* failed);

    bool adsStatus_ = false;

    std::shared_ptr<ads_sdk::BannerView> bannerView;
    int BannerCounter = 0;
    int bannerLoadCounter = 0;
    std::string _bannerPosition = "topleft";
    std::string _bannerSize = "banner";
    std::shared_ptr<ads_sdk::BannerView> mrecView;
    int MRECCounter = 0;
    int mrecLoadCounter = 0;
    std::string _MRECPosition;

    std::shared_ptr<ads_sdk::InterstitialAd> interstitialAd;
    int interstitialCounter = 0;
    int interstitialLoadCounter = 0;
    std::shared_ptr<ads_sdk::RewardedAd> rewardedAd;
    int RewardedCounter = 0;
    int rewardedLoadCounter = 0;
    int rewardedShowRequests = 0;  // show requests on the rewarded ad held now
    std::shared_ptr<ads_sdk::AppOpenAd> appOpenAd;
    int OpenAPPCounter = 0;
    int appOpenLoadCounter = 0;
    std::chrono::system_clock::time_point loadTime;
    bool isShowingAd = false;
    bool isAppOpenADShown = false;
};

}  // namespace game
