// Colliders of the 3D world. A collider is a Behaviour so that it joins the physics world in
// onEnable and leaves it in onDisable (deactivation and destruction included); the world then
// tests it at every step (see physics.h for the order of a step and who gets which callback).
//
// A collider keeps its world box cached together with the world version of its transform (which
// changes when the transform or any ancestor moves) and the runtime's count of parent changes.
// Each query compares those first and recomputes only when the pose, the chain, the box
// settings or the set of rigid bodies changed, so a level full of colliders that stand still
// costs a few comparisons per collider per step, and bounds() read by game code is always
// current even between steps. A box that only moved (its transform's basis version and its
// size are the same) keeps its axes and extents and takes the new centre.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/behaviour.h"

namespace engine {

class Rigidbody;
class SceneObject;

// A world axis-aligned box. Points on its faces count as inside.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool contains(glm::vec3 point) const {
        return glm::all(glm::greaterThanEqual(point, min)) &&
               glm::all(glm::lessThanEqual(point, max));
    }
    bool intersects(const Bounds& other) const {
        for (int k = 0; k < 3; ++k)
            if (!(min[k] <= other.max[k] && other.min[k] <= max[k])) return false;
        return true;
    }
};

// A box in world space: its centre, three unit axes and the half lengths along them.
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::vec3 half{0.0f};
};

// Whether two oriented boxes touch, by the separating-axis test (face normals of both boxes
// and their nine edge cross products), so two boxes turned against each other, as wagons on a
// curve, only touch where their volumes really meet.
bool overlaps(const OrientedBox& a, const OrientedBox& b);

namespace detail {

template <class Space>
class TriggerWorld;

// What the 3D collider and the 2D one share: trigger flag, the cached world box refreshed
// against the transform's world version, the attached body and joining the world. `Self` is the
// collider class itself (the world keeps one list per kind), N the dimensions of its box, and the
// members are defined once in collider.cpp for both kinds.
template <class Self, int N, class Box, class BoundsT, class Body>
class ColliderOf : public Behaviour {
  public:
    using Vec = glm::vec<N, float, glm::defaultp>;

    // A trigger reports overlaps with bodies and never blocks anything (nothing collides in
    // this game; triggers are all there is).
    bool isTrigger = false;

    // The collider's world axis-aligned box, current at the moment of the call.
    BoundsT bounds() const;
    // The collider's box in world space, turned with its object.
    Box orientedBox() const;
    // The rigid body that moves this collider: on its own object or the nearest parent that
    // has an active one; null for a static collider.
    Body* attachedRigidbody() const;

  protected:
    // The box in the object's local space: its centre and full size.
    virtual void localBox(Vec& center, Vec& size) const = 0;

    void onEnable() override;
    void onDisable() override;

  private:
    template <class Space>
    friend class TriggerWorld;

    // A box's world centre from the columns of its transform's matrix: two terms that the
    // rotation, the scale and the box's own centre give, which stay while the transform only
    // moves, and the position, summed as first + (second + position). That is the order of the
    // whole matrix product, so a centre made from kept terms has the same bits as one made
    // from the whole matrix.
    struct CenterTerms {
        Vec first, second;
        Vec at(Vec position) const { return first + (second + position); }
    };
    static CenterTerms centerTerms(const glm::mat4& m, Vec center);

    std::uint64_t bodyGeneration() const;
    void refresh(std::uint64_t bodyGeneration) const;
    // The box alone, where the body is known to be current.
    void refreshBox() const;
    Body* findBody() const;

    mutable std::uint64_t seenWorldVersion_ = 0;
    mutable std::uint64_t seenBasisVersion_ = ~std::uint64_t{0};
    mutable std::uint64_t seenHierarchy_ = ~std::uint64_t{0};
    mutable Vec seenCenter_{0.0f}, seenSize_{-1.0f};
    mutable Vec extents_{0.0f};  // half the size of bounds_, kept while the box only moves
    mutable std::uint64_t seenBodyGeneration_ = ~std::uint64_t{0};
    mutable Body* body_ = nullptr;
    mutable Box box_;
    mutable BoundsT bounds_;
    std::uint32_t serial_ = 0;      // given by the world on first entry; orders pairs and events
    std::uint32_t sweepIndex_ = 0;  // its entry in the world's static arrays
    bool inWorld_ = false;
    bool sweepStatic_ = false;  // the world holds it as static
    bool sweepLong_ = false;
};

}  // namespace detail

// The common part of every 3D collider.
class Collider : public detail::ColliderOf<Collider, 3, OrientedBox, Bounds, Rigidbody> {};

// Settings of a box collider, for `add<BoxCollider>(BoxColliderDef{.size = {2, 1, 6}})`.
struct BoxColliderDef {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool isTrigger = false;
};

// A box in its object's local space: `center` and full `size`, both scaled and turned with the
// object.
class BoxCollider final : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(const BoxColliderDef& def) : center(def.center), size(def.size) {
        isTrigger = def.isTrigger;
    }

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

  protected:
    void localBox(glm::vec3& c, glm::vec3& s) const override {
        c = center;
        s = size;
    }
};

}  // namespace engine
