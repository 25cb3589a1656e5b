// Camera lookups over the runtime's live objects.
#include "engine/camera.h"

#include "engine/runtime.h"

namespace engine {

bool Camera::isActiveAndEnabled() const {
    return alive() && enabled() && object().alive() && object().activeInHierarchy();
}

Camera* Camera::main(const Runtime& runtime) {
    Camera* found = nullptr;
    runtime.forEachObject([&](SceneObject& o) {
        // The callback cannot stop the walk, so once a camera is found the remaining objects
        // return here at once and the first match stands.
        if (found || o.tag != "MainCamera" || !o.activeInHierarchy()) return;
        for (const auto& component : o.components()) {
            auto* c = dynamic_cast<Camera*>(component.get());
            if (c && c->alive() && c->enabled()) {
                found = c;
                return;
            }
        }
    });
    return found;
}

Camera* Camera::rendering(const Runtime& runtime) {
    Camera* best = nullptr;
    runtime.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& component : o.components()) {
            auto* c = dynamic_cast<Camera*>(component.get());
            // The strict comparison keeps the earlier camera on a tie: with depths 0, 2 and 2 in
            // walk order, the second replaces the first and the third changes nothing.
            if (c && c->alive() && c->enabled() && (!best || c->depth > best->depth)) best = c;
        }
    });
    return best;
}

}  // namespace engine
