// The first run's hints; see FirstRunHints.h. The start's own brake (held until the lever
// first opens) is not the player's, so the brake counts as used only once the throttle has.
#include "level/FirstRunHints.h"

#include "level/TrainDriver.h"
#include "services/rail/locomotive.h"

namespace game {
namespace {

constexpr const char* kKey = "FirstRunHints";

}  // namespace

void FirstRunHints::onCreate() {
    engine::Prefs& prefs = runtime().prefs();
    active_ = prefs.getInt(kKey) == 0;
    if (active_) prefs.setInt(kKey, 1);
    if (ThrottleHint) ThrottleHint->setActive(false);
    if (BrakeHint) BrakeHint->setActive(false);
}

void FirstRunHints::onFrame() {
    if (!active_) return;
    const TrainDriver* driver = Driver.get();
    const rail::Locomotive* loco = driver ? driver->locomotive() : nullptr;
    if (!loco) return;
    throttled_ = throttled_ || driver->lever() > 0.0f;
    braked_ = braked_ || (throttled_ && loco->brake > 0.0f);
    auto show = [](engine::Ref<engine::SceneObject>& hint, bool on) {
        if (hint && hint->activeSelf() != on) hint->setActive(on);
    };
    show(ThrottleHint, !throttled_);
    show(BrakeHint, throttled_ && !braked_);
}

}  // namespace game
