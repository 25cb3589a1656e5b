// GLFW callbacks and their hand-over to the engine's input.
#include "app/desktop_input.h"

#include <GLFW/glfw3.h>

#include <algorithm>

namespace app {

// GLFW callbacks reach their DesktopInput through the window's user pointer and record into it:
// keys and buttons as queued events, the cursor as its latest position, the wheel as a running
// sum. apply() hands these to the engine once per frame and derives the touch from the left button
// through MouseFinger. pendingLeftPress() and swallowLeftPress() work on the queue, so they must
// run before apply() to keep a click from the game.
std::optional<engine::Key> keyFromGlfw(int glfwKey) {
    using engine::Key;
    // Letters map by offset, so GLFW_KEY_C becomes Key::A + 2; the engine's letter keys must stay
    // consecutive and in alphabetical order.
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (glfwKey - GLFW_KEY_A));
    switch (glfwKey) {
        case GLFW_KEY_SPACE:
            return Key::Space;
        case GLFW_KEY_ESCAPE:
            return Key::Escape;
        case GLFW_KEY_ENTER:
            return Key::Enter;
        case GLFW_KEY_KP_ENTER:
            return Key::Enter;
        case GLFW_KEY_UP:
            return Key::Up;
        case GLFW_KEY_DOWN:
            return Key::Down;
        case GLFW_KEY_LEFT:
            return Key::Left;
        case GLFW_KEY_RIGHT:
            return Key::Right;
        case GLFW_KEY_LEFT_ALT:
            return Key::LeftAlt;
        case GLFW_KEY_LEFT_CONTROL:
            return Key::LeftCtrl;
        case GLFW_KEY_LEFT_SHIFT:
            return Key::LeftShift;
        case GLFW_KEY_TAB:
            return Key::Tab;
        default:
            return std::nullopt;
    }
}

std::vector<engine::Touch> MouseFinger::step(bool held, glm::vec2 position) {
    std::vector<engine::Touch> touches;
    // down_ is the previous call's state, so the first call after a release still yields one
    // touch, the Ended one.
    if (held || down_) {
        engine::Touch t;
        t.id = 0;
        t.position = position;
        // A new press has no movement, however far the cursor travelled since the last one. While
        // down, going from (100, 200) to (103, 200) gives (3, 0) and Moved.
        t.deltaPosition = down_ ? position - last_ : glm::vec2(0.0f);
        if (!down_)
            t.phase = engine::TouchPhase::Began;
        else if (!held)
            t.phase = engine::TouchPhase::Ended;
        else
            t.phase = t.deltaPosition == glm::vec2(0.0f) ? engine::TouchPhase::Stationary
                                                         : engine::TouchPhase::Moved;
        touches.push_back(t);
    }
    down_ = held;
    last_ = position;
    return touches;
}

namespace {
DesktopInput* self(GLFWwindow* window) {
    return static_cast<DesktopInput*>(glfwGetWindowUserPointer(window));
}
}  // namespace

void DesktopInput::attach(GLFWwindow* window) {
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
        // Repeats are dropped because the comparison with GLFW_PRESS would turn them into releases
        // of a key still held.
        if (action != GLFW_REPEAT) self(w)->onKey(key, action == GLFW_PRESS);
    });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
        self(w)->onButton(button, action == GLFW_PRESS);
    });
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        self(w)->onCursor({static_cast<float>(x), static_cast<float>(y)});
    });
    glfwSetScrollCallback(window, [](GLFWwindow* w, double x, double y) {
        self(w)->onScroll({static_cast<float>(x), static_cast<float>(y)});
    });
    glfwSetWindowFocusCallback(
        window, [](GLFWwindow* w, int focused) { self(w)->onFocus(focused == GLFW_TRUE); });
}

void DesktopInput::onKey(int key, bool down) {
    if (auto k = keyFromGlfw(key)) queue_.keys.push_back({*k, down});
}

void DesktopInput::onButton(int button, bool down) {
    if (button < 0 || button >= engine::Input::kMouseButtons) return;
    // The press belonging to this release was taken out of the queue earlier, so the game must not
    // see the release alone.
    if (button == 0 && !down && swallowRelease_) {
        swallowRelease_ = false;
        return;
    }
    queue_.buttons.push_back({button, down});
}

void DesktopInput::onCursor(glm::vec2 position) {
    // The first report sets both positions, so the cursor's entry point does not count as a large
    // movement.
    if (!haveCursor_) lastCursor_ = position;
    haveCursor_ = true;
    cursor_ = position;
}

bool DesktopInput::pendingLeftPress() const {
    auto& buttons = queue_.buttons;
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const ButtonEvent& e) { return e.button == 0 && e.down; });
}

void DesktopInput::swallowLeftPress() {
    auto& buttons = queue_.buttons;
    auto it = std::find_if(buttons.begin(), buttons.end(),
                           [](const ButtonEvent& e) { return e.button == 0 && e.down; });
    if (it == buttons.end()) return;
    // The search for the release starts just after the erased press, so an earlier click's release
    // stays: up, down, up leaves the first up.
    it = buttons.erase(it);
    // Its release goes with it: already queued behind it, or still to come.
    auto release = std::find_if(it, buttons.end(),
                                [](const ButtonEvent& e) { return e.button == 0 && !e.down; });
    if (release != buttons.end())
        buttons.erase(release);
    else
        swallowRelease_ = true;
}

void DesktopInput::apply(engine::Input& input, int framebufferHeight, glm::vec2 pixelsPerUnit) {
    scale_ = pixelsPerUnit;
    const glm::vec2 pixel = cursor_ * pixelsPerUnit;
    const glm::vec2 bottomLeft{pixel.x, static_cast<float>(framebufferHeight) - pixel.y};
    input.moveMouse(bottomLeft);
    // The axes count in the engine's usual mouse units, a tenth of a unit per pixel on a
    // 1080-pixel-high screen, scaled with the screen's height so that a drag across the same
    // share of the window turns a view as far at any window size or pixel density. Screen y
    // grows downwards, the engine's upwards.
    const glm::vec2 moved = (cursor_ - lastCursor_) * pixelsPerUnit;
    // At a height of 1080 this is 0.1 per pixel, at 2160 it is 0.05, so a half-height drag gives
    // 54 units on both. The lower bound of 1 avoids dividing by zero when the framebuffer has no
    // height.
    const float perPixel =
        kMouseAxisPerScreenHeight / static_cast<float>(std::max(framebufferHeight, 1));
    input.addMouseAxes(glm::vec2{moved.x, -moved.y} * perPixel);
    lastCursor_ = cursor_;
    input.addScroll(scroll_);
    // The wheel sum is cleared once handed over, or the same scroll would count again next frame.
    scroll_ = {0.0f, 0.0f};
    queue_.applyTo(input);
    // This comes after the queued buttons are applied, since the finger follows the held state
    // they produce.
    input.setTouches(finger_.step(input.mouseHeld(0), bottomLeft));
}

}  // namespace app
