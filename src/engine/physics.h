// Physics module (placeholder until the module lands).
#pragma once

namespace engine {

class Runtime;

class Physics {
public:
    explicit Physics(Runtime& runtime) : runtime_(runtime) {}
    // One fixed step: moves bodies, then sends the trigger callbacks of that step.
    void step(float dt);

private:
    [[maybe_unused]] Runtime& runtime_;
};

}  // namespace engine
