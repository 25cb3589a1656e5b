// FirebaseInit: the dependency check and what follows its result.
#include "analytics/FirebaseInit.h"

#include <chrono>

#include "analytics/FBAnalytics.h"
#include "shell/keys.h"

namespace game {
namespace {

// Acts on the long-lived objects only (the runtime's service and the log), so it does the same
// whether or not the start-up scene is still loaded when the check comes back.
void enableCollection(engine::Runtime& rt) {
    rt.log().write("Enabling data collection.");
    auto& analytics = rt.service<event_analytics::EventAnalytics>();
    analytics.setCollectionEnabled(true);
    analytics.setSessionTimeout(std::chrono::hours(0) + std::chrono::minutes(30) +
                                std::chrono::seconds(0));
}

}  // namespace

void FirebaseInit::onFirstFrame() {
    runtime().prefs().setInt(key::DailyRewardShow, 0);
    engine::Ref<FirebaseInit> self(this);
    engine::Runtime& rt = runtime();
    // The check may come back after the menu has replaced the start-up scene; the analytics
    // start-up still happens then, only this component's own state is gone with it.
    rt.service<event_analytics::EventAnalytics>().checkAndFixDependencies().continueOnMainThread(
        [self, &rt](event_analytics::DependencyStatus status) {
            if (self) self->dependencyStatus = status;
            if (status != event_analytics::DependencyStatus::Available) {
                rt.log().write(std::string("Could not resolve all Firebase dependencies: ") +
                               std::string(event_analytics::statusName(status)));
            } else if (self) {
                self->InitializeFirebase();
            } else {
                enableCollection(rt);
                if (auto* analytics = FBAnalytics::of(rt)) analytics->FirstOpen();
            }
        });
}

void FirebaseInit::InitializeFirebase() {
    enableCollection(runtime());
    fbStatus = true;
    HandleInitialization();
}

void FirebaseInit::HandleInitialization() {
    if (auto* analytics = FBAnalytics::of(runtime())) analytics->FirstOpen();
}

}  // namespace game
