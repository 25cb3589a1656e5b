// Reading cameras, mesh renderers, materials and bodies into the world scene.
#include "render/world_collector.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "engine/particles.h"
#include "engine/scene_object.h"

namespace render {
namespace {

// The key is the material's address, so two materials with equal values still have different keys.
// Emission keeps its default unless the keyword is on.
MaterialState stateOf(const engine::Material* m) {
    MaterialState s;
    if (!m) return s;  // the default material: white, lit
    s.key = m;
    s.color = m->color;
    if (m->isKeywordEnabled("_EMISSION")) s.emission = glm::vec3(m->emissionColor);
    s.opacity = std::clamp(m->getFloat("_Transparency", 1.0f), 0.0f, 1.0f);
    s.textureOffset = m->getTextureOffset("_MainTex");
    s.pattern = patternForTexture(m->texture);
    return s;
}

}  // namespace

glm::mat4 viewMatrix(glm::vec3 position, const glm::quat& rotation) {
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 back = -(rotation * glm::vec3(0, 0, 1));
    glm::mat4 view(1.0f);
    // glm indexes by column first, so writing view[i][0..2] lays the three axes out as rows.
    for (int i = 0; i < 3; ++i) {
        view[i][0] = right[i];
        view[i][1] = up[i];
        view[i][2] = back[i];
    }
    // Moves the camera to the origin, measured along its own axes: for an unrotated camera at (0,
    // 0, -10), the world's origin lands at z = -10, ten units ahead. The rotation must be of unit
    // length.
    view[3] = {-glm::dot(right, position), -glm::dot(up, position), -glm::dot(back, position),
               1.0f};
    return view;
}

// The environment is filled in before the camera is looked for, so a scene without a camera still
// has it, but gets no meshes or particles.
void collectWorld(engine::Runtime& rt, WorldScene& world) {
    world.clear();
    world.environment = rt.scenes().environment();
    const engine::Camera* camera = engine::Camera::rendering(rt);
    if (!camera) camera = engine::Camera::main(rt);
    if (!camera) return;
    const engine::Transform& eye = camera->transform();
    // A screen of zero height would divide by zero, so 16:9 stands in.
    const float aspect = rt.screen().height > 0 ? static_cast<float>(rt.screen().width) /
                                                      static_cast<float>(rt.screen().height)
                                                : 16.0f / 9.0f;
    // Keeps the projection finite: near and far both 0 become 0.01 and 0.02. The field of view is
    // held inside 0 and 180 degrees for the same reason.
    const float nearClip = std::max(camera->nearClip, 0.01f);
    const float farClip = std::max(camera->farClip, nearClip * 2.0f);
    world.hasCamera = true;
    world.cameraPosition = eye.position();
    world.view = viewMatrix(world.cameraPosition, eye.rotation());
    world.projection = glm::perspective(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)),
                                        aspect, nearClip, farClip);

    // The components are read where they are, in place: a drawn frame allocates nothing once
    // the scene's buffers have grown.
    rt.forEachObject([&](engine::SceneObject& object) {
        // Returning from the lambda skips this object only; the walk goes on.
        if (!object.activeInHierarchy()) return;
        for (const auto& component : object.components()) {
            if (!component->alive() || !component->enabled()) continue;
            if (const auto* r = dynamic_cast<const engine::MeshRenderer*>(component.get())) {
                if (!r->mesh || r->mesh->indices.empty()) continue;
                world.meshes.push_back(
                    {r->mesh, stateOf(r->sharedMaterial.get()), object.transform().localToWorld()});
            } else if (const auto* system =
                           dynamic_cast<const engine::ParticleSystem*>(component.get())) {
                // Particle positions are taken as they are, without the object's transform, and
                // the size is halved: 2 is passed on as 1.
                for (const engine::Particle& p : system->particles())
                    if (p.colour.a > 0.0f && p.size > 0.0f)
                        world.particles.push_back({p.position, p.size * 0.5f, p.colour});
            }
        }
    });
}

}  // namespace render
