// Position, rotation and scale of a scene object, local to its parent. World values are
// derived through the parent chain on each call (trees here are shallow, and nothing caches a
// value that could go stale). Conventions: +x right, +y up, +z forward; rotations are
// quaternions; Euler angles are degrees, applied z, then x, then y (roll, pitch, yaw), so a
// pitch p and yaw y is a turn about x followed by a turn about the world y axis.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// The rotation of Euler angles in degrees (x pitch, y yaw, z roll), applied z, x, y.
glm::quat euler(glm::vec3 degrees);
// The Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of euler().
glm::vec3 eulerAngles(glm::quat rotation);
// A rotation whose forward (+z) looks along `direction`, keeping `up` up.
glm::quat lookRotation(glm::vec3 direction, glm::vec3 up = {0, 1, 0});

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    SceneObject& object() const { return owner_; }
    Transform* parent() const;

    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    glm::vec3 lossyScale() const;
    void setLocalEuler(glm::vec3 degrees) { localRotation = euler(degrees); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    // Turns so that forward points at `target`, keeping `worldUp` up.
    void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    glm::vec3 transformDirection(glm::vec3 local) const { return rotation() * local; }

private:
    SceneObject& owner_;
};

}  // namespace engine
