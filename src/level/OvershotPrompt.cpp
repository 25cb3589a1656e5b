// The overshoot prompt; see OvershotPrompt.h.
#include "level/OvershotPrompt.h"

#include <cmath>

#include "level/CollisionDetection.h"
#include "level/TrainDriver.h"
#include "services/rail/locomotive.h"

namespace game {

bool OvershotPrompt::standingPast() const {
    const TrainDriver* driver = Driver.get();
    const rail::Locomotive* loco = driver ? driver->locomotive() : nullptr;
    if (!loco || std::abs(loco->speed()) >= StandingSpeed) return false;
    const rail::TrackPosition at = loco->trackPosition();
    // Platform distances are measured along platformTrack, so a position on another track cannot
    // be compared with them.
    if (at.track != driver->platformTrack) return false;
    const float middle = 0.5f * (driver->platformFrom + driver->platformTo);
    // Half the room left once the engine fits: for a platform from 100 to 200 and an engine 20
    // long, middle is 150 and window 40, so a centre beyond 190 counts as past.
    const float window = 0.5f * (driver->platformTo - driver->platformFrom - loco->engineLength);
    return at.distance > middle + window;
}

void OvershotPrompt::onCreate() {
    if (Prompt) Prompt->setActive(false);
}

void OvershotPrompt::onFrame() {
    engine::SceneObject* prompt = Prompt.get();
    if (!prompt) return;
    const CollisionDetection* outcome = CollisionDetection::Instance.get();
    const bool over = (outcome && outcome->runOver()) || (Driver && Driver->outcomeShown());
    // Any movement or a decided run resets the count, so Patience measures one unbroken stand.
    stood_ = !over && standingPast() ? stood_ + runtime().clock().delta() : 0.0f;
    const bool show = stood_ >= Patience;
    if (prompt->activeSelf() != show) prompt->setActive(show);
}

}  // namespace game
