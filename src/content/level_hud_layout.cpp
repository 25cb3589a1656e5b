// Keeps the HUD's top row clear of the top banner at every screen shape. The banner is at most
// 15% of the screen's height, and the canvas keeps its reference width on screens squarer than
// 16:9, so in canvas units that strip grows with the screen's shape (162 units at 16:9, 216 at
// 4:3). Readouts and buttons anchored to the canvas's top edge therefore move into a frame that
// spans the canvas below that strip, keeping their offsets from it.
#include "content/level_scene.h"
#include "engine/ui.h"

namespace content {

void keepUnderTopBanner(engine::SceneObject& canvas, float placedBelow) {
    constexpr float kBannerShare = 0.15f;
    std::vector<engine::SceneObject*> topRow;
    for (engine::SceneObject* child : canvas.children()) {
        const engine::UiRect* r = child->get<engine::UiRect>();
        if (r && r->anchorMin.y == 1.0f && r->anchorMax.y == 1.0f) topRow.push_back(child);
    }
    engine::SceneObject& frame = canvas.createChild("UnderBanner");
    auto& rect = frame.add<engine::UiRect>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f - kBannerShare};
    rect.size = {0.0f, 0.0f};
    for (engine::SceneObject* o : topRow) {
        o->setParent(&frame, false);
        o->transform().setLocalPosition(o->transform().localPosition() +
                                        glm::vec3(0, placedBelow, 0));
    }
}

}  // namespace content
