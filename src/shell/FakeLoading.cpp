// The overlay's fill, a routine per StartLoading call; see FakeLoading.h.
#include "shell/FakeLoading.h"

#include <cassert>

namespace game {

engine::Ref<FakeLoading> FakeLoading::Instance;

void FakeLoading::StartLoading() {
    Panel->setActive(true);
    // The fill gets its own copy of the setting, so a later change affects only the next call.
    startRoutine(Fill(TimeInSeconds));
}

engine::Routine FakeLoading::Fill(float timer) {
    assert(timer > 0.0f && "FakeLoading.TimeInSeconds must be greater than 0");
    const float step = timer / 200.0f;
    float progress = 0.0f;
    for (;;) {
        progress += step;
        LoadingSlider->setValue(progress);
        co_await engine::nextFrame();
        // Tested after the frame wait, so the full bar stays up for a frame before the panel is
        // hidden.
        if (progress >= 1.0f) {
            Panel->setActive(false);
            co_return;
        }
    }
}

}  // namespace game
