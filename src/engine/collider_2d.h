// Colliders of the 2D world, in UI space. A 2D box lies in the xy plane of its object's world
// transform (the z of the object is ignored) and works exactly as its 3D counterpart: it joins
// the 2D world in onEnable, leaves it in onDisable, caches its world box against its transform's
// world version and the runtime's parent changes, and reports onTriggerEnter2D / Stay2D / Exit2D
// for pairs where one side is a trigger and one side has a Rigidbody2D. Used, for instance, by a
// reward needle that an animator sweeps across a row of zones.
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
        for (int k = 0; k < 2; ++k)
            if (!(min[k] <= other.max[k] && other.min[k] <= max[k])) return false;
        return true;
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

// The common part of every 2D collider (the members are those of the 3D one).
class Collider2D : public detail::ColliderOf<Collider2D, 2, OrientedBox2D, Bounds2D, Rigidbody2D> {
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
