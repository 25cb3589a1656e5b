// Writing the page's ad unit ids into the ad controller; see ad_units.h.
#include "content/ad_units.h"

#include <nlohmann/json.hpp>
#include <string>

#include "ads/GoogleAdMobController.h"

namespace content {
namespace {

// The tiers of one format from the configuration: one name for all three, or three in order.
void readTiers(const nlohmann::json& units, const char* format, std::string& high,
               std::string& medium, std::string& normal) {
    // A format the configuration leaves out returns here with the three strings untouched, so the
    // ids the controller already holds stay in force.
    const auto found = units.find(format);
    if (found == units.end()) return;
    if (found->is_string()) {
        high = medium = normal = found->get<std::string>();
        return;
    }
    // The list's length and all three entries are checked before the first assignment. Assigning
    // while checking would let a bad third name leave a mixed set, with high and medium replaced
    // and normal kept.
    if (!found->is_array() || found->size() != 3) return;
    for (const auto& name : *found)
        if (!name.is_string()) return;
    high = (*found)[0].get<std::string>();
    medium = (*found)[1].get<std::string>();
    normal = (*found)[2].get<std::string>();
}

}  // namespace

bool applyAdUnits(engine::Runtime& rt, std::string_view unitsJson) {
    game::GoogleAdMobController* controller = game::GoogleAdMobController::of(rt);
    if (!controller) return false;
    game::GoogleAdMobController& c = *controller;
    // With exceptions turned off, malformed text gives a discarded value instead of a throw. That
    // value is not an object, so the next line handles it too.
    const nlohmann::json units = nlohmann::json::parse(unitsJson, nullptr, false);
    // True here only says that a controller exists; unreadable units write nothing.
    if (!units.is_object()) return true;
    readTiers(units, "banner", c.androidBannerIDHigh, c.androidBannerIDMedium, c.androidBannerID);
    readTiers(units, "mrec", c.androidMRECIDHigh, c.androidMRECIDMedium, c.androidMRECID);
    readTiers(units, "interstitial", c.androidHighInterstitialID, c.androidMediumInterstitialID,
              c.androidInterstitialID);
    readTiers(units, "rewarded", c.androidRewardedIDHigh, c.androidRewardedIDMedium,
              c.androidRewardedID);
    readTiers(units, "appOpen", c.androidAppOpenIDHigh, c.androidAppOpenIDMedium,
              c.androidAppOpenID);
    return true;
}

}  // namespace content
