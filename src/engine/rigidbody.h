// Rigid bodies of the 3D world and of the 2D (UI-space) world. A body makes the colliders on
// its object and on its children "moving": the world tests them against everything else at
// each step, and only pairs with a body on at least one side report triggers. There is no
// collision response anywhere in this game, so a body is just a mover: a kinematic one is
// placed by its owner (the rail service sets the train's transform each step), any other one
// falls with gravity if asked and moves by its velocity, integrated at each physics step before
// the overlap tests. Bodies join their world in onEnable and leave it in onDisable.
#pragma once

#include <glm/glm.hpp>

#include "engine/behaviour.h"

namespace engine {

// Settings of a rigid body, for `add<Rigidbody>(RigidbodyDef{.isKinematic = true})`.
struct RigidbodyDef {
    bool isKinematic = false;
    bool useGravity = true;
    glm::vec3 velocity{0.0f};
};

class Rigidbody final : public Behaviour {
  public:
    Rigidbody() = default;
    explicit Rigidbody(const RigidbodyDef& def)
        : isKinematic(def.isKinematic), useGravity(def.useGravity), velocity(def.velocity) {}

    // A kinematic body is moved only by whoever sets its transform.
    bool isKinematic = false;
    bool useGravity = true;
    // World units per second; ignored while kinematic.
    glm::vec3 velocity{0.0f};

    // Whether the world holds it now (it is active and enabled).
    bool simulated() const { return inWorld_; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    bool inWorld_ = false;
};

// Settings of a 2D rigid body. UI space has no natural "down", so gravity is off by default.
struct Rigidbody2DDef {
    bool isKinematic = false;
    bool useGravity = false;
    glm::vec2 velocity{0.0f};
};

// A body in the xy plane of UI space.
class Rigidbody2D final : public Behaviour {
  public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(const Rigidbody2DDef& def)
        : isKinematic(def.isKinematic), useGravity(def.useGravity), velocity(def.velocity) {}

    bool isKinematic = false;
    bool useGravity = false;
    // Units per second in the world xy plane; ignored while kinematic.
    glm::vec2 velocity{0.0f};

    bool simulated() const { return inWorld_; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    bool inWorld_ = false;
};

}  // namespace engine
