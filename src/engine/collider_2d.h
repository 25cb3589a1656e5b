// Colliders of the 2D world, in UI space. A 2D box lies in the xy plane of its object's world
// transform (the z of the object is ignored) and works exactly as its 3D counterpart: it joins
// the 2D world in onEnable, leaves it in onDisable, caches its world box against a snapshot of
// its parent chain, and reports onTriggerEnter2D / Stay2D / Exit2D for pairs where one side is
// a trigger and one side has a Rigidbody2D. Used, for instance, by a reward needle that an
// animator sweeps across a row of zones.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/behaviour.h"
#include "engine/collider.h"

namespace engine {

class Rigidbody2D;

// An axis-aligned rectangle in the world xy plane. Points on its edges count as inside.
struct Bounds2D {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 extents() const { return (max - min) * 0.5f; }
    bool contains(glm::vec2 point) const {
        return glm::all(glm::greaterThanEqual(point, min)) &&
               glm::all(glm::lessThanEqual(point, max));
    }
    bool intersects(const Bounds2D& other) const {
        return glm::all(glm::lessThanEqual(min, other.max)) &&
               glm::all(glm::lessThanEqual(other.min, max));
    }
};

// A rectangle in the world xy plane: centre, two unit axes and the half lengths along them.
struct OrientedBox2D {
    glm::vec2 center{0.0f};
    glm::vec2 axis[2] = {{1, 0}, {0, 1}};
    glm::vec2 half{0.0f};
};

// Whether two turned rectangles touch (separating axes: the two axes of each).
bool overlaps(const OrientedBox2D& a, const OrientedBox2D& b);

class Collider2D : public Behaviour {
  public:
    bool isTrigger = false;

    // The world axis-aligned rectangle, current at the moment of the call.
    Bounds2D bounds() const;
    OrientedBox2D orientedBox() const;
    // The 2D body on this object or the nearest parent with an active one; null if none.
    Rigidbody2D* attachedRigidbody() const;

  protected:
    virtual void localBox(glm::vec2& center, glm::vec2& size) const = 0;

    void onEnable() override;
    void onDisable() override;

  private:
    template <class Space>
    friend class detail::TriggerWorld;

    void refresh(std::uint64_t bodyGeneration) const;
    Rigidbody2D* findBody() const;

    mutable detail::PoseSnapshot pose_;
    mutable glm::vec2 seenCenter_{0.0f}, seenSize_{-1.0f};
    mutable std::uint64_t seenBodyGeneration_ = ~std::uint64_t{0};
    mutable Rigidbody2D* body_ = nullptr;
    mutable OrientedBox2D box_;
    mutable Bounds2D bounds_;
    std::uint32_t serial_ = 0;
    bool inWorld_ = false;
};

struct BoxCollider2DDef {
    glm::vec2 center{0.0f};
    glm::vec2 size{1.0f};
    bool isTrigger = false;
};

// A rectangle in its object's local xy plane: `center` and full `size`.
class BoxCollider2D final : public Collider2D {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(const BoxCollider2DDef& def) : center(def.center), size(def.size) {
        isTrigger = def.isTrigger;
    }

    glm::vec2 center{0.0f};
    glm::vec2 size{1.0f};

  protected:
    void localBox(glm::vec2& c, glm::vec2& s) const override {
        c = center;
        s = size;
    }
};

}  // namespace engine
