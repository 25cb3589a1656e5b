// The progress notice; see progress_notice.h. Its label follows rt.prefs().durable() each frame
// (a bool read, nothing else), so it appears on the frame a write fails and goes on the frame
// one succeeds.
#include "content/progress_notice.h"

#include "engine/behaviour.h"
#include "engine/runtime.h"
#include "engine/ui.h"

namespace content {
namespace {

class ProgressNotice : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> label;
    // The start-up scene may be loaded again (the autopilot does so every round): the notice
    // kept from the first load stays the only one.
    void onCreate() override {
        for (ProgressNotice* other : runtime().findAllObjectsOf<ProgressNotice>())
            if (other != this) {
                runtime().destroy(object());
                return;
            }
    }
    void onFirstFrame() override { runtime().keepAcrossLoads(object()); }
    void onFrame() override {
        const bool show = !runtime().prefs().durable();
        if (label && label->activeSelf() != show) label->setActive(show);
    }
};

}  // namespace

void addProgressNotice(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.create("ProgressNoticeCanvas");
    canvas.add<engine::Canvas>(engine::CanvasDef{.sortingOrder = 200});
    engine::SceneObject& label = canvas.createChild("ProgressNotice");
    label.add<engine::UiRect>(engine::UiRectDef{
        .anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {330, 38}});
    label.transform().setLocalPosition({16, 6, 0});
    label.add<engine::Image>(engine::ImageDef{
        .colour = {0.08f, 0.08f, 0.1f, 0.72f}, .cornerRadius = 20, .raycastTarget = false});
    engine::SceneObject& text = label.createChild("Text");
    text.add<engine::UiRect>(
        engine::UiRectDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    text.add<engine::Text>(engine::TextDef{
        .text = "Progress will not be kept", .fontSize = 24, .colour = {1.0f, 0.86f, 0.5f, 1}});
    label.setActive(false);
    canvas.add<ProgressNotice>().label = &label;
}

}  // namespace content
