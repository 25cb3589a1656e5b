// OvershotPrompt: a train that has come to rest past its platform cannot go back (the throttle
// only drives forward), so instead of leaving it stranded the HUD offers "Overshot: Retry" once
// it has stood there for `Patience` seconds: the engine's centre on the platform's track beyond
// the last place where the whole engine stands in the zone (the window the brake-point marker
// and the platform check use). The prompt goes again if the train moves, and for good once the
// run is over; its button retries the level as the pause panel's Retry does.
#pragma once

#include "engine/runtime.h"

namespace game {

class TrainDriver;

class OvershotPrompt : public engine::Behaviour {
  public:
    engine::Ref<TrainDriver> Driver;
    engine::Ref<engine::SceneObject> Prompt;
    float Patience = 1.0f;       // seconds standing past the zone before the prompt shows
    float StandingSpeed = 0.3f;  // m/s: slower than this counts as standing

    // Whether the train stands past the platform's zone now (whatever the patience).
    bool standingPast() const;

    void onCreate() override;
    void onFrame() override;

  private:
    float stood_ = 0.0f;
};

}  // namespace game
