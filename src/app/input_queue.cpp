// The hand-over of queued keys and buttons; see input_queue.h.
#include "app/input_queue.h"

namespace app {

// Passes on all key changes in arrival order, but keeps back a button release whose press went
// through in this same call.
void InputQueue::applyTo(engine::Input& input) {
    for (const KeyEvent& e : keys) input.setKey(e.key, e.down);
    keys.clear();
    std::vector<ButtonEvent> later;
    // Indexed directly by button number, so each must lie in 0 to kMouseButtons - 1.
    bool pressedNow[engine::Input::kMouseButtons] = {};
    for (const ButtonEvent& e : buttons) {
        if (!e.down && pressedNow[e.button]) {
            later.push_back(e);
            continue;
        }
        if (e.down) pressedNow[e.button] = true;
        input.setMouseButton(e.button, e.down);
    }
    buttons = std::move(later);
}

}  // namespace app
