// The page's real analytics: when the page's configuration names the event-analytics SDK's
// project ("firebase") or the progression SDK's game ("gameAnalytics"), every event the game's
// two analytics services send is also handed to the page's analytics script (web/analytics/,
// loaded once the game draws), which sends it through those SDKs. Only after the player's
// Accept ("PrivacyConsent" = 1) is anything handed over, and Decline, at the gate or later on
// the settings card, switches both SDKs' collection off. Without such a configuration nothing
// here runs and the services keep their events to themselves, as on the desktop.
#pragma once

namespace engine {
class Runtime;
}

namespace app {

class WebAnalytics {
  public:
    explicit WebAnalytics(engine::Runtime& rt);
    bool active() const { return active_; }
    // Once per frame: follows the player's answer.
    void update();

  private:
    engine::Runtime& rt_;
    bool active_ = false;
    bool consent_ = false;
};

}  // namespace app
