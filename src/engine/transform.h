// Position, rotation and scale of a scene object, local to its parent, and the world values
// derived through the parent chain. Conventions: +x right, +y up, +z forward; rotations are
// quaternions; Euler angles are degrees, applied z, then x, then y (roll, pitch, yaw), so a
// pitch p and yaw y is a turn about x followed by a turn about the world y axis.
//
// The locals change only through their setters, so the world values are cached: a transform
// keeps its local-to-world matrix, world rotation and lossy scale, and (made on first use) its
// world-to-local matrix, each valid until a dirty flag says otherwise. Changing a local, or
// the parent, marks this transform and every descendant dirty; the walk stops at a transform
// that is dirty already, since everything below a dirty transform is dirty too (a transform is
// only recomputed after its parent). A read recomputes what is dirty, parent first; a root
// whose position alone changed since then only takes the new position into its matrix. The inverse
// is the product of each level's TRS inverse (scale, then rotation, then translation undone),
// never a general 4x4 inverse; an axis of zero scale maps to 0 instead of to infinity.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

namespace detail {
template <class Space>
class TriggerWorld;
}  // namespace detail

// The rotation of Euler angles in degrees (x pitch, y yaw, z roll), applied z, x, y.
glm::quat euler(glm::vec3 degrees);
// The Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of euler().
glm::vec3 eulerAngles(glm::quat rotation);
// A rotation whose forward (+z) looks along `direction`, keeping `up` up.
glm::quat lookRotation(glm::vec3 direction, glm::vec3 up = {0, 1, 0});

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 position) {
        localPosition_ = position;
        moved(false);
    }
    void setLocalRotation(glm::quat rotation) {
        localRotation_ = rotation;
        moved();
    }
    void setLocalScale(glm::vec3 scale) {
        localScale_ = scale;
        moved();
    }
    void setLocalEuler(glm::vec3 degrees) { setLocalRotation(euler(degrees)); }

    SceneObject& object() const { return owner_; }
    Transform* parent() const;

    glm::vec3 position() const { return glm::vec3(localToWorld()[3]); }
    void setPosition(glm::vec3 world);
    glm::quat rotation() const {
        refresh();
        return worldRotation_;
    }
    void setRotation(glm::quat world);
    glm::vec3 lossyScale() const {
        refresh();
        return lossyScale_;
    }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    // Turns so that forward points at `target`, keeping `worldUp` up.
    void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    glm::mat4 localMatrix() const;
    // The cached matrices, by reference: after a change, call again rather than reading a
    // reference kept from before it.
    const glm::mat4& localToWorld() const {
        refresh();
        return localToWorld_;
    }
    const glm::mat4& worldToLocal() const;
    glm::vec3 transformPoint(glm::vec3 local) const {
        return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
    }
    glm::vec3 inverseTransformPoint(glm::vec3 world) const {
        return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
    }
    glm::vec3 transformDirection(glm::vec3 local) const { return rotation() * local; }

    // Changes whenever the world values may have changed (this transform's locals, an
    // ancestor's, or the parent), so a cache derived from them can tell when it is stale.
    std::uint64_t worldVersion() const {
        refresh();
        return worldVersion_;
    }

    // Changes whenever the world rotation or scale may have changed: a cache of what depends
    // on them alone (a box's axes and extents) can keep them while only the position moves.
    std::uint64_t basisVersion() const {
        refresh();
        return basisVersion_;
    }

    // Marks the world values of this transform and its descendants stale, `turned` when more
    // than this transform's position changed; SceneObject calls it when the parent changes.
    void moved(bool turned = true);

  private:
    // The physics step reads a moving root's position and whether it only moved, without
    // bringing its world values up to date.
    template <class Space>
    friend class detail::TriggerWorld;

    void refresh() const {
        if (dirty_) recompute();
    }
    void recompute() const;

    // What a change writes and a mover reads lies first, in one or two cache lines: the
    // locals, the dirty flags and the versions; the cache of world values follows. What a
    // move of a body writes and the physics step reads of it (the position, the flags and
    // the basis version) lies together at the very start.
    SceneObject& owner_;
    glm::vec3 localPosition_{0.0f};
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable bool turned_ = true;  // since the last recompute: more than the position changed
    mutable std::uint64_t basisVersion_ = 0;
    mutable std::uint64_t worldVersion_ = 0;
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    // The cache; valid while the flags are clear.
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::mat4 worldToLocal_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
};

}  // namespace engine
