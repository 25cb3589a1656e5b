// The key and button changes that a platform's input side gathers between two frames, and their
// hand-over to the engine's input at the start of a frame. Both the desktop and the browser side
// queue through it, so a press and a release that come within one frame still make a click: the
// press lands in this frame and the release waits for the next.
#pragma once

#include <vector>

#include "engine/input.h"

namespace app {

struct KeyEvent {
    engine::Key key;
    bool down;
};

struct ButtonEvent {
    int button;
    bool down;
};

struct InputQueue {
    std::vector<KeyEvent> keys;
    std::vector<ButtonEvent> buttons;

    // Hands every key change and the button changes that can land this frame to `input`.
    void applyTo(engine::Input& input);
};

}  // namespace app
