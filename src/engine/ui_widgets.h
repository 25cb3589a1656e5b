// The UI's pictures and controls, each a component on an object with a UiRect:
//   Image and Text      what is drawn (the renderer turns a sprite name into a picture, or
//                       shows the pixels of a Picture made at run time);
//   Button              clicked by a press and release over it (see ui.h for the pointer rules);
//   Slider              a value in a range, shown by fill and handle rects, set by dragging;
//   ScrollView          moves its content inside a viewport by dragging, with inertia;
//   Mask, ClipMask      limit drawing and hits of everything below them to their rectangle.
// Settings come in plain Def structs, so a call site reads
//   object.add<engine::Image>(engine::ImageDef{.sprite = "panel", .cornerRadius = 24});
// The Ui drives pointer work on these during processInput; game code reads values and
// subscribes to onClick / onValueChanged.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui_rect.h"

namespace engine {

// Pixels made at run time (a thumbnail, a chart) for an Image to show: RGBA bytes, row 0 at
// the bottom as on screen. Images share it through a shared_ptr; the renderer keeps a GPU copy
// per live picture and sends it again only when `version()` has moved on since its upload.
class Picture {
  public:
    // A picture of `width` x `height` pixels (at least 1 x 1) filled with `fill`.
    Picture(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    // Changes with every write, so that a copy made at one version is known to be stale.
    std::uint64_t version() const { return version_; }

    // The pixel at (x, y); transparent outside the picture.
    glm::u8vec4 pixel(int x, int y) const;
    // Writes one pixel; writes outside the picture are dropped, so shapes may overhang it.
    void setPixel(int x, int y, glm::u8vec4 colour);
    // Lays `colour` over the pixel with coverage `alpha` (0..1).
    void blendPixel(int x, int y, glm::vec3 colour, float alpha);

  private:
    std::size_t index(int x, int y) const;  // of the pixel's first byte

    int width_, height_;
    std::vector<std::uint8_t> rgba_;
    std::uint64_t version_ = 1;
};

struct ImageDef {
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    // A name the renderer maps to a procedural picture ("panel", "button", "coin", "lock",
    // "ad", "star", ...); empty is a plain rectangle in the colour.
    std::string sprite{};
    float cornerRadius = 0.0f;  // canvas units
    // When set, the image shows these pixels over its whole rect (tinted by the colour,
    // rounded by the corner radius) instead of its sprite.
    std::shared_ptr<const Picture> picture{};
    // Takes the pointer (and blocks what lies under it) when true.
    bool raycastTarget = true;
};

class Image final : public UiPart, public ImageDef {
  public:
    explicit Image(ImageDef def = {}) : UiPart(Kind::Image), ImageDef(std::move(def)) {}
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextDef {
    std::string text{};      // UTF-8
    float fontSize = 36.0f;  // canvas units
    glm::vec4 colour{0.2f, 0.2f, 0.2f, 1.0f};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    // Labels let the pointer through to what they sit on unless this is set.
    bool raycastTarget = false;
};

class Text final : public UiPart, public TextDef {
  public:
    explicit Text(TextDef def = {}) : UiPart(Kind::Text), TextDef(std::move(def)) {}
};

struct ButtonDef {
    bool interactable = true;
    // Tints of the Image on the button's object, multiplied with its colour.
    glm::vec4 normalColour{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 pressedColour{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColour{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button final : public UiPart, public ButtonDef {
  public:
    explicit Button(ButtonDef def = {}) : UiPart(Kind::Button), ButtonDef(def) {}

    // Raised at the release of a click, on the main thread during Ui::processInput.
    Event<> onClick;

    // Held down by the pointer, which is over it.
    bool pressed() const { return pressed_; }
    glm::vec4 tint() const {
        return !interactable ? disabledColour : pressed_ ? pressedColour : normalColour;
    }

  private:
    friend class Ui;
    bool pressed_ = false;
};

struct SliderDef {
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    bool interactable = true;
    // Shown from the left edge to the value (its anchorMax.x follows the value).
    Ref<UiRect> fillRect{};
    // Placed at the value (its anchors' x follow the value). Dragging maps the pointer across
    // the handle's parent rect, else the fill's parent, else the slider's own rect.
    Ref<UiRect> handleRect{};
};

// A value between minValue and maxValue (either order), rounded when wholeNumbers is set.
// onValueChanged is raised only when the held value really changes.
class Slider final : public UiPart {
  public:
    explicit Slider(SliderDef def = {});

    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float value);
    // Sets the value (clamped, rounded) without raising onValueChanged.
    void setValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Changing the range or rounding re-clamps the value, raising onValueChanged if it moves.
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool whole);

    bool interactable = true;
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;

    // Moves the fill and handle rects to the value.
    void updateVisuals();

  private:
    friend class Ui;
    float constrain(float v) const;
    void apply(float v, bool notify);
    // The rect the pointer is mapped across while dragging.
    const UiRect* dragArea() const;
    // Sets the value from where a screen point falls across the drag area.
    void dragTo(glm::vec2 screenPoint);

    float min_, max_;
    bool whole_;
    float value_;
};

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

struct ScrollViewDef {
    // The moving rect; a direct child of the viewport.
    Ref<UiRect> content{};
    // The visible window; null means the scroll view's own rect.
    Ref<UiRect> viewport{};
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back into range
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
};

// Scrolls `content` inside `viewport`. normalizedPosition is 0..1 per axis, 0 = content's
// left/bottom edge at the viewport's left/bottom, 1 = its right/top edge at the viewport's.
// Setting it clamps to 0..1 with Clamped movement; Elastic lets it go out of range and springs
// back over `elasticity`; Unrestricted takes any value. Motion runs on unscaled time, so a
// paused game still scrolls.
class ScrollView final : public UiPart, public ScrollViewDef {
  public:
    explicit ScrollView(ScrollViewDef def = {})
        : UiPart(Kind::ScrollView), ScrollViewDef(std::move(def)) {}

    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 position);
    glm::vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = glm::vec2(0.0f); }
    bool dragging() const { return dragging_; }

  private:
    friend class Ui;
    // Content and viewport, both in the viewport's local space.
    struct Span {
        glm::vec2 viewMin{0.0f}, viewSize{0.0f}, contentMin{0.0f}, contentSize{0.0f};
        // Where contentMin may rest: one end has the content's far edge on the view's.
        glm::vec2 low() const { return glm::min(viewMin, viewMin + viewSize - contentSize); }
        glm::vec2 high() const { return glm::max(viewMin, viewMin + viewSize - contentSize); }
    };
    const UiRect* view() const;
    bool span(Span& out) const;
    void moveContent(const Span& span, glm::vec2 contentMin);
    void beginDrag(glm::vec2 screenPoint);
    void drag(glm::vec2 screenPoint, float dt);
    void endDrag() { dragging_ = false; }
    void update(float dt);

    glm::vec2 velocity_{0.0f};
    glm::vec2 dragStartPointer_{0.0f}, dragStartContent_{0.0f};
    bool dragging_ = false;
};

struct MaskDef {
    bool showGraphic = true;  // draw the mask object's own Image
};

// Children are drawn and hit only inside this rect (its bounding box on screen).
class Mask final : public UiPart, public MaskDef {
  public:
    explicit Mask(MaskDef def = {}) : UiPart(Kind::Mask), MaskDef(def) {}
};

// Rectangular clipping of everything below, without a picture of its own.
class ClipMask final : public UiPart {
  public:
    ClipMask() : UiPart(Kind::ClipMask) {}
};

}  // namespace engine
