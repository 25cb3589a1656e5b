// UI lookup by name; see ui_lookup.h.
#include "app/ui_lookup.h"

#include "engine/runtime.h"

namespace app {

// Tests each object by its own name first, then climbs its parents, using up the ancestor parts
// from the right. For "A/B/C", an object C under X, B, Y, A matches: B cuts `wanted` to "A", A
// cuts it to empty, and X and Y are passed over.
engine::SceneObject* findActive(const engine::Runtime& rt, std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::string_view ancestors =
        slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    engine::SceneObject* found = nullptr;
    rt.forEachObject([&](engine::SceneObject& o) {
        // Once one is found the remaining visits return at once, so the first match in visiting
        // order wins.
        if (found || o.name != name || !o.activeInHierarchy()) return;
        std::string_view wanted = ancestors;
        for (const engine::SceneObject* p = o.parent(); p && !wanted.empty(); p = p->parent()) {
            const std::size_t cut = wanted.rfind('/');
            const std::string_view last =
                cut == std::string_view::npos ? wanted : wanted.substr(cut + 1);
            if (p->name == last)
                wanted = cut == std::string_view::npos ? std::string_view() : wanted.substr(0, cut);
        }
        // A path without a slash starts with nothing wanted, so the name alone decides.
        if (wanted.empty()) found = &o;
    });
    return found;
}

std::optional<engine::Rect> screenRectOf(const engine::Runtime& rt, std::string_view path) {
    engine::SceneObject* o = findActive(rt, path);
    const engine::UiRect* rect = o ? o->get<engine::UiRect>() : nullptr;
    // No object, no rect and a disabled rect give the same empty answer.
    if (!rect || !rect->enabled()) return std::nullopt;
    return rect->screenRect();
}

}  // namespace app
