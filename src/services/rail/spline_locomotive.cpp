// Spline locomotive: a car's pose is written to its transform directly.
#include "services/rail/spline_locomotive.h"

#include "engine/scene_object.h"
#include "engine/transform.h"

namespace rail {

void SplineLocomotive::moveCar(engine::SceneObject& car, glm::vec3 position, glm::quat rotation,
                               float) {
    car.transform().setPosition(position);
    car.transform().setRotation(rotation);
}

}  // namespace rail
