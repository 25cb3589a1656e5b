// Turning wheels: a WheelTurner sits on a train's engine or wagon and turns the wheelset
// children it was given by the distance that car has rolled along its own forward axis since
// the last frame, so the wheels turn with the speed (backwards when rolling back) without the
// renderer or the rail physics knowing of them. A jump of more than a few metres in one frame
// (a train placed on its track) turns nothing.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/scene_object.h"

namespace content {

class WheelTurner : public engine::Behaviour {
  public:
    struct Wheel {
        engine::Ref<engine::SceneObject> object;
        float radius = 0.5f;  // metres
    };
    std::vector<Wheel> wheels;

    void onFrame() override;

    // Metres rolled so far, forwards positive; a wheel of radius r has turned rolled() / r radians.
    float rolled() const { return rolled_; }

  private:
    bool placed_ = false;
    glm::vec3 last_{0.0f};
    float rolled_ = 0.0f;
    float turned_ = -1.0f;  // what the wheels show; differs from rolled_ until the first frame
};

}  // namespace content
