// The brake-point marker; see BrakePointMarker.h.
#include "level/BrakePointMarker.h"

#include <cmath>

#include "level/CollisionDetection.h"
#include "level/TrainDriver.h"
#include "services/rail/locomotive.h"
#include "services/rail/stopping_point.h"
#include "shell/DrivingAids.h"

namespace game {

// After each frame the code predicts where the engine's centre would come to rest, then either
// hides the marker or moves, turns and colours it there. One optional position carries that
// decision, and an empty one means hide. The player's preference is read once, here, so a later
// change does not reach a component already created.
void BrakePointMarker::onCreate() {
    enabled_ = brakeMarkerShown(runtime().prefs());
    if (Marker) Marker->setActive(false);
}

std::optional<rail::TrackPosition> BrakePointMarker::stopPoint() const {
    const TrainDriver* driver = Driver.get();
    const rail::Locomotive* loco = driver ? driver->locomotive() : nullptr;
    const rail::RailNetwork* net = loco ? loco->network() : nullptr;
    // A negative speed is below MinimumSpeed too, so rolling back gives no stop.
    if (!net || !enabled_ || loco->speed() < MinimumSpeed) return std::nullopt;
    const CollisionDetection* outcome = CollisionDetection::Instance.get();
    if (outcome && outcome->runOver()) return std::nullopt;
    return rail::stoppingPoint(*net, loco->trackPosition(), loco->ratings(),
                               {.speed = loco->speed(), .brake = 1.0f});
}

bool BrakePointMarker::stopsInsidePlatform(rail::TrackPosition stop) const {
    const TrainDriver* driver = Driver.get();
    const rail::Locomotive* loco = driver ? driver->locomotive() : nullptr;
    if (!loco || stop.track != driver->platformTrack) return false;
    const float middle = 0.5f * (driver->platformFrom + driver->platformTo);
    // Half the room the engine's centre has with both ends on the platform: a platform from 0 to
    // 100 and an engine of 20 give 40 either side of 50, so 10 to 90. An engine longer than the
    // platform makes this negative and no stop passes.
    const float window = 0.5f * (driver->platformTo - driver->platformFrom - loco->engineLength);
    return std::abs(stop.distance - middle) <= window;
}

void BrakePointMarker::onAfterFrame() {
    engine::SceneObject* marker = Marker.get();
    if (!marker) return;
    const std::optional<rail::TrackPosition> stop = stopPoint();
    if (!stop) {
        if (marker->activeSelf()) marker->setActive(false);
        return;
    }
    // A stop was found, so stopPoint() has already seen the driver, locomotive and network
    // non-null; these dereferences rest on that.
    const rail::Locomotive& loco = *Driver->locomotive();
    if (loco.engineLength != fittedLength_) fitToEngine(loco.engineLength);
    const rail::RailNetwork& net = *loco.network();
    marker->transform().setPosition(net.position(*stop) + net.up(*stop) * Lift);
    marker->transform().setRotation(engine::lookRotation(net.tangent(*stop)));
    if (Material) {
        const glm::vec4 colour = stopsInsidePlatform(*stop) ? InsideColour : OutsideColour;
        Material->color = colour;
        Material->emissionColor = colour * 0.8f;
    }
    // Shown last, so a hidden marker appears already fitted, placed and coloured.
    if (!marker->activeSelf()) marker->setActive(true);
}

void BrakePointMarker::fitToEngine(float length) {
    fittedLength_ = length;
    const auto alongZ = [](glm::vec3 v, float z) { return glm::vec3(v.x, v.y, z); };
    if (Plate) Plate->transform().setLocalScale(alongZ(Plate->transform().localScale(), length));
    if (Nose)
        Nose->transform().setLocalPosition(
            alongZ(Nose->transform().localPosition(), 0.5f * length));
    if (Tail)
        Tail->transform().setLocalPosition(
            alongZ(Tail->transform().localPosition(), -0.5f * length));
}

}  // namespace game
