// The ads SDK over a page's ad network (placements.h): how the SDK's loads, shows and notices
// map onto ad breaks and display units.
//
// - Initialisation completes when the network has answered its configuration, whatever the
//   answer; a network that is not ready fails every load.
// - Interstitial: a load succeeds at once on a ready network (breaks are preloaded by the
//   network itself); the show asks for a break of the moment's type. beforeAd is "opened" (with
//   the impression), afterAd "closed", and a break that ends without an ad is a failed load.
// - Rewarded: the load asks for a "reward" break; beforeReward makes the ad loaded, the show
//   plays it; adViewed earns the reward, adDismissed closes without it; a break that ends
//   without an ad is a failed load.
// - App-open: the load asks for the "start" break; its ad is handed over loaded when it takes
//   the screen (the show that follows reports it opened), and a break without an ad is a load
//   error.
// - Banner and MREC: a load lays a display unit over the game; filled is "loaded", unfilled a
//   failed load.
#include <fmt/format.h>

#include <utility>

#include "services/ads_sdk/ads_sdk.h"

namespace ads_sdk {

namespace {
AdError noAd(std::string_view status) {
    return AdError{kNoFill, fmt::format("No ad ({})", status.empty() ? "no fill" : status)};
}
}  // namespace

void AdsSdk::usePlacements(Placements& placements, std::function<std::string()> moment,
                           bool personalised) {
    placements_ = &placements;
    moment_ = std::move(moment);
    placements.configure(personalised);
}

void AdsSdk::setPersonalisedAds(bool personalised) {
    if (placements_) placements_->configure(personalised);
}

void AdsSdk::finishPlacementInit() {
    if (!initCompletion_) return;
    initialized_ = true;
    const auto completion = std::move(initCompletion_);
    initCompletion_ = nullptr;
    const bool ready = placementsReady();
    completion(InitStatus{ready, ready ? "ad network ready"
                                       : fmt::format("ad network unavailable: {}", *readyStatus_)});
}

bool AdsSdk::placementLoad(AdHandle& ad, std::uint64_t ticket) {
    if (!placementsReady() || ad.format() == Format::Interstitial) return false;
    const int id = ++lastPlacement_;
    if (auto* banner = dynamic_cast<BannerView*>(&ad)) {
        AdSize size = banner->size();
        if (size.kind == AdSize::Kind::AnchoredAdaptive) {
            size.height = anchoredAdaptiveSize(AdSize::kFullWidth).height;
        } else if (size.kind == AdSize::Kind::Smart) {
            const float screenHeight = runtime_.screen().height / density();
            size.height = screenHeight < 400.0f ? 32 : screenHeight <= 720.0f ? 50 : 90;
        }
        requests_.push_back({ad.format(), ad.unitId(), banner->size(), banner->position(),
                             configuration_.childDirected});
        if (ad.placement_) {
            placements_->removeUnit(ad.placement_);
            units_.erase(ad.placement_);
        }
        ad.placement_ = id;
        units_[id] = Unit{std::static_pointer_cast<BannerView>(ad.shared_from_this()), ticket};
        placements_->placeUnit(id, ad.unitId(), size, banner->position(), banner->isHidden());
        return true;
    }
    requests_.push_back({ad.format(), ad.unitId(), {}, {}, configuration_.childDirected});
    ad.placement_ = id;
    Break& b = breaks_[id];
    b.format = Format::Rewarded;
    b.ad = std::static_pointer_cast<FullScreenAd>(ad.shared_from_this());
    b.ticket = ticket;
    b.unitId = ad.unitId();
    placements_->adBreak(id, "reward", ad.unitId());
    return true;
}

void AdsSdk::placementLoadAppOpen(std::string unitId, AppOpenCompletion completion) {
    requests_.push_back({Format::AppOpen, unitId, {}, {}, configuration_.childDirected});
    if (!placementsReady()) {
        pending_.push_back({0.0f, AdError{kNotReady, "The ad network is not ready"},
                            [completion = std::move(completion)](const AdError* error) {
                                if (completion) completion(nullptr, error);
                            }});
        return;
    }
    const int id = ++lastPlacement_;
    Break& b = breaks_[id];
    b.format = Format::AppOpen;
    b.unitId = unitId;
    b.completion = std::move(completion);
    placements_->adBreak(id, "start", unitId);
}

void AdsSdk::placementShow(const std::shared_ptr<FullScreenAd>& ad) {
    switch (ad->format()) {
        case Format::Interstitial: {
            const int id = ++lastPlacement_;
            ad->placement_ = id;
            Break& b = breaks_[id];
            b.format = Format::Interstitial;
            b.ad = ad;
            b.ticket = ad->loadTicket_;
            b.unitId = ad->unitId();
            placements_->adBreak(id, moment_ ? moment_() : std::string("next"), ad->unitId());
            return;
        }
        case Format::Rewarded:
            placements_->showReward(ad->placement_);
            return;
        case Format::AppOpen: {
            // Handed over when its break's ad took the screen; it is up unless that break ended.
            const auto found = breaks_.find(ad->placement_);
            if (found == breaks_.end() || screen_) {
                queue([ad] {
                    if (!ad->destroyed_)
                        ad->onShowFailed.raise(AdError{kNotReady, "The ad is no longer up"});
                });
                return;
            }
            screen_ = ad;
            queue([ad] {
                if (ad->destroyed_) return;
                ad->onOpened.raise();
                if (!ad->destroyed_) ad->onImpression.raise();
            });
            return;
        }
        case Format::Banner:
            return;
    }
}

void AdsSdk::closePlacementScreen(const std::shared_ptr<FullScreenAd>& ad) {
    if (!ad || screen_ != ad) return;
    screen_.reset();
    queue([ad] {
        if (!ad->destroyed_) ad->onClosed.raise();
    });
}

void AdsSdk::handlePlacement(const PlacementEvent& event) {
    using Kind = PlacementEvent::Kind;
    switch (event.kind) {
        case Kind::Ready:
            readyStatus_ = event.status;
            finishPlacementInit();
            return;
        case Kind::UnitFilled:
        case Kind::UnitUnfilled: {
            const auto found = units_.find(event.id);
            if (found == units_.end()) return;
            const Unit unit = found->second;
            units_.erase(found);
            auto view = unit.view.lock();
            if (!view || view->destroyed_ || view->loadTicket_ != unit.ticket) return;
            const bool filled = event.kind == Kind::UnitFilled;
            view->loaded_ = filled;
            queue([view, filled, status = event.status] {
                if (view->destroyed_) return;
                if (filled) {
                    view->onLoaded.raise();
                } else {
                    view->onLoadFailed.raise(noAd(status));
                }
            });
            return;
        }
        default:
            break;
    }
    const auto found = breaks_.find(event.id);
    if (found == breaks_.end()) return;
    handleBreak(event, found->second);
    if (event.kind == Kind::BreakDone) breaks_.erase(event.id);
}

void AdsSdk::handleBreak(const PlacementEvent& event, Break& b) {
    using Kind = PlacementEvent::Kind;
    std::shared_ptr<FullScreenAd> ad = b.format == Format::AppOpen ? b.appOpen : b.ad.lock();
    switch (event.kind) {
        case Kind::BeforeReward:
            if (ad && !ad->destroyed_ && ad->loadTicket_ == b.ticket && !ad->shown_)
                ad->loaded_ = true;
            return;
        case Kind::BeforeAd:
            b.adShown = true;
            if (b.format == Format::AppOpen) {
                auto appOpen = std::make_shared<AppOpenAd>(*this, b.unitId);
                appOpen->loaded_ = true;
                appOpen->placement_ = event.id;
                b.appOpen = appOpen;
                if (b.completion) std::exchange(b.completion, nullptr)(appOpen, nullptr);
                return;
            }
            if (!ad || ad->destroyed_ || screen_) return;
            screen_ = ad;
            queue([ad] {
                if (ad->destroyed_) return;
                ad->onOpened.raise();
                if (!ad->destroyed_) ad->onImpression.raise();
            });
            return;
        case Kind::AdViewed:
            if (auto rewarded = std::dynamic_pointer_cast<RewardedAd>(ad)) {
                queue([rewarded] {
                    if (!rewarded->destroyed_) rewarded->onEarnedReward.raise(Reward{"reward", 1});
                });
            }
            return;
        case Kind::AdDismissed:
            return;
        case Kind::AfterAd:
            closePlacementScreen(ad);
            return;
        case Kind::BreakDone:
            closePlacementScreen(ad);
            if (b.adShown) return;
            if (b.format == Format::AppOpen) {
                const AdError error = noAd(event.status);
                if (b.completion) std::exchange(b.completion, nullptr)(nullptr, &error);
                return;
            }
            if (!ad || ad->destroyed_ || ad->loadTicket_ != b.ticket) return;
            ad->loaded_ = false;
            queue([ad, error = noAd(event.status)] {
                if (ad->destroyed_) return;
                if (auto* interstitial = dynamic_cast<InterstitialAd*>(ad.get())) {
                    interstitial->onLoadFailed.raise(error);
                } else if (auto* rewarded = dynamic_cast<RewardedAd*>(ad.get())) {
                    rewarded->onLoadFailed.raise(error);
                }
            });
            return;
        default:
            return;
    }
}

}  // namespace ads_sdk
