// Rigid bodies join and leave their world with their activation; the world moves them.
#include "engine/rigidbody.h"

#include "engine/physics.h"
#include "engine/runtime.h"

namespace engine {

void Rigidbody::onEnable() {
    if (inWorld_) return;
    inWorld_ = true;
    runtime().physics().add(*this);
}

void Rigidbody::onDisable() {
    if (!inWorld_) return;
    inWorld_ = false;
    runtime().physics().remove(*this);
}

void Rigidbody2D::onEnable() {
    if (inWorld_) return;
    inWorld_ = true;
    runtime().physics().add(*this);
}

void Rigidbody2D::onDisable() {
    if (!inWorld_) return;
    inWorld_ = false;
    runtime().physics().remove(*this);
}

}  // namespace engine
