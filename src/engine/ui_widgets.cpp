// Slider values and scroll-view motion. Both work in the local space of the rect they move
// across; the Ui feeds them pointer positions in screen pixels and the frame's unscaled time.
#include "engine/ui_widgets.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/damping.h"
#include "engine/scene_object.h"

namespace engine {

// Holds the working state of a pixel buffer, a slider and a scroll view. Picture stores four bytes
// per pixel, row after row; index() does no range check, so its callers test the coordinates
// first. Slider changes go through apply(), which limits the value, moves the visuals and only
// then raises the event. ScrollView measures its content afresh on each call and moves it through
// the content's Transform; drag() builds up the velocity that update() uses once no drag is
// running.
std::size_t Picture::index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) *
           4;
}

// A size below 1 becomes 1, so the buffer is never empty: 0x5 gives 1x5 and 20 bytes. The buffer's
// length reads width_ and height_, so both must be declared before rgba_, because members
// initialise in declaration order.
Picture::Picture(int width, int height, glm::u8vec4 fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    for (std::size_t i = 0; i < rgba_.size(); i += 4)
        for (int c = 0; c < 4; ++c) rgba_[i + static_cast<std::size_t>(c)] = fill[c];
}

glm::u8vec4 Picture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::size_t i = index(x, y);
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

void Picture::setPixel(int x, int y, glm::u8vec4 colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = index(x, y);
    for (int c = 0; c < 4; ++c) rgba_[i + static_cast<std::size_t>(c)] = colour[c];
    ++version_;
}

void Picture::blendPixel(int x, int y, glm::vec3 colour, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    const glm::u8vec4 old = pixel(x, y);
    const glm::vec3 mixed = glm::mix(glm::vec3(old) / 255.0f, glm::clamp(colour, 0.0f, 1.0f), a);
    // Coverage adds up without passing 1: alpha 0.5 over a half-opaque pixel gives 0.5 + 0.5 * 0.5
    // = 0.75.
    const float outAlpha = a + static_cast<float>(old.a) / 255.0f * (1.0f - a);
    // Adding 0.5 makes the cut to a byte round to nearest. setPixel() also counts the change in
    // version_.
    setPixel(x, y, glm::u8vec4(glm::vec4(mixed, outAlpha) * 255.0f + 0.5f));
}

// ---- Slider -----------------------------------------------------------------------------

Slider::Slider(SliderDef def)
    : UiPart(Kind::Slider),
      interactable(def.interactable),
      fillRect(def.fillRect),
      handleRect(def.handleRect),
      min_(def.minValue),
      max_(def.maxValue),
      whole_(def.wholeNumbers),
      value_(0.0f) {
    // NaN stands for "no value given" and starts the slider at its minimum. The value is set
    // directly, so construction raises no event.
    value_ = std::isnan(def.value) ? constrain(min_) : constrain(def.value);
    updateVisuals();
}

float Slider::constrain(float v) const {
    // A reversed range is allowed, but std::clamp needs its limits in order.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (!whole_) return v;
    float r = std::round(v);
    // Rounding can leave a fractional range, so it is pulled back inside: in 0.5 to 2.5, 2.5
    // rounds to 3 and becomes 2. In 0.2 to 0.8, 0.6 goes to 1, then 0, then 1 again, and the
    // clamped 0.6 is returned.
    if (r > hi) r = std::floor(hi);
    if (r < lo) r = std::ceil(lo);
    return r >= lo && r <= hi ? r : v;  // a range holding no whole number keeps the clamp
}

void Slider::apply(float v, bool notify) {
    if (std::isnan(v)) return;
    const float next = constrain(v);
    // An unchanged value raises nothing, so a listener that sets the same value again does not
    // loop.
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.raise(value_);
}

void Slider::setValue(float v) {
    apply(v, true);
}
void Slider::setValueWithoutNotify(float v) {
    apply(v, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 7 gives
    // -3 / -10 = 0.3.
    return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::setMinValue(float v) {
    min_ = v;
    apply(value_, true);
    // apply() returns early when the value still fits, yet its share of the range has changed: 5
    // in 0 to 10 is 0.5, but in 4 to 10 about 0.17.
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    max_ = v;
    apply(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool whole) {
    whole_ = whole;
    apply(value_, true);
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    if (UiRect* fill = fillRect.get()) fill->anchorMax.x = t;
    if (UiRect* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

// The visuals are anchored as fractions of their parent, so the pointer must be measured across
// that same rect: the handle's parent first, then the fill's, and the slider's own rect if neither
// exists.
const UiRect* Slider::dragArea() const {
    for (const UiRect* r : {handleRect.get(), fillRect.get()}) {
        if (!r) continue;
        const SceneObject* parent = r->object().parent();
        if (const UiRect* area = parent ? parent->get<UiRect>() : nullptr) return area;
    }
    return object().get<UiRect>();
}

void Slider::dragTo(glm::vec2 screenPoint) {
    const UiRect* area = dragArea();
    glm::vec2 local;
    if (!area || !area->screenToLocal(screenPoint, local)) return;
    const Rect r = area->localRect();
    if (r.width() <= 0.0f) return;
    // In an area 200 wide with a centred pivot, local x 50 gives (50 + 100) / 200 = 0.75. Points
    // past either end are clamped by setNormalizedValue().
    setNormalizedValue((local.x - r.min.x) / r.width());
}

// ---- ScrollView -------------------------------------------------------------------------

namespace {

// A critically damped spring towards `target`, stable for any step.
// How far content dragged `overshoot` past its range shows: less and less the further it goes.
float rubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches viewSize but never reaches it: in a view of 500, an overshoot of 100
    // shows as about 50.
    return (1.0f - 1.0f / (std::abs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overshoot < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

const UiRect* ScrollView::view() const {
    if (const UiRect* v = viewport.get()) return v;
    return object().get<UiRect>();
}

bool ScrollView::span(Span& out) const {
    const UiRect* v = view();
    const UiRect* c = content.get();
    if (!v || !c) return false;
    // The content is laid out directly in the viewport's frame, which is right only for a direct
    // child.
    assert(c->object().parent() == &v->object() &&
           "scroll content must be a child of its viewport");
    const UiRect::Geometry g = v->geometry();
    const RectLayout layout = layoutIn(*c, c->transform(), g.size, g.pivot);
    out.viewSize = g.size;
    out.viewMin = -g.pivot * g.size;
    out.contentSize = layout.size * glm::vec2(c->transform().localScale());
    out.contentMin = layout.toParent.apply(-c->pivot * layout.size);
    return true;
}

void ScrollView::moveContent(const Span& s, glm::vec2 contentMin) {
    // The local position enters the layout as a plain offset, so shifting it by the difference
    // moves the content's corner by exactly that much, whatever the anchors and pivot.
    const glm::vec2 delta = contentMin - s.contentMin;
    Transform& moved = content->transform();
    moved.setLocalPosition(moved.localPosition() + glm::vec3(delta, 0.0f));
}

glm::vec2 ScrollView::normalizedPosition() const {
    Span s;
    if (!span(s)) return glm::vec2(0.0f);
    const glm::vec2 hidden = s.contentSize - s.viewSize;
    glm::vec2 n(0.0f);
    // An axis with nothing hidden stays 0 instead of dividing by almost zero. With a view from
    // -250 to 250 and content 1500 long starting at -500, the result is 250 / 1000 = 0.25.
    for (int i = 0; i < 2; ++i)
        if (std::abs(hidden[i]) > 1e-3f) n[i] = (s.viewMin[i] - s.contentMin[i]) / hidden[i];
    return n;
}

void ScrollView::setNormalizedPosition(glm::vec2 position) {
    Span s;
    if (!span(s) || std::isnan(position.x) || std::isnan(position.y)) return;
    if (movement == ScrollMovement::Clamped) position = glm::clamp(position, 0.0f, 1.0f);
    moveContent(s, s.viewMin - position * (s.contentSize - s.viewSize));
    // Otherwise leftover speed would carry the content away from the position just set.
    velocity_ = glm::vec2(0.0f);
}

void ScrollView::beginDrag(glm::vec2 screenPoint) {
    Span s;
    // The pointer is kept in the viewport's space, which stays still while the content moves.
    if (!span(s) || !view()->screenToLocal(screenPoint, dragStartPointer_)) return;
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
    dragStartContent_ = s.contentMin;
}

void ScrollView::drag(glm::vec2 screenPoint, float dt) {
    Span s;
    glm::vec2 pointer;
    if (!dragging_ || !span(s) || !view()->screenToLocal(screenPoint, pointer)) return;
    const bool axes[2] = {horizontal, vertical};
    const glm::vec2 low = s.low(), high = s.high();
    glm::vec2 target = s.contentMin;
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        // Measured from the start of the drag, not from the last frame, so the rubber band is not
        // applied on top of its own earlier result.
        float p = dragStartContent_[i] + pointer[i] - dragStartPointer_[i];
        const float inRange = std::clamp(p, low[i], high[i]);
        if (movement == ScrollMovement::Elastic)
            p = inRange + rubberBand(p - inRange, s.viewSize[i]);
        if (movement == ScrollMovement::Clamped) p = inRange;
        target[i] = p;
    }
    if (dt > 0.0f) {
        const glm::vec2 current = (target - s.contentMin) / dt;
        // Blends in the newest speed to smooth out jitter: a step of 0.02 s gives it a weight of
        // 0.2, and from 0.1 s on it replaces the old speed.
        velocity_ = glm::mix(velocity_, current, std::min(dt * 10.0f, 1.0f));
    }
    moveContent(s, target);
}

void ScrollView::update(float dt) {
    Span s;
    if (dragging_ || dt <= 0.0f || !span(s)) return;
    const bool axes[2] = {horizontal, vertical};
    const glm::vec2 low = s.low(), high = s.high();
    glm::vec2 pos = s.contentMin;
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) {
            velocity_[i] = 0.0f;
            continue;
        }
        const float inRange = std::clamp(pos[i], low[i], high[i]);
        if (movement == ScrollMovement::Elastic && pos[i] != inRange) {
            pos[i] = smoothDamp(pos[i], inRange, velocity_[i], elasticity, dt);
        } else if (inertia) {
            // The power makes the slowdown independent of the frame rate: with a rate of 0.25,
            // half a second halves the speed whether it passes in one step or several.
            velocity_[i] *= std::pow(decelerationRate, dt);
            // Exponential decay never reaches zero by itself, so speeds below one unit per second
            // are cut off.
            if (std::abs(velocity_[i]) < 1.0f) velocity_[i] = 0.0f;
            pos[i] += velocity_[i] * dt;
        } else {
            velocity_[i] = 0.0f;
        }
        if (movement == ScrollMovement::Clamped && pos[i] != std::clamp(pos[i], low[i], high[i])) {
            pos[i] = std::clamp(pos[i], low[i], high[i]);
            // Stops the content at the edge, so no speed is left pushing against it.
            velocity_[i] = 0.0f;
        }
    }
    // Content at rest leaves its Transform untouched.
    if (pos != s.contentMin) moveContent(s, pos);
}

}  // namespace engine
