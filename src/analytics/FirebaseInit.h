// FirebaseInit: readies the event-analytics service once each time it is created (the start-up
// scene: once per launch). On its first frame it resets the daily calendar's once-per-launch
// flag and starts the service's dependency check; the result comes back on the main thread.
// Success enables collection, sets a 30-minute session time-out and sends "first_open";
// any other status is logged by name and nothing is enabled. A check that comes back after the
// start-up scene is gone still enables the service and sends "first_open".
#pragma once

#include "engine/runtime.h"
#include "services/event_analytics/event_analytics.h"

namespace game {

class FirebaseInit : public engine::Behaviour {
  public:
    // True once the service has been enabled.
    bool fbStatus = false;

    void onFirstFrame() override;
    void HandleInitialization();

  private:
    void InitializeFirebase();

    event_analytics::DependencyStatus dependencyStatus =
        event_analytics::DependencyStatus::OtherFailure;
};

}  // namespace game
