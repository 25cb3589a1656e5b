// Canvas fitting and rect placement. A single rect's geometry is found by walking up to its
// canvas (trees are shallow); the Ui keeps the same placement for every node of its flat
// element list, with layoutIn() shared by both.
#include "engine/ui_rect.h"

#include <algorithm>

#include "engine/runtime.h"
#include "engine/ui.h"

namespace engine {

// Works out where UI rectangles really are, from anchors, pivots and Transform locals. geometry()
// climbs from a rect to its canvas and composes one layoutIn() result per level on the way back;
// it keeps no result, so each query sees the current screen size and transforms. The other queries
// take that geometry and differ only in the space they convert it to. rotated() keeps just the x
// and y of the turned axes, so a turn of 60 degrees about y halves the width.
Affine2 Affine2::rotated(const glm::quat& rotation, glm::vec3 scale, glm::vec2 translation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    return {glm::vec2(m[0]) * scale.x, glm::vec2(m[1]) * scale.y, translation};
}

CanvasFit fitCanvas(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    const glm::vec2 screen(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    // The smaller ratio wins: 1024x768 gives min(0.533, 0.711) = 0.533 and a canvas of 1920x1440,
    // so the spare room is added to the height.
    const float scale =
        std::min(screen.x / kCanvasReferenceSize.x, screen.y / kCanvasReferenceSize.y);
    return {scale, screen / scale};
}

void UiPart::onEnable() {
    runtime().ui().partChanged(*this, true);
}
void UiPart::onDisable() {
    runtime().ui().partChanged(*this, false);
}
void UiPart::onDestroy() {
    runtime().ui().partChanged(*this, false);
}

namespace {

// The frame a rect's chain starts from: its canvas object, or (for a rect that is not under a
// canvas) a bare screen-sized frame, so queries still answer sensibly.
UiRect::Geometry rootGeometry(const SceneObject* root, const CanvasFit& fit) {
    UiRect::Geometry g;
    g.fit = fit;
    g.size = fit.size;
    if (root) {
        const Transform& t = root->transform();
        g.toWorld = Affine2::of(t.localRotation(), t.localScale(), glm::vec2(t.localPosition()));
    }
    return g;
}

// Recursive: the parent's geometry is finished first, then this rect is laid out inside it. The
// canvas test comes before the UiRect test, so a UiRect on the canvas object has no effect.
UiRect::Geometry geometryOf(const UiRect& rect, const CanvasFit& fit) {
    const SceneObject* parent = rect.object().parent();
    UiRect::Geometry g;
    if (!parent) {
        g = rootGeometry(nullptr, fit);
    } else if (parent->get<Canvas>()) {
        g = rootGeometry(parent, fit);
    } else if (const UiRect* up = parent->get<UiRect>()) {
        g = geometryOf(*up, fit);
    } else {
        g = rootGeometry(nullptr, fit);
    }
    const RectLayout layout = layoutIn(rect, rect.transform(), g.size, g.pivot);
    // The rect's own map applies first, then the parent's. Size and pivot may be overwritten only
    // now, because layoutIn() needed the parent's.
    g.toWorld = g.toWorld * layout.toParent;
    g.size = layout.size;
    g.pivot = rect.pivot;
    return g;
}

}  // namespace

Rect boundsOf(const Affine2& map, const Rect& local) {
    // Starts inverted at infinity, so the first corner sets both limits. All four corners count,
    // as a turn can make any of them the extreme: a 100 unit square turned by 45 degrees has
    // bounds about 141 wide.
    Rect out;
    for (glm::vec2 corner : {local.min, glm::vec2(local.min.x, local.max.y), local.max,
                             glm::vec2(local.max.x, local.min.y)}) {
        const glm::vec2 p = map.apply(corner);
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

UiRect::Geometry UiRect::geometry() const {
    const Screen& screen = runtime().screen();
    return geometryOf(*this, fitCanvas(screen.width, screen.height));
}

glm::vec2 UiRect::rectSize() const {
    return geometry().size;
}

Rect UiRect::localRect() const {
    const Geometry g = geometry();
    return pivotRect(g.size, g.pivot);
}

std::array<glm::vec3, 4> UiRect::worldCorners() const {
    const Geometry g = geometry();
    const Rect r = pivotRect(g.size, g.pivot);
    auto world = [&](glm::vec2 p) { return glm::vec3(g.toWorld.apply(p), 0.0f); };
    return {world(r.min), world({r.min.x, r.max.y}), world(r.max), world({r.max.x, r.min.y})};
}

glm::vec3 UiRect::worldCenter() const {
    const Geometry g = geometry();
    // The centre differs from the pivot unless the pivot is {0.5, 0.5}: with pivot x 0 and width
    // 200 it lies 100 units along the rect's own x axis.
    return glm::vec3(g.toWorld.apply(pivotRect(g.size, g.pivot).center()), 0.0f);
}

Rect UiRect::canvasRect() const {
    const Geometry g = geometry();
    Rect r = boundsOf(g.toWorld, pivotRect(g.size, g.pivot));
    // World has its origin at the screen centre, so half the canvas is added: on a 1920 wide
    // canvas, x from -100 to 100 becomes 860 to 1060.
    r.min += g.fit.size * 0.5f;
    r.max += g.fit.size * 0.5f;
    return r;
}

Rect UiRect::screenRect() const {
    const Geometry g = geometry();
    const Rect r = boundsOf(g.toWorld, pivotRect(g.size, g.pivot));
    return {g.fit.worldToScreen(r.min), g.fit.worldToScreen(r.max)};
}

bool UiRect::screenToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
    const Geometry g = geometry();
    return g.toWorld.unapply(g.fit.screenToWorld(screenPoint), local);
}

}  // namespace engine
