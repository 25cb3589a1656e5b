// A locomotive that drives its cars as rigid bodies. At each physics step it gives every car's
// body the velocity that carries it to its place on the rails by the end of the step (the
// physics world integrates it right after the step's onPhysicsStep calls), and turns the car
// to face along the track. A kinematic body is left where it is: a crash makes the wagons
// kinematic to freeze them, and a kinematic engine holds the whole train. A car without a
// simulated body is placed directly, as a spline locomotive would. Its wagons are siblings of
// the engine object, not children: each body moves on its own.
//
// The rails carry the train, so the bodies it drives have world gravity switched off; the
// train's weight acts through the motion model along the slope instead.
#pragma once

#include "services/rail/locomotive.h"

namespace rail {

class PhysicsTrain : public Locomotive {
  public:
    using Locomotive::Locomotive;

  protected:
    void moveCar(engine::SceneObject& car, glm::vec3 position, glm::quat rotation,
                 float dt) override;
    bool held() const override;
};

}  // namespace rail
