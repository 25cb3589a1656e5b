// The brain's step; see camera_brain.h.
#include "services/camera_rig/camera_brain.h"

#include "engine/camera.h"
#include "services/camera_rig/camera_rig.h"

namespace camera_rig {

void CameraBrain::onAfterFrame() {
    engine::Runtime& rt = runtime();
    CameraRig& rig = CameraRig::of(rt);
    VirtualCamera* top = rig.top();
    if (top && top != shown_.get()) top->snap();
    rig.update(rt.clock().frameCount(), rt.clock().delta());
    shown_ = top;
    if (!top) return;
    engine::Transform& self = transform();
    self.setPosition(top->transform().position());
    self.setRotation(top->transform().rotation());
    if (auto* camera = object().get<engine::Camera>()) camera->fieldOfView = top->fieldOfView;
}

}  // namespace camera_rig
