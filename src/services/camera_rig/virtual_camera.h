// A virtual camera: a view the brain on the main camera can show. Its pose is its own object's
// transform, which it moves each frame it is live (see camera_rig.h for when): its position
// eases towards the follow target plus `offset`, and it turns to look at `lookAt` (the follow
// target when no look-at target is set) shifted by `lookOffset`. Without either target it is a
// fixed view that stays where the scene put it. A camera that has just gone live starts on its goal
// instead of sweeping there from wherever it stood. With `faceTargetHeading` and no look-at target
// it faces the way its follow target heads instead (a view from the driver's cab).
#pragma once

#include <glm/glm.hpp>

#include "engine/runtime.h"

namespace camera_rig {

// Settings of a virtual camera, for `add<VirtualCamera>(VirtualCameraDef{.priority = 20})`.
struct VirtualCameraDef {
    int priority = 10;
    // Where the camera sits relative to the follow target, metres. In the target's heading
    // frame (x right, y up, z forward of the target, ignoring its pitch and roll) when
    // `offsetInTargetFrame`, else in world axes.
    glm::vec3 offset{0.0f, 4.0f, -12.0f};
    bool offsetInTargetFrame = true;
    // Time constants, seconds: a larger value lags further behind (0: rigid).
    float damping = 0.4f;
    float lookDamping = 0.15f;
    float fieldOfView = 60.0f;  // vertical, degrees, handed to the main camera while shown
    bool faceTargetHeading = false;
    // Where the camera aims relative to its look-at target, metres, in the same frame as
    // `offset` (a chase view aims a little ahead of the train to show the line in front).
    glm::vec3 lookOffset{0.0f};
};

class VirtualCamera : public engine::Behaviour {
  public:
    VirtualCamera() = default;
    explicit VirtualCamera(const VirtualCameraDef& def)
        : priority(def.priority),
          offset(def.offset),
          offsetInTargetFrame(def.offsetInTargetFrame),
          damping(def.damping),
          lookDamping(def.lookDamping),
          fieldOfView(def.fieldOfView),
          faceTargetHeading(def.faceTargetHeading),
          lookOffset(def.lookOffset) {}

    engine::Ref<engine::SceneObject> follow;  // what the camera moves with
    engine::Ref<engine::SceneObject> lookAt;  // what it aims at; the follow target when unset
    int priority = 10;
    glm::vec3 offset{0.0f, 4.0f, -12.0f};
    bool offsetInTargetFrame = true;
    float damping = 0.4f;
    float lookDamping = 0.15f;
    float fieldOfView = 60.0f;
    bool faceTargetHeading = false;  // without lookAt: face the follow target's heading
    glm::vec3 lookOffset{0.0f};

    // Sets the follow target (null clears it).
    void setFollow(engine::SceneObject* target) { follow = target; }
    // Whether the rig lists it: active in the hierarchy and enabled.
    bool isLive() const { return live_; }
    // The next step puts the camera on its goal at once.
    void snap() { snapNext_ = true; }
    // One step of `dt` seconds towards the goal; called by the rig.
    void step(float dt);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    bool live_ = false;
    bool snapNext_ = true;
};

}  // namespace camera_rig
