// A locomotive that sets its cars' transforms straight onto the spline at every physics step.
// Colliders on the engine object and its children (the "Deer" box the platform checks) move
// with it, so the step's trigger callbacks see the train where it now is.
#pragma once

#include "services/rail/locomotive.h"

namespace rail {

class SplineLocomotive : public Locomotive {
  public:
    using Locomotive::Locomotive;

  protected:
    void moveCar(engine::SceneObject& car, glm::vec3 position, glm::quat rotation,
                 float dt) override;
};

}  // namespace rail
