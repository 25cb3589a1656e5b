// The rectangle overlap test of the 2D colliders; the rest of a 2D collider is shared with the
// 3D one (collider.cpp).
#include "engine/collider_2d.h"

#include <cmath>

namespace engine {

bool overlaps(const OrientedBox2D& a, const OrientedBox2D& b) {
    const glm::vec2 d = b.center - a.center;
    const glm::vec2 axes[4] = {a.axis[0], a.axis[1], b.axis[0], b.axis[1]};
    for (const glm::vec2& n : axes) {
        const float ra = a.half.x * std::abs(glm::dot(a.axis[0], n)) +
                         a.half.y * std::abs(glm::dot(a.axis[1], n));
        const float rb = b.half.x * std::abs(glm::dot(b.axis[0], n)) +
                         b.half.y * std::abs(glm::dot(b.axis[1], n));
        if (std::abs(glm::dot(d, n)) > ra + rb) return false;
    }
    return true;
}

}  // namespace engine
