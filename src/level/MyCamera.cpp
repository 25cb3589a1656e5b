// The orbit camera's callbacks, obstacle check and fade; see MyCamera.h. An obstacle without a
// mesh renderer is not faded; one whose material has no "_Transparency" yet counts as opaque.
#include "level/MyCamera.h"

#include <algorithm>

#include "engine/mesh_renderer.h"

namespace game {

void MyCamera::onFirstFrame() {
    invokeRepeating("check", 1.0f, RaysCaster.refreshrate);
    Rotation.Start(transform());
    Rotation.Enable = true;
}

void MyCamera::onFrame() {
    Rotation.GetInput = true;
    if (Rotation.Frame == everyFrameOptions::EveryFrame) Rotation.Move(transform());
}

void MyCamera::onAfterFrame() {
    fade();
    if (Rotation.Frame == everyFrameOptions::AfterFrame) Rotation.Move(transform());
}

void MyCamera::onPhysicsStep() {
    if (Rotation.Frame == everyFrameOptions::PhysicsStep) Rotation.Move(transform());
}

void MyCamera::check() {
    hit = RaysCaster.castray(runtime().physics(), transform().position(), transform().forward());
    if (hit && hit->tag == "obstacle") obstacle = hit;
}

void MyCamera::fade() {
    if (!obstacle) return;
    auto* renderer = obstacle->get<engine::MeshRenderer>();
    if (!renderer) return;
    engine::Material& own = *renderer->material();
    const float now = own.getFloat("_Transparency", 1.0f);
    const float goal = obstacle == hit ? 0.0f : 1.0f;
    const float by = std::clamp(2.0f * runtime().clock().delta(), 0.0f, 1.0f);
    own.setFloat("_Transparency", now + (goal - now) * by);
}

}  // namespace game
