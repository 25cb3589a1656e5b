// The impact camera (see impact_view.h).
#include "content/impact_view.h"

#include <glm/glm.hpp>

#include "engine/camera.h"
#include "services/rail/locomotive.h"

namespace content {

void ImpactView::onFrame() {
    if (shown_ || !view) return;
    for (const auto& handler : handlers) {
        if (!handler || !handler->object().activeInHierarchy()) continue;
        if (handler->Win || handler->crashReason().empty()) continue;
        const engine::Transform& engine = handler->object().transform();
        glm::vec3 ahead = engine.rotation() * glm::vec3(0, 0, 1);
        ahead.y = 0.0f;
        ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), ahead));
        const auto* loco = handler->object().get<rail::Locomotive>();
        const float length = loco ? loco->engineLength : 14.0f;
        const glm::vec3 nose = engine.position() + ahead * (0.5f * length);
        // Off to the side and a little ahead, level with the cab: the nose and what it met
        // fill the middle of the view, the train runs back across it.
        view->transform().setPosition(nose + right * 10.0f + ahead * 6.0f + glm::vec3(0, 4.0f, 0));
        view->transform().lookAt(nose + glm::vec3(0, 1.5f, 0));
        view->setActive(true);
        shown_ = true;
        return;
    }
}

ImpactView& addImpactView(engine::SceneObject& root,
                          std::vector<engine::Ref<game::CollisionDetection>> handlers) {
    engine::SceneObject& camera = root.createChild("ImpactCamera");
    camera.add<engine::Camera>(engine::CameraDef{
        .fieldOfView = 50.0f, .nearClip = 0.2f, .farClip = 2500.0f, .depth = 50.0f});
    camera.setActive(false);
    auto& watch = root.add<ImpactView>();
    watch.handlers = std::move(handlers);
    watch.view = &camera;
    return watch;
}

}  // namespace content
