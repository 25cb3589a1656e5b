// A page's ad placements: the surface of a web ad network that the ads SDK can serve real ads
// through instead of its local test network (AdsSdk::usePlacements). Full-screen ads are ad
// breaks: a break is asked for with a type that fits the moment ("next", "browse", "pause",
// "reward", "start") and a placement name, and the network answers with callbacks, in this
// order: an ad that shows calls beforeAd, then afterAd, then adBreakDone; a reward break calls
// beforeReward once an ad is ready (and shows it only when the game asks), then beforeAd,
// adViewed or adDismissed, afterAd and adBreakDone; a break without an ad calls only
// adBreakDone, with its status. Banners and MRECs are display units laid over the game at a
// position word and a size; a unit reports once whether it filled.
//
// The page's callbacks may come at any moment between frames: they are handed to
// AdsSdk::placementEvent, which queues them and acts on them in its next onFrame.
#pragma once

#include <string>
#include <string_view>

#include "services/ads_sdk/ad_types.h"

namespace ads_sdk {

// What the page reports back, for the break or unit of `id`.
struct PlacementEvent {
    enum class Kind {
        Ready,         // the network answered its configuration (status "ok" or why not)
        BeforeReward,  // a reward break has an ad ready to show
        BeforeAd,      // an ad takes the screen
        AdViewed,      // the viewer watched the reward ad to its end
        AdDismissed,   // the viewer closed the reward ad early
        AfterAd,       // the ad is gone
        BreakDone,     // the break is over; status "viewed", "dismissed" or why no ad showed
        UnitFilled,    // a display unit shows an ad
        UnitUnfilled,  // a display unit has no ad
    };
    Kind kind = Kind::Ready;
    int id = 0;
    std::string status;
};

class Placements {
  public:
    virtual ~Placements() = default;
    // Configures the network (ads preloaded, personalised or not); answered by a Ready event.
    virtual void configure(bool personalised) = 0;
    // Asks for break `id` of `type` under the placement `name`.
    virtual void adBreak(int id, std::string_view type, std::string_view name) = 0;
    // Shows the ad of reward break `id`, which reported BeforeReward.
    virtual void showReward(int id) = 0;
    // Lays display unit `id` for ad slot `slot` over the game: `size` in CSS pixels (a width
    // of AdSize::kFullWidth spans the page) at `position`, shown unless `hidden`.
    virtual void placeUnit(int id, std::string_view slot, AdSize size, AdPosition position,
                           bool hidden) = 0;
    virtual void setUnitHidden(int id, bool hidden) = 0;
    virtual void removeUnit(int id) = 0;
};

}  // namespace ads_sdk
