// The screen's safe area (see safe_area.h).
#include "content/safe_area.h"

#include <algorithm>

#include "engine/ui.h"

namespace content {

void SafeArea::onFrame() {
    if (insets_ == SafeInsets{} && !shifted_) return;
    const float scale = runtime_.ui().fit().scale;
    if (scale <= 0.0f) return;
    // The bottom strip of a phone with a home bar hides nothing and takes taps as the rest of
    // the screen does (only a swipe up from the edge leaves the page), so the layout keeps
    // clear of the other three only.
    const SafeInsets units{insets_.left / scale, insets_.right / scale, insets_.top / scale, 0};
    runtime_.forEachObject([&](engine::SceneObject& o) {
        if (!o.parent() && o.get<engine::Canvas>()) keepIn(o, {true, true}, units);
    });
    shifted_ = insets_ != SafeInsets{};
}

void SafeArea::keepIn(engine::SceneObject& parent, glm::bvec2 spansCanvas,
                      const SafeInsets& units) {
    const glm::vec2 canvas = runtime_.ui().fit().size;
    for (engine::SceneObject* child : parent.children()) {
        const auto* rect = child->get<engine::UiRect>();
        if (!rect) continue;
        auto* shift = child->get<SafeAreaShift>();
        engine::Transform& t = child->transform();
        // Back to where its owner put it: a position set afresh carries no shift yet.
        if (shift && t.localPosition() == shift->leftAt)
            t.setLocalPosition(shift->leftAt - glm::vec3(shift->applied, 0.0f));
        glm::vec2 wanted{0.0f};
        glm::bvec2 spans{false, false};
        engine::Rect placed;
        bool measured = false;
        for (int axis = 0; axis < 2; ++axis) {
            if (!spansCanvas[axis]) continue;
            const float low = axis == 0 ? units.left : units.bottom;
            const float high = axis == 0 ? units.right : units.top;
            if (rect->anchorMin[axis] <= 0.0f && rect->anchorMax[axis] >= 1.0f) {
                spans[axis] = true;
            } else if (rect->anchorMax[axis] <= 0.0f) {
                wanted[axis] = low;
            } else if (rect->anchorMin[axis] >= 1.0f) {
                wanted[axis] = -high;
            } else if (rect->anchorMin[axis] == rect->anchorMax[axis] &&
                       (low > 0.0f || high > 0.0f)) {
                if (!measured) placed = rect->canvasRect();
                measured = true;
                wanted[axis] = std::max(0.0f, low - placed.min[axis]) -
                               std::max(0.0f, placed.max[axis] - (canvas[axis] - high));
            }
        }
        if (wanted != glm::vec2(0.0f) && !shift) shift = &child->add<SafeAreaShift>();
        if (shift) {
            t.setLocalPosition(t.localPosition() + glm::vec3(wanted, 0.0f));
            shift->applied = wanted;
            shift->leftAt = t.localPosition();
        }
        if (spans.x || spans.y) keepIn(*child, spans, units);
    }
}

}  // namespace content
