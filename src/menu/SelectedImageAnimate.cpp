// One blink step and the pop-in.
#include "menu/SelectedImageAnimate.h"

#include "engine/tweens.h"
#include "engine/wiring.h"
#include "menu/MoveCameraToNext.h"

namespace game {

// Drives the current train's highlight from a countdown kept between frames: a call either applies
// Istrue and spends the frame's delta, or flips Istrue and refills the countdown.
void SelectedImageAnimate::onCreate() {
    engine::Wiring(*this, "SelectedImageAnimate").need("images", images);
}

void SelectedImageAnimate::SelectImage() {
    if (blinktime >= 0.05f) {
        const int train = MoveCameraToNext::instance->CurrentTrain;
        if (train >= 0 && train < static_cast<int>(images.size()) &&
            images[static_cast<std::size_t>(train)])
            images[static_cast<std::size_t>(train)]->setActive(Istrue);
        blinktime -= runtime().clock().delta();
    } else {
        // blinktime starts at 0, so the first call lands here and turns the default true phase to
        // false before an image is touched.
        Istrue = !Istrue;
        blinktime = time;
    }
}

void SelectedImageAnimate::AnimateScaleButton() {
    for (const auto& entry : ZeroToOrignalButtons)
        if (entry)
            runtime()
                .tweens()
                .scale(entry->transform(), 1.0f, 0.5f)
                .from(0.0f)
                .ease(engine::Ease::Linear);
}

}  // namespace game
