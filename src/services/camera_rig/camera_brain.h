// The camera brain: sits on the object of a real engine Camera (the main camera) and, in its
// onAfterFrame, puts that object where the rig's top virtual camera is and gives the camera
// that view's field of view. With no live virtual camera the camera stays where it was, so a
// scene may mix rig views and plain cameras. A cut (another view on top, or the brain coming
// back after being switched off) lands on the new view's goal at once instead of sweeping
// there from a view left stale while nothing stepped it.
#pragma once

#include "engine/camera.h"
#include "engine/runtime.h"
#include "services/camera_rig/virtual_camera.h"

namespace camera_rig {

class CameraBrain : public engine::Behaviour {
  public:
    // The view shown at the last step, or null.
    VirtualCamera* liveCamera() const { return shown_.get(); }

    void onEnable() override { shown_.reset(); }
    void onAfterFrame() override;

  private:
    engine::Ref<VirtualCamera> shown_;
    engine::Ref<engine::Camera> camera_;  // the Camera of this object, found once
};

}  // namespace camera_rig
