// Fills the world scene from the runtime: the camera the renderer draws (the active camera of
// highest depth, else the main camera), every active mesh renderer with its material's
// values (colour, emission while "_EMISSION" is on, "_Transparency" as opacity, the "_MainTex"
// offset, the procedural texture), and the live particles of every particle system as
// billboards. Shadows come from the meshes themselves (the renderer's shadow map).
//
// View conventions: the engine's camera looks along its +z with +x to the right; GL looks
// along -z. The view matrix takes the camera's right, up and forward axes as rows (forward
// negated), which mirrors handedness, so the world pass treats clockwise triangles as front.
#pragma once

#include <glm/glm.hpp>

#include "engine/runtime.h"
#include "render/world_scene.h"

namespace engine {
class Camera;
}

namespace render {

// The view matrix of a camera at `position` with rotation `rotation` (see file comment).
glm::mat4 viewMatrix(glm::vec3 position, const glm::quat& rotation);

void collectWorld(engine::Runtime& rt, WorldScene& world);

}  // namespace render
