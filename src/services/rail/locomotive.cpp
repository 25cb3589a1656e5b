// The shared step of every locomotive: motion, travel along the network, then the consist's
// poses (see locomotive.h for the order and the spacing rule).
#include "services/rail/locomotive.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace rail {

// Both placeOn() and the physics step use this one layout and differ only in the mover they pass.
// The network is dereferenced unchecked, so rails must be set before the call.
template <class Move>
void Locomotive::placeConsist(Move&& move) {
    const RailNetwork& net = *network();
    auto pose = [&](engine::SceneObject& car, TrackPosition at) {
        move(car, net.position(at), engine::lookRotation(net.tangent(at)));
    };
    pose(object(), at_);
    // Each offset is measured from the engine, so an empty wagon reference leaves its gap open.
    // Where no track leads back, advance() stops at 0: with the default sizes and the engine at 20
    // m, wagon 0 sits at 6 m and wagon 1 at 0.
    for (std::size_t i = 0; i < wagons.size(); ++i)
        if (engine::SceneObject* wagon = wagons[i].get())
            pose(*wagon, net.advance(at_, -wagonOffset(i)));
}

void Locomotive::placeOn(TrackComponent& rails, TrackPosition at) {
    rails_ = &rails;
    assert(at.track < rails.network.trackCount() && "placed on a track the network lacks");
    // Advancing by zero clamps the distance to the track's length.
    at_ = rails.network.advance(at, 0.0f);
    placeConsist([](engine::SceneObject& car, glm::vec3 position, glm::quat rotation) {
        car.transform().setPosition(position);
        car.transform().setRotation(rotation);
    });
}

const RailNetwork* Locomotive::network() const {
    const TrackComponent* rails = rails_.get();
    return rails ? &rails->network : nullptr;
}

void Locomotive::setSpeed(float metresPerSecond) {
    const float top = ratings_.topSpeed();
    // NaN would pass through clamp, so non-finite speeds become 0.
    speed_ = std::isfinite(metresPerSecond) ? std::clamp(metresPerSecond, -top, top) : 0.0f;
}

float Locomotive::speedKmh() const {
    return std::abs(speed_) * kKmhPerMs;
}

float Locomotive::brakingDistance(float metresPerSecond, float brakeInput) const {
    const RailNetwork* net = network();
    float slope = net ? net->tangent(at_).y : 0.0f;
    if (metresPerSecond < 0.0f) slope = -slope;  // the slope as met in the direction of travel
    return rail::brakingDistance(ratings_, metresPerSecond, brakeInput, false, slope);
}

float Locomotive::wagonOffset(std::size_t index) const {
    // With the defaults, wagon 0 lies 7 + 1 + 6 = 14 m back and wagon 1 lies 27 m back.
    return 0.5f * engineLength + wagonGap + 0.5f * wagonLength +
           static_cast<float>(index) * (wagonLength + wagonGap);
}

void Locomotive::onPhysicsStep() {
    const RailNetwork* net = network();
    if (!net) return;
    const float dt = runtime().clock().delta();
    if (held()) {
        // Zeroing the speed makes a released train start from rest.
        speed_ = 0.0f;
    } else {
        const MotionStep step = stepMotion(ratings_, *this, speed_, net->tangent(at_).y, dt);
        float moved = 0.0f;
        // If 0.2 m of line is left and the step is 0.5 m, moved is 0.2: the odometer gains 0.2 and
        // the speed drops to 0.
        at_ = net->advance(at_, step.distance, &moved);
        speed_ = step.speed;
        // Short of the whole step means it ran onto the end of a track that leads nowhere.
        if (std::abs(moved) + 1e-5f < std::abs(step.distance)) speed_ = 0.0f;
        odometer_ += std::abs(moved);
    }
    placeConsist([this, dt](engine::SceneObject& car, glm::vec3 position, glm::quat rotation) {
        moveCar(car, position, rotation, dt);
    });
}

}  // namespace rail
