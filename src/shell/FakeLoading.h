// The menu's loading overlay: StartLoading() shows the panel and starts a fill that advances
// the progress bar by TimeInSeconds / 200 once per frame and hides the panel once the progress
// reaches 1. It counts frames, not seconds (the default 3 fills in 67 frames at any frame rate
// or time scale; a larger setting is shorter). A call during a fill starts a second fill beside
// the first; whichever ends first hides the panel. Instance is the overlay of the loaded scene,
// set on creation. The component must not sit on Panel itself: hiding the panel would end the
// fills still running.
#pragma once

#include "engine/runtime.h"
#include "engine/ui.h"

namespace game {

class FakeLoading : public engine::Behaviour {
  public:
    static engine::Ref<FakeLoading> Instance;

    float TimeInSeconds = 3.0f;  // fill factor, greater than 0
    engine::Ref<engine::SceneObject> Panel;
    engine::Ref<engine::Slider> LoadingSlider;

    void onCreate() override { Instance = this; }
    void StartLoading();

  private:
    engine::Routine Fill(float timer);
};

}  // namespace game
