// The 3D collider: its cached world box, the body lookup, the oriented-box overlap test and the
// parent-chain snapshot that both collider kinds use to skip work when nothing moved.
#include "engine/collider.h"

#include <cmath>

#include "engine/physics.h"
#include "engine/rigidbody.h"
#include "engine/runtime.h"

namespace engine {

namespace detail {

PoseSnapshot::Change PoseSnapshot::update(const SceneObject& object) {
    Change change = Change::none;
    std::size_t i = 0;
    for (const SceneObject* node = &object; node; node = node->parent(), ++i) {
        const Transform& t = node->transform();
        if (i == entries_.size()) {
            entries_.push_back({node, t.localPosition, t.localRotation, t.localScale});
            change = Change::chain;
            continue;
        }
        Entry& e = entries_[i];
        if (e.node != node) {
            e.node = node;
            change = Change::chain;
        }
        if (e.position != t.localPosition || e.rotation != t.localRotation ||
            e.scale != t.localScale) {
            e.position = t.localPosition;
            e.rotation = t.localRotation;
            e.scale = t.localScale;
            if (change == Change::none) change = Change::pose;
        }
    }
    if (i != entries_.size()) {
        entries_.resize(i);
        change = Change::chain;
    }
    return change;
}

}  // namespace detail

bool overlaps(const OrientedBox& a, const OrientedBox& b) {
    // The separating-axis test for two boxes in a's frame. The small epsilon on the rotation
    // terms keeps near-parallel edge pairs (whose cross product is almost zero) from reporting
    // a false separation.
    constexpr float kEpsilon = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axis[i], b.axis[j]);
            absR[i][j] = std::abs(r[i][j]) + kEpsilon;
        }
    const glm::vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
    const float* ah = &a.half.x;
    const float* bh = &b.half.x;

    for (int i = 0; i < 3; ++i) {
        const float rb = bh[0] * absR[i][0] + bh[1] * absR[i][1] + bh[2] * absR[i][2];
        if (std::abs(t[i]) > ah[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ah[0] * absR[0][j] + ah[1] * absR[1][j] + ah[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + bh[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ah[i1] * absR[i2][j] + ah[i2] * absR[i1][j];
            const float rb = bh[j1] * absR[i][j2] + bh[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

Bounds Collider::bounds() const {
    refresh(runtime().physics().bodyGeneration());
    return bounds_;
}

OrientedBox Collider::orientedBox() const {
    refresh(runtime().physics().bodyGeneration());
    return box_;
}

Rigidbody* Collider::attachedRigidbody() const {
    refresh(runtime().physics().bodyGeneration());
    return body_;
}

void Collider::onEnable() {
    runtime().physics().add(*this);
}

void Collider::onDisable() {
    runtime().physics().remove(*this);
}

Rigidbody* Collider::findBody() const {
    for (const SceneObject* node = &object(); node; node = node->parent())
        for (Rigidbody* body : node->getAll<Rigidbody>())
            if (body->simulated()) return body;
    return nullptr;
}

void Collider::refresh(std::uint64_t bodyGeneration) const {
    const auto change = pose_.update(object());
    if (change == detail::PoseSnapshot::Change::chain || bodyGeneration != seenBodyGeneration_) {
        body_ = findBody();
        seenBodyGeneration_ = bodyGeneration;
    }
    glm::vec3 center, size;
    localBox(center, size);
    if (change == detail::PoseSnapshot::Change::none && center == seenCenter_ && size == seenSize_)
        return;
    seenCenter_ = center;
    seenSize_ = size;

    // The columns of the world matrix are the box's axes scaled by the world scale; their
    // absolute values give the axis-aligned extents of the turned box directly.
    const glm::mat4 m = transform().localToWorld();
    box_.center = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 extents{0.0f};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(m[i]);
        const float length = glm::length(column);
        glm::vec3 unit(0.0f);
        unit[i] = 1.0f;
        box_.axis[i] = length > 0.0f ? column / length : unit;
        box_.half[i] = 0.5f * std::abs(size[i]) * length;
        extents += glm::abs(box_.axis[i]) * box_.half[i];
    }
    bounds_ = {box_.center - extents, box_.center + extents};
}

}  // namespace engine
