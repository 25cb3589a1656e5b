// Input state bookkeeping.
#include "engine/input.h"

namespace engine {

float Input::axis(std::string_view name) const {
    if (name == "Mouse X") return mouseAxes_.x;
    if (name == "Mouse Y") return mouseAxes_.y;
    if (name == "Mouse ScrollWheel") return scroll_.y;
    return 0.0f;
}

// Leaves the mouse axes alone; they are not derived from the position here.
void Input::moveMouse(glm::vec2 position) {
    mousePosition_ = position;
}

void Input::setMouseButton(int button, bool down) {
    auto& b = mouse_[button];
    // Only a change of state sets a flag, so a repeated down is no new press; down then up before
    // endFrame() leaves both flags set and held false.
    if (down && !b.held) b.pressed = true;
    if (!down && b.held) b.released = true;
    b.held = down;
}

void Input::setKey(Key key, bool down) {
    auto& k = keys_[index(key)];
    if (down && !k.held) k.pressed = true;
    if (!down && k.held) k.released = true;
    k.held = down;
}

void Input::endFrame() {
    // `held` outlives the frame; only the edges are cleared, so read them before this runs.
    for (auto& b : mouse_) b.pressed = b.released = false;
    for (auto& k : keys_) k.pressed = k.released = false;
    mouseAxes_ = {0, 0};
    scroll_ = {0, 0};
    for (auto& t : touches_) t.deltaPosition = {0, 0};
}

}  // namespace engine
