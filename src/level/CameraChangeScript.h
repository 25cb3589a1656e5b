// CameraChangeScript: cycles four cameras with a control of the scene. On its first frame it
// activates the first camera (the others stay as the scene has them); each ChangeCameraTrain
// steps `no` through 0, 1, 2, 3 and back to 0 and shows that camera alone. A list shorter than
// four wraps at its own end instead, so a short list never leaves the screen without a camera.
#pragma once

#include <vector>

#include "engine/runtime.h"

namespace game {

class CameraChangeScript : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::SceneObject>> cameras;  // four cameras
    int no = 0;                                             // index of the active camera

    void onFirstFrame() override;
    // Shows the next camera; bound to a control of the scene.
    void ChangeCameraTrain();
};

}  // namespace game
