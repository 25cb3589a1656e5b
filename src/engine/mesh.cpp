// The procedural mesh builders. Each shape is built as vertices plus index triples, and every
// triangle goes through addTriangle(), which winds it to agree with its vertex normals and
// drops degenerate ones (the closed points of a sphere's poles or a cone's tip), so the
// winding rule of mesh.h holds for every builder by construction.
#include "engine/mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

// Adding 0.5 before the truncating cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. The
// clamp comes first, so 1.0 gives 255.5, which truncates to 255 and still fits a byte.
glm::u8vec4 toVertexColor(glm::vec4 color) {
    const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(c);
}

namespace meshes {
namespace {

constexpr float kTwoPi = 2.0f * glm::pi<float>();

std::uint32_t addVertex(Mesh& m, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    m.vertices.push_back({position, normal, uv, {255, 255, 255, 255}});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// The cross product is as long as twice the triangle's area, and its squared length is tested, so
// areas below about 5e-8 are dropped. When the face points against the sum of the three normals,
// swapping b and c reverses the winding. Callers may therefore list corners in either direction,
// but must set the vertex normals first.
void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex& va = m.vertices[a];
    const Vertex& vb = m.vertices[b];
    const Vertex& vc = m.vertices[c];
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(face, face) < 1e-14f) return;
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners must follow the outline, since the split runs along a-c. Each half is checked
// separately, so a quad with two coinciding neighbours still yields one triangle.
void addQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(m, a, b, c);
    addTriangle(m, a, c, d);
}

// A disc of `segments` around the y axis at height y, facing `facing` (+1 up, -1 down).
void addCap(Mesh& m, float radius, float y, int segments, float facing) {
    const glm::vec3 normal(0, facing, 0);
    const std::uint32_t centre = addVertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    // The inclusive bound repeats the first rim point at the end, so the last triangle can use
    // first + i + 1 without wrapping: 16 segments make 17 rim vertices.
    for (int i = 0; i <= segments; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 dir(std::sin(a), std::cos(a));
        addVertex(m, {dir.x * radius, y, dir.y * radius}, normal, 0.5f + 0.5f * dir);
    }
    for (int i = 0; i < segments; ++i)
        addTriangle(m, centre, first + static_cast<std::uint32_t>(i),
                    first + static_cast<std::uint32_t>(i) + 1);
}

// A default Mesh has version 0, so a built one, even if empty, differs from it.
Mesh finished(Mesh m) {
    m.version = 1;
    return m;
}

}  // namespace

Mesh box(glm::vec3 size) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    struct Face {
        glm::vec3 normal, u, v;
    };
    // Each face has its normal and the two directions in which its texture u and v grow. Corners
    // are not shared between faces because each needs its own normal.
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // Componentwise products pick out the half size along each axis. For size (2, 4, 6) the +x
        // face has its centre at (1, 0, 0), u = (0, 0, -3) and v = (0, 2, 0).
        const glm::vec3 c = f.normal * h;
        const glm::vec3 u = f.u * h;
        const glm::vec3 v = f.v * h;
        const std::uint32_t a = addVertex(m, c - u - v, f.normal, {0, 0});
        const std::uint32_t b = addVertex(m, c + u - v, f.normal, {1, 0});
        const std::uint32_t d = addVertex(m, c + u + v, f.normal, {1, 1});
        const std::uint32_t e = addVertex(m, c - u + v, f.normal, {0, 1});
        addQuad(m, a, b, d, e);
    }
    return finished(std::move(m));
}

Mesh cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    // The seam column is stored twice, at the same place but with u = 0 and u = 1, so the texture
    // does not run backwards across the last side.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 dir(std::sin(kTwoPi * t), 0, std::cos(kTwoPi * t));
        addVertex(m, dir * radius + glm::vec3(0, y0, 0), dir, {t, 0});
        addVertex(m, dir * radius + glm::vec3(0, y1, 0), dir, {t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices alternate bottom and top, so b and b + 2 are the bottom corners of this side, b
        // + 1 and b + 3 the top ones.
        const std::uint32_t b = first + 2 * static_cast<std::uint32_t>(i);
        addQuad(m, b, b + 2, b + 3, b + 1);
    }
    addCap(m, radius, y1, segments, 1.0f);
    addCap(m, radius, y0, segments, -1.0f);
    return finished(std::move(m));
}

Mesh cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    // The side falls by `height` while moving out by `radius`, so its perpendicular has `height`
    // outwards and `radius` upwards. Radius 0.5 and height 1 give about 0.894 out and 0.447 up.
    auto slant = [&](float a) {
        return glm::normalize(glm::vec3(std::sin(a) * height, radius, std::cos(a) * height));
    };
    for (int i = 0; i < segments; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(segments);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        const float a0 = kTwoPi * t0, a1 = kTwoPi * t1;
        const std::uint32_t b0 =
            addVertex(m, {std::sin(a0) * radius, y0, std::cos(a0) * radius}, slant(a0), {t0, 0});
        const std::uint32_t b1 =
            addVertex(m, {std::sin(a1) * radius, y0, std::cos(a1) * radius}, slant(a1), {t1, 0});
        // One tip vertex per side, with the normal of the side's middle, keeps the tip shaded.
        const std::uint32_t tip =
            addVertex(m, {0, y1, 0}, slant(0.5f * (a0 + a1)), {0.5f * (t0 + t1), 1});
        addTriangle(m, b0, b1, tip);
    }
    addCap(m, radius, y0, segments, -1.0f);
    return finished(std::move(m));
}

Mesh sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    // Vertices per ring, with the seam point repeated; adding it to an index moves one ring down,
    // as rings run from the top pole to the bottom.
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int j = 0; j <= rings; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(rings);
        // The poles are set exactly, so their rows of points coincide and the triangles
        // that would squeeze into them are dropped as degenerate.
        const bool pole = j == 0 || j == rings;
        const float ringRadius = pole ? 0.0f : std::sin(glm::pi<float>() * v);
        const float height = pole ? (j == 0 ? 1.0f : -1.0f) : std::cos(glm::pi<float>() * v);
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(kTwoPi * u) * ringRadius, height,
                              std::cos(kTwoPi * u) * ringRadius);
            addVertex(m, n * radius, n, {u, 1.0f - v});
        }
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(rings); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            // In the first and last rings one half of each quad collapses at the pole, so 16
            // segments and 8 rings give 256 - 32 = 224 triangles.
            const std::uint32_t a = j * row + i;
            addQuad(m, a, a + 1, a + row + 1, a + row);
        }
    return finished(std::move(m));
}

Mesh plane(glm::vec2 size) {
    Mesh m;
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 up(0, 1, 0);
    // The order in which the arguments are evaluated is unspecified, so vertices may be stored in
    // any order. Each call returns its own index, so the corners still connect correctly.
    addQuad(m, addVertex(m, {-h.x, 0, -h.y}, up, {0, 0}), addVertex(m, {h.x, 0, -h.y}, up, {1, 0}),
            addVertex(m, {h.x, 0, h.y}, up, {1, 1}), addVertex(m, {-h.x, 0, h.y}, up, {0, 1}));
    return finished(std::move(m));
}

Mesh quad(glm::vec2 size) {
    Mesh m;
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 back(0, 0, -1);
    // These corners run anticlockwise seen from +z, so addTriangle() swaps both halves to face the
    // -z normal.
    addQuad(m, addVertex(m, {-h.x, -h.y, 0}, back, {0, 0}),
            addVertex(m, {h.x, -h.y, 0}, back, {1, 0}), addVertex(m, {h.x, h.y, 0}, back, {1, 1}),
            addVertex(m, {-h.x, h.y, 0}, back, {0, 1}));
    return finished(std::move(m));
}

Mesh extrude(std::span<const glm::vec3> path, std::span<const glm::vec2> profile, glm::vec3 up) {
    std::vector<glm::vec3> points;
    // Near-repeated points are skipped because a segment of zero length cannot be normalised
    // below.
    for (const glm::vec3& p : path)
        if (points.empty() || glm::length(p - points.back()) > 1e-6f) points.push_back(p);
    if (points.size() < 2 || profile.size() < 2) return finished({});

    // One frame per path point: tangent, side (right) and up, the side mitred so that strips
    // keep their width through a corner.
    struct Frame {
        glm::vec3 origin, side, up;
        float mitre, along;
    };
    const std::size_t n = points.size();
    std::vector<glm::vec3> segment(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) segment[i] = glm::normalize(points[i + 1] - points[i]);
    // With up = +y and a tangent of +z this gives +x, the right-hand side. A path running parallel
    // to `up` has no such side, so +x stands in.
    auto sideOf = [&](glm::vec3 tangent) {
        const glm::vec3 s = glm::cross(up, tangent);
        return glm::length(s) > 1e-6f ? glm::normalize(s) : glm::vec3(1, 0, 0);
    };
    std::vector<Frame> frames(n);
    float along = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // The end points have only one segment, which serves as both before and after.
        const glm::vec3 before = segment[i == 0 ? 0 : i - 1];
        const glm::vec3 after = segment[i + 1 == n ? n - 2 : i];
        glm::vec3 tangent = before + after;
        // On a path that doubles straight back the two directions cancel, so the outgoing one is
        // used.
        tangent = glm::length(tangent) > 1e-6f ? glm::normalize(tangent) : after;
        const glm::vec3 side = sideOf(tangent);
        // The cosine of half the turn. At a level 90 degree corner it is about 0.707, so the side
        // is stretched by 1.414; the floor of 0.25 limits the stretch to 4 at sharp turns.
        const float cosine = glm::dot(side, sideOf(after));
        if (i > 0) along += glm::length(points[i] - points[i - 1]);
        frames[i] = {points[i], side, glm::cross(tangent, side), 1.0f / std::max(cosine, 0.25f),
                     along};
    }

    Mesh m;
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const glm::vec2 edge = profile[k + 1] - profile[k];
        if (glm::length(edge) < 1e-6f) continue;
        // The edge turned a quarter to its left: an edge of (1, 0) faces (0, 1), which is up.
        const glm::vec2 out = glm::normalize(glm::vec2(-edge.y, edge.x));
        // Every strip gets its own vertices, so neighbouring strips keep separate normals and a
        // crisp edge between them.
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (const Frame& f : frames) {
            const glm::vec3 normal = glm::normalize(f.side * out.x + f.up * out.y);
            for (int end = 0; end < 2; ++end) {
                const glm::vec2 p = profile[k + static_cast<std::size_t>(end)];
                addVertex(m, f.origin + f.side * (p.x * f.mitre) + f.up * p.y, normal,
                          {static_cast<float>(end), f.along});
            }
        }
        for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(n); ++i) {
            // Two vertices per frame: a and a + 1 are the strip's ends here, a + 2 and a + 3 those
            // at the next path point.
            const std::uint32_t a = first + 2 * i;
            addQuad(m, a, a + 1, a + 3, a + 2);
        }
    }
    return finished(std::move(m));
}

Mesh ribbon(std::span<const glm::vec3> path, float width, glm::vec3 up) {
    // Listed left to right, so the strip's outside is up.
    const glm::vec2 profile[] = {{-width * 0.5f, 0.0f}, {width * 0.5f, 0.0f}};
    return extrude(path, profile, up);
}

void append(Mesh& into, const Mesh& part, const glm::mat4& transform, glm::vec4 color) {
    const glm::mat3 linear(transform);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling, so
    // `transform` needs an invertible linear part.
    const glm::mat3 normals = glm::transpose(glm::inverse(linear));
    const bool mirrored = glm::determinant(linear) < 0.0f;
    // Taken before any vertex is added: with 24 vertices already there, the part's index 3 becomes
    // 27. `part` must not be `into` itself, as the index loop reads one while growing the other.
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    const glm::vec4 tint = glm::clamp(color, 0.0f, 1.0f);
    into.vertices.reserve(into.vertices.size() + part.vertices.size());
    for (const Vertex& v : part.vertices) {
        Vertex out = v;
        out.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normals * v.normal;
        out.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
        out.color = toVertexColor(glm::vec4(v.color) / 255.0f * tint);
        into.vertices.push_back(out);
    }
    into.indices.reserve(into.indices.size() + part.indices.size());
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const std::uint32_t a = base + part.indices[i];
        const std::uint32_t b = base + part.indices[i + 1];
        const std::uint32_t c = base + part.indices[i + 2];
        // Mirroring reverses the winding, so b and c trade places: under a scale of (-1, 1, 1) the
        // triple 0, 1, 2 becomes 0, 2, 1.
        into.indices.insert(into.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
    into.touch();
}

}  // namespace meshes
}  // namespace engine
