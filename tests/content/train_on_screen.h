// Where a train is drawn on screen: the box round every vertex of the meshes under an object,
// shown or hidden (a won train is hidden once the win panel opens; its place still counts),
// projected through the camera the renderer draws, in canvas units from the bottom-left corner,
// the units of the UI's rectangles and of the test fixture's ad views.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "engine/runtime.h"
#include "engine/ui.h"

namespace content_test {

inline std::optional<engine::Rect> drawnBox(engine::Runtime& rt, const engine::SceneObject& root) {
    const engine::Camera* camera = engine::Camera::rendering(rt);
    if (!camera) return std::nullopt;
    const engine::Transform& eye = camera->transform();
    const glm::vec3 right = eye.rotation() * glm::vec3(1, 0, 0);
    const glm::vec3 up = eye.rotation() * glm::vec3(0, 1, 0);
    const glm::vec3 forward = eye.rotation() * glm::vec3(0, 0, 1);
    const float tanUp = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float aspect =
        static_cast<float>(rt.screen().width) / static_cast<float>(rt.screen().height);
    const glm::vec2 canvas = rt.ui().fit().size;
    engine::Rect box;
    for (const engine::MeshRenderer* r : root.getAllInChildren<engine::MeshRenderer>(true)) {
        if (!r->mesh) continue;
        const glm::mat4& toWorld = r->transform().localToWorld();
        for (const engine::Vertex& v : r->mesh->vertices) {
            const glm::vec3 d = glm::vec3(toWorld * glm::vec4(v.position, 1.0f)) - eye.position();
            const float depth = glm::dot(d, forward);
            if (depth <= 0.0f) return std::nullopt;
            const glm::vec2 ndc(glm::dot(d, right) / (depth * tanUp * aspect),
                                glm::dot(d, up) / (depth * tanUp));
            const glm::vec2 at = (ndc + 1.0f) * 0.5f * canvas;
            box.min = glm::min(box.min, at);
            box.max = glm::max(box.max, at);
        }
    }
    if (!box.bounded()) return std::nullopt;
    return box;
}

}  // namespace content_test
