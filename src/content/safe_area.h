// The screen's safe area: a phone's notch, camera cut-out and rounded corners take strips off
// the screen's edges, where a control would be hidden or cut. The world and the backgrounds
// still fill the whole screen; only what is placed against an edge moves in, out of those
// strips. (A home bar's strip along the bottom is told too, but it hides nothing and takes taps
// as the rest of the screen does, so nothing moves for it.)
// The platform tells SafeArea how wide each strip is (the browser build reads the page's
// env(safe-area-inset-*); elsewhere they stay 0 and nothing moves).
//
// At the start of each frame (before the UI takes the frame's taps), SafeArea walks every
// canvas from its root: a rect anchored at a point on the canvas's left or right edge moves in
// by that side's strip, one anchored on the top or bottom edge by the top or bottom strip; a
// rect stretched across the whole canvas (a background, a popup's dimmed layer, a full-width
// bar) stays as it is and the rects anchored to its edges move in the same way. A rect placed
// about another point of such a parent (a centred card, a row of buttons) moves only as far as
// it pokes into a strip, and one stretched over part of it stays; what lies inside a card
// moves with the card. Each moved object
// keeps the shift it was given in a SafeAreaShift, so a new strip width replaces the old shift
// instead of adding to it, and a position set afresh by its owner (a tween) gets the shift
// again. With every strip 0 and nothing shifted, a frame does nothing.
#pragma once

#include <glm/glm.hpp>

#include "engine/runtime.h"

namespace content {

// Strips along the screen's edges, in screen pixels.
struct SafeInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

class SafeArea : public engine::Service {
  public:
    explicit SafeArea(engine::Runtime& runtime) : runtime_(runtime) {}

    void setInsets(SafeInsets insets) { insets_ = insets; }
    const SafeInsets& insets() const { return insets_; }

    void onFrame() override;

  private:
    void keepIn(engine::SceneObject& parent, glm::bvec2 spansCanvas, const SafeInsets& units);

    engine::Runtime& runtime_;
    SafeInsets insets_;
    bool shifted_ = false;  // some object carries a shift
};

// The shift SafeArea gave an object, in canvas units, and where that left it.
class SafeAreaShift : public engine::Component {
  public:
    glm::vec2 applied{0.0f};
    glm::vec3 leftAt{0.0f};
};

}  // namespace content
