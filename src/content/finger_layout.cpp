// Sizes for a finger (see finger_layout.h).
#include "content/finger_layout.h"

#include <algorithm>

#include "engine/runtime.h"
#include "engine/ui.h"
#include "engine/ui_widgets.h"

namespace content {

// Picks finger sizes by input mode and applies them to a built tree of controls. Outside touch
// mode the metrics stay at their defaults, whose false `touch` makes growForFingers return early.
LayoutMetrics layoutMetrics(const engine::Input& input) {
    if (input.mode() != engine::InputMode::Touch) return {};
    // At three units to a CSS px, 48 px needs 144 units, so 150 leaves a little over.
    return {.touch = true, .target = 150, .gap = 30, .adGap = 54, .text = 44, .hudText = 50};
}

LayoutMetrics layoutMetrics(const engine::SceneObject& o) {
    return layoutMetrics(o.runtime().input());
}

void growForFingers(engine::SceneObject& root, float leastText) {
    const LayoutMetrics m = layoutMetrics(root);
    if (!m.touch) return;
    const auto grow = [&](engine::SceneObject& o) {
        auto* rect = o.get<engine::UiRect>();
        // With anchors apart, `size` is not the full extent, so a minimum on it would be wrong.
        if (!rect || rect->anchorMin != rect->anchorMax) return;
        // Each axis grows alone: 360 by 110 becomes 360 by 150.
        rect->size = glm::max(rect->size, glm::vec2(m.target));
    };
    for (engine::Button* b : root.getAllInChildren<engine::Button>(true)) grow(b->object());
    for (engine::Slider* s : root.getAllInChildren<engine::Slider>(true))
        if (s->interactable) grow(s->object());
    for (engine::Text* t : root.getAllInChildren<engine::Text>(true))
        t->fontSize = std::max(t->fontSize, leastText);
}

}  // namespace content
