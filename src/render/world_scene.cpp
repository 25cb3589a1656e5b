// Batch planning for the world pass.
#include "render/world_scene.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <numeric>
#include <string>
#include <tuple>
#include <unordered_map>

namespace render {
namespace {

bool seeThrough(const MeshDraw& d) {
    return d.material.opacity < 0.999f || d.material.color.a < 0.999f;
}

bool mirrors(const glm::mat4& model) {
    return glm::determinant(glm::mat3(model)) < 0.0f;
}

// Draws may share a call when mesh, handedness and every material value match: materials
// copied per renderer share no key but often hold the same values.
auto groupKey(const MeshDraw& d, bool mirrored) {
    const MaterialState& m = d.material;
    return std::make_tuple(d.mesh.get(), d.mesh->version, mirrored, m.color.r, m.color.g, m.color.b,
                           m.color.a, m.emission.r, m.emission.g, m.emission.b, m.textureOffset.x,
                           m.textureOffset.y, m.pattern);
}

// A mesh corner, welded to a grid of a tenth of a millimetre.
using Corner = std::array<std::int32_t, 3>;

Corner corner(const glm::vec3& p) {
    const glm::vec3 q = glm::round(p * 1e4f);
    return {static_cast<std::int32_t>(q.x), static_cast<std::int32_t>(q.y),
            static_cast<std::int32_t>(q.z)};
}

struct EdgeHash {
    std::size_t operator()(const std::pair<Corner, Corner>& e) const {
        std::size_t h = 0;
        for (const Corner& c : {e.first, e.second})
            for (std::int32_t v : c) h = h * 1000003u ^ static_cast<std::uint32_t>(v);
        return h;
    }
};

}  // namespace

int patternForTexture(std::string_view texture) {
    std::string name(texture);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto has = [&](std::string_view word) { return name.find(word) != std::string::npos; };
    if (has("sign") || has("arrow")) return 1;
    if (has("stripe") || has("hazard") || has("barrier")) return 2;
    if (has("grass") || has("ground") || has("terrain")) return 3;
    if (has("road") || has("asphalt")) return 4;
    return 0;
}

void planBatches(const WorldScene& scene, BatchPlan& plan) {
    plan.order.resize(scene.meshes.size());
    std::iota(plan.order.begin(), plan.order.end(), 0u);
    plan.batches.clear();
    const auto& meshes = scene.meshes;
    plan.mirrored.resize(meshes.size());
    for (std::size_t i = 0; i < meshes.size(); ++i)
        plan.mirrored[i] = mirrors(meshes[i].model) ? 1 : 0;
    auto key = [&](std::uint32_t i) { return groupKey(meshes[i], plan.mirrored[i] != 0); };
    auto depth = [&](std::uint32_t i) {
        const glm::vec3 p(meshes[i].model[3]);
        const glm::vec3 d = p - scene.cameraPosition;
        return glm::dot(d, d);
    };
    // Each sort breaks ties by the order its input had (ascending indices or batch starts), so
    // the result is that of a stable sort without the buffer a stable sort allocates: planning
    // a frame allocates nothing once the plan's vectors have grown.
    auto& scratch = plan.scratch;
    scratch.clear();
    std::size_t opaque = 0;
    for (std::uint32_t i = 0; i < meshes.size(); ++i) {
        if (seeThrough(meshes[i]))
            scratch.push_back(i);
        else
            plan.order[opaque++] = i;
    }
    std::copy(scratch.begin(), scratch.end(), plan.order.begin() + static_cast<long>(opaque));
    const auto opaqueEnd = plan.order.begin() + static_cast<long>(opaque);
    std::sort(plan.order.begin(), opaqueEnd, [&](std::uint32_t a, std::uint32_t b) {
        const auto ka = key(a), kb = key(b);
        if (ka < kb) return true;
        if (kb < ka) return false;
        return a < b;
    });
    std::sort(opaqueEnd, plan.order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const float da = depth(a), db = depth(b);
        return da != db ? da > db : a < b;
    });

    const auto opaqueCount = static_cast<std::uint32_t>(opaque);
    for (std::uint32_t i = 0; i < opaqueCount; ++i) {
        if (!plan.batches.empty() &&
            key(plan.order[plan.batches.back().first]) == key(plan.order[i]))
            ++plan.batches.back().count;
        else
            plan.batches.push_back({i, 1, false, plan.mirrored[plan.order[i]] != 0});
    }
    // Opaque work near to far, within a batch and from batch to batch, so the depth test turns
    // away the hidden pixels of what comes later before they are shaded.
    const auto nearer = [&](std::uint32_t a, std::uint32_t b) {
        const float da = depth(a), db = depth(b);
        return da != db ? da < db : a < b;
    };
    for (const Batch& batch : plan.batches)
        std::sort(plan.order.begin() + batch.first, plan.order.begin() + batch.first + batch.count,
                  nearer);
    std::sort(plan.batches.begin(), plan.batches.end(), [&](const Batch& a, const Batch& b) {
        const float da = depth(plan.order[a.first]), db = depth(plan.order[b.first]);
        return da != db ? da < db : a.first < b.first;
    });
    // The order follows the batches again, so each batch's run stays whole when runs are
    // compacted in batch order (the renderer's culling does).
    scratch.clear();
    for (Batch& batch : plan.batches) {
        const auto begin = plan.order.begin() + batch.first;
        batch.first = static_cast<std::uint32_t>(scratch.size());
        scratch.insert(scratch.end(), begin, begin + batch.count);
    }
    scratch.insert(scratch.end(), opaqueEnd, plan.order.end());
    plan.order.swap(scratch);
    for (auto i = opaqueCount; i < plan.order.size(); ++i)
        plan.batches.push_back({i, 1, true, plan.mirrored[plan.order[i]] != 0});
}

bool isClosed(const engine::Mesh& mesh) {
    // Each directed edge counts up, its reverse down: a closed surface leaves every count at 0.
    std::unordered_map<std::pair<Corner, Corner>, int, EdgeHash> edges;
    const std::size_t n = mesh.indices.size() / 3 * 3;
    for (std::size_t t = 0; t < n; t += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t a = mesh.indices[t + k], b = mesh.indices[t + (k + 1) % 3];
            if (a >= mesh.vertices.size() || b >= mesh.vertices.size()) return false;
            const Corner from = corner(mesh.vertices[a].position),
                         to = corner(mesh.vertices[b].position);
            if (from == to) continue;
            if (from < to)
                ++edges[{from, to}];
            else
                --edges[{to, from}];
        }
    }
    return n > 0 &&
           std::all_of(edges.begin(), edges.end(), [](const auto& e) { return e.second == 0; });
}

BoundingSphere boundingSphere(const engine::Mesh& mesh) {
    if (mesh.vertices.empty()) return {};
    glm::vec3 lo(mesh.vertices.front().position), hi = lo;
    for (const engine::Vertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    BoundingSphere s{(lo + hi) * 0.5f, 0.0f};
    for (const engine::Vertex& v : mesh.vertices)
        s.radius = std::max(s.radius, glm::length(v.position - s.center));
    return s;
}

bool mayBeVisible(const glm::mat4& viewProj, const glm::mat4& model, const BoundingSphere& bounds) {
    const glm::vec3 center = glm::vec3(model * glm::vec4(bounds.center, 1.0f));
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    const float radius = bounds.radius * scale;
    // The planes of the view volume read from the rows of the matrix: w + x >= 0, w - x >= 0...
    const glm::mat4 m = glm::transpose(viewProj);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {1.0f, -1.0f}) {
            const glm::vec4 plane = m[3] + side * m[axis];
            const float length = glm::length(glm::vec3(plane));
            if (length > 0.0f && glm::dot(glm::vec3(plane), center) + plane.w < -radius * length)
                return false;
        }
    return true;
}

float fogReach(const Environment& environment) {
    // 1 - e^-(d k)^2 leaves e^-(d k)^2 of the mesh's own colour: a 512th at d = sqrt(ln 512) / k.
    if (environment.fogDensity <= 0.0f) return std::numeric_limits<float>::infinity();
    return std::sqrt(std::log(512.0f)) / environment.fogDensity;
}

bool withinReach(const glm::mat4& model, const BoundingSphere& bounds, glm::vec3 eye, float reach) {
    const glm::vec3 center = glm::vec3(model * glm::vec4(bounds.center, 1.0f));
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    return glm::length(center - eye) - bounds.radius * scale <= reach;
}

glm::mat4 sunViewProj(const WorldScene& scene, float radius, int texels) {
    constexpr float kDepth = 400.0f;
    const glm::vec3 forward = -glm::vec3(scene.view[0][2], scene.view[1][2], scene.view[2][2]);
    const glm::vec3 sun = glm::normalize(scene.environment.sunDirection);
    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light's axes; positions along them give the map's texel grid.
    const glm::mat4 axes = glm::lookAt(glm::vec3(0.0f), -sun, up);
    const glm::vec3 centre = scene.cameraPosition + forward * (0.6f * radius);
    glm::vec3 light = glm::vec3(axes * glm::vec4(centre, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(std::max(texels, 1));
    light.x = std::floor(light.x / texel) * texel;
    light.y = std::floor(light.y / texel) * texel;
    const glm::mat4 view =
        glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -0.5f * kDepth) - light) * axes;
    return glm::ortho(-radius, radius, -radius, radius, 0.0f, kDepth) * view;
}

std::optional<std::array<glm::vec2, 4>> sunSquare(const glm::mat4& viewProj, glm::vec3 sunDirection,
                                                  float degrees) {
    const glm::vec3 sun = glm::normalize(sunDirection);
    const glm::vec3 side = glm::normalize(
        glm::cross(sun, std::abs(sun.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    const glm::vec3 up = glm::cross(side, sun);
    const float reach = std::tan(glm::radians(degrees));
    std::array<glm::vec2, 4> corners;
    for (int k = 0; k < 4; ++k) {
        const glm::vec3 d =
            sun + (side * ((k & 1) ? 1.0f : -1.0f) + up * ((k >> 1) ? 1.0f : -1.0f)) * reach;
        const glm::vec4 clip = viewProj * glm::vec4(d, 0.0f);
        if (clip.w <= 0.0f) return std::nullopt;
        corners[static_cast<std::size_t>(k)] = glm::vec2(clip) / clip.w;
    }
    return corners;
}

}  // namespace render
