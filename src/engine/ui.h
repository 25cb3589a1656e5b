// Ui module (placeholder until the module lands).
#pragma once

namespace engine {

class Runtime;

class Ui {
public:
    explicit Ui(Runtime& runtime) : runtime_(runtime) {}
    // Turns this frame's pointer input into clicks; called at step 4 of a frame.
    void processInput();

private:
    [[maybe_unused]] Runtime& runtime_;
};

}  // namespace engine
