// MyCamera: an orbit camera with obstacle fading, on the camera's own object. It owns its
// orbit controller (Rotation, a CamRotation) and its ray caster (RaysCaster, a Rays), both
// configured by the scene. On its first frame it schedules the obstacle check ("check", first
// after 1 s, then every RaysCaster.refreshrate seconds) and starts the controller; it then
// steps the controller from the callback Rotation.Frame names (every frame, after the frame,
// or at each physics step), turning the controller's input back on each frame.
//
// The check casts a ray along the camera's forward; an object tagged "obstacle" that it hits
// becomes the faded obstacle. Every frame, before the controller's after-frame step, the last
// obstacle's own material eases its "_Transparency" towards 0 while the ray still hits it and
// back towards 1 once it does not. Only the last obstacle fades: an earlier one keeps the value
// it had when a newer one was hit.
#pragma once

#include "engine/runtime.h"
#include "level/CamRotation.h"
#include "level/Rays.h"

namespace game {

class MyCamera : public engine::Behaviour {
  public:
    inline static engine::Ref<MyCamera> Instance;

    CamRotation Rotation;
    Rays RaysCaster;

    void onCreate() override { Instance = this; }
    void onFirstFrame() override;
    void onFrame() override;
    void onAfterFrame() override;
    void onPhysicsStep() override;

    // The obstacle check, run as a repeating delayed call.
    void check();

    bool operation(std::string_view name, bool run) override {
        return offer(this, name, run, {{"check", &MyCamera::check}});
    }

  private:
    void fade();

    engine::Ref<engine::SceneObject> hit;       // what the ray hit at the last check
    engine::Ref<engine::SceneObject> obstacle;  // the last "obstacle" the ray hit
};

}  // namespace game
