// The browser's input, turned into the engine's input each frame: the canvas's touch events
// (every finger, so a hold-button stays held under one finger while another taps), the mouse
// of a desktop browser (its buttons, and its left button as one more finger, as on the
// desktop), the wheel and the keyboard. The event callbacks only record what happened;
// apply() hands it to engine::Input before the frame runs. Positions are taken in the canvas's
// CSS pixels and given to the engine in framebuffer pixels from the bottom left. A press that
// lands on an ad on screen goes to the ad (the `offerToAds` hook) and the game never sees that
// finger. Touch events are taken from the browser (their default is prevented), so it neither
// scrolls, zooms nor sends the mouse events it would make up from them.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "app/input_queue.h"
#include "app/touch_tracker.h"
#include "engine/input.h"

namespace app {

// The engine key of a KeyboardEvent.code ("KeyW", "ArrowUp", "Space"), or none.
std::optional<engine::Key> keyFromCode(const char* code);

class WebInput {
  public:
    // Takes a press at (x, y), framebuffer pixels from the top left; true when an ad took it.
    using AdHook = std::function<bool(float x, float y)>;

    // Installs the callbacks on the canvas (`selector`) and the window. The object must stay
    // where it is while they are installed.
    void attach(const char* selector, AdHook offerToAds);
    // The CSS-to-framebuffer scale (the device pixel ratio, as the canvas is sized) and the
    // framebuffer's height, for the coming frame.
    void setViewport(float pixelsPerUnit, int framebufferHeight);
    // Feeds this frame's events into `input`.
    void apply(engine::Input& input);

    // Recorded by the callbacks (and by tests); positions in CSS pixels from the top left.
    void onTouch(int id, glm::vec2 css, int kind);  // kind: 0 down, 1 move, 2 up, 3 cancel
    void onMouseButton(int button, bool down, glm::vec2 css);
    void onMouseMove(glm::vec2 css);
    void onWheel(glm::vec2 delta) { scroll_ += delta; }
    void onKey(const char* code, bool down);
    // The page lost the focus: everything held is let go.
    void releaseAll();

  private:
    static constexpr int kMouseFinger = 1000;  // the mouse's finger, apart from real touch ids
    glm::vec2 toFramebuffer(glm::vec2 css) const;

    AdHook offerToAds_;
    float scale_ = 1.0f;
    int height_ = 0;
    TouchTracker fingers_;
    std::vector<int> swallowed_;  // fingers whose press went to an ad
    InputQueue queue_;
    std::vector<engine::Key> held_;
    glm::vec2 mouse_{0.0f}, lastMouse_{0.0f}, scroll_{0.0f};
    bool mouseSwallowed_ = false;
};

}  // namespace app
