// Sizes for a finger. The layout's builders place everything for the desktop's pointer; on a
// touch screen the same panels hold the same controls, only bigger and further apart. The
// figures are canvas units on the smallest landscape phone the game is laid out for (360 CSS
// px tall, so a canvas unit is a third of a CSS px there and more on any bigger screen): a
// control at least 48 CSS px a side with 8 to the next, 16 from an ad view, and text at least
// 14 CSS px tall (16 on the level's HUD). On the desktop every figure is zero and nothing moves.
#pragma once

#include "engine/input.h"
#include "engine/scene_object.h"

namespace content {

struct LayoutMetrics {
    bool touch = false;
    float target = 0;   // the least side of a control
    float gap = 0;      // the least room between two controls
    float adGap = 0;    // the least room between a control and an ad view
    float text = 0;     // the least font size
    float hudText = 0;  // the least font size on the level's HUD
};

LayoutMetrics layoutMetrics(const engine::Input& input);
// The metrics of the input mode that `o`'s runtime runs in.
LayoutMetrics layoutMetrics(const engine::SceneObject& o);

// In touch mode, grows every button and draggable slider under `root` to at least the target
// size about its own middle, and every text to at least `leastText`; on the desktop it does
// nothing. Run once the builders have placed everything.
void growForFingers(engine::SceneObject& root, float leastText);

}  // namespace content
