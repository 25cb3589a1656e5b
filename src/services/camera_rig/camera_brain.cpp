// The brain's step; see camera_brain.h.
#include "services/camera_rig/camera_brain.h"

#include "services/camera_rig/camera_rig.h"

namespace camera_rig {

// Picks the top view, snaps it if it is not the one shown last, then steps the rig and copies the
// result. The snap must precede the step, which reads and clears that flag.
void CameraBrain::onAfterFrame() {
    engine::Runtime& rt = runtime();
    CameraRig& rig = CameraRig::of(rt);
    VirtualCamera* top = rig.top();
    if (top && top != shown_.get()) top->snap();
    rig.update(rt.clock().frameCount(), rt.clock().delta());
    if (top != shown_.get()) shown_ = top;
    if (!top) return;
    engine::Transform& self = transform();
    self.setPosition(top->transform().position());
    self.setRotation(top->transform().rotation());
    if (!camera_) camera_ = object().get<engine::Camera>();
    if (engine::Camera* camera = camera_.get()) camera->fieldOfView = top->fieldOfView;
}

}  // namespace camera_rig
