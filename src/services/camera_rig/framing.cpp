// Framing (see framing.h).
#include "services/camera_rig/framing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace camera_rig {

namespace {

struct Axes {
    glm::vec3 right, up, forward;
};

Axes axesOf(const glm::quat& rotation) {
    return {rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0),
            rotation * glm::vec3(0, 0, 1)};
}

// The tangents of half the field of view across and up the screen.
glm::vec2 halfTangents(const Lens& lens) {
    const float up = std::tan(glm::radians(std::clamp(lens.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    return {up * lens.aspect, up};
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect both = a.intersect(b);
    return both.width() > 1e-6f && both.height() > 1e-6f;
}

}  // namespace

std::optional<glm::vec2> project(glm::vec3 point, glm::vec3 position, const glm::quat& rotation,
                                 const Lens& lens) {
    const Axes a = axesOf(rotation);
    const glm::vec3 d = point - position;
    const float depth = glm::dot(d, a.forward);
    if (depth <= 1e-4f) return std::nullopt;
    const glm::vec2 t = halfTangents(lens);
    const glm::vec2 ndc(glm::dot(d, a.right) / (depth * t.x), glm::dot(d, a.up) / (depth * t.y));
    return (ndc + 1.0f) * 0.5f;
}

std::optional<engine::Rect> projectedBox(std::span<const glm::vec3> points, glm::vec3 position,
                                         const glm::quat& rotation, const Lens& lens) {
    engine::Rect box;
    for (const glm::vec3& p : points) {
        const auto seen = project(p, position, rotation, lens);
        if (!seen) return std::nullopt;
        box.min = glm::min(box.min, *seen);
        box.max = glm::max(box.max, *seen);
    }
    return box;
}

glm::vec3 frame(std::span<const glm::vec3> points, const glm::quat& rotation, const Lens& lens,
                const engine::Rect& part, float nearest) {
    const Axes a = axesOf(rotation);
    const glm::vec2 t = halfTangents(lens);
    // The part's edges as tangents of the view: a point at depth z and offset x across shows
    // inside when low * z <= x <= high * z.
    const glm::vec2 low = (part.min * 2.0f - 1.0f) * t;
    const glm::vec2 high = (part.max * 2.0f - 1.0f) * t;
    const glm::vec3 axis[2] = {a.right, a.up};
    // For the camera at u along an axis and w along forward, a point at p shows inside when
    // u - low * w <= p.axis - low * p.forward and u - high * w >= p.axis - high * p.forward.
    float span[2][2];
    float depth = std::numeric_limits<float>::infinity();
    float nearestDepth = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 2; ++i) {
        float lowest = std::numeric_limits<float>::infinity();
        float highest = -std::numeric_limits<float>::infinity();
        for (const glm::vec3& p : points) {
            const float across = glm::dot(p, axis[i]), along = glm::dot(p, a.forward);
            lowest = std::min(lowest, across - low[i] * along);
            highest = std::max(highest, across - high[i] * along);
            if (i == 0) nearestDepth = std::min(nearestDepth, along);
        }
        span[i][0] = lowest;
        span[i][1] = highest;
        depth = std::min(depth, (lowest - highest) / (high[i] - low[i]));
    }
    depth = std::min(depth, nearestDepth - nearest);
    glm::vec3 position = a.forward * depth;
    for (int i = 0; i < 2; ++i) {
        // Of the positions along this axis that keep every point inside, the middle one.
        const float from = span[i][1] + high[i] * depth;
        const float to = span[i][0] + low[i] * depth;
        position += axis[i] * (0.5f * (from + to));
    }
    return position;
}

std::vector<engine::Rect> freeParts(std::span<const engine::Rect> taken, float margin,
                                    float leastArea) {
    std::vector<float> xs{0.0f, 1.0f}, ys{0.0f, 1.0f};
    for (const engine::Rect& r : taken) {
        for (float x : {r.min.x, r.max.x}) xs.push_back(std::clamp(x, 0.0f, 1.0f));
        for (float y : {r.min.y, r.max.y}) ys.push_back(std::clamp(y, 0.0f, 1.0f));
    }
    for (auto* edges : {&xs, &ys}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    std::vector<engine::Rect> parts;
    for (std::size_t x0 = 0; x0 < xs.size(); ++x0)
        for (std::size_t x1 = x0 + 1; x1 < xs.size(); ++x1)
            for (std::size_t y0 = 0; y0 + 1 < ys.size(); ++y0) {
                // The tallest part of this span from this bottom edge: a taller one covers
                // more and a shorter one would only be smaller.
                std::size_t top = y0;
                while (top + 1 < ys.size()) {
                    const engine::Rect r{{xs[x0], ys[y0]}, {xs[x1], ys[top + 1]}};
                    if (std::any_of(taken.begin(), taken.end(),
                                    [&](const engine::Rect& t) { return overlaps(r, t); }))
                        break;
                    ++top;
                }
                if (top == y0) continue;
                const engine::Rect shrunk{glm::vec2(xs[x0], ys[y0]) + margin,
                                          glm::vec2(xs[x1], ys[top]) - margin};
                if (shrunk.width() > 0 && shrunk.height() > 0 &&
                    shrunk.width() * shrunk.height() >= leastArea)
                    parts.push_back(shrunk);
            }
    return parts;
}

}  // namespace camera_rig
