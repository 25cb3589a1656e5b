// Physics train: velocity moves toward each car's place on the rails, kinematic cars stay put.
#include "services/rail/physics_train.h"

#include "engine/rigidbody.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace rail {

void PhysicsTrain::moveCar(engine::SceneObject& car, glm::vec3 position, glm::quat rotation,
                           float dt) {
    engine::Rigidbody* body = car.get<engine::Rigidbody>();
    if (body && body->isKinematic) return;
    car.transform().setRotation(rotation);
    if (body && body->simulated() && dt > 0.0f) {
        body->useGravity = false;
        body->velocity = (position - car.transform().position()) / dt;
    } else {
        car.transform().setPosition(position);
    }
}

bool PhysicsTrain::held() const {
    const engine::Rigidbody* body = object().get<engine::Rigidbody>();
    return body && body->isKinematic;
}

}  // namespace rail
