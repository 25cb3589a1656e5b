// The orbit controller's set-up and step; see CamRotation.h. Rotations ease by normalised
// linear interpolation the short way round, as a turn of a few degrees per step needs nothing
// finer.
#include "level/CamRotation.h"

#include <algorithm>
#include <cmath>

#include "menu/MoveCameraToNext.h"

namespace game {
namespace {

// The orbit is held as yaw and pitch, a distance and a target; each step updates the angles, eases
// the camera's rotation towards them, eases the distance and then derives the position from both.
// Start must run before Move, as it sets the target, distances and rotation that the steps build
// on. Dragging and zooming ease by fixed fractions per step, so how often Move is called sets
// their pace.
glm::quat nlerp(glm::quat from, glm::quat to, float t) {
    // A quaternion and its negative are the same rotation; flipping one keeps the blend on the
    // shorter arc.
    if (glm::dot(from, to) < 0.0f) to = -to;
    const glm::quat mixed = from * (1.0f - t) + to * t;
    return glm::length(mixed) > 1e-6f ? glm::normalize(mixed) : to;
}

}  // namespace

// At most one turn is added or removed before the clamp: with limits -3 and 25, 370 becomes 10 and
// stays, while 40 becomes 25.
float CamRotation::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void CamRotation::Start(engine::Transform& trans) {
    engine::Runtime& rt = trans.object().runtime();
    if (IsPlayer) {
        targetObject = rt.findWithTag("LookPoint");
    } else if (MoveCameraToNext* garage = MoveCameraToNext::instance.get()) {
        No = garage->CurrentTrain;
        if (No >= 0 && No < static_cast<int>(Trains.size()))
            targetObject = Trains[static_cast<std::size_t>(No)];
        if (defaultLocation) {
            const glm::vec3 at = defaultLocation->transform().position();
            RoationMinMax = {at.x, at.y};
        }
    }
    // Covers a missing garage, an index outside Trains and an unset entry.
    if (!targetObject) targetObject = rt.findWithTag("LookPoint");
    if (!targetObject) {
        engine::SceneObject& made = rt.createObject("Cam Target");
        made.transform().setPosition(trans.position() + trans.forward() * averageDistance);
        targetObject = made;
    }
    currentDistance = desiredDistance = averageDistance;
    rotation = currentRotation = desiredRotation = trans.rotation();
    position = targetObject->transform().position() -
               (rotation * glm::vec3(0, 0, 1) * currentDistance + targetOffset);
}

void CamRotation::Move(engine::Transform& trans) {
    if (Enable) {
        step(trans);
    } else if (!Arrange) {
        // Set while disabled, so the next enabled step glides from wherever the camera is instead
        // of jumping to the orbit.
        Arrange = true;
    }
}

void CamRotation::ease(engine::Transform& trans, float pitch, float yaw, float by) {
    desiredRotation = engine::euler({pitch, yaw, 0.0f});
    currentRotation = trans.rotation();
    rotation = nlerp(currentRotation, desiredRotation, by);
    trans.setRotation(rotation);
}

void CamRotation::step(engine::Transform& trans) {
    // A target gone with its object (a garage train destroyed) leaves the camera where it is.
    if (!targetObject) return;
    engine::Runtime& rt = trans.object().runtime();
    const engine::Input& input = rt.input();
    const float smoothDelta = rt.clock().smoothDelta();
    float yaw = RoationMinMax.x;
    float pitch = RoationMinMax.y;

    bool turnNow = true;  // false when the input branch has turned the camera already
    if (Arrange) {
        // Gliding in: the stored angles are used as they are.
    } else if (GetInput && input.mouseHeld(2) && input.keyHeld(engine::Key::LeftAlt) &&
               input.keyHeld(engine::Key::LeftCtrl)) {
        // The change scales with the distance: at 8, an axis of 1 and zoomSpeed 40 bring the
        // camera 8 * 0.02 * 40 * 0.125 = 0.8 closer.
        desiredDistance += std::abs(desiredDistance) * input.axis("Mouse Y") * -0.02f *
                           static_cast<float>(zoomSpeed) * 0.125f;
        turnNow = false;
    } else if (GetInput && (input.mouseHeld(0) || !input.touches().empty())) {
        yaw += input.axis("Mouse X") * sensivety.x * 0.02f;
        pitch -= input.axis("Mouse Y") * sensivety.y * 0.02f;
        pitch = ClampAngle(pitch, YLimit.x, YLimit.y);
        ease(trans, pitch, yaw, zoomDampening * 0.02f);
        idleTimer = idleSmooth = 0.0f;
        turnNow = false;
    } else {
        idleTimer += 0.02f;
        if (idleTimer > idleWait) {
            // Each step adds a twentieth of the current value plus 0.001, so the ramp starts
            // slowly and speeds up: 0, 0.001, 0.00205 and on to 1.
            idleSmooth = std::clamp(idleSmooth + (idleSmooth + 0.02f) * 0.05f, 0.0f, 1.0f);
            if (idleRotation) yaw += idleSmooth * idleSpeed * 0.001f;
        }
        pitch = ClampAngle(pitch, YLimit.x, YLimit.y);
    }
    RoationMinMax = {yaw, pitch};
    if (turnNow) ease(trans, pitch, yaw, smoothDelta);

    if (GetInput)
        desiredDistance += input.axis("Mouse ScrollWheel") * -0.02f *
                           static_cast<float>(zoomSpeed) * std::abs(desiredDistance);
    desiredDistance = std::clamp(desiredDistance, DistanceMinMax.x, DistanceMinMax.y);
    // With zoomDampening 5 a tenth of the gap closes per step: from 8 towards 12 the first step
    // reaches 8.4.
    currentDistance +=
        (desiredDistance - currentDistance) * std::clamp(zoomDampening * 0.02f, 0.0f, 1.0f);

    // Comes after the easing, so it uses this step's rotation and distance. targetOffset is
    // subtracted, so its y of -0.75 puts the camera 0.75 higher.
    position = targetObject->transform().position() -
               (rotation * glm::vec3(0, 0, 1) * currentDistance + targetOffset);

    if (!Arrange) {
        trans.setPosition(position);
        return;
    }
    const glm::vec3 glided =
        glm::mix(trans.position(), position, std::clamp(smoothDelta * 4.0f, 0.0f, 1.0f));
    trans.setPosition(glided);
    const glm::vec3 gap = glm::abs(glided - position);
    // The glide ends with less than Optimizer left on each axis; the next step closes that rest at
    // once.
    if (gap.x < Optimizer && gap.y < Optimizer && gap.z < Optimizer) Arrange = false;
}

}  // namespace game
