// A virtual camera's step: position first (so the aim is taken from where the camera now is),
// then the turn towards its look-at target; see virtual_camera.h.
#include "services/camera_rig/virtual_camera.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/damping.h"
#include "services/camera_rig/camera_rig.h"

namespace camera_rig {
namespace {

// The target's heading alone: a train pitching on a gradient must not tip the view with it.
glm::quat heading(glm::quat rotation) {
    glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    forward.y = 0.0f;
    if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    return engine::lookRotation(glm::normalize(forward));
}

}  // namespace

void VirtualCamera::step(float dt) {
    engine::Transform& self = transform();
    glm::vec3 position = self.position();
    if (engine::SceneObject* target = follow.get()) {
        const engine::Transform& t = target->transform();
        const glm::vec3 goal =
            t.position() + (offsetInTargetFrame ? heading(t.rotation()) * offset : offset);
        position = snapNext_ ? goal : engine::damp(position, goal, damping, dt);
        self.setPosition(position);
    }
    const auto turnTo = [&](glm::quat goal) {
        self.setRotation(
            snapNext_ ? goal
                      : glm::slerp(self.rotation(), goal, engine::dampFactor(lookDamping, dt)));
    };
    if (!lookAt && faceTargetHeading && follow) {
        turnTo(heading(follow->transform().rotation()));
    } else if (engine::SceneObject* aim = lookAt ? lookAt.get() : follow.get()) {
        const engine::Transform& a = aim->transform();
        const glm::vec3 point =
            a.position() + (offsetInTargetFrame ? heading(a.rotation()) * lookOffset : lookOffset);
        const glm::vec3 toAim = point - position;
        if (glm::length(toAim) > 1e-4f) turnTo(engine::lookRotation(toAim));
    }
    snapNext_ = false;
}

void VirtualCamera::onEnable() {
    live_ = true;
    snapNext_ = true;
    CameraRig::of(runtime()).add(*this);
}

void VirtualCamera::onDisable() {
    if (!live_) return;
    live_ = false;
    CameraRig::of(runtime()).remove(*this);
}

}  // namespace camera_rig
