// The ads SDK service: the surface the game's ad controller calls, behaving as a phone's ads
// SDK does, in front of a local test network (there is never a real network).
//
// Who owns what: the game owns its ad handles (shared_ptr); the SDK keeps only weak references
// to them, except to the full-screen ad on screen, which it holds until the viewer closes it.
// Handlers attached to a handle live in the handle and go away with it (or with destroy()).
//
// Threads and order: initialize() finishes as a background task of the runtime (a worker thread
// on the desktop, at once on the browser) and calls its completion there; the caller moves on
// to the main thread with runOnMainThread(). Every other notice is delivered on the main
// thread, inside the SDK's onFrame (step 1 of a frame), in this order:
// notices queued since the last frame (shows, closes, show failures), then loads whose latency
// has run out, then the countdown of the ad on screen. Latency and countdowns run on real
// (unscaled) time, so an ad still loads and counts down while the game is frozen.
//
// The test network serves the four test unit ids of ad_types.h; any other id fails to load.
// A QA surface sets fill and latency per format, fails the next loads or shows, lists every
// request, and acts as the viewer. views() tells the renderer what to draw, and click() lets
// the app hand a click to the ads before the game sees it.
#pragma once

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/recent.h"
#include "engine/runtime.h"
#include "services/ads_sdk/ad_types.h"
#include "services/ads_sdk/placements.h"

namespace ads_sdk {

class AdsSdk;

// What every ad handle shares: its format, unit id and load state.
class AdHandle : public std::enable_shared_from_this<AdHandle> {
  public:
    virtual ~AdHandle() = default;
    AdHandle(const AdHandle&) = delete;
    AdHandle& operator=(const AdHandle&) = delete;

    Format format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    bool isLoaded() const { return loaded_ && !destroyed_; }
    bool isDestroyed() const { return destroyed_; }

  protected:
    AdHandle(AdsSdk& sdk, Format format, std::string unitId)
        : sdk_(&sdk), format_(format), unitId_(std::move(unitId)) {}

  private:
    friend class AdsSdk;
    friend class BannerView;
    friend class FullScreenAd;
    friend class InterstitialAd;
    friend class RewardedAd;
    AdsSdk* sdk_;
    int placement_ = 0;  // the page's break or display unit serving it, if any
    Format format_;
    std::string unitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
    std::uint64_t loadTicket_ = 0;  // a newer load makes older completions stale
};

// A banner or MREC on screen: created for a unit id, a size and a position. The SDK displays it
// as soon as a load succeeds, unless it was hidden.
class BannerView : public AdHandle {
  public:
    BannerView(AdsSdk& sdk, std::string unitId, AdSize size, AdPosition position);

    Notice<> onLoaded;
    Notice<const AdError&> onLoadFailed;

    void load(const AdRequest& request);
    void show();
    void hide();
    // Off the screen for good; no more notices; its handlers are dropped.
    void destroy();

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool isHidden() const { return hidden_; }
    bool isVisible() const { return isLoaded() && !hidden_; }
    const std::string& label() const { return label_; }

  private:
    friend class AdsSdk;
    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
    std::string label_;
};

// An interstitial, rewarded or app-open ad: shown once over the whole screen after it loaded.
class FullScreenAd : public AdHandle {
  public:
    Notice<> onOpened;  // on screen (an app-open ad calls this "presented")
    Notice<> onClosed;  // the viewer closed it ("dismissed")
    Notice<const AdError&> onShowFailed;
    Notice<> onImpression;

    // Takes the screen, or reports onShowFailed (not loaded, another ad up, QA-made failure).
    void show();
    // Off the screen at once if it is up; no more notices; its handlers are dropped.
    void destroy();
    bool isShowing() const;
    bool wasShown() const { return shown_; }
    const std::string& label() const { return label_; }

  protected:
    FullScreenAd(AdsSdk& sdk, Format format, std::string unitId);
    virtual void clearHandlers();

  private:
    friend class AdsSdk;
    bool shown_ = false;
    std::string label_;
};

class InterstitialAd : public FullScreenAd {
  public:
    InterstitialAd(AdsSdk& sdk, std::string unitId)
        : FullScreenAd(sdk, Format::Interstitial, std::move(unitId)) {}
    Notice<const AdError&> onLoadFailed;
    void load(const AdRequest& request);

  private:
    void clearHandlers() override;
};

class RewardedAd : public FullScreenAd {
  public:
    RewardedAd(AdsSdk& sdk, std::string unitId)
        : FullScreenAd(sdk, Format::Rewarded, std::move(unitId)) {}
    Notice<const AdError&> onLoadFailed;
    // The viewer watched to the end of the countdown.
    Notice<const Reward&> onEarnedReward;
    void load(const AdRequest& request);

  private:
    void clearHandlers() override;
};

// Loaded through AdsSdk::loadAppOpen, which hands it over loaded.
class AppOpenAd : public FullScreenAd {
  public:
    AppOpenAd(AdsSdk& sdk, std::string unitId)
        : FullScreenAd(sdk, Format::AppOpen, std::move(unitId)) {}
};

// Tuning of the SDK; QA may change fill and latency at run time.
struct Settings {
    // Pixels per dp. 0 (the default) follows the screen as a phone does: its short side is
    // always about 411 dp, so a 1080-pixel side gives 2.625 and a 720-pixel window 1.75.
    float density = 0.0f;
    // Real seconds a load takes, per format (a test may set 0: done in the next frame).
    float loadLatency = 0.5f;
    // Real seconds before a full-screen ad may be closed (rewarded: before the reward is earned;
    // its close button is there from the start, closing early forfeits the reward).
    float interstitialCountdown = 5.0f;
    float rewardedCountdown = 15.0f;
    float appOpenCountdown = 3.0f;
    // Seeds the fill draws, so a run with fill below 1 repeats exactly.
    std::uint32_t seed = 1;
};

// One ad request as the network saw it.
struct Request {
    Format format = Format::Banner;
    std::string unitId;
    std::optional<AdSize> size;          // banner views only
    std::optional<AdPosition> position;  // banner views only
    ChildDirectedTag childDirected = ChildDirectedTag::Unspecified;
};

// One thing the renderer draws, in pixels.
struct ViewInfo {
    Format format = Format::Banner;
    Rect rect;
    std::string_view label;  // valid until the SDK next changes
    bool fullScreen = false;
    int countdown = 0;  // whole seconds left, full-screen ads
    bool closeButton = false;
    Rect closeRect;
};

// Error codes of the test network.
enum ErrorCode {
    kNoFill = 3,
    kUnknownUnit = 1,
    kNotReady = 10,
    kAlreadyShowing = 11,
    kQaFailure = 99
};

class AdsSdk : public engine::Service {
  public:
    // How many of the latest requests QA can read.
    static constexpr std::size_t kKeptRequests = 1000;

    explicit AdsSdk(engine::Runtime& runtime, Settings settings = {});
    ~AdsSdk() override;

    // ---- start-up ----
    void setIosAppPauseOnBackground(bool pause) { iosPauseOnBackground_ = pause; }
    bool iosAppPauseOnBackground() const { return iosPauseOnBackground_; }
    void setRequestConfiguration(RequestConfiguration configuration) {
        configuration_ = configuration;
    }
    const RequestConfiguration& requestConfiguration() const { return configuration_; }
    // Starts initialisation; `completion` is called once, as a background task (any thread).
    void initialize(std::function<void(const InitStatus&)> completion);
    bool initialized() const { return initialized_; }
    // Runs `task` on the main thread at the start of the next frame; safe from any thread.
    void runOnMainThread(std::function<void()> task);

    // ---- ads ----
    std::shared_ptr<BannerView> createBannerView(std::string unitId, AdSize size,
                                                 AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId);
    std::shared_ptr<RewardedAd> createRewarded(std::string unitId);
    // `completion` gets the loaded ad, or null and the error, on the main thread.
    using AppOpenCompletion = std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)>;
    void loadAppOpen(std::string unitId, Orientation orientation, const AdRequest& request,
                     AppOpenCompletion completion);
    // The anchored adaptive size for the current orientation at `widthDp` (or kFullWidth).
    AdSize anchoredAdaptiveSize(int widthDp) const;
    Orientation orientation() const;

    // ---- renderer and input ----
    // Pixels per dp on the current screen (see Settings::density).
    float density() const;
    // Where a view of that size and position lies on the current screen.
    Rect layout(AdSize size, AdPosition position) const;
    // What is on screen, banners in creation order, the full-screen ad last; reuses `out`.
    void views(std::vector<ViewInfo>& out) const;
    // A click at a screen point: true when the ads took it. A full-screen ad takes every click
    // (its close button closes it once shown); a visible banner takes clicks inside it.
    bool click(float x, float y);

    // ---- QA ----
    // Share of loads of `format` that get an ad, 0 to 1.
    void setFill(Format format, double fill) { fill_[index(format)] = fill; }
    void setLatency(Format format, float seconds) { latency_[index(format)] = seconds; }
    // The next `count` loads of `format` fail with `message` (which may be empty).
    void failNextLoads(Format format, int count, std::string message = "Request failed (QA)");
    void failNextShows(Format format, int count, std::string message = "Show failed (QA)");
    // The latest requests (at least kKeptRequests), oldest first.
    const std::vector<Request>& requests() const { return requests_.items(); }
    std::vector<std::string> requestedUnits(Format format) const;
    void clearRequests() { requests_.clear(); }
    std::size_t pendingLoads() const { return pending_.size(); }
    // The full-screen ad on screen, or null.
    FullScreenAd* onScreen() const { return screen_.get(); }
    // Acting as the viewer of the ad on screen; false when there is none.
    bool watchToEnd();
    bool closeEarly();
    int bannerClicks() const { return bannerClicks_; }
    // Blocks until the initialisation worker has finished (its completion has run).
    void waitForInitialization();

    // ---- a page's ad network ----
    // From now on every load and show goes to `placements` (which outlives the SDK); `moment`
    // names the break type that fits an interstitial shown now ("next", "browse", "pause").
    void usePlacements(Placements& placements, std::function<std::string()> moment,
                       bool personalised);
    bool usesPlacements() const { return placements_ != nullptr; }
    // Asks the network for personalised ads or not, for the requests made from now on.
    void setPersonalisedAds(bool personalised);
    // A callback of the page's network; acted on in the next onFrame.
    void placementEvent(PlacementEvent event) { placementEvents_.push_back(std::move(event)); }

    void onFrame() override;

  private:
    friend class BannerView;
    friend class FullScreenAd;
    friend class InterstitialAd;
    friend class RewardedAd;
    struct PendingLoad {
        float remaining;
        std::optional<AdError> error;  // decided when the load was requested
        std::function<void(const AdError*)> finish;
    };
    struct Scripted {
        int count = 0;
        std::string message;
    };
    static std::size_t index(Format format) { return static_cast<std::size_t>(format); }

    // Records the request, decides its outcome now and completes it after the latency.
    void startLoad(Format format, const std::string& unitId, std::optional<AdSize> size,
                   std::optional<AdPosition> position, std::function<void(const AdError*)> finish);
    std::optional<AdError> outcome(Format format, const std::string& unitId);
    void loadHandle(AdHandle& ad, std::optional<AdSize> size, std::optional<AdPosition> position);
    void showFullScreen(FullScreenAd& ad);
    void closeScreen();
    void queue(std::function<void()> notice) { notices_.push_back(std::move(notice)); }
    float countdownOf(Format format) const;
    void deliverNotices();

    // The page's network (ads_sdk_placements.cpp).
    struct Break {
        Format format = Format::Interstitial;
        std::weak_ptr<FullScreenAd> ad;  // interstitial and rewarded
        std::uint64_t ticket = 0;        // the load it serves (rewarded)
        std::string unitId;
        AppOpenCompletion completion;        // app-open: answered when an ad shows or none does
        std::shared_ptr<AppOpenAd> appOpen;  // app-open: made when its ad shows
        bool adShown = false;
    };
    struct Unit {
        std::weak_ptr<BannerView> view;
        std::uint64_t ticket = 0;
    };
    bool placementsReady() const { return readyStatus_ && *readyStatus_ == "ok"; }
    void finishPlacementInit();
    // Starts the load of `ad` (ticket `ticket`) on the page; false when it completes as a plain
    // pending load instead (interstitials, and every load while the network is not ready).
    bool placementLoad(AdHandle& ad, std::uint64_t ticket);
    void placementLoadAppOpen(std::string unitId, AppOpenCompletion completion);
    void placementShow(const std::shared_ptr<FullScreenAd>& ad);
    void handlePlacement(const PlacementEvent& event);
    void handleBreak(const PlacementEvent& event, Break& b);
    void closePlacementScreen(const std::shared_ptr<FullScreenAd>& ad);

    engine::Runtime& runtime_;
    Settings settings_;
    bool iosPauseOnBackground_ = false;
    RequestConfiguration configuration_;
    std::atomic<bool> initialized_{false};

    std::array<double, kFormatCount> fill_;
    std::array<float, kFormatCount> latency_;
    std::array<Scripted, kFormatCount> failLoads_, failShows_;
    std::mt19937 random_;

    engine::Recent<Request> requests_{kKeptRequests};
    std::vector<PendingLoad> pending_, finished_;
    std::vector<std::function<void()>> notices_, delivering_;
    std::vector<std::weak_ptr<BannerView>> banners_;

    std::shared_ptr<FullScreenAd> screen_;
    float countdown_ = 0.0f;
    bool rewardPaid_ = false;
    int bannerClicks_ = 0;

    Placements* placements_ = nullptr;
    std::function<std::string()> moment_;
    std::optional<std::string> readyStatus_;  // the network's answer to its configuration
    std::function<void(const InitStatus&)> initCompletion_;
    std::vector<PlacementEvent> placementEvents_;
    std::map<int, Break> breaks_;
    std::map<int, Unit> units_;
    int lastPlacement_ = 0;
};

}  // namespace ads_sdk
