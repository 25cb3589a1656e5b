// The page's real ads; see web_ads.h. The page's half is web/ads.js (window.trainAds), which
// calls train_ad_event for every callback of the network.
#include "app/web_ads.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/ui_lookup.h"
#include "content/ad_units.h"
#include "engine/runtime.h"
#include "services/ads_sdk/ads_sdk.h"

namespace {

// The page's configuration as JSON ("null" when it has none), malloc'd.
EM_JS(char*, page_config_text, (),
      { return allocateUTF8(JSON.stringify(window.trainConfig || null)); });
// Flags cross into the page as ints; `!!` turns them back into real booleans there.
EM_JS(void, page_ads_configure, (int personalised), { window.trainAds.configure(!!personalised); });
// UTF8ToString makes the page's own copy of each text during the call, so the C strings need not
// outlive it.
EM_JS(void, page_ads_break, (int id, const char* type, const char* name),
      { window.trainAds.adBreak(id, UTF8ToString(type), UTF8ToString(name)); });
EM_JS(void, page_ads_show_reward, (int id), { window.trainAds.showReward(id); });
EM_JS(void, page_ads_place_unit,
      (int id, const char* slot, int width, int height, const char* position, int hidden), {
          window.trainAds.placeUnit(id, UTF8ToString(slot), width, height, UTF8ToString(position),
                                    !!hidden);
      });
EM_JS(void, page_ads_unit_hidden, (int id, int hidden),
      { window.trainAds.setUnitHidden(id, !!hidden); });
EM_JS(void, page_ads_remove_unit, (int id), { window.trainAds.removeUnit(id); });

// The position words of the page's display units.
const char* unitPosition(ads_sdk::AdPosition position) {
    using P = ads_sdk::AdPosition;
    switch (position) {
        case P::Top:
            return "top";
        case P::Bottom:
            return "bottom";
        case P::TopLeft:
            return "topleft";
        case P::TopRight:
            return "topright";
        case P::BottomLeft:
            return "bottomleft";
        case P::BottomRight:
            return "bottomright";
        case P::Center:
            return "center";
    }
    // Reached when the value is none of the listed positions; the page still gets a word it knows.
    return "topleft";
}

// Passes the SDK's requests straight on to the page and keeps no state of its own. The answers do
// not come back through this class: they arrive later in train_ad_event, carrying the same kind of
// id.
class PagePlacements : public ads_sdk::Placements {
  public:
    void configure(bool personalised) override { page_ads_configure(personalised ? 1 : 0); }
    void adBreak(int id, std::string_view type, std::string_view name) override {
        // A string_view need not end in a zero byte, which the page's side relies on, so each text
        // is copied into a std::string. The temporaries live until the end of the full statement,
        // which covers the call.
        page_ads_break(id, std::string(type).c_str(), std::string(name).c_str());
    }
    void showReward(int id) override { page_ads_show_reward(id); }
    void placeUnit(int id, std::string_view slot, ads_sdk::AdSize size,
                   ads_sdk::AdPosition position, bool hidden) override {
        page_ads_place_unit(id, std::string(slot).c_str(), size.width, size.height,
                            unitPosition(position), hidden ? 1 : 0);
    }
    void setUnitHidden(int id, bool hidden) override { page_ads_unit_hidden(id, hidden ? 1 : 0); }
    void removeUnit(int id) override { page_ads_remove_unit(id); }
};

ads_sdk::AdsSdk* sdkOf(engine::Runtime& rt) {
    return rt.findService<ads_sdk::AdsSdk>();
}

// Set by the WebAds constructor once it has found a publisher and the SDK, and cleared by its
// destructor. While it is null, train_ad_event drops whatever the page reports.
engine::Runtime* runtime = nullptr;  // for the page's callbacks

// The break type that fits the moment of an interstitial: the menu is browsing, the pause
// panel a pause, and everything else (the boarding, a level) comes between levels.
std::string momentOf(engine::Runtime& rt) {
    // The scene is tested before the panel, so an active PausePanel in this scene still counts as
    // browsing.
    if (rt.scenes().currentName() == "MainScean") return "browse";
    if (app::findActive(rt, "PausePanel")) return "pause";
    return "next";
}

// A player who has not answered yet has no key and counts as not consenting, as does any stored
// value other than 1.
bool personalisedAds(engine::Runtime& rt) {
    return rt.prefs().hasKey("PrivacyConsent") && rt.prefs().getInt("PrivacyConsent") == 1;
}

}  // namespace

namespace app {

WebAds::WebAds(engine::Runtime& rt) : rt_(rt) {
    char* text = page_config_text();
    // Exceptions are turned off for this parse: malformed text gives a discarded value, which is
    // not an object, so the check below leaves the same way as for a page without a configuration.
    const nlohmann::json config = nlohmann::json::parse(text ? text : "null", nullptr, false);
    // The text was allocated on the C heap by the page's side and belongs to this function; the
    // parsed JSON no longer needs it.
    std::free(text);
    if (!config.is_object() || !config.contains("ads") || !config["ads"].is_object()) return;
    const nlohmann::json& ads = config["ads"];
    const auto publisher = ads.find("publisherId");
    // Each early return up to here, and the one for a missing SDK, leaves `placements_` null.
    // active() is then false and update() does nothing.
    if (publisher == ads.end() || !publisher->is_string() || publisher->get<std::string>().empty())
        return;
    ads_sdk::AdsSdk* sdk = sdkOf(rt);
    if (!sdk) return;
    // Kept as text because the ad controller may not exist yet; update() applies it later.
    // Anything but an object is ignored and leaves `units_` empty.
    if (const auto units = ads.find("units"); units != ads.end() && units->is_object())
        units_ = units->dump();
    placements_ = std::make_unique<PagePlacements>();
    // Set before the SDK is given the placements, so that an event the page sends from then on
    // finds its runtime.
    runtime = &rt;
    personalised_ = personalisedAds(rt);
    // The moment is handed over as a function, so it is worked out from the scene and panels at
    // the time of the call, not from those at start-up.
    sdk->usePlacements(
        *placements_, [&rt] { return momentOf(rt); }, personalised_);
    rt.log().write("Web: ads come from the page's ad network");
}

WebAds::~WebAds() {
    // Clears the pointer only if it is still this object's runtime, so that another instance's
    // connection is left alone.
    if (runtime == &rt_) runtime = nullptr;
}

bool WebAds::update() {
    if (!placements_) return false;
    // Tried again each frame until applyAdUnits reports success; clearing the text then ends the
    // attempts.
    if (!units_.empty() && content::applyAdUnits(rt_, units_)) units_.clear();
    ads_sdk::AdsSdk* sdk = sdkOf(rt_);
    if (!sdk) return false;
    // The SDK is told only when the answer differs from the last one passed on, not once per
    // frame.
    if (const bool personalised = personalisedAds(rt_); personalised != personalised_) {
        personalised_ = personalised;
        sdk->setPersonalisedAds(personalised);
    }
    return sdk->onScreen() != nullptr;
}

}  // namespace app

extern "C" {

// A callback of the page's ad network: its name ("ready", "beforeReward", "beforeAd",
// "adViewed", "adDismissed", "afterAd", "adBreakDone", "filled", "unfilled"), the break or
// unit it concerns, and its status text.
EMSCRIPTEN_KEEPALIVE void train_ad_event(const char* name, int id, const char* status) {
    if (!runtime) return;
    ads_sdk::AdsSdk* sdk = sdkOf(*runtime);
    if (!sdk) return;
    using Kind = ads_sdk::PlacementEvent::Kind;
    static const std::pair<std::string_view, Kind> kinds[] = {{"ready", Kind::Ready},
                                                              {"beforeReward", Kind::BeforeReward},
                                                              {"beforeAd", Kind::BeforeAd},
                                                              {"adViewed", Kind::AdViewed},
                                                              {"adDismissed", Kind::AdDismissed},
                                                              {"afterAd", Kind::AfterAd},
                                                              {"adBreakDone", Kind::BreakDone},
                                                              {"filled", Kind::UnitFilled},
                                                              {"unfilled", Kind::UnitUnfilled}};
    // `word` is a string_view, so this compares the characters and not the pointers. A name that
    // is not in the table falls out of the loop and is ignored.
    for (const auto& [word, kind] : kinds) {
        if (word != name) continue;
        // A null status becomes an empty text, since a string cannot be built from a null pointer.
        sdk->placementEvent({kind, id, status ? status : ""});
        return;
    }
}

}  // extern "C"
