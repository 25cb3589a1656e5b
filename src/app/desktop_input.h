// Mouse and keyboard of the desktop window, turned into the engine's input each frame. The
// GLFW callbacks only record what happened; apply() hands it to engine::Input before the
// frame runs: buttons, keys, the cursor in framebuffer pixels with the origin at the bottom
// left, its movement as the "Mouse X/Y" axes (in units of the screen's height), the wheel, and the
// left button as one finger (the game is made for touch screens, and this lets its touch code be
// played with a mouse). Clicks meant for an ad on screen are taken away first (see take()).
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "app/input_queue.h"
#include "engine/input.h"

struct GLFWwindow;

namespace app {

// The engine key of a GLFW key code, or none for keys the game does not read.
std::optional<engine::Key> keyFromGlfw(int glfwKey);

// Mouse axis units for a drag across the whole height of the window (0.1 per pixel at 1080).
inline constexpr float kMouseAxisPerScreenHeight = 108.0f;

// The left mouse button acting as finger 0: Began on press, Moved or Stationary while held,
// Ended on the frame of release, then no touch.
class MouseFinger {
  public:
    std::vector<engine::Touch> step(bool held, glm::vec2 position);

  private:
    bool down_ = false;
    glm::vec2 last_{0.0f};
};

class DesktopInput {
  public:
    // Installs the callbacks on `window`; the object must outlive the window's use of them.
    void attach(GLFWwindow* window);
    // Feeds this frame's events into `input`. `pixelsPerUnit` maps window coordinates to
    // framebuffer pixels (above 1 on high-density screens).
    void apply(engine::Input& input, int framebufferHeight, glm::vec2 pixelsPerUnit);
    // The cursor in framebuffer pixels, origin top left (what the ads SDK takes).
    glm::vec2 cursorTopLeft() const { return cursor_ * scale_; }
    // Pops a left press made since the last frame, so that an ad can take it; the matching
    // release is then dropped too.
    bool pendingLeftPress() const;
    void swallowLeftPress();

    // Recorded by the callbacks.
    void onKey(int key, bool down);
    void onButton(int button, bool down);
    void onCursor(glm::vec2 position);
    void onScroll(glm::vec2 offset) { scroll_ += offset; }
    void onFocus(bool focused) { focused_ = focused; }
    // Whether the window has the keyboard focus.
    bool focused() const { return focused_; }

  private:
    InputQueue queue_;
    glm::vec2 cursor_{0.0f}, lastCursor_{0.0f}, scroll_{0.0f}, scale_{1.0f};
    bool haveCursor_ = false;
    bool swallowRelease_ = false;
    bool focused_ = true;
    MouseFinger finger_;
};

}  // namespace app
