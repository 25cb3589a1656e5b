// Layout of the UI: canvases and rectangles. A Canvas sits on a root object and covers the
// whole screen; every UI object below it carries a UiRect, which places it inside its parent's
// rectangle. An object without a UiRect (or whose UiRect is disabled) is not part of the UI, and
// neither is anything below it.
//
// Fitting the canvas to the screen ("expand"): the canvas is scaled by
//   scale = min(screen width / 1920, screen height / 1080)
// so the 1920x1080 reference area is always whole on screen and centred, and the extra room of
// a wider (19.5:9) or taller (4:3) screen is added to the canvas, at its edges. Elements
// anchored to an edge follow that edge; centred ones keep their place. A canvas unit is `scale`
// pixels on every axis, so nothing is ever stretched.
//
// Placement: a rect's anchors are fractions of its parent's rectangle. Point anchors
// (anchorMin == anchorMax) give a reference point there and the rect is `size` big; stretched
// anchors make the rect span that part of the parent plus `size` (so anchors 0..1 with size 0
// fill the parent). The rect's pivot sits at its object's Transform localPosition measured from
// that anchor reference point; localScale and localRotation turn and scale the rect about its
// pivot (and its children with it), so transform tweens animate UI.
//
// Spaces: "local" is a rect's own frame, origin at its pivot, in canvas units. "World" is the
// canvas root's frame: canvas units with the origin at the screen centre. "Canvas" rectangles
// are measured from the canvas's bottom-left corner, "screen" ones in pixels from the screen's
// bottom-left. Transform::transformPoint / inverseTransformPoint work in the same world, and they
// agree with the drawn geometry wherever each rect is anchored at its parent's pivot (the
// default: both centred); the rect queries here are exact in every case.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/behaviour.h"
#include "engine/transform.h"

namespace engine {

class UiRect;

// An axis-aligned rectangle by its corners. The default one is empty.
struct Rect {
    glm::vec2 min{std::numeric_limits<float>::infinity()};
    glm::vec2 max{-std::numeric_limits<float>::infinity()};

    static Rect everything() { return {glm::vec2(-kInf), glm::vec2(kInf)}; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool contains(glm::vec2 p) const {
        // Bitwise and: hit tests run this on every candidate, and branches mispredict.
        return (p.x >= min.x) & (p.x <= max.x) & (p.y >= min.y) & (p.y <= max.y);
    }
    bool bounded() const { return min.x > -kInf && max.x < kInf && min.y > -kInf && max.y < kInf; }
    Rect intersect(const Rect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }

  private:
    static constexpr float kInf = std::numeric_limits<float>::infinity();
};

// A 2D affine map: p -> x * p.x + y * p.y + t.
struct Affine2 {
    glm::vec2 x{1, 0}, y{0, 1}, t{0, 0};

    glm::vec2 apply(glm::vec2 p) const { return x * p.x + y * p.y + t; }
    glm::vec2 applyLinear(glm::vec2 v) const { return x * v.x + y * v.y; }
    Affine2 operator*(const Affine2& inner) const {
        return {applyLinear(inner.x), applyLinear(inner.y), apply(inner.t)};
    }
    // The point that maps to `p`; false when the map is degenerate (a zero scale).
    bool unapply(glm::vec2 p, glm::vec2& out) const {
        const float det = x.x * y.y - y.x * x.y;
        if (std::abs(det) < 1e-12f) return false;
        const glm::vec2 d = p - t;
        out = {(d.x * y.y - y.x * d.y) / det, (x.x * d.y - d.x * x.y) / det};
        return true;
    }
    // The screen-plane part of a Transform's rotation and scale, with a translation.
    static Affine2 of(const glm::quat& rotation, glm::vec3 scale, glm::vec2 translation) {
        if (rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f)
            return {{scale.x, 0.0f}, {0.0f, scale.y}, translation};
        return rotated(rotation, scale, translation);
    }
    static Affine2 rotated(const glm::quat& rotation, glm::vec3 scale, glm::vec2 translation);
};

// How the canvas meets the screen: pixels per canvas unit, and the canvas size in units.
struct CanvasFit {
    float scale = 1.0f;
    glm::vec2 size{1920.0f, 1080.0f};

    glm::vec2 worldToScreen(glm::vec2 world) const { return (world + size * 0.5f) * scale; }
    glm::vec2 screenToWorld(glm::vec2 screen) const { return screen / scale - size * 0.5f; }
};

inline constexpr glm::vec2 kCanvasReferenceSize{1920.0f, 1080.0f};

// The fit for a screen of that many pixels. A screen with no area (a minimised window) gets
// the reference fit, so nothing divides by zero.
CanvasFit fitCanvas(int screenWidth, int screenHeight);

// Base of the UI components. It tells the runtime's Ui when the part comes or goes (enable,
// disable, destroy), which is how the Ui knows to rebuild its element list; it has no
// per-frame callbacks.
class UiPart : public Behaviour {
  public:
    enum class Kind { Canvas, Rect, Image, Text, Button, Slider, ScrollView, Mask, ClipMask };
    Kind kind() const { return kind_; }
    std::uint64_t creationOrder() const { return order_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    explicit UiPart(Kind kind) : kind_(kind) {}

  private:
    Kind kind_;
};

struct CanvasDef {
    // Canvases draw in ascending order (ties: creation order); higher ones sit on top and take
    // the pointer first.
    int sortingOrder = 0;
};

// A screen overlay holding the UI objects below it. Its own object is the root rectangle: the
// whole screen, pivot at the centre (a UiRect on it is ignored). Put it on a root object; one
// below another object is laid out as a plain element of the canvas above.
class Canvas final : public UiPart, public CanvasDef {
  public:
    explicit Canvas(CanvasDef def = {}) : UiPart(Kind::Canvas), CanvasDef(def) {}
};

struct UiRectDef {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    // With point anchors the rect's size; with stretched anchors what is added to the span.
    glm::vec2 size{100.0f, 100.0f};
};

// Where a UI object sits. Position, scale and rotation are the object's Transform locals.
class UiRect final : public UiPart, public UiRectDef {
  public:
    explicit UiRect(UiRectDef def = {}) : UiPart(Kind::Rect), UiRectDef(def) {}

    void setAnchor(glm::vec2 anchor) { anchorMin = anchorMax = anchor; }

    // Own size in canvas units (before the Transform's scale).
    glm::vec2 rectSize() const;
    float width() const { return rectSize().x; }
    float height() const { return rectSize().y; }
    // Own rectangle in local space (origin at the pivot).
    Rect localRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> worldCorners() const;
    glm::vec3 worldCenter() const;
    // Bounding rectangle in canvas units from the canvas's bottom-left corner.
    Rect canvasRect() const;
    // Bounding rectangle in screen pixels from the screen's bottom-left corner.
    Rect screenRect() const;
    // A screen point in this rect's local space (false when the rect has a zero scale).
    bool screenToLocal(glm::vec2 screenPoint, glm::vec2& local) const;

    // Full placement: local-to-world map, size and pivot, and the canvas fit used.
    struct Geometry {
        Affine2 toWorld;
        glm::vec2 size{0.0f};
        glm::vec2 pivot{0.5f};
        CanvasFit fit;
    };
    Geometry geometry() const;
};

// The local-to-parent map and size of `rect` (whose object's Transform is `t`) inside a parent
// rectangle of that size and pivot.
struct RectLayout {
    Affine2 toParent;
    glm::vec2 size{0.0f};
};
inline RectLayout layoutIn(const UiRectDef& rect, const Transform& t, glm::vec2 parentSize,
                           glm::vec2 parentPivot) {
    const glm::vec2 parentMin = -parentPivot * parentSize;
    const glm::vec2 anchorMin = parentMin + rect.anchorMin * parentSize;
    const glm::vec2 anchorMax = parentMin + rect.anchorMax * parentSize;
    const glm::vec2 reference = anchorMin + (anchorMax - anchorMin) * rect.pivot;
    return {
        Affine2::of(t.localRotation(), t.localScale(), reference + glm::vec2(t.localPosition())),
        (rect.anchorMax - rect.anchorMin) * parentSize + rect.size};
}
// A rect of that size in its own local space (origin at the pivot); a negative size folds.
inline Rect pivotRect(glm::vec2 size, glm::vec2 pivot) {
    const glm::vec2 a = -pivot * size;
    return {glm::min(a, a + size), glm::max(a, a + size)};
}
// Whether a map neither turns nor shears, so that rectangles stay axis-aligned under it.
inline bool isAxisAligned(const Affine2& map) {
    return map.x.y == 0.0f && map.y.x == 0.0f;
}
// The world rectangle of `local` under an axis-aligned map.
inline Rect alignedBoundsOf(const Affine2& toWorld, const Rect& local) {
    const glm::vec2 scale(toWorld.x.x, toWorld.y.y);
    const glm::vec2 a = toWorld.t + scale * local.min, b = toWorld.t + scale * local.max;
    return {glm::min(a, b), glm::max(a, b)};
}
// Whether a world point lies in the rect of that size and pivot placed by `toWorld`.
inline bool rectContains(const Affine2& toWorld, glm::vec2 size, glm::vec2 pivot, glm::vec2 point) {
    const Rect local = pivotRect(size, pivot);
    // Not rotated: compare in world space, with no division.
    if (isAxisAligned(toWorld)) return alignedBoundsOf(toWorld, local).contains(point);
    glm::vec2 l;
    return toWorld.unapply(point, l) && local.contains(l);
}
// The bounding rectangle of `local` mapped through `map`.
Rect boundsOf(const Affine2& map, const Rect& local);

}  // namespace engine
