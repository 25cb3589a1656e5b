// The page's real ads: when the page's configuration names an ad publisher (web/ads.js reads
// it before the game starts), the ads SDK serves its ads through the page's ad network
// instead of the local test network. Full-screen ads are the network's ad breaks, banners and
// MRECs its display units laid over the canvas; the page's script talks to the network, this
// side hands it the SDK's requests and the SDK the network's callbacks. Without a publisher
// the SDK keeps its test network and nothing here runs.
//
// The configuration may name the unit of each tier per format ("units": {"banner": [high,
// medium, normal], ...}: display slots for banner and MREC, placement names for the rest);
// they replace the ad controller's unit ids before its first load.
#pragma once

#include <memory>
#include <string>

#include "services/ads_sdk/placements.h"

namespace engine {
class Runtime;
}

namespace app {

class WebAds {
  public:
    // Reads the page's configuration; connects the runtime's ads SDK when it names a
    // publisher.
    explicit WebAds(engine::Runtime& rt);
    ~WebAds();

    bool active() const { return placements_ != nullptr; }
    // Once per frame, after the game's step: the controller's unit ids (once it exists), the
    // player's consent (personalised ads only after Accept), and true while a full-screen ad of
    // the network is up (the game keeps quiet then).
    bool update();

  private:
    engine::Runtime& rt_;
    std::unique_ptr<ads_sdk::Placements> placements_;
    std::string units_;  // the configuration's "units", as JSON; applied once
    bool personalised_ = false;
};

}  // namespace app
