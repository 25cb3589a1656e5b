// Input state for one frame, fed by the app (or set by a test) before Runtime::frame and
// cleared of its per-frame parts (pressed, released, axes, movement) when the frame ends.
// Mouse positions and touches are in screen pixels with the origin at the bottom left.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Escape,
    Enter,
    Up,
    Down,
    Left,
    Right,
    LeftAlt,
    LeftCtrl,
    LeftShift,
    Tab,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // movement since the last frame, pixels
};

enum class InputMode { Desktop, Touch };

class Input {
  public:
    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

    InputMode mode() const { return mode_; }
    void setMode(InputMode mode) { mode_ = mode; }

    // Mouse.
    glm::vec2 mousePosition() const { return mousePosition_; }
    bool mouseHeld(int button) const { return mouse_[button].held; }
    bool mousePressed(int button) const { return mouse_[button].pressed; }
    bool mouseReleased(int button) const { return mouse_[button].released; }
    glm::vec2 scrollDelta() const { return scroll_; }
    // "Mouse X", "Mouse Y" (movement this frame) and "Mouse ScrollWheel"; others read 0.
    float axis(std::string_view name) const;

    // Keys.
    bool keyHeld(Key key) const { return keys_[index(key)].held; }
    bool keyPressed(Key key) const { return keys_[index(key)].pressed; }

    // Touches present this frame.
    const std::vector<Touch>& touches() const { return touches_; }

    // Feeding (app and tests).
    void moveMouse(glm::vec2 position);
    void addMouseAxes(glm::vec2 movement) { mouseAxes_ += movement; }
    void setMouseButton(int button, bool down);
    void addScroll(glm::vec2 delta) { scroll_ += delta; }
    void setKey(Key key, bool down);
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    // Clears what lasts one frame; called by the runtime at the end of each frame.
    void endFrame();

  private:
    struct ButtonState {
        bool held = false, pressed = false, released = false;
    };
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

    InputMode mode_ = InputMode::Desktop;
    glm::vec2 mousePosition_{0.0f}, mouseAxes_{0.0f}, scroll_{0.0f};
    std::array<ButtonState, kMouseButtons> mouse_{};
    std::array<ButtonState, static_cast<std::size_t>(Key::Count)> keys_{};
    std::vector<Touch> touches_;
};

}  // namespace engine
