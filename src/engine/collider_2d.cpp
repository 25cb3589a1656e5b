// The 2D collider: its cached world rectangle in the xy plane, the body lookup and the
// rectangle overlap test.
#include "engine/collider_2d.h"

#include <cmath>

#include "engine/physics.h"
#include "engine/rigidbody.h"
#include "engine/runtime.h"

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

Bounds2D Collider2D::bounds() const {
    refresh(runtime().physics().bodyGeneration2D());
    return bounds_;
}

OrientedBox2D Collider2D::orientedBox() const {
    refresh(runtime().physics().bodyGeneration2D());
    return box_;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    refresh(runtime().physics().bodyGeneration2D());
    return body_;
}

void Collider2D::onEnable() {
    runtime().physics().add(*this);
}

void Collider2D::onDisable() {
    runtime().physics().remove(*this);
}

Rigidbody2D* Collider2D::findBody() const {
    for (const SceneObject* node = &object(); node; node = node->parent())
        for (Rigidbody2D* body : node->getAll<Rigidbody2D>())
            if (body->simulated()) return body;
    return nullptr;
}

void Collider2D::refresh(std::uint64_t bodyGeneration) const {
    const auto change = pose_.update(object());
    if (change == detail::PoseSnapshot::Change::chain || bodyGeneration != seenBodyGeneration_) {
        body_ = findBody();
        seenBodyGeneration_ = bodyGeneration;
    }
    glm::vec2 center, size;
    localBox(center, size);
    if (change == detail::PoseSnapshot::Change::none && center == seenCenter_ && size == seenSize_)
        return;
    seenCenter_ = center;
    seenSize_ = size;

    // The rectangle's axes are the world matrix's x and y columns seen in the xy plane.
    const glm::mat4 m = transform().localToWorld();
    box_.center = glm::vec2(m * glm::vec4(center, 0.0f, 1.0f));
    glm::vec2 extents{0.0f};
    for (int i = 0; i < 2; ++i) {
        const glm::vec2 column(m[i]);
        const float length = glm::length(column);
        glm::vec2 unit(0.0f);
        unit[i] = 1.0f;
        box_.axis[i] = length > 0.0f ? column / length : unit;
        box_.half[i] = 0.5f * std::abs(size[i]) * length;
        extents += glm::abs(box_.axis[i]) * box_.half[i];
    }
    bounds_ = {box_.center - extents, box_.center + extents};
}

}  // namespace engine
