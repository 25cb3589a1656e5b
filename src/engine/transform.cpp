// World-space views of a transform, cached and recomputed through its parents when stale.
#include "engine/transform.h"

#include <cmath>

#include "engine/physics.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"

namespace engine {

glm::quat euler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, so roll is applied, then pitch, then yaw. eulerAngles()
    // solves for exactly this order, and changing one means changing both.
    return qy * qx * qz;
}

glm::vec3 eulerAngles(glm::quat q) {
    // Inverse of qy * qx * qz: pitch from the forward vector's height, yaw from its heading,
    // roll from the right vector's height in the pitched frame.
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    const glm::vec3 u = q * glm::vec3(0, 1, 0);
    const glm::vec3 r = q * glm::vec3(1, 0, 0);
    // Rounding can push f.y just past 1, where asin would return NaN.
    const float pitch = std::asin(glm::clamp(-f.y, -1.0f, 1.0f));
    float yaw, roll;
    if (std::abs(f.y) < 0.9999f) {
        yaw = std::atan2(f.x, f.z);
        roll = std::atan2(r.y, u.y);
    } else {
        // Within about a degree of straight up or down, yaw and roll turn about nearly the same
        // axis and f has almost no heading. Roll is fixed at 0 and yaw, read from the right
        // vector, takes the whole turn.
        yaw = std::atan2(-r.z, r.x);
        roll = 0.0f;
    }
    auto wrap = [](float degrees) {
        float d = std::fmod(degrees, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

glm::quat lookRotation(glm::vec3 direction, glm::vec3 up) {
    if (glm::length(direction) < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = glm::normalize(direction);
    glm::vec3 r = glm::cross(up, f);
    // A direction along up gives no right vector, so z stands in for up: looking along +y with the
    // default up gives right = (-1, 0, 0).
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::moved(bool turned) {
    // Recorded before the early return, so a turn that follows a plain move in the same stale
    // period is not lost.
    turned_ = turned_ || turned;
    if (dirty_) return;  // everything below is stale already
    dirty_ = true;
    inverseDirty_ = true;
    if (owner_.staticColliders_[0] != 0 || owner_.staticColliders_[1] != 0)
        owner_.runtime().physics().touch(owner_);
    // Children take the default turned = true even when this transform only moved.
    for (SceneObject* child : owner_.children()) child->transform().moved();
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

void Transform::recompute() const {
    if (const Transform* p = parent()) {
        // localToWorld() must come first: it refreshes the parent, whose worldRotation_ and
        // lossyScale_ are then read directly.
        localToWorld_ = p->localToWorld() * localMatrix();
        worldRotation_ = p->worldRotation_ * localRotation_;
        lossyScale_ = p->lossyScale_ * localScale_;
        ++basisVersion_;
    } else if (turned_) {
        localToWorld_ = localMatrix();
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
        ++basisVersion_;
    } else {
        // The basis columns are still right, so basisVersion_ stays as it is.
        localToWorld_[3] = glm::vec4(localPosition_, 1.0f);
    }
    ++worldVersion_;
    turned_ = false;
    dirty_ = false;
}

const glm::mat4& Transform::worldToLocal() const {
    // Needed even though the inverse uses only locals: with dirty_ still set, the next moved()
    // would return early and leave inverseDirty_ clear over an outdated inverse.
    refresh();
    if (!inverseDirty_) return worldToLocal_;
    // Undo translation, then rotation, then scale: rows of the transposed rotation over the
    // scale. A zero scale has no inverse; that axis maps to 0 rather than to infinity.
    const auto over = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    const glm::vec3 inverseScale(over(localScale_.x), over(localScale_.y), over(localScale_.z));
    const glm::mat3 back = glm::transpose(glm::mat3_cast(localRotation_));
    glm::mat4 inverse(1.0f);
    // Scaling each column componentwise scales the rows, which undoes the rotation first and the
    // scale after it.
    for (int c = 0; c < 3; ++c) inverse[c] = glm::vec4(back[c] * inverseScale, 0.0f);
    inverse[3] = glm::vec4(-(glm::mat3(inverse) * localPosition_), 1.0f);
    const Transform* p = parent();
    worldToLocal_ = p ? inverse * p->worldToLocal() : inverse;
    inverseDirty_ = false;
    return worldToLocal_;
}

void Transform::setPosition(glm::vec3 world) {
    // The locals are relative to the parent, so the world point is first taken into the parent's
    // space; a root's local and world positions are the same.
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(glm::quat world) {
    const Transform* p = parent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    setRotation(lookRotation(target - position(), worldUp));
}

}  // namespace engine
