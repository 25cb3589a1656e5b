// The intro sequence, in its order: wait 0.5 s; pop in the ZeroToOrignal group; drop each
// MoveButtons entry into place 0.2 s apart; start the pulse, pop in the UnlockAll images, and
// start the two wobbles.
#include "menu/AnimateImage.h"

#include "engine/tweens.h"
#include "engine/wiring.h"
#include "menu/MoveCameraToNext.h"

namespace game {
namespace {
// Empty references are skipped here, so a gap in a scene list does no harm.
void setShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->setActive(shown);
}
}  // namespace

void AnimateImage::onCreate() {
    engine::Wiring(*this, "AnimateImage")
        .need("ScaleButtons", ScaleButtons)
        .need("MoveButtons", MoveButtons)
        .need("ZeroToOrignalButtons", ZeroToOrignalButtons)
        .need("UnlockAllImages", UnlockAllImages)
        .need("UnlockTrainImages", UnlockTrainImages)
        .need("RotatesImages", RotatesImages)
        .need("Players", Players)
        .need("SpeedText3d", SpeedText3d)
        .need("Graphics", Graphics);
    // Hiding happens on creation, before the first frame starts the intro, so the 3D parts are
    // already off when it plays.
    off3dText();
}

void AnimateImage::off3dText() {
    for (const auto& model : Players) setShown(model, false);
    for (const auto& label : SpeedText3d) setShown(label, false);
    for (const auto& marker : Graphics) setShown(marker, false);
    // The loop above hides every marker, so the second is switched back on afterwards; the size
    // check keeps index 1 valid for lists of none or one.
    if (Graphics.size() > 1) setShown(Graphics[1], true);
}

engine::Routine AnimateImage::AnimateButtons() {
    engine::Tweens& tweens = runtime().tweens();
    co_await engine::wait(0.5);
    // These tweens are started and not awaited, so the 0.5 s growth overlaps the drops below.
    for (const auto& entry : ZeroToOrignalButtons)
        if (entry)
            tweens.scale(entry->transform(), 1.0f, 0.5f).from(0.0f).ease(engine::Ease::Linear);
    for (const auto& entry : MoveButtons) {
        // A zero duration makes this a jump to local height 0, so the stagger comes from the wait
        // alone.
        if (entry) tweens.moveLocalY(entry->transform(), 0.0f, 0.0f).ease(engine::Ease::Linear);
        // An empty entry still costs its 0.2 s: five entries put the next groups at 0.5 + 5 * 0.2
        // = 1.5 s.
        co_await engine::wait(0.2);
    }
    // From here on nothing waits, so the remaining groups all start together. A loop count of -1
    // repeats without end, and Yoyo runs each pass back the way it came.
    for (const auto& entry : ScaleButtons)
        if (entry)
            tweens.scale(entry->transform(), 1.05f, 0.7f)
                .ease(engine::Ease::Linear)
                .loops(-1, engine::Loop::Yoyo);
    for (const auto& entry : UnlockAllImages)
        if (entry)
            tweens.scale(entry->transform(), 1.0f, 1.0f).from(0.0f).ease(engine::Ease::Linear);
    for (const auto& entry : RotatesImages)
        if (entry)
            tweens.rotate(entry->transform(), glm::vec3(0.0f, 0.0f, -7.0f), 0.5f)
                .ease(engine::Ease::Linear)
                .loops(-1, engine::Loop::Yoyo);
    for (const auto& entry : UnlockTrainImages)
        if (entry)
            tweens.rotate(entry->transform(), glm::vec3(0.0f, 0.0f, 20.0f), 1.0f)
                .from(glm::vec3(0.0f))
                .ease(engine::Ease::Linear)
                .loops(-1, engine::Loop::Yoyo);
}

void AnimateImage::pop(engine::UiRect& entry, float outSeconds, float inSeconds) {
    engine::Tweens& tweens = runtime().tweens();
    tweens.scale(entry.transform(), 0.0f, outSeconds).from(1.0f).ease(engine::Ease::Linear);
    tweens.scale(entry.transform(), 1.0f, inSeconds).from(0.0f).ease(engine::Ease::Linear);
}

// Replays only the two groups that grow from zero; the routine is not restarted, so the endless
// pulse and wobbles are left alone.
void AnimateImage::BacktoZero() {
    for (const auto& entry : ZeroToOrignalButtons)
        if (entry) pop(*entry, 0.2f, 0.4f);
    for (const auto& entry : UnlockAllImages)
        if (entry) pop(*entry, 1.0f, 1.0f);
    off3dText();
    MoveCameraToNext::instance->BackToFirstTrain();
}

}  // namespace game
