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
    // What a format's ad tells the controller.
    enum class Notice { Loaded, LoadFailed, Opened, Closed, ShowFailed, EarnedReward, Impression };
    enum class Kind { Banner, MREC, Interstitial, Rewarded, AppOpen };

    // One format's state, read in one place: the ad held now, the tier selector that picks the
    // next unit id (see selectTier), the failures counted against the format's limit, and the
    // show requests made on the held ad. The controller acts on each notice of a full-screen ad
    // once per show request made on it (the interstitial's load failure once more, for its
    // load), so that a second request before the ad shows doubles what follows, as two sets
    // of handlers would; each ad carries one handler per notice, attached when it is taken.
    template <class Ad>
    struct Format {
        std::shared_ptr<Ad> ad;
        int tier = 0;
        int failures = 0;
        // Shared with the handlers of `ad`, which outlive its replacement by a newer ad.
        std::shared_ptr<int> showRequests = std::make_shared<int>(0);
    };

    ads_sdk::AdsSdk& sdk() const;
    ads_sdk::AdRequest CreateAdRequest() const { return {}; }
    void HandleInitCompleteAction();
    void loadBannerRepeat();
    void RepeatMrecCall();
    void setTimeScale(float scale);

    // Takes a new ad for a format: holds it, starts its count of show requests and attaches
    // its one handler per notice, each of which calls onNotice.
    template <class Ad>
    void take(Format<Ad>& format, Kind kind, std::shared_ptr<Ad> ad);
    // Everything the controller does on its ads' notices, format by format. `ad` is the ad that
    // sent it (not always the one held now); `sets` how many times the notice is acted on.
    void onNotice(Kind kind, Notice notice, const void* ad, int sets,
                  const ads_sdk::AdError* error = nullptr);

    bool adsStatus_ = false;

    Format<ads_sdk::BannerView> banner;
    std::string _bannerPosition = "topleft";
    std::string _bannerSize = "banner";
    Format<ads_sdk::BannerView> mrec;
    std::string _MRECPosition;
    Format<ads_sdk::InterstitialAd> interstitial;
    Format<ads_sdk::RewardedAd> rewarded;
    Format<ads_sdk::AppOpenAd> appOpen;
    std::chrono::system_clock::time_point loadTime;
    bool isShowingAd = false;
    bool isAppOpenADShown = false;
};

}  // namespace game
