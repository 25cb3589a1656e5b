// Landmarks: what the line passes that the eye can follow, built from the level file's
// "landmarks" (see LandmarkData). Shapes that follow the line (a tunnel's bore, a cutting's
// banks, a viaduct's deck, a bridge's girders, a road beside the line) are profiles swept along
// the track's centreline, so they bend and climb with it; what repeats (piers, portals,
// platforms, blocks) shares one mesh per shape and is drawn instanced. Everything is looks only:
// no collider or trigger is added, so the track, the physics and every event stay as they were.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/level_scene.h"
#include "content/models.h"
#include "engine/mesh_renderer.h"
#include "engine/surfaces.h"

namespace content {
namespace {

using engine::Mesh;
using engine::onSurface;
using engine::Surface;

constexpr float kSampleSpacing = 4.0f;  // metres between the swept shapes' path points

struct Span {
    std::string track;
    float from = 0.0f, to = 0.0f;
};

std::vector<glm::vec3> pathOf(const LevelBuild& build, const Span& span) {
    std::vector<glm::vec3> path;
    for (float at = span.from; at < span.to; at += kSampleSpacing)
        path.push_back(build.pointOn(span.track, at));
    path.push_back(build.pointOn(span.track, span.to));
    return path;
}

// A profile swept along the span, tinted; appended to `into`.
void sweep(Mesh& into, const std::vector<glm::vec3>& path, std::vector<glm::vec2> profile,
           glm::vec4 colour) {
    engine::meshes::append(into, engine::meshes::extrude(path, profile), glm::mat4(1.0f), colour);
}

// The same profile on the left of the line, mirrored onto the right.
void sweepBothSides(Mesh& into, const std::vector<glm::vec3>& path,
                    const std::vector<glm::vec2>& left, glm::vec4 colour) {
    sweep(into, path, left, colour);
    std::vector<glm::vec2> right;
    for (auto it = left.rbegin(); it != left.rend(); ++it) right.push_back({-it->x, it->y});
    sweep(into, path, right, colour);
}

// How far the span's track stands above the ground at most: what a shape must reach down.
float dropToGround(const std::vector<glm::vec3>& path, float groundY) {
    float drop = 0.0f;
    for (const glm::vec3& p : path) drop = std::max(drop, p.y - groundY);
    return drop + 1.0f;
}

engine::SceneObject& swept(engine::SceneObject& root, Mesh mesh,
                           const std::shared_ptr<engine::Material>& material) {
    engine::SceneObject& o = root.createChild("Swept");
    o.add<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(mesh)), material);
    return o;
}

void placeAlong(engine::SceneObject& o, const LevelBuild& build, const std::string& track, float at,
                float offset, float heightOffset = 0.0f) {
    o.transform().setPosition(build.pointOn(track, at, offset) + glm::vec3(0, heightOffset, 0));
    o.transform().setRotation(engine::lookRotation(build.tangentOn(track, at)));
}

Mesh box(glm::vec3 centre, glm::vec3 size, glm::vec4 colour) {
    Mesh m;
    engine::meshes::append(m, engine::meshes::box(size), glm::translate(glm::mat4(1.0f), centre),
                           colour);
    return m;
}

// A tunnel: a bore wide and high enough for the chase camera, under a grassy hill that reaches
// down to the ground, with a stone portal at each end.
void tunnel(LevelBuild& build, ModelKit& kit, engine::SceneObject& root, const Span& span,
            float groundY) {
    const auto path = pathOf(build, span);
    const float down = -dropToGround(path, groundY);
    Mesh m;
    // One arch, listed clockwise round the solid: the outside faces out, the bore faces in.
    sweep(m, path, {{-34, down}, {-16, 11}, {-6, 15}, {6, 15}, {16, 11}, {34, down}},
          onSurface({0.36f, 0.5f, 0.27f}, Surface::Grass));
    sweep(
        m, path,
        {{6.5f, -0.4f}, {6.5f, 8.5f}, {4.0f, 10.5f}, {-4.0f, 10.5f}, {-6.5f, 8.5f}, {-6.5f, -0.4f}},
        onSurface({0.42f, 0.4f, 0.38f}, Surface::Concrete));
    swept(root, std::move(m), kit.material());
    // The headwall at each end fills the arch between the hill's outline and the bore, so the
    // hill reads as solid: a grassy face down to a stone ring round the bore. Each is a strip of
    // quads between an outer and an inner outline, left to right, both faces wound so that each
    // side is lit from its own front.
    const float slope = 0.5f * (down + 11.0f);
    using Outline = std::array<glm::vec2, 8>;
    const Outline hill{{{-34, down},
                        {-25, slope},
                        {-16, 11},
                        {-6, 15},
                        {6, 15},
                        {16, 11},
                        {25, slope},
                        {34, down}}};
    const Outline ring{{{-9.5f, down},
                        {-9.5f, -0.4f},
                        {-9.5f, 9.5f},
                        {-5.5f, 13},
                        {5.5f, 13},
                        {9.5f, 9.5f},
                        {9.5f, -0.4f},
                        {9.5f, down}}};
    const Outline bore{{{-6.5f, down},
                        {-6.5f, -0.4f},
                        {-6.5f, 8.5f},
                        {-4, 10.5f},
                        {4, 10.5f},
                        {6.5f, 8.5f},
                        {6.5f, -0.4f},
                        {6.5f, down}}};
    Mesh wall;
    const auto strip = [&wall](const Outline& outer, const Outline& inner, glm::vec4 colour) {
        const glm::u8vec4 c = engine::toVertexColor(colour);
        for (float side : {1.0f, -1.0f}) {
            const auto first = static_cast<std::uint32_t>(wall.vertices.size());
            for (std::size_t i = 0; i < outer.size(); ++i)
                for (const glm::vec2& p : {outer[i], inner[i]})
                    wall.vertices.push_back({.position = {p.x, p.y, -0.01f * side},
                                             .normal = {0, 0, -side},
                                             .uv = p * 0.25f,
                                             .color = c});
            for (std::uint32_t i = 0; i + 1 < outer.size(); ++i) {
                const std::uint32_t o0 = first + 2 * i, n0 = o0 + 1, o1 = o0 + 2, n1 = o0 + 3;
                if (side > 0)
                    wall.indices.insert(wall.indices.end(), {o0, n1, o1, o0, n0, n1});
                else
                    wall.indices.insert(wall.indices.end(), {o0, o1, n1, o0, n1, n0});
            }
        }
    };
    strip(hill, ring, onSurface({0.36f, 0.5f, 0.27f}, Surface::Grass));
    strip(ring, bore, onSurface({0.55f, 0.52f, 0.48f}, Surface::Concrete));
    engine::meshes::append(wall, box({0, 13.3f, 0}, {11.0f, 0.6f, 1.2f},
                                     onSurface({0.45f, 0.43f, 0.4f}, Surface::Concrete)));
    const auto portal = std::make_shared<const Mesh>(std::move(wall));
    for (float at : {span.from, span.to}) {
        engine::SceneObject& o = root.createChild("TunnelPortal");
        placeAlong(o, build, span.track, at, 0.0f);
        o.add<engine::MeshRenderer>(portal, kit.material());
    }
}

// A cutting: earth banks rising from just clear of the line to a grassy top either side.
void cutting(LevelBuild& build, ModelKit& kit, engine::SceneObject& root, const Span& span) {
    const auto path = pathOf(build, span);
    Mesh m;
    sweepBothSides(m, path, {{-40, 11}, {-22, 11}, {-7, -0.3f}},
                   onSurface({0.52f, 0.45f, 0.34f}, Surface::Concrete));
    sweepBothSides(m, path, {{-70, 6}, {-40, 11.2f}, {-22, 11.2f}},
                   onSurface({0.36f, 0.52f, 0.27f}, Surface::Grass));
    swept(root, std::move(m), kit.material());
}

// A viaduct: a stone deck under the line with low parapets, on piers down to the ground.
void viaduct(LevelBuild& build, ModelKit& kit, engine::SceneObject& root, const Span& span,
             float groundY) {
    const auto path = pathOf(build, span);
    const glm::vec4 stone = onSurface({0.62f, 0.56f, 0.48f}, Surface::Brick);
    Mesh m;
    sweep(m, path, {{-3.6f, 1.0f}, {-3.6f, -0.35f}, {3.6f, -0.35f}, {3.6f, 1.0f}}, stone);
    sweep(m, path,
          {{3.6f, 1.0f}, {4.2f, 1.0f}, {4.2f, -2.2f}, {-4.2f, -2.2f}, {-4.2f, 1.0f}, {-3.6f, 1.0f}},
          stone);
    swept(root, std::move(m), kit.material());
    const auto pier = std::make_shared<const Mesh>(
        box({0, -0.5f, 0}, {6.0f, 1.0f, 3.2f}, onSurface({0.6f, 0.54f, 0.46f}, Surface::Brick)));
    for (float at = span.from + 10.0f; at < span.to - 5.0f; at += 24.0f) {
        const float height = build.pointOn(span.track, at).y - groundY;
        if (height < 3.0f) continue;
        engine::SceneObject& o = root.createChild("ViaductPier");
        placeAlong(o, build, span.track, at, 0.0f, -2.2f);
        o.transform().setLocalScale({1.0f, height, 1.0f});
        o.add<engine::MeshRenderer>(pier, kit.material());
    }
}

// A river across the line under a steel girder bridge.
void bridge(LevelBuild& build, ModelKit& kit, engine::SceneObject& root, const Span& span,
            float groundY) {
    const auto path = pathOf(build, span);
    Mesh m;
    const glm::vec4 steel = onSurface({0.25f, 0.36f, 0.48f}, Surface::Metal);
    sweepBothSides(m, path, {{-4.6f, -0.2f}, {-4.6f, 4.2f}, {-4.2f, 4.2f}, {-4.2f, -0.2f}}, steel);
    sweep(m, path, {{-4.6f, -0.4f}, {4.6f, -0.4f}, {4.6f, -1.6f}, {-4.6f, -1.6f}, {-4.6f, -0.4f}},
          onSurface({0.3f, 0.3f, 0.32f}, Surface::Concrete));
    swept(root, std::move(m), kit.material());
    const float middle = 0.5f * (span.from + span.to);
    const float width = span.to - span.from - 8.0f;
    engine::SceneObject& water = root.createChild("River");
    placeAlong(water, build, span.track, middle, 0.0f);
    water.transform().setPosition(
        {water.transform().position().x, groundY + 0.08f, water.transform().position().z});
    water.add<engine::MeshRenderer>(
        std::make_shared<const Mesh>(
            box({0, 0, 0}, {900.0f, 0.05f, width}, {0.22f, 0.42f, 0.55f, 1.0f})),
        kit.material());
    for (float side : {-1.0f, 1.0f}) {
        engine::SceneObject& bank = root.createChild("RiverBank");
        placeAlong(bank, build, span.track, middle, 0.0f);
        bank.transform().setPosition(
            {bank.transform().position().x, groundY, bank.transform().position().z});
        bank.add<engine::MeshRenderer>(
            std::make_shared<const Mesh>(box({0, 0.2f, side * 0.5f * (width + 3.0f)},
                                             {900.0f, 0.5f, 3.0f},
                                             onSurface({0.6f, 0.58f, 0.55f}, Surface::Concrete))),
            kit.material());
    }
}

// A station the train runs through: a platform either side, a canopy and a building on the
// left (the chase camera rides to the right of the line, so nothing roofs its view).
void station(LevelBuild& build, ModelKit& kit, engine::SceneObject& root, const Span& span) {
    const float length = span.to - span.from;
    engine::SceneObject& left = root.createChild("ThroughPlatformLeft");
    placeAlong(left, build, span.track, span.to, -1.9f);
    left.transform().setRotation(engine::lookRotation(-build.tangentOn(span.track, span.to)));
    kit.platform(left, length);
    engine::SceneObject& right = root.createChild("ThroughPlatformRight");
    placeAlong(right, build, span.track, span.from, 1.9f);
    kit.platform(right, length);
    const float middle = 0.5f * (span.from + span.to);
    engine::SceneObject& canopy = root.createChild("Canopy");
    placeAlong(canopy, build, span.track, middle, -4.0f);
    Mesh c = box({0, 6.2f, 0}, {5.0f, 0.3f, length * 0.8f},
                 onSurface({0.55f, 0.2f, 0.15f}, Surface::Roof));
    for (float z = -0.4f * length + 4.0f; z < 0.4f * length; z += 12.0f)
        engine::meshes::append(c, box({0, 3.6f, z}, {0.25f, 5.0f, 0.25f},
                                      onSurface({0.2f, 0.22f, 0.25f}, Surface::Metal)));
    canopy.add<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(c)), kit.material());
    engine::SceneObject& house = root.createChild("ThroughStation");
    placeAlong(house, build, span.track, middle, -12.0f);
    house.transform().setRotation(engine::lookRotation(-build.tangentOn(span.track, middle)));
    kit.stationBuilding(house);
}

// Streets beside the line: a road either side and a row of blocks along each, on the ground
// however high the line runs past them on its bank.
void streets(LevelBuild& build, ModelKit& kit, engine::SceneObject& root, const Span& span,
             float groundY) {
    auto path = pathOf(build, span);
    for (glm::vec3& p : path) p.y = groundY + 0.05f;
    Mesh m;
    sweepBothSides(m, path, {{-19, 0.02f}, {-12, 0.02f}},
                   onSurface({0.3f, 0.3f, 0.32f}, Surface::Asphalt));
    sweepBothSides(m, path, {{-21, 0.15f}, {-19, 0.15f}},
                   onSurface({0.62f, 0.6f, 0.57f}, Surface::Concrete));
    swept(root, std::move(m), kit.material());
    int style = static_cast<int>(span.from) % 4;
    for (float at = span.from + 8.0f; at < span.to - 8.0f; at += 22.0f) {
        for (float side : {-1.0f, 1.0f}) {
            style = (style + 1) % 4;
            const glm::vec3 size(14.0f, 10.0f + 6.0f * static_cast<float>((style * 7) % 5), 16.0f);
            engine::SceneObject& spot = root.createChild("Block");
            placeAlong(spot, build, span.track, at, side * 29.0f);
            const glm::vec3 p = spot.transform().position();
            spot.transform().setPosition({p.x, groundY, p.z});
            kit.building(spot, size, style);
        }
    }
}

}  // namespace

void buildLandmarks(LevelBuild& build, ModelKit& kit, float groundY) {
    if (build.level.landmarks.empty()) return;
    engine::SceneObject& root = build.scene.create("Landmarks");
    for (const LandmarkData& l : build.level.landmarks) {
        const float trackLength =
            build.rails.network.track(build.tracks.at(l.place.track)).length();
        const Span span{l.place.track, l.place.at, std::min(l.place.at + l.length, trackLength)};
        if (span.to - span.from < 5.0f) continue;
        engine::SceneObject& o = root.createChild("Landmark_" + l.kind);
        if (l.kind == "tunnel") tunnel(build, kit, o, span, groundY);
        if (l.kind == "cutting") cutting(build, kit, o, span);
        if (l.kind == "viaduct") viaduct(build, kit, o, span, groundY);
        if (l.kind == "bridge") bridge(build, kit, o, span, groundY);
        if (l.kind == "station") station(build, kit, o, span);
        if (l.kind == "streets") streets(build, kit, o, span, groundY);
    }
}

}  // namespace content
