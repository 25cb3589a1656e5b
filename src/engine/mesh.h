// Meshes: plain vertex and index data for the renderer, and the procedural builders every
// model of the game is made from. Scenes hold finished meshes as std::shared_ptr<const Mesh>
// (one train model shared by every copy of that train); the renderer uploads a mesh once and
// again only when its `version` changes, which every builder and append() below bumps.
//
// Conventions: +x right, +y up, +z forward (as the transforms). Triangles are index triples
// wound so that cross(b - a, c - a) points out of the surface, along the vertex normals.
// A vertex is 36 bytes: position, normal, texture coordinates and an rgba8 colour that the
// shader multiplies with the material colour (so parts of one mesh can differ in colour
// under one material). Builders make white, unit-centred shapes; append() places a part into
// a larger mesh under a matrix and a colour, so a train is one mesh of many parts.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255, 255, 255, 255};
};
static_assert(sizeof(Vertex) == 36, "the renderer's vertex layout expects packed vertices");

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::uint64_t version = 0;           // changes whenever the data does

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Marks the data as changed after an edit by hand.
    void touch() { ++version; }
};

// An rgba colour in [0, 1] as a vertex colour.
glm::u8vec4 toVertexColor(glm::vec4 color);

namespace meshes {

// A box of that size centred on the origin: 24 vertices, flat faces, uv 0..1 on each face.
Mesh box(glm::vec3 size = {1, 1, 1});
// A cylinder along y, centred on the origin, with `segments` sides (at least 3) and caps.
Mesh cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
// A cone along y: base of `radius` at -height/2, tip at +height/2, with a base cap.
Mesh cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
// A sphere centred on the origin, `segments` around (at least 3) and `rings` pole to pole
// (at least 2).
Mesh sphere(float radius = 0.5f, int segments = 16, int rings = 8);
// A flat rectangle in the xz plane facing up (+y), centred on the origin.
Mesh plane(glm::vec2 size = {1, 1});
// A flat rectangle in the xy plane facing back (-z, towards a camera looking forward).
Mesh quad(glm::vec2 size = {1, 1});

// A profile swept along a path (rails, roads, kerbs). `profile` points are across the path:
// x to the right of the direction of travel, y up; consecutive points make one flat strip,
// whose outside is to the left of the edge from one point to the next (so a profile listed
// left to right along the top faces up, and a closed outline listed clockwise faces out;
// repeat the first point to close it). The path's frames keep `up` up and are mitred at
// corners so strips keep their width. u runs across a strip, v along the path in world units.
// A path of fewer than two distinct points, or a profile of fewer than two points, gives an
// empty mesh.
Mesh extrude(std::span<const glm::vec3> path, std::span<const glm::vec2> profile,
             glm::vec3 up = {0, 1, 0});
// A flat strip of `width` along the path, facing up: a road or a track bed.
Mesh ribbon(std::span<const glm::vec3> path, float width, glm::vec3 up = {0, 1, 0});

// Appends `part` to `into`, its positions and normals moved by `transform` and its vertex
// colours multiplied by `color`. A mirroring transform keeps the triangles facing out.
void append(Mesh& into, const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f),
            glm::vec4 color = glm::vec4(1.0f));

}  // namespace meshes
}  // namespace engine
