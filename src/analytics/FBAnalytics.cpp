// FBAnalytics: one operation per event of the event-analytics service.
#include "analytics/FBAnalytics.h"

#include "services/event_analytics/event_analytics.h"

namespace game {

// Each operation turns one game event into one call on the runtime's event-analytics service,
// through send() for a bare name or sendLevel() for a name that carries the level. The level
// operations and FirstOpen() write a log line first, while the ad impressions go straight to the
// service. On creation the object looks up the installed wrapper and destroys its own object only
// if that is a different one, so finding none or finding itself leaves it in place.
void FBAnalytics::onCreate() {
    // A wrapper placed beside the installed one is a duplicate.
    if (const auto* installed = runtime().findService<FBAnalytics>();
        installed && installed != this)
        runtime().destroy(object());
}

void FBAnalytics::send(const char* name) {
    runtime().service<event_analytics::EventAnalytics>().logEvent(name);
}

// The level travels as text under the parameter "ID" and is not checked here: LevelStart("4") logs
// level_start with ID "4".
void FBAnalytics::sendLevel(const char* name, const std::string& levelD) {
    runtime().service<event_analytics::EventAnalytics>().logEvent(name, "ID", levelD);
}

void FBAnalytics::LevelStart(const std::string& levelD) {
    runtime().log().write("FIREBASE EVENT: LEVEL Start @Lvl " + levelD);
    sendLevel("level_start", levelD);
}

void FBAnalytics::LevelComplete(const std::string& levelD) {
    runtime().log().write("FIREBASE EVENT: LEVEL Complete @Lvl " + levelD);
    sendLevel("level_complete", levelD);
}

void FBAnalytics::LevelFail(const std::string& levelD) {
    runtime().log().write("FIREBASE EVENT: LEVEL Failed @Lvl " + levelD);
    sendLevel("level_failed", levelD);
}

void FBAnalytics::FirstOpen() {
    runtime().log().write("FIREBASE EVENT: First Open");
    send("first_open");
}

void FBAnalytics::BannerAdImpression() {
    send("banner_ad_impression");
}
void FBAnalytics::MRECAdImpression() {
    send("mrec_ad_impression");
}
void FBAnalytics::InterstialAdImpression() {
    send("interstitial_ad_impression");
}
void FBAnalytics::RewardedAdImpression() {
    send("rewarded_ad_impression");
}
void FBAnalytics::AppOpenAdImpression() {
    send("app_open_ad_impression");
}

}  // namespace game
