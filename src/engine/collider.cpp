// The colliders' shared part: the version checks that let both kinds skip work when nothing
// moved, the cached world box, the body lookup and joining the world, written once for
// 3D and 2D and instantiated for both at the end; and the 3D oriented-box overlap test.
#include "engine/collider.h"

#include <cmath>

#include "engine/collider_2d.h"
#include "engine/physics.h"
#include "engine/rigidbody.h"
#include "engine/runtime.h"

namespace engine {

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

namespace detail {

template <class Self, int N, class Box, class BoundsT, class Body>
BoundsT ColliderOf<Self, N, Box, BoundsT, Body>::bounds() const {
    refresh(bodyGeneration());
    return bounds_;
}

template <class Self, int N, class Box, class BoundsT, class Body>
Box ColliderOf<Self, N, Box, BoundsT, Body>::orientedBox() const {
    refresh(bodyGeneration());
    return box_;
}

template <class Self, int N, class Box, class BoundsT, class Body>
Body* ColliderOf<Self, N, Box, BoundsT, Body>::attachedRigidbody() const {
    refresh(bodyGeneration());
    return body_;
}

template <class Self, int N, class Box, class BoundsT, class Body>
void ColliderOf<Self, N, Box, BoundsT, Body>::onEnable() {
    runtime().physics().add(static_cast<Self&>(*this));
}

template <class Self, int N, class Box, class BoundsT, class Body>
void ColliderOf<Self, N, Box, BoundsT, Body>::onDisable() {
    runtime().physics().remove(static_cast<Self&>(*this));
}

template <class Self, int N, class Box, class BoundsT, class Body>
std::uint64_t ColliderOf<Self, N, Box, BoundsT, Body>::bodyGeneration() const {
    if constexpr (N == 3) {
        return runtime().physics().bodyGeneration();
    } else {
        return runtime().physics().bodyGeneration2D();
    }
}

template <class Self, int N, class Box, class BoundsT, class Body>
Body* ColliderOf<Self, N, Box, BoundsT, Body>::findBody() const {
    for (const SceneObject* node = &object(); node; node = node->parent())
        for (Body* body : node->template getAll<Body>())
            if (body->simulated()) return body;
    return nullptr;
}

template <class Self, int N, class Box, class BoundsT, class Body>
auto ColliderOf<Self, N, Box, BoundsT, Body>::centerTerms(const glm::mat4& m, Vec center)
    -> CenterTerms {
    glm::vec4 local(0.0f);  // a 2D box's centre lies at z = 0
    for (int i = 0; i < N; ++i) local[i] = center[i];
    return {Vec(m[0] * local[0] + m[1] * local[1]), Vec(m[2] * local[2])};
}

template <class Self, int N, class Box, class BoundsT, class Body>
void ColliderOf<Self, N, Box, BoundsT, Body>::refresh(std::uint64_t generation) const {
    const std::uint64_t hierarchy = object().runtime().hierarchyChanges();
    if (hierarchy != seenHierarchy_ || generation != seenBodyGeneration_) {
        body_ = findBody();
        seenHierarchy_ = hierarchy;
        seenBodyGeneration_ = generation;
    }
    refreshBox();
}

template <class Self, int N, class Box, class BoundsT, class Body>
void ColliderOf<Self, N, Box, BoundsT, Body>::refreshBox() const {
    Vec center, size;
    localBox(center, size);
    const Transform& t = object().transform();
    const std::uint64_t version = t.worldVersion();
    if (version == seenWorldVersion_ && center == seenCenter_ && size == seenSize_) return;
    seenWorldVersion_ = version;
    seenCenter_ = center;

    // The columns of the world matrix are the box's axes scaled by the world scale; their
    // absolute values give the axis-aligned extents of the turned box directly. A 2D box lies
    // in the xy plane, so it reads only the x and y columns, seen in that plane. A box that
    // only moved (the same rotation, scale and size) keeps its axes and extents.
    const glm::mat4& m = t.localToWorld();
    box_.center = centerTerms(m, center).at(Vec(m[3]));
    if (t.basisVersion() != seenBasisVersion_ || size != seenSize_) {
        seenBasisVersion_ = t.basisVersion();
        seenSize_ = size;
        extents_ = Vec(0.0f);
        for (int i = 0; i < N; ++i) {
            const Vec column(m[i]);
            const float length = glm::length(column);
            Vec unit(0.0f);
            unit[i] = 1.0f;
            box_.axis[i] = length > 0.0f ? column / length : unit;
            box_.half[i] = 0.5f * std::abs(size[i]) * length;
            extents_ += glm::abs(box_.axis[i]) * box_.half[i];
        }
    }
    bounds_ = {box_.center - extents_, box_.center + extents_};
}

template class ColliderOf<Collider, 3, OrientedBox, Bounds, Rigidbody>;
template class ColliderOf<Collider2D, 2, OrientedBox2D, Bounds2D, Rigidbody2D>;

}  // namespace detail

}  // namespace engine
