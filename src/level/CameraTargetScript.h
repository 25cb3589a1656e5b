// CameraTargetScript: hands the train's look point (the object tagged "LookPoint") to a
// virtual camera of the camera rig as its follow target, on its first frame; the rig's brain
// on the main camera then shows that view (the chase view behind the train).
#pragma once

#include "engine/runtime.h"
#include "services/camera_rig/virtual_camera.h"

namespace game {

class CameraTargetScript : public engine::Behaviour {
  public:
    engine::Ref<camera_rig::VirtualCamera> _cam;

    void onFirstFrame() override;
};

}  // namespace game
