// FirebaseInit: the dependency check and what follows its result.
#include "analytics/FirebaseInit.h"

#include <chrono>

#include "analytics/FBAnalytics.h"

namespace game {

void FirebaseInit::onFirstFrame() {
    runtime().prefs().setInt("DailyRewardShow", 0);
    engine::Ref<FirebaseInit> self(this);
    runtime()
        .service<event_analytics::EventAnalytics>()
        .checkAndFixDependencies()
        .continueOnMainThread([self](event_analytics::DependencyStatus status) {
            if (!self) return;  // the start-up scene was left before the check came back
            self->dependencyStatus = status;
            if (status == event_analytics::DependencyStatus::Available) {
                self->InitializeFirebase();
            } else {
                self->runtime().log().write(
                    std::string("Could not resolve all Firebase dependencies: ") +
                    std::string(event_analytics::statusName(status)));
            }
        });
}

void FirebaseInit::InitializeFirebase() {
    runtime().log().write("Enabling data collection.");
    auto& analytics = runtime().service<event_analytics::EventAnalytics>();
    analytics.setCollectionEnabled(true);
    analytics.setSessionTimeout(std::chrono::hours(0) + std::chrono::minutes(30) +
                                std::chrono::seconds(0));
    fbStatus = true;
    HandleInitialization();
}

void FirebaseInit::HandleInitialization() {
    FBAnalytics::Instance->FirstOpen();
}

}  // namespace game
