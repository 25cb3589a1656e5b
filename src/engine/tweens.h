// Tweens module (placeholder until the module lands).
#pragma once

namespace engine {

class Runtime;

class Tweens {
public:
    explicit Tweens(Runtime& runtime) : runtime_(runtime) {}
    // Advances every tween; called at step 6 of a frame.
    void update(float scaledDelta, float unscaledDelta);

private:
    [[maybe_unused]] Runtime& runtime_;
};

}  // namespace engine
