// The impact camera (see impact_view.h).
#include "content/impact_view.h"

#include <glm/glm.hpp>

#include "content/outcome_framing.h"
#include "engine/camera.h"
#include "services/rail/locomotive.h"

namespace content {

namespace {

// Used both for the camera and for computing the drawn-back shot; if the two differed, the framing
// would not match the picture.
constexpr float kFieldOfView = 50.0f;

}  // namespace

// Searches until one handler has crashed, then leaves the rest of the work to `drawBack`. The
// first match in list order is kept.
void ImpactView::onFrame() {
    if (!view) return;
    if (crashed_) {
        drawBack();
        return;
    }
    for (const auto& handler : handlers) {
        if (!handler || !handler->object().activeInHierarchy()) continue;
        if (handler->Win || handler->crashReason().empty()) continue;
        const engine::Transform& engine = handler->object().transform();
        // The heading is flattened so that a slope does not tilt the camera's offsets. An engine
        // pointing straight up or down would leave a zero vector, which cannot be normalised,
        // hence the fallback to +z.
        glm::vec3 ahead = engine.rotation() * glm::vec3(0, 0, 1);
        ahead.y = 0.0f;
        ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), ahead));
        const auto* loco = handler->object().get<rail::Locomotive>();
        // The transform is taken as the engine's middle, so with the fallback length of 14 the
        // nose lies 7 m ahead of it.
        const float length = loco ? loco->engineLength : 14.0f;
        const glm::vec3 nose = engine.position() + ahead * (0.5f * length);
        // Off to the side and a little ahead, level with the cab: the nose and what it met
        // fill the middle of the view, the train runs back across it.
        view->transform().setPosition(nose + right * 10.0f + ahead * 6.0f + glm::vec3(0, 4.0f, 0));
        view->transform().lookAt(nose + glm::vec3(0, 1.5f, 0));
        // Switched on only after it is placed and aimed, so it never shows an unset pose.
        view->setActive(true);
        crashed_ = handler;
        return;
    }
}

void ImpactView::drawBack() {
    if (!drawingBack_) {
        // Returning before `drawingBack_` is set holds the close shot and tests the panel again
        // next frame.
        const engine::SceneObject* panel = crashed_->WaterFall.get();
        if (!panel || !panel->activeInHierarchy()) return;
        drawingBack_ = true;
        // The engine and a few metres before its nose, where what it met stands.
        std::vector<glm::vec3> corners = trainCorners(crashed_->object(), false);
        const engine::Transform& engine = crashed_->object().transform();
        const auto* loco = crashed_->object().get<rail::Locomotive>();
        const float length = loco ? loco->engineLength : 14.0f;
        for (float side : {-1.5f, 1.5f})
            for (float up : {0.0f, 3.0f})
                corners.push_back(engine.transformPoint({side, up, 0.5f * length + 4.0f}));
        // The current rotation is the only one offered to `outcomeShot`, which keeps the line of
        // sight. The end pose is worked out once, when the panel opens.
        const Shot close{view->transform().position(), view->transform().rotation()};
        const Shot back =
            outcomeShot(runtime(), corners, std::span<const glm::quat>(&close.rotation, 1),
                        kFieldOfView, outcomeTaken(runtime(), *panel, counter.get()));
        glide_.start(close, back, kDrawBack);
    }
    glide_.step(view->transform(), runtime().clock().delta());
}

// The watcher goes on `root`, not on the camera object, which stays inactive until the watcher
// itself switches it on.
ImpactView& addImpactView(engine::SceneObject& root,
                          std::vector<engine::Ref<game::CollisionDetection>> handlers,
                          engine::SceneObject* counter) {
    engine::SceneObject& camera = root.createChild("ImpactCamera");
    camera.add<engine::Camera>(engine::CameraDef{
        .fieldOfView = kFieldOfView, .nearClip = 0.2f, .farClip = 2500.0f, .depth = 50.0f});
    camera.setActive(false);
    auto& watch = root.add<ImpactView>();
    watch.handlers = std::move(handlers);
    watch.view = &camera;
    watch.counter = counter;
    return watch;
}

}  // namespace content
