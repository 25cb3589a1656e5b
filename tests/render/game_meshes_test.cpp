// The game's own meshes as the renderer sees them. The renderer skips the faces of a closed mesh
// that turn away from the view, so a part wound inside out would vanish: every closed mesh of
// the menu, the boarding scene and every level must face outward, part by part.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <numeric>
#include <set>
#include <string>

#include "content/level_scene.h"
#include "render/world_collector.h"
#include "render/world_scene.h"
#include "support/headless_game.h"

namespace {

// The signed volume enclosed by each part of a mesh (its triangles joined by shared corners,
// welded as the closed check welds them): positive when the part's faces look outward.
std::vector<double> partVolumes(const engine::Mesh& mesh) {
    std::map<std::array<long, 3>, std::uint32_t> welded;
    std::vector<std::uint32_t> corner(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3 p = glm::round(mesh.vertices[i].position * 1e4f);
        const std::array<long, 3> key{long(p.x), long(p.y), long(p.z)};
        corner[i] = welded.emplace(key, static_cast<std::uint32_t>(welded.size())).first->second;
    }
    std::vector<std::uint32_t> parent(welded.size());
    std::iota(parent.begin(), parent.end(), 0u);
    const auto root = [&](std::uint32_t c) {
        while (parent[c] != c) c = parent[c] = parent[parent[c]];
        return c;
    };
    const std::size_t n = mesh.indices.size() / 3 * 3;
    for (std::size_t t = 0; t < n; t += 3)
        for (std::size_t k = 1; k < 3; ++k)
            parent[root(corner[mesh.indices[t + k]])] = root(corner[mesh.indices[t]]);
    std::map<std::uint32_t, double> volumes;
    for (std::size_t t = 0; t < n; t += 3) {
        const glm::dvec3 a = mesh.vertices[mesh.indices[t]].position,
                         b = mesh.vertices[mesh.indices[t + 1]].position,
                         c = mesh.vertices[mesh.indices[t + 2]].position;
        volumes[root(corner[mesh.indices[t]])] += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    std::vector<double> out;
    for (const auto& [part, volume] : volumes) out.push_back(volume);
    return out;
}

TEST(GameMeshes, EveryClosedMeshFacesOutwardPartByPart) {
    support::HeadlessGame game;
    game.store().values()["PrivacyPolicySet"] = 1;
    game.launch();
    std::vector<std::string> scenes{"MainScean", "TimeLineScean"};
    for (const auto mode : {content::LevelMode::City, content::LevelMode::Hill})
        for (int i = 0; i < 10; ++i) scenes.push_back(content::levelSceneName(mode, i));
    std::set<const engine::Mesh*> seen;
    int closed = 0;
    for (const std::string& scene : scenes) {
        game.rt().scenes().load(scene);
        game.frames(3);
        render::WorldScene world;
        render::collectWorld(game.rt(), world);
        EXPECT_FALSE(world.meshes.empty()) << scene;
        for (const render::MeshDraw& draw : world.meshes) {
            if (!seen.insert(draw.mesh.get()).second || !render::isClosed(*draw.mesh)) continue;
            ++closed;
            for (double volume : partVolumes(*draw.mesh))
                EXPECT_GT(volume, 0.0)
                    << scene << ": a part of a mesh of " << draw.mesh->triangleCount()
                    << " triangles is wound inside out";
        }
    }
    EXPECT_GT(closed, 100);
}

}  // namespace
