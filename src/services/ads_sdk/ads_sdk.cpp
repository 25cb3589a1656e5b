// The ads SDK and its handles over the local test network. Loads are decided when they are
// requested (unknown unit, QA-made failure, fill draw) and complete when their latency has run
// out in onFrame; completions check the handle's load ticket, so a handle that was destroyed,
// dropped or loaded again never hears of an older request.
#include "services/ads_sdk/ads_sdk.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ads_sdk {

// The names returned here are string literals, so the views stay valid for the whole run. They
// also end up in the ad labels and in the unknown-unit error.
std::string_view formatName(Format format) {
    switch (format) {
        case Format::Banner:
            return "banner";
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
        case Format::AppOpen:
            return "app-open";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "?";
}

std::string_view positionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top-left";
        case AdPosition::TopRight:
            return "top-right";
        case AdPosition::BottomLeft:
            return "bottom-left";
        case AdPosition::BottomRight:
            return "bottom-right";
        case AdPosition::Center:
            return "center";
    }
    return "?";
}

namespace {
// The one id per format that outcome compares a request against; the banner's size plays no part
// in the match.
std::string_view servedId(Format format) {
    switch (format) {
        case Format::Banner:
            return kTestBannerId;
        case Format::Interstitial:
            return kTestInterstitialId;
        case Format::Rewarded:
            return kTestRewardedId;
        case Format::AppOpen:
            return kTestAppOpenId;
    }
    return {};
}

std::string fullScreenLabel(Format format) {
    return fmt::format("Test {} ad", formatName(format));
}
}  // namespace

// ---- handles ------------------------------------------------------------------------------

BannerView::BannerView(AdsSdk& sdk, std::string unitId, AdSize size, AdPosition position)
    : AdHandle(sdk, Format::Banner, std::move(unitId)), size_(size), position_(position) {
    // A fixed size names its dp in the label, as in "Test ad 320x50". The other kinds have no
    // settled pair of numbers to print, so they get a worded label.
    if (size.kind == AdSize::Kind::Fixed) {
        label_ = fmt::format("Test ad {}x{}", size.width, size.height);
    } else {
        label_ =
            size.kind == AdSize::Kind::Smart ? "Test ad smart banner" : "Test ad adaptive banner";
    }
}

// The size and position go along so that they are recorded with the request; the full-screen
// formats pass none.
void BannerView::load(const AdRequest&) {
    if (isDestroyed()) return;
    sdk_->loadHandle(*this, size_, position_);
}

// The wish is kept in hidden_ even when there is no placement unit to tell.
void BannerView::show() {
    if (isDestroyed()) return;
    hidden_ = false;
    if (placement_) sdk_->placements_->setUnitHidden(placement_, false);
}

void BannerView::hide() {
    if (isDestroyed()) return;
    hidden_ = true;
    if (placement_) sdk_->placements_->setUnitHidden(placement_, true);
}

// Calling this twice is harmless: destroyed_ is still false on the first call only, so the
// placement unit is removed once.
void BannerView::destroy() {
    if (placement_ && !destroyed_) sdk_->placements_->removeUnit(placement_);
    destroyed_ = true;
    loaded_ = false;
    // A handler may destroy its own view: raise runs over a copy of the list, so clearing it here
    // doesn't disturb the loop.
    onLoaded.clear();
    onLoadFailed.clear();
}

FullScreenAd::FullScreenAd(AdsSdk& sdk, Format format, std::string unitId)
    : AdHandle(sdk, format, std::move(unitId)), label_(fullScreenLabel(format)) {}

// No checks here, since showFullScreen makes them all and reports most refusals through
// onShowFailed.
void FullScreenAd::show() {
    sdk_->showFullScreen(*this);
}

bool FullScreenAd::isShowing() const {
    return sdk_->screen_.get() == this;
}

// Destroying the ad on screen takes it down without closeScreen, so no onClosed is queued. Notices
// queued earlier find destroyed_ set and stay silent.
void FullScreenAd::destroy() {
    if (isShowing()) sdk_->screen_.reset();
    destroyed_ = true;
    loaded_ = false;
    clearHandlers();
}

void FullScreenAd::clearHandlers() {
    onOpened.clear();
    onClosed.clear();
    onShowFailed.clear();
    onImpression.clear();
}

// Ignored while the ad is on screen, because loadHandle would reset loaded_ and issue a new ticket
// in the middle of a show. The two empty arguments are absent optionals: a full-screen ad has no
// size or position to record.
void InterstitialAd::load(const AdRequest&) {
    if (!isDestroyed() && !isShowing()) sdk_->loadHandle(*this, {}, {});
}

// Each derived class clears the shared notices through the base, then its own; a notice added to a
// class has to be added to its version too.
void InterstitialAd::clearHandlers() {
    FullScreenAd::clearHandlers();
    onLoadFailed.clear();
}

void RewardedAd::load(const AdRequest&) {
    if (!isDestroyed() && !isShowing()) sdk_->loadHandle(*this, {}, {});
}

void RewardedAd::clearHandlers() {
    FullScreenAd::clearHandlers();
    onLoadFailed.clear();
    onEarnedReward.clear();
}

// ---- the service --------------------------------------------------------------------------

AdsSdk::AdsSdk(engine::Runtime& runtime, Settings settings)
    : runtime_(runtime), settings_(settings), random_(settings.seed) {
    // With a fill of 1 outcome skips the random draw, so at first no load fails for lack of fill.
    fill_.fill(1.0);
    latency_.fill(settings.loadLatency);
}

// The background task of initialize captures this, so it must have finished before the members go
// away.
AdsSdk::~AdsSdk() {
    waitForInitialization();
}

// Waits for earlier background work first. With placements the completion is stored, and finished
// at once if the ready status is already known. Without them it runs on the background thread, so
// a caller that touches main-thread state has to hop over with runOnMainThread.
void AdsSdk::initialize(std::function<void(const InitStatus&)> completion) {
    waitForInitialization();
    if (placements_) {
        initCompletion_ = std::move(completion);
        if (readyStatus_) finishPlacementInit();
        return;
    }
    runtime_.background().run([this, completion = std::move(completion)] {
        // Only the atomic flag is shared with the main thread; the rest is the caller's.
        initialized_ = true;
        // Called after the flag is set, so the completion already sees the SDK as initialized.
        if (completion) completion(InitStatus{true, "test network ready"});
    });
}

void AdsSdk::waitForInitialization() {
    runtime_.background().waitAll();
}

void AdsSdk::runOnMainThread(std::function<void()> task) {
    runtime_.mainThread().post(std::move(task));
}

// The caller owns the view; banners_ keeps only weak pointers, in creation order, for views to
// walk. Expired entries are swept on each creation, which keeps the list from growing as banners
// come and go.
std::shared_ptr<BannerView> AdsSdk::createBannerView(std::string unitId, AdSize size,
                                                     AdPosition position) {
    auto view = std::make_shared<BannerView>(*this, std::move(unitId), size, position);
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
    banners_.push_back(view);
    return view;
}

std::shared_ptr<InterstitialAd> AdsSdk::createInterstitial(std::string unitId) {
    return std::make_shared<InterstitialAd>(*this, std::move(unitId));
}

std::shared_ptr<RewardedAd> AdsSdk::createRewarded(std::string unitId) {
    return std::make_shared<RewardedAd>(*this, std::move(unitId));
}

// No handle exists until the load succeeds, so there is no ticket to check and no way to drop the
// request through a handle. The completion gets either an ad and a null error, or a null ad and an
// error that is valid only during the call.
void AdsSdk::loadAppOpen(std::string unitId, Orientation, const AdRequest&,
                         AppOpenCompletion completion) {
    if (placements_) return placementLoadAppOpen(std::move(unitId), std::move(completion));
    startLoad(Format::AppOpen, unitId, {}, {},
              [this, unitId, completion = std::move(completion)](const AdError* error) {
                  if (!completion) return;
                  if (error) {
                      completion(nullptr, error);
                      return;
                  }
                  auto ad = std::make_shared<AppOpenAd>(*this, unitId);
                  // Set by hand, because this handle never passed through loadHandle and
                  // showFullScreen refuses an ad that isn't loaded.
                  ad->loaded_ = true;
                  completion(std::move(ad), nullptr);
              });
}

// Starts a load for an existing handle, which must be owned by a shared_ptr: otherwise the weak
// pointer is empty and the completion does nothing. Loading twice gives tickets 1 and 2; when the
// first completes, it finds 2 on the handle and returns.
void AdsSdk::loadHandle(AdHandle& ad, std::optional<AdSize> size,
                        std::optional<AdPosition> position) {
    const std::uint64_t ticket = ++ad.loadTicket_;
    std::weak_ptr<AdHandle> weak = ad.weak_from_this();
    // An ad loaded earlier can't be shown any more once a new load begins.
    ad.loaded_ = false;
    std::function<void(const AdError*)> finish = [weak, ticket](const AdError* error) {
        auto strong = weak.lock();
        if (!strong || strong->destroyed_ || strong->loadTicket_ != ticket) return;
        // Set before the notices are raised, so a handler can show the ad right away.
        strong->loaded_ = error == nullptr;
        if (auto* banner = dynamic_cast<BannerView*>(strong.get())) {
            if (error) {
                banner->onLoadFailed.raise(*error);
            } else {
                banner->onLoaded.raise();
            }
        } else if (auto* interstitial = dynamic_cast<InterstitialAd*>(strong.get())) {
            // Success raises nothing for interstitial and rewarded ads; it shows only in the
            // loaded state.
            if (error) interstitial->onLoadFailed.raise(*error);
        } else if (auto* rewarded = dynamic_cast<RewardedAd*>(strong.get())) {
            if (error) rewarded->onLoadFailed.raise(*error);
        }
    };
    if (placements_) {
        // True means the placement side has taken the load over, ticket included. Otherwise the
        // request is recorded and answered below.
        if (placementLoad(ad, ticket)) return;
        requests_.push_back(
            {ad.format(), ad.unitId(), size, position, configuration_.childDirected});
        // Zero latency still goes through pending_, so the answer comes from onFrame and not from
        // inside load. It is a success if the placements are ready, an error if not.
        pending_.push_back({0.0f,
                            placementsReady() ? std::nullopt
                                              : std::optional<AdError>(AdError{
                                                    kNotReady, "The ad network is not ready"}),
                            std::move(finish)});
        return;
    }
    startLoad(ad.format(), ad.unitId(), size, position, std::move(finish));
}

void AdsSdk::startLoad(Format format, const std::string& unitId, std::optional<AdSize> size,
                       std::optional<AdPosition> position,
                       std::function<void(const AdError*)> finish) {
    requests_.push_back({format, unitId, size, position, configuration_.childDirected});
    // The outcome is fixed now, so failures scripted or fill changed while the load is pending
    // affect later loads only.
    pending_.push_back({latency_[index(format)], outcome(format, unitId), std::move(finish)});
}

// The order of the checks matters: an unknown unit doesn't use up a scripted failure, and a
// scripted failure doesn't advance the random sequence.
std::optional<AdError> AdsSdk::outcome(Format format, const std::string& unitId) {
    if (unitId != servedId(format))
        return AdError{kUnknownUnit, fmt::format("The test network has no {} ad unit \"{}\"",
                                                 formatName(format), unitId)};
    Scripted& scripted = failLoads_[index(format)];
    if (scripted.count > 0) {
        --scripted.count;
        return AdError{kQaFailure, scripted.message};
    }
    const double fill = fill_[index(format)];
    // The draw lies in [0, 1). With a fill of 0.25 a draw of 0.1 fills and 0.3 doesn't; a fill of
    // 0 never fills, as every draw is at least 0.
    if (fill < 1.0 && std::uniform_real_distribution<double>(0.0, 1.0)(random_) >= fill)
        return AdError{kNoFill, "No fill"};
    return std::nullopt;
}

// Replaces what was scripted before instead of adding to it: 2 and then 1 leaves one failure, and
// a count of 0 cancels.
void AdsSdk::failNextLoads(Format format, int count, std::string message) {
    failLoads_[index(format)] = {count, std::move(message)};
}

void AdsSdk::failNextShows(Format format, int count, std::string message) {
    failShows_[index(format)] = {count, std::move(message)};
}

// Repeats are kept, and failed requests appear too, since startLoad records a request before its
// outcome is decided.
std::vector<std::string> AdsSdk::requestedUnits(Format format) const {
    std::vector<std::string> out;
    for (const Request& r : requests_.items())
        if (r.format == format) out.push_back(r.unitId);
    return out;
}

void AdsSdk::showFullScreen(FullScreenAd& ad) {
    if (ad.isDestroyed()) return;
    // The queued notices hold this pointer, so the handle outlives its caller's last reference
    // until they have run.
    auto strong = std::static_pointer_cast<FullScreenAd>(ad.shared_from_this());
    // Failures are queued rather than raised, so onShowFailed doesn't run inside the caller's
    // show.
    auto fail = [&](int code, std::string message) {
        queue([strong, error = AdError{code, std::move(message)}] {
            if (!strong->destroyed_) strong->onShowFailed.raise(error);
        });
    };
    // The refusals come before loaded_ is cleared, so an ad turned away because another is on
    // screen, or by a scripted failure, can be shown later. The first two also leave the scripted
    // count alone.
    if (screen_) return fail(kAlreadyShowing, "Another ad is already on screen");
    if (!ad.isLoaded()) return fail(kNotReady, "The ad is not loaded");
    Scripted& scripted = failShows_[index(ad.format())];
    if (scripted.count > 0) {
        --scripted.count;
        return fail(kQaFailure, scripted.message);
    }
    ad.loaded_ = false;  // an ad is shown once
    ad.shown_ = true;
    if (placements_) return placementShow(strong);
    screen_ = strong;
    countdown_ = countdownOf(ad.format());
    rewardPaid_ = false;
    queue([strong] {
        if (strong->destroyed_) return;
        strong->onOpened.raise();
        // Checked again because a handler of onOpened may have destroyed the ad.
        if (!strong->destroyed_) strong->onImpression.raise();
    });
}

float AdsSdk::countdownOf(Format format) const {
    switch (format) {
        case Format::Interstitial:
            return settings_.interstitialCountdown;
        case Format::Rewarded:
            return settings_.rewardedCountdown;
        case Format::AppOpen:
            return settings_.appOpenCountdown;
        case Format::Banner:
            break;
    }
    return 0.0f;
}

// Needs an ad on screen: the notice dereferences it. The screen is free before onClosed runs, so
// its handler can show the next ad.
void AdsSdk::closeScreen() {
    std::shared_ptr<FullScreenAd> closed = std::move(screen_);
    screen_.reset();
    queue([closed] {
        if (!closed->destroyed_) closed->onClosed.raise();
    });
}

// Plays the shown ad out at once. The reward is queued ahead of the close, so onEarnedReward comes
// before onClosed, and rewardPaid_ prevents a second payment when the countdown has already run
// out.
bool AdsSdk::watchToEnd() {
    if (!screen_) return false;
    if (auto* rewarded = dynamic_cast<RewardedAd*>(screen_.get()); rewarded && !rewardPaid_) {
        rewardPaid_ = true;
        auto strong = std::static_pointer_cast<RewardedAd>(screen_);
        queue([strong] {
            if (!strong->destroyed_) strong->onEarnedReward.raise(Reward{"coins", 10});
        });
    }
    countdown_ = 0.0f;
    closeScreen();
    return true;
}

// Queues no reward; a rewarded ad has paid only if its countdown ended earlier.
bool AdsSdk::closeEarly() {
    if (!screen_) return false;
    closeScreen();
    return true;
}

void AdsSdk::deliverNotices() {
    // Swapped out first, so notices queued by a handler land in notices_ and wait for the next
    // call instead of growing the vector being walked.
    delivering_.swap(notices_);
    for (auto& notice : delivering_) notice();
    delivering_.clear();
}

void AdsSdk::onFrame() {
    if (!placementEvents_.empty()) {
        // Each callback's notices reach the game before the next callback is looked at, so an
        // ad's close never overtakes its opening.
        std::vector<PlacementEvent> events;
        // Events that arrive while these are handled collect in the member and wait for the next
        // frame.
        events.swap(placementEvents_);
        for (const PlacementEvent& event : events) {
            handlePlacement(event);
            deliverNotices();
        }
    }
    // Runs ahead of the load timers, so a load started by a notice handler already counts this
    // frame's time.
    deliverNotices();

    if (!pending_.empty()) {
        const float dt = runtime_.clock().unscaledDelta();
        // Completions may start loads; they join pending_ and wait for a later frame.
        for (auto it = pending_.begin(); it != pending_.end();) {
            it->remaining -= dt;
            // The tolerance absorbs rounding from repeated subtraction; a leftover of 0.0000005 s
            // would otherwise cost another frame.
            if (it->remaining <= 1e-6f) {
                finished_.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        // Finished loads were moved out first because a callback that starts a load appends to
        // pending_, which would invalidate the iterators above. The error pointer refers into
        // finished_, so it lasts until the clear.
        for (auto& load : finished_) load.finish(load.error ? &*load.error : nullptr);
        finished_.clear();
    }

    // Entered only while time is left, so the end is handled once. Running out doesn't close the
    // ad: it pays a rewarded ad and lets the close button appear on the others. The reward is
    // queued after this frame's delivery, so it arrives in the next one.
    if (screen_ && countdown_ > 0.0f) {
        countdown_ -= runtime_.clock().unscaledDelta();
        if (countdown_ <= 0.0f) {
            countdown_ = 0.0f;
            if (auto* rewarded = dynamic_cast<RewardedAd*>(screen_.get());
                rewarded && !rewardPaid_) {
                rewardPaid_ = true;
                auto strong = std::static_pointer_cast<RewardedAd>(screen_);
                queue([strong] {
                    if (!strong->destroyed_) strong->onEarnedReward.raise(Reward{"coins", 10});
                });
            }
        }
    }
}

// ---- layout, views and clicks ---------------------------------------------------------------

Orientation AdsSdk::orientation() const {
    const engine::Screen& s = runtime_.screen();
    // A square screen counts as landscape.
    return s.width >= s.height ? Orientation::LandscapeLeft : Orientation::Portrait;
}

// Pixels per dp. The reference short side is about 411.4 dp, so 720 pixels give 1.75. An empty
// screen falls back to 2.625, which keeps the result above zero for the callers that divide by it.
float AdsSdk::density() const {
    if (settings_.density > 0.0f) return settings_.density;
    // The short side of the phone the test creatives were made for: 1080 pixels at 2.625.
    constexpr float kShortSideDp = 1080.0f / 2.625f;
    const engine::Screen& s = runtime_.screen();
    const int shortSide = std::min(s.width, s.height);
    return shortSide > 0 ? static_cast<float>(shortSide) / kShortSideDp : 2.625f;
}

// On 1080x1920 at 2.625 the width is 411 dp, an eighth is 51.4 and the height comes to 51. On
// 1920x1080 an eighth is 91.4, but 15% of 411 dp is 61.7, so it is 62.
AdSize AdsSdk::anchoredAdaptiveSize(int widthDp) const {
    const engine::Screen& s = runtime_.screen();
    const float d = density();
    const float width = widthDp == AdSize::kFullWidth ? s.width / d : static_cast<float>(widthDp);
    const float screenHeight = s.height / d;
    // A strip between 50 and 90 dp: an eighth of the width, at most 15% of the screen's height.
    const float height = std::clamp(std::min(width / 8.0f, screenHeight * 0.15f), 50.0f, 90.0f);
    // The width goes back as it was passed, so kFullWidth stays a marker that layout resolves
    // against the screen.
    return {AdSize::Kind::AnchoredAdaptive, widthDp, static_cast<int>(std::lround(height))};
}

// Turns dp into a pixel rectangle. A 320x50 banner at 2.625 is 840x131; at the bottom of 1080x1920
// it sits at x 120, y 1789.
Rect AdsSdk::layout(AdSize size, AdPosition position) const {
    const engine::Screen& s = runtime_.screen();
    const float d = density();
    int heightDp = size.height;
    if (size.kind == AdSize::Kind::Smart) {
        const float screenHeight = s.height / d;
        // At exactly 400 and 720 dp the height is 50. A 1920-pixel screen at 2.625 is 731 dp tall
        // and gets 90.
        heightDp = screenHeight < 400.0f ? 32 : screenHeight <= 720.0f ? 50 : 90;
    }
    // Full width takes the screen's pixels directly, so no rounding through dp can leave a gap at
    // the edge.
    const int w =
        size.width == AdSize::kFullWidth ? s.width : static_cast<int>(std::lround(size.width * d));
    const int h = static_cast<int>(std::lround(heightDp * d));
    // Starts centred at the top; each case changes only the coordinates that differ.
    int x = (s.width - w) / 2;
    int y = 0;
    switch (position) {
        case AdPosition::Top:
            break;
        case AdPosition::Bottom:
            y = s.height - h;
            break;
        case AdPosition::TopLeft:
            x = 0;
            break;
        case AdPosition::TopRight:
            x = s.width - w;
            break;
        case AdPosition::BottomLeft:
            x = 0;
            y = s.height - h;
            break;
        case AdPosition::BottomRight:
            x = s.width - w;
            y = s.height - h;
            break;
        case AdPosition::Center:
            y = (s.height - h) / 2;
            break;
    }
    return {x, y, w, h};
}

// Listed from back to front: banners in creation order, then the full-screen ad. click relies on
// this order. With placements the list is empty.
void AdsSdk::views(std::vector<ViewInfo>& out) const {
    out.clear();
    if (placements_) return;
    for (const auto& weak : banners_) {
        auto view = weak.lock();
        if (!view || !view->isVisible()) continue;
        ViewInfo& info = out.emplace_back();
        info.rect = layout(view->size(), view->position());
        info.label = view->label();
    }
    if (screen_) {
        const engine::Screen& s = runtime_.screen();
        // A rewarded ad can be closed from the start, before its reward is paid; the others only
        // when their countdown is over.
        const bool closable = screen_->format() == Format::Rewarded || countdown_ <= 0.0f;
        const float d = density();
        // The close button is a fingertip wide (56 dp, about 49 CSS px on the smallest phone)
        // and stands clear of the rounded corner, as the phones' own guidelines ask.
        const int side = static_cast<int>(std::lround(56 * d));
        const int margin = static_cast<int>(std::lround(16 * d));
        // The countdown is rounded up, so 4.2 shows as 5 and 0 appears only when the time is up.
        // At 2.625 on a 1080-pixel width the button is 147 wide and starts at x 891.
        out.push_back({.format = screen_->format(),
                       .rect = Rect{0, 0, s.width, s.height},
                       .label = screen_->label(),
                       .fullScreen = true,
                       .countdown = static_cast<int>(std::ceil(countdown_)),
                       .closeButton = closable,
                       .closeRect = Rect{s.width - side - margin, margin, side, side}});
    }
}

// Hit-tests the views from front to back and returns whether an ad took the click.
bool AdsSdk::click(float x, float y) {
    if (placements_) return false;
    std::vector<ViewInfo> shown;
    views(shown);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if (it->fullScreen) {
            if (it->closeButton && it->closeRect.contains(x, y)) closeScreen();
            // A full-screen ad swallows clicks outside its button too, so they don't reach a
            // banner or the game beneath.
            return true;
        }
        if (it->rect.contains(x, y)) {
            ++bannerClicks_;
            return true;
        }
    }
    return false;
}

}  // namespace ads_sdk
