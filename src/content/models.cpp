// The procedural models; see models.h. Every model is one mesh of coloured parts (append() with
// a matrix and a colour), drawn with the kit's white material, so a train or a house is one
// draw. Train looks, 0 to 5: a black steam-style engine with a red chimney band, a yellow-green
// diesel with a long hood, a white commuter unit with a blue window band and a pantograph, an
// orange heavy diesel, a white-and-red high-speed set with a tapered nose, and a blue bullet
// with a long nose.
#include "content/models.h"

#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/mesh_renderer.h"

namespace content {
namespace {

using engine::Mesh;
namespace meshes = engine::meshes;

glm::mat4 at(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 eulerDegrees = {}) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = m * glm::mat4_cast(engine::euler(eulerDegrees));
    return glm::scale(m, scale);
}

void add(Mesh& into, const Mesh& part, glm::vec3 position, glm::vec3 scale, glm::vec4 colour,
         glm::vec3 eulerDegrees = {}) {
    meshes::append(into, part, at(position, scale, eulerDegrees), colour);
}

Mesh unitBox() {
    return meshes::box();
}

// Wheels along one side: cylinders turned to roll about x.
void wheels(Mesh& m, float length, float radius, int pairs, glm::vec4 colour) {
    const Mesh wheel = meshes::cylinder(radius, 0.25f, 12);
    for (int i = 0; i < pairs; ++i) {
        const float z = -0.5f * length + 1.5f + (length - 3.0f) * (pairs > 1 ? float(i) / float(pairs - 1) : 0.5f);
        for (float side : {-0.75f, 0.75f}) add(m, wheel, {side, radius, z}, glm::vec3(1.0f), colour, {0, 0, 90});
    }
}

struct Palette {
    glm::vec4 body, trim, roof, window;
};

constexpr std::array<Palette, kTrainModelCount> kPalettes{{
    {{0.12f, 0.12f, 0.13f, 1}, {0.75f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.22f, 1}, {0.9f, 0.8f, 0.4f, 1}},
    {{0.55f, 0.7f, 0.15f, 1}, {0.95f, 0.8f, 0.1f, 1}, {0.3f, 0.32f, 0.3f, 1}, {0.3f, 0.45f, 0.6f, 1}},
    {{0.92f, 0.93f, 0.95f, 1}, {0.12f, 0.3f, 0.75f, 1}, {0.6f, 0.62f, 0.66f, 1}, {0.15f, 0.2f, 0.3f, 1}},
    {{0.92f, 0.45f, 0.08f, 1}, {0.15f, 0.15f, 0.15f, 1}, {0.35f, 0.3f, 0.28f, 1}, {0.3f, 0.4f, 0.5f, 1}},
    {{0.96f, 0.96f, 0.96f, 1}, {0.8f, 0.08f, 0.12f, 1}, {0.7f, 0.7f, 0.72f, 1}, {0.1f, 0.12f, 0.2f, 1}},
    {{0.15f, 0.35f, 0.8f, 1}, {0.85f, 0.88f, 0.95f, 1}, {0.1f, 0.2f, 0.45f, 1}, {0.05f, 0.08f, 0.15f, 1}},
}};

// Two wagons each: a train spawned 30 m into its track has room behind it for two.
constexpr std::array<int, kTrainModelCount> kWagons{2, 2, 2, 2, 2, 2};
constexpr glm::vec4 kBogie{0.18f, 0.18f, 0.2f, 1};

Mesh engineMesh(int index, float length) {
    const Palette& p = kPalettes[static_cast<std::size_t>(index)];
    const Mesh& box = unitBox();
    Mesh m;
    add(m, box, {0, 0.7f, 0}, {2.6f, 0.5f, length - 0.4f}, kBogie);  // frame
    switch (index) {
        case 0: {  // steam-style: boiler, chimney, dome, cab at the rear
            const Mesh boiler = meshes::cylinder(1.2f, length * 0.62f, 20);
            add(m, boiler, {0, 2.2f, 1.6f}, glm::vec3(1.0f), p.body, {90, 0, 0});
            add(m, meshes::cylinder(0.35f, 1.3f, 12), {0, 3.7f, 5.2f}, glm::vec3(1.0f), p.body);
            add(m, meshes::cylinder(0.42f, 0.25f, 12), {0, 4.3f, 5.2f}, glm::vec3(1.0f), p.trim);
            add(m, meshes::sphere(0.5f, 12, 6), {0, 3.4f, 1.5f}, glm::vec3(1.0f), p.trim);
            add(m, box, {0, 2.4f, -5.0f}, {2.8f, 3.0f, 3.6f}, p.body);
            add(m, box, {0, 4.05f, -5.0f}, {3.0f, 0.3f, 4.0f}, p.roof);
            add(m, box, {0, 2.9f, -5.0f}, {2.9f, 0.8f, 1.6f}, p.window);
            add(m, box, {0, 1.0f, 6.6f}, {2.9f, 0.3f, 0.4f}, p.trim);  // buffer beam
            wheels(m, length, 0.8f, 3, p.trim);
            break;
        }
        case 1:  // diesel with a long hood and the cab at the front
            add(m, box, {0, 2.0f, -1.5f}, {2.4f, 2.2f, length - 4.0f}, p.body);
            add(m, box, {0, 2.6f, 5.0f}, {2.9f, 3.4f, 3.2f}, p.body);
            add(m, box, {0, 3.3f, 5.1f}, {2.95f, 0.9f, 3.0f}, p.window);
            add(m, box, {0, 4.4f, 5.0f}, {3.0f, 0.25f, 3.4f}, p.roof);
            add(m, box, {0, 1.35f, 0}, {2.95f, 0.3f, length - 0.6f}, p.trim);
            wheels(m, length, 0.5f, 4, kBogie);
            break;
        case 2:  // commuter unit: flat front, window band, pantograph
            add(m, box, {0, 2.3f, 0}, {3.0f, 3.0f, length}, p.body);
            add(m, box, {0, 2.8f, 0}, {3.05f, 0.9f, length - 1.0f}, p.window);
            add(m, box, {0, 1.5f, 0}, {3.05f, 0.35f, length}, p.trim);
            add(m, box, {0, 3.9f, 0}, {2.6f, 0.2f, length - 0.5f}, p.roof);
            add(m, box, {0, 4.4f, 1.0f}, {1.6f, 0.08f, 0.08f}, kBogie);
            add(m, box, {0, 4.15f, 1.0f}, {0.1f, 0.5f, 1.4f}, kBogie, {35, 0, 0});
            wheels(m, length, 0.45f, 4, kBogie);
            break;
        case 3:  // heavy diesel: cabs at both ends, grilles
            add(m, box, {0, 2.4f, 0}, {3.0f, 3.2f, length - 0.4f}, p.body);
            for (float z : {-length * 0.5f + 1.2f, length * 0.5f - 1.2f})
                add(m, box, {0, 3.3f, z}, {3.05f, 0.9f, 1.6f}, p.window);
            for (int i = 0; i < 4; ++i)
                add(m, box, {0, 2.4f, -3.0f + 2.0f * float(i)}, {3.05f, 1.4f, 0.9f}, p.trim);
            add(m, box, {0, 4.1f, 0}, {2.6f, 0.3f, length - 2.0f}, p.roof);
            wheels(m, length, 0.55f, 6, kBogie);
            break;
        case 4: {  // high speed: tapered nose in front of a long body
            const float body = length - 4.0f;
            add(m, box, {0, 2.2f, -2.0f}, {3.0f, 2.8f, body}, p.body);
            add(m, meshes::cone(1.5f, 4.0f, 16), {0, 2.0f, body * 0.5f}, {1.0f, 1.0f, 0.9f}, p.body, {90, 0, 0});
            add(m, box, {0, 1.3f, -2.0f}, {3.05f, 0.4f, body}, p.trim);
            add(m, box, {0, 2.8f, 3.6f}, {2.4f, 0.7f, 1.6f}, p.window, {-20, 0, 0});
            add(m, box, {0, 2.8f, -2.0f}, {3.05f, 0.6f, body - 1.5f}, p.window);
            wheels(m, length, 0.45f, 4, kBogie);
            break;
        }
        default: {  // bullet: the longest nose, a rounded roof
            const float body = length - 6.0f;
            add(m, box, {0, 2.1f, -3.0f}, {3.0f, 2.6f, body}, p.body);
            add(m, meshes::cylinder(1.5f, body, 16), {0, 3.2f, -3.0f}, {1.0f, 1.0f, 0.35f}, p.body, {90, 0, 0});
            add(m, meshes::cone(1.55f, 6.0f, 20), {0, 2.1f, body * 0.5f}, {1.0f, 0.85f, 1.0f}, p.body, {90, 0, 0});
            add(m, box, {0, 1.2f, -3.0f}, {3.05f, 0.35f, body}, p.trim);
            add(m, box, {0, 2.7f, -3.0f}, {3.05f, 0.6f, body - 1.0f}, p.window);
            wheels(m, length, 0.45f, 4, kBogie);
            break;
        }
    }
    return m;
}

Mesh wagonMesh(int index, float length) {
    const Palette& p = kPalettes[static_cast<std::size_t>(index)];
    const Mesh& box = unitBox();
    Mesh m;
    add(m, box, {0, 0.7f, 0}, {2.6f, 0.5f, length - 0.4f}, kBogie);
    // The steam engine pulls wooden coaches; the others pull coaches in their own colours.
    const glm::vec4 body = index == 0 ? glm::vec4(0.45f, 0.25f, 0.12f, 1) : p.body;
    add(m, box, {0, 2.3f, 0}, {3.0f, 3.0f, length - 0.5f}, body);
    add(m, box, {0, 2.8f, 0}, {3.05f, 0.8f, length - 1.5f}, p.window);
    add(m, box, {0, 1.5f, 0}, {3.05f, 0.3f, length - 0.5f}, p.trim);
    add(m, box, {0, 3.9f, 0}, {2.8f, 0.25f, length - 0.7f}, p.roof);
    wheels(m, length, 0.45f, 4, kBogie);
    return m;
}

void addRenderer(engine::SceneObject& o, Mesh mesh, const std::shared_ptr<engine::Material>& material) {
    o.add<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(mesh)), material);
}

std::shared_ptr<engine::Material> whiteMaterial() {
    auto material = std::make_shared<engine::Material>(glm::vec4(1.0f));
    material->name = "VertexColour";
    return material;
}

// Scenery meshes by variant; the kit caches each (key, variant) pair.
Mesh treeMesh(int variant) {
    Mesh m;
    const bool conifer = variant % 2 == 1;
    const float shade = 0.75f + 0.08f * float(variant % 4);
    // A level stands ninety of these, most of them far off: few sides each, the trunk fewest.
    add(m, meshes::cylinder(0.25f, 2.4f, 6), {0, 1.2f, 0}, glm::vec3(1.0f), {0.4f, 0.26f, 0.14f, 1});
    if (conifer)
        add(m, meshes::cone(1.8f, 5.0f, 9), {0, 4.4f, 0}, glm::vec3(1.0f), {0.1f * shade, 0.42f * shade, 0.16f * shade, 1});
    else
        add(m, meshes::sphere(2.0f, 9, 5), {0, 3.9f, 0}, glm::vec3(1.0f), {0.22f * shade, 0.55f * shade, 0.18f * shade, 1});
    return m;
}

Mesh buildingMesh(int style) {
    static constexpr std::array<glm::vec4, 4> kWalls{{
        {0.85f, 0.78f, 0.66f, 1}, {0.7f, 0.72f, 0.76f, 1}, {0.72f, 0.42f, 0.32f, 1}, {0.9f, 0.9f, 0.86f, 1}}};
    Mesh m;
    const glm::vec4 wall = kWalls[static_cast<std::size_t>(style % 4)];
    add(m, unitBox(), {0, 0.5f, 0}, glm::vec3(1.0f), wall);
    // Window rows on the front and back, a roof slab on top.
    for (int row = 0; row < 3; ++row)
        for (float z : {-0.501f, 0.501f})
            add(m, unitBox(), {0, 0.25f + 0.25f * float(row), z}, {0.8f, 0.08f, 0.01f}, {0.2f, 0.3f, 0.42f, 1});
    add(m, unitBox(), {0, 1.01f, 0}, {1.04f, 0.03f, 1.04f}, {0.3f, 0.28f, 0.27f, 1});
    return m;
}

Mesh rockMesh(int) {
    Mesh m;
    add(m, meshes::sphere(0.5f, 8, 5), {0, 0.3f, 0}, {1.0f, 0.7f, 0.9f}, {0.5f, 0.48f, 0.45f, 1});
    add(m, meshes::sphere(0.35f, 7, 4), {0.4f, 0.2f, 0.2f}, glm::vec3(1.0f), {0.42f, 0.4f, 0.38f, 1});
    return m;
}

Mesh hillMesh(int) {
    Mesh m;
    add(m, meshes::cone(0.5f, 1.0f, 24), {0, 0.5f, 0}, glm::vec3(1.0f), {0.33f, 0.5f, 0.24f, 1});
    add(m, meshes::cone(0.12f, 0.25f, 16), {0, 0.88f, 0}, glm::vec3(1.0f), {0.92f, 0.92f, 0.95f, 1});
    return m;
}

Mesh diamondMesh(int) {
    Mesh m;
    const glm::vec4 gem{0.35f, 0.85f, 1.0f, 1};
    add(m, meshes::cone(0.6f, 0.5f, 8), {0, 0.25f, 0}, glm::vec3(1.0f), gem);
    add(m, meshes::cone(0.6f, 0.9f, 8), {0, -0.45f, 0}, glm::vec3(1.0f), gem, {180, 0, 0});
    return m;
}

Mesh platformMesh(int) {
    Mesh m;
    add(m, unitBox(), {0.5f, 0.5f, 0.5f}, glm::vec3(1.0f), {0.72f, 0.7f, 0.66f, 1});
    add(m, unitBox(), {0.04f, 1.01f, 0.5f}, {0.06f, 0.02f, 1.0f}, {0.95f, 0.85f, 0.1f, 1});
    return m;
}

Mesh stationMesh(int) {
    Mesh m;
    add(m, unitBox(), {0, 2.5f, 0}, {8.0f, 5.0f, 18.0f}, {0.8f, 0.66f, 0.5f, 1});
    add(m, unitBox(), {0, 5.3f, 0}, {9.0f, 0.6f, 19.0f}, {0.45f, 0.2f, 0.15f, 1});
    add(m, unitBox(), {-4.01f, 1.3f, 0}, {0.05f, 2.6f, 2.4f}, {0.35f, 0.22f, 0.12f, 1});
    for (float z : {-6.0f, -3.0f, 3.0f, 6.0f})
        add(m, unitBox(), {-4.01f, 2.6f, z}, {0.05f, 1.2f, 1.6f}, {0.25f, 0.35f, 0.5f, 1});
    add(m, unitBox(), {-5.5f, 4.2f, 0}, {3.0f, 0.2f, 16.0f}, {0.3f, 0.3f, 0.32f, 1});  // canopy
    return m;
}

Mesh bufferMesh(int) {
    Mesh m;
    add(m, unitBox(), {0, 1.0f, 0}, {3.0f, 0.6f, 0.6f}, {0.85f, 0.1f, 0.1f, 1});
    add(m, unitBox(), {0, 0.5f, -0.8f}, {2.6f, 1.0f, 1.2f}, {0.25f, 0.25f, 0.27f, 1});
    for (float x : {-0.9f, 0.9f})
        add(m, meshes::cylinder(0.3f, 0.4f, 10), {x, 1.0f, 0.45f}, glm::vec3(1.0f), {0.9f, 0.9f, 0.9f, 1}, {90, 0, 0});
    return m;
}

Mesh obstacleMesh(int kind) {
    Mesh m;
    switch (static_cast<ObstacleKind>(kind)) {
        case ObstacleKind::Rocks:
            for (int i = 0; i < 5; ++i)
                add(m, meshes::sphere(0.8f, 8, 5), {-1.6f + 0.8f * float(i), 0.6f + 0.2f * float(i % 2), 0.3f * float(i % 3)},
                    {1.0f, 0.8f, 1.0f}, {0.48f, 0.45f, 0.42f, 1});
            break;
        case ObstacleKind::Buffer:
            add(m, bufferMesh(0), {0, 0, 0}, glm::vec3(1.0f), glm::vec4(1.0f));
            break;
        case ObstacleKind::Cows:
            for (float x : {-1.0f, 1.2f}) {
                add(m, unitBox(), {x, 1.1f, 0}, {0.8f, 0.8f, 1.8f}, {0.95f, 0.95f, 0.92f, 1});
                add(m, unitBox(), {x, 1.1f, 0.3f}, {0.82f, 0.5f, 0.5f}, {0.12f, 0.12f, 0.12f, 1});
                add(m, unitBox(), {x, 1.4f, 1.1f}, {0.5f, 0.5f, 0.6f}, {0.95f, 0.95f, 0.92f, 1});
                for (float dz : {-0.7f, 0.7f})
                    for (float dx : {-0.3f, 0.3f})
                        add(m, unitBox(), {x + dx, 0.35f, dz}, {0.15f, 0.7f, 0.15f}, {0.9f, 0.9f, 0.88f, 1});
            }
            break;
        case ObstacleKind::Barrier:
            for (float x : {-1.8f, 1.8f}) add(m, unitBox(), {x, 0.6f, 0}, {0.2f, 1.2f, 0.2f}, {0.3f, 0.3f, 0.3f, 1});
            for (int i = 0; i < 4; ++i)
                add(m, unitBox(), {-1.35f + 0.9f * float(i), 1.0f, 0}, {0.9f, 0.35f, 0.12f},
                    i % 2 ? glm::vec4(0.95f, 0.95f, 0.95f, 1) : glm::vec4(0.9f, 0.1f, 0.1f, 1));
            break;
    }
    return m;
}

Mesh vehicleMesh(int kind) {
    Mesh m;
    const glm::vec4 white{1.0f};
    const glm::vec4 glass{0.2f, 0.28f, 0.38f, 1};
    const glm::vec4 tyre{0.1f, 0.1f, 0.1f, 1};
    float length = 4.2f, height = 1.4f;
    if (kind == static_cast<int>(VehicleKind::Van)) length = 5.0f, height = 2.2f;
    if (kind == static_cast<int>(VehicleKind::Bus)) length = 10.0f, height = 3.0f;
    add(m, unitBox(), {0, 0.4f + 0.5f * height, 0}, {1.9f, height, length}, white);
    add(m, unitBox(), {0, 0.4f + 0.75f * height, 0.1f}, {1.95f, 0.35f * height, length * 0.8f}, glass);
    if (kind == static_cast<int>(VehicleKind::Car))
        add(m, unitBox(), {0, 0.4f + height + 0.3f, -0.2f}, {1.7f, 0.6f, 2.2f}, white);
    const Mesh wheel = meshes::cylinder(0.38f, 0.3f, 10);
    for (float z : {-0.32f * length, 0.32f * length})
        for (float x : {-0.95f, 0.95f}) add(m, wheel, {x, 0.38f, z}, glm::vec3(1.0f), tyre, {0, 0, 90});
    return m;
}

Mesh otherCarMesh(int locomotive) {
    Mesh m;
    const glm::vec4 white{1.0f};
    add(m, unitBox(), {0, 0.7f, 0}, {2.6f, 0.5f, 11.6f}, kBogie);
    if (locomotive) {
        add(m, unitBox(), {0, 2.4f, 0}, {3.0f, 3.2f, 11.6f}, white);
        add(m, unitBox(), {0, 3.3f, 5.0f}, {3.05f, 0.9f, 1.4f}, {0.2f, 0.28f, 0.38f, 1});
    } else {
        add(m, unitBox(), {0, 2.0f, 0}, {2.9f, 2.4f, 11.0f}, white);
        add(m, unitBox(), {0, 3.25f, 0}, {2.7f, 0.1f, 10.6f}, {0.4f, 0.4f, 0.4f, 1});
    }
    wheels(m, 12.0f, 0.45f, 4, kBogie);
    return m;
}

Mesh signMesh(int) {
    Mesh m;
    for (float x : {-2.6f, 2.6f}) add(m, unitBox(), {x, 2.0f, 0}, {0.2f, 4.0f, 0.2f}, {0.3f, 0.3f, 0.32f, 1});
    return m;
}

// The points of `line` needed to follow it within `tolerance` metres: from each kept point the
// next kept one is the farthest whose chord stays that close to every sample in between. The
// ends are always kept.
std::vector<glm::vec3> thinned(const std::vector<glm::vec3>& line, float tolerance) {
    std::vector<glm::vec3> out{line.front()};
    std::size_t from = 0;
    while (from + 1 < line.size()) {
        std::size_t to = from + 1;
        for (std::size_t next = to + 1; next < line.size(); ++next) {
            const glm::vec3 chord = line[next] - line[from];
            const float length = glm::length(chord);
            bool close = true;
            for (std::size_t k = from + 1; k < next && close; ++k) {
                const glm::vec3 offset = line[k] - line[from];
                close = length > 0.0f && glm::length(glm::cross(chord, offset)) / length <= tolerance;
            }
            if (!close) break;
            to = next;
        }
        out.push_back(line[to]);
        from = to;
    }
    return out;
}

}  // namespace

int wagonCount(int trainIndex) {
    return trainIndex >= 0 && trainIndex < kTrainModelCount ? kWagons[static_cast<std::size_t>(trainIndex)] : kWagons[0];
}

TrainModel buildTrain(engine::SceneObject& parent, int trainIndex, bool withWagons) {
    const int index = trainIndex >= 0 && trainIndex < kTrainModelCount ? trainIndex : 0;
    const auto material = whiteMaterial();
    TrainModel model;
    engine::SceneObject& engine = parent.createChild("Engine");
    addRenderer(engine, engineMesh(index, model.engineLength), material);
    model.engine = &engine;

    const Mesh door = meshes::box({0.06f, 2.0f, 1.0f});
    const glm::vec4 doorColour = kPalettes[static_cast<std::size_t>(index)].trim;
    const float doorZ = index == 0 ? -5.0f : index == 1 ? 5.0f : 2.5f;
    for (const auto& [name, x] : {std::pair{"TrainLeftDoor", -1.53f}, std::pair{"TrainRightDoor", 1.53f}}) {
        engine::SceneObject& d = engine.createChild(name);
        d.tag = name;
        d.transform().setLocalPosition({x, 2.3f, doorZ});
        Mesh m;
        meshes::append(m, door, glm::mat4(1.0f), doorColour);
        addRenderer(d, std::move(m), material);
    }

    if (withWagons) {
        const auto wagon = std::make_shared<const Mesh>(wagonMesh(index, model.wagonLength));
        for (int i = 0; i < wagonCount(index); ++i) {
            engine::SceneObject& w = parent.createChild("Wagon" + std::to_string(i));
            w.add<engine::MeshRenderer>(wagon, material);
            w.transform().setLocalPosition({0, 0, -(0.5f * model.engineLength + 1.0f + 0.5f * model.wagonLength +
                                                   float(i) * (model.wagonLength + 1.0f))});
            model.wagons.push_back(&w);
        }
    }
    return model;
}

ModelKit::ModelKit() : material_(whiteMaterial()) {}

std::shared_ptr<const Mesh> ModelKit::cached(int key, Mesh (*make)(int), int variant) {
    auto& slot = meshes_[key * 64 + variant];
    if (!slot) slot = std::make_shared<const Mesh>(make(variant));
    return slot;
}

engine::SceneObject& ModelKit::place(engine::SceneObject& parent, const char* name,
                                     const std::shared_ptr<const Mesh>& mesh) {
    engine::SceneObject& o = parent.createChild(name);
    o.add<engine::MeshRenderer>(mesh, material_);
    return o;
}

engine::SceneObject& ModelKit::tree(engine::SceneObject& parent, const engine::TreeDef& def) {
    const int variant = static_cast<int>(def.seed % 4u) / 2 * 2 + (def.conifer ? 1 : 0);
    engine::SceneObject& o = place(parent, "Tree", cached(0, treeMesh, variant));
    o.transform().setLocalScale(glm::vec3(def.crownRadius / 2.0f, def.height / 6.0f, def.crownRadius / 2.0f));
    o.add<engine::Tree>(def);
    return o;
}

engine::SceneObject& ModelKit::building(engine::SceneObject& parent, glm::vec3 size, int style) {
    engine::SceneObject& o = place(parent, "Building", cached(1, buildingMesh, style % 4));
    o.transform().setLocalScale(size);
    return o;
}

engine::SceneObject& ModelKit::rock(engine::SceneObject& parent, float size) {
    engine::SceneObject& o = place(parent, "Rock", cached(2, rockMesh, 0));
    o.transform().setLocalScale(glm::vec3(size));
    return o;
}

engine::SceneObject& ModelKit::hill(engine::SceneObject& parent, float radius, float height) {
    engine::SceneObject& o = place(parent, "Hill", cached(3, hillMesh, 0));
    o.transform().setLocalScale({2.0f * radius, height, 2.0f * radius});
    return o;
}

engine::SceneObject& ModelKit::diamond(engine::SceneObject& parent) {
    return place(parent, "Diamond", cached(4, diamondMesh, 0));
}

engine::SceneObject& ModelKit::platform(engine::SceneObject& parent, float length) {
    engine::SceneObject& o = place(parent, "Platform", cached(5, platformMesh, 0));
    o.transform().setLocalScale({4.0f, 1.1f, length});
    return o;
}

engine::SceneObject& ModelKit::stationBuilding(engine::SceneObject& parent) {
    return place(parent, "Station", cached(6, stationMesh, 0));
}

engine::SceneObject& ModelKit::bufferStop(engine::SceneObject& parent) {
    return place(parent, "BufferStop", cached(7, bufferMesh, 0));
}

engine::SceneObject& ModelKit::obstacle(engine::SceneObject& parent, ObstacleKind kind) {
    return place(parent, "Obstacle", cached(8, obstacleMesh, static_cast<int>(kind)));
}

engine::SceneObject& ModelKit::roadVehicle(engine::SceneObject& parent, VehicleKind kind, glm::vec4 colour) {
    engine::SceneObject& o = place(parent, "Vehicle", cached(9, vehicleMesh, static_cast<int>(kind)));
    // Vehicles share their shape and differ in paint, so each gets its own tinted material.
    auto paint = std::make_shared<engine::Material>(colour);
    o.get<engine::MeshRenderer>()->sharedMaterial = std::move(paint);
    return o;
}

engine::SceneObject& ModelKit::otherTrainCar(engine::SceneObject& parent, bool locomotive, glm::vec4 colour) {
    engine::SceneObject& o = place(parent, locomotive ? "OtherEngine" : "OtherWagon",
                                   cached(10, otherCarMesh, locomotive ? 1 : 0));
    o.get<engine::MeshRenderer>()->sharedMaterial = std::make_shared<engine::Material>(colour);
    return o;
}

engine::SceneObject& ModelKit::signBoard(engine::SceneObject& parent, std::shared_ptr<engine::Material> face) {
    engine::SceneObject& o = place(parent, "SignBoard", cached(11, signMesh, 0));
    engine::SceneObject& board = o.createChild("Face");
    board.transform().setLocalPosition({0, 4.2f, 0});
    board.add<engine::MeshRenderer>(std::make_shared<const Mesh>(meshes::quad({5.6f, 1.6f})), std::move(face));
    return o;
}

std::shared_ptr<const Mesh> ModelKit::railsMesh(const std::vector<glm::vec3>& centreline) const {
    Mesh m;
    if (centreline.size() < 2) return std::make_shared<const Mesh>(std::move(m));
    // Rails and bed follow a thinned copy of the centreline: a level shows kilometres of track,
    // and on straights and gentle curves most samples add triangles but no shape.
    const std::vector<glm::vec3> line = thinned(centreline, 0.05f);
    // Each rail is a small profile of its two sides and top (listed clockwise so it faces out),
    // 0.75 m either side of the centreline; it stands on the ballast bed, a ribbon under it, so
    // it has no bottom face to spend triangles on.
    const std::array<glm::vec2, 4> rail{{{-0.04f, 0.0f}, {-0.04f, 0.16f}, {0.04f, 0.16f}, {0.04f, 0.0f}}};
    std::vector<glm::vec3> bed;
    bed.reserve(line.size());
    for (const glm::vec3& p : line) bed.push_back(p + glm::vec3(0, -0.05f, 0));
    meshes::append(m, meshes::ribbon(bed, 3.2f), glm::mat4(1.0f), {0.45f, 0.42f, 0.4f, 1});
    for (float side : {-0.75f, 0.75f}) {
        std::array<glm::vec2, 4> profile = rail;
        for (glm::vec2& q : profile) q.x += side;
        meshes::append(m, meshes::extrude(line, profile), glm::mat4(1.0f), {0.6f, 0.6f, 0.62f, 1});
    }
    // A sleeper is its top and long sides, laid across the track: its ends are a few
    // centimetres of end grain and its bottom lies on the bed.
    const std::array<glm::vec3, 2> across{{{-1.25f, 0.0f, 0.0f}, {1.25f, 0.0f, 0.0f}}};
    const std::array<glm::vec2, 4> section{{{-0.13f, 0.0f}, {-0.13f, 0.12f}, {0.13f, 0.12f}, {0.13f, 0.0f}}};
    const Mesh sleeper = meshes::extrude(across, section);
    for (std::size_t i = 0; i + 1 < centreline.size(); ++i) {
        const glm::vec3 d = centreline[i + 1] - centreline[i];
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        meshes::append(m, sleeper, at(centreline[i] + glm::vec3(0, -0.05f, 0), glm::vec3(1.0f), {0, yaw, 0}),
                       {0.38f, 0.27f, 0.18f, 1});
    }
    return std::make_shared<const Mesh>(std::move(m));
}

}  // namespace content
