// Behaviour operations that reach into the runtime: enabling, routines, delayed calls.
#include "engine/behaviour.h"

#include "engine/runtime.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
Runtime& Component::runtime() const {
    return owner_->runtime();
}

bool Behaviour::operation(std::string_view, bool) {
    return false;
}

bool Behaviour::isActiveAndEnabled() const {
    return alive() && enabled() && object().activeInHierarchy();
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled == this->enabled()) return;
    // Read before the flag changes, so that the two states can be compared below. On an inactive
    // object both are false and neither callback runs.
    const bool was = isActiveAndEnabled();
    Component::setEnabled(enabled);
    // Done before the created_ test, so the runtime's frame state follows the flag even for a
    // behaviour not yet created.
    if (frameSlot_ != kNoSlot) runtime().refreshFrameState(*this);
    if (!created_) return;
    const bool now = isActiveAndEnabled();
    if (!was && now) {
        onEnable();
        runtime().queueStart(*this);
    }
    if (was && !now) onDisable();
}

void Behaviour::startRoutine(Routine routine) {
    // The enabled flag is not tested: a disabled behaviour on an active object can still start a
    // routine.
    if (!alive() || !object().activeInHierarchy()) {
        runtime().log().writef("Routine not started: \"{}\" is inactive", object().name);
        return;
    }
    runtime().routines().start(*this, std::move(routine));
}

void Behaviour::stopAllRoutines() {
    runtime().routines().stopAll(*this);
}

void Behaviour::invoke(std::string_view operationName, float delaySeconds) {
    // A period of 0 marks a call that runs once, which is why invokeRepeating insists on a
    // positive one.
    runtime().schedule(*this, operationName, delaySeconds, 0.0f);
}

void Behaviour::invokeRepeating(std::string_view operationName, float firstSeconds,
                                float periodSeconds) {
    assert(periodSeconds > 0.0f && "a repeating call needs a positive period");
    runtime().schedule(*this, operationName, firstSeconds, periodSeconds);
}

void Behaviour::cancelInvoke() {
    // No name is passed, so this covers the behaviour's delayed calls whatever their operation.
    runtime().cancelDelayed(*this);
}

bool Behaviour::isInvoking(std::string_view operationName) const {
    return runtime().hasDelayed(*this, operationName);
}

}  // namespace engine
