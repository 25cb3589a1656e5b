// What the world pass draws in one frame, as plain data: the camera, every visible mesh with
// its material values and world matrix, and the particle billboards. The
// collector fills it from the runtime (world_collector.h); the renderer draws it. Planning
// the batches is CPU work here so that tests can check how many draw calls a scene needs:
// opaque meshes are grouped by mesh and material and drawn instanced, one call per group,
// near to far (by the nearest instance of each group); see-through ones follow, far to near,
// one call each. The bounding-sphere test that lets the
// renderer skip meshes outside the view lives here too, for the same reason, and so does the
// sun's view for the shadow map.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/environment.h"
#include "engine/mesh.h"

namespace render {

struct MaterialState {
    const void* key = nullptr;  // the material the values come from (groups draws)
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};  // zero while the emission keyword is off
    float opacity = 1.0f;
    glm::vec2 textureOffset{0.0f};
    int pattern = 0;  // a procedural texture (see patternForTexture)
};

struct MeshDraw {
    // Held for the frame, so the data stays valid until it is drawn; the pointer and the
    // mesh's version say whether the GPU copy is still good.
    std::shared_ptr<const engine::Mesh> mesh;
    MaterialState material;
    glm::mat4 model{1.0f};
};

struct Billboard {
    glm::vec3 position{0.0f};
    float size = 0.1f;  // half width, world units
    glm::vec4 color{1.0f};
};

// The light and air of the scene, as the loaded scene holds it.
using Environment = engine::Environment;

struct WorldScene {
    bool hasCamera = false;
    glm::mat4 view{1.0f}, projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    Environment environment;
    std::vector<MeshDraw> meshes;
    std::vector<Billboard> particles;

    void clear() {
        hasCamera = false;
        meshes.clear();
        particles.clear();
    }
};

// A run of meshes drawn with one call: order[first, first + count) indexes WorldScene::meshes.
// Its instances agree on whether their model matrix mirrors (turns the triangles' winding).
struct Batch {
    std::uint32_t first = 0, count = 0;
    bool transparent = false;
    bool mirrored = false;
};

struct BatchPlan {
    std::vector<std::uint32_t> order;
    std::vector<Batch> batches;
    // Per scene mesh, whether its model matrix mirrors: worked out once per plan, since the
    // sort that groups the meshes asks again and again.
    std::vector<std::uint8_t> mirrored;
    std::vector<std::uint32_t> scratch;  // kept for its capacity between plans
};

// The shader's pattern for a material's texture name: 1 arrows (a sign), 2 warning stripes,
// 3 grass, 4 asphalt with a centre line (the grass and asphalt surface textures over the whole
// material); 0 (plain, the vertex colours choose surfaces) for "" and names it does not know.
int patternForTexture(std::string_view name);

// Groups the scene's meshes into draw calls (see the file comment).
void planBatches(const WorldScene& scene, BatchPlan& plan);

// Whether the mesh's faces close up into the outside of solids: every edge, with corners
// that meet within a tenth of a millimetre, is shared by a face wound the other way. Only the
// outside of a closed mesh can be seen, so the renderer skips its faces that turn away from
// the view; a sheet (a sign, the ground) is drawn from both sides.
bool isClosed(const engine::Mesh& mesh);

// A sphere around every vertex of a mesh, in the mesh's own space.
struct BoundingSphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};
BoundingSphere boundingSphere(const engine::Mesh& mesh);

// Whether a mesh drawn with `model` may show through the camera of `viewProj`; false only
// when its bounding sphere lies wholly outside one side of the view volume, so the renderer
// leaves meshes behind the camera or off the sides out of the frame.
bool mayBeVisible(const glm::mat4& viewProj, const glm::mat4& model, const BoundingSphere& bounds);

// How far the fog lets a mesh be seen: beyond this distance it leaves less than half a step
// of 8-bit colour of it, so a mesh wholly beyond it need not be drawn. Infinite without fog.
float fogReach(const Environment& environment);

// Whether a mesh drawn with `model` has a point within `reach` of `eye`.
bool withinReach(const glm::mat4& model, const BoundingSphere& bounds, glm::vec3 eye, float reach);

// The sun's view for the shadow map: an orthographic box `radius` metres either side of a
// centre that lies 0.6 radius ahead of the camera, deep enough for tall buildings and hills,
// looking along the light. The centre is snapped to whole texels of a `texels`-wide map, so
// shadow edges hold still while the camera glides.
glm::mat4 sunViewProj(const WorldScene& scene, float radius, int texels);

// Where the square around the sun that the sky's disc is drawn on lies on the screen: its
// corners in normalised device coordinates (corner k at (k & 1, k >> 1) of the square), seen by
// `viewProj` as points at infinity, `degrees` from the sun's centre to each side. None when a
// corner lies behind the camera: the disc is then far outside any view.
std::optional<std::array<glm::vec2, 4>> sunSquare(const glm::mat4& viewProj, glm::vec3 sunDirection,
                                                  float degrees);

}  // namespace render
