// The UI module: the runtime's view of every canvas, the pointer, and the draw list. Include
// this for the whole UI (rects and canvases in ui_rect.h, pictures and controls in
// ui_widgets.h).
//
// Element list: canvases in drawing order (sortingOrder, then creation order), each followed by
// its active UI objects depth-first (a parent before its children, earlier siblings before
// later ones). Drawing walks it forwards, so what comes later is on top; hit testing walks it
// backwards. The list is rebuilt only when a UI part comes or goes (the parts report it) or an
// object changed parent.
//
// Placement (each node's map to world space, size, world box and clip) is kept between uses.
// Transforms and rect settings are plain fields that anyone may write, so nothing reports a
// move; instead each node keeps a copy of the values it was placed from and the generation of
// its parent's placement. A hit test or draw list is one pass: the first time a pass needs a
// node, the node is compared (after its parent) with that copy and placed again only when a
// bit of it, its parent's placement or the canvas fit changed. Moving, tweening and resizing
// thus need no notice, and the answers are exactly those of placing everything afresh. A hit
// test needs only the raycast targets it reaches and the nodes above them.
//
// Pointers (processInput, step 4 of a frame, before onFrame): each finger on the screen is a
// pointer of its own, so a button held under one finger stays held while another taps; the
// left mouse button is one while no finger is down. Positions are in screen pixels from the
// bottom-left. A press goes to the top-most raycast target under it (an Image with
// raycastTarget, or a Text with it set) that is inside all its masks; from there it goes up to
// the nearest Button or Slider (the press target) and the nearest Slider or ScrollView (the
// drag target). Rules:
//   - a Button clicks once, at release, when the release is over the same button, it is still
//     interactable and the pointer did not turn into a scroll drag on the way;
//   - a Button that is not interactable still takes the press (it is visible, on top), so it
//     does nothing and nothing below it is pressed; a masked-out part of an element is not
//     there for the pointer at all, so what lies below it can be pressed;
//   - moving 10 reference pixels from the press starts a scroll drag and cancels the press;
//   - a Slider follows the pointer from the press on;
//   - a touch that vanishes or is cancelled ends everything without a click.
// Scroll views then move with their inertia or spring back, on unscaled time.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"

namespace engine {

class Runtime;
class SceneObject;

// One thing to draw, in screen pixels (origin bottom-left).
struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const SceneObject* object = nullptr;
    int sortingOrder = 0;  // of its canvas
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};     // before rotation
    float rotation = 0.0f;    // radians, counter-clockwise
    glm::vec4 colour{1.0f};   // an Image's colour already carries its Button's tint
    std::string_view sprite;  // Image
    const std::shared_ptr<const Picture>* picture = nullptr;  // Image with pixels of its own
    float cornerRadius = 0.0f;                                // Image, pixels
    std::string_view text;                                    // Text
    float fontSize = 0.0f;                                    // Text, pixels
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    bool clipped = false;  // when set, draw only inside `clip`
    Rect clip;
};

class Ui {
  public:
    // Pointer movement that turns a press into a scroll drag, in reference pixels.
    static constexpr float kDragThreshold = 10.0f;

    explicit Ui(Runtime& runtime);
    // Turns this frame's pointer input into clicks, slider values and scrolling; called at
    // step 4 of a frame.
    void processInput();

    // The top-most UI object that takes the pointer at this screen point, or null.
    SceneObject* hitTest(glm::vec2 screenPoint);
    // Where a rect's centre is on screen, in pixels.
    glm::vec2 screenCenterOf(const UiRect& rect) const;
    // Everything to draw this frame, in drawing order. Valid until the next call.
    const std::vector<UiDrawItem>& drawList();
    // The canvas fit for the runtime's current screen.
    CanvasFit fit() const;

    // Called by UI parts when they come (live) or go.
    void partChanged(UiPart& part, bool live);

  private:
    static constexpr bool kNo = false;
    // Hot fields first: hit tests and placement read only those up to `clips`.
    struct Node {
        const Transform* transform = nullptr;
        const UiRect* rect = nullptr;  // null for a canvas root
        // The raycastTarget flags of its Image and Text, or a constant false, so that the
        // hit test reads both without first testing for the parts.
        const bool* imageTarget = &kNo;
        const bool* textTarget = &kNo;
        const Image* image = nullptr;
        const Text* text = nullptr;
        int parent = -1;
        int clipper = -1;    // the nearest clipping node above, whose childClip bounds this one
        int end = 0;         // one past its last descendant
        bool clips = false;  // Mask or ClipMask
        SceneObject* object = nullptr;
        Button* button = nullptr;
        Slider* slider = nullptr;
        ScrollView* scroll = nullptr;
        const Mask* mask = nullptr;
    };
    struct CanvasRange {
        const Canvas* canvas = nullptr;
        int begin = 0, end = 0;
    };
    // Per-node placement, kept until what it was computed from changes. World space.
    struct Placed {
        Affine2 toWorld;
        glm::vec2 size{0.0f}, pivot{0.5f};
        Rect clip = Rect::everything();  // where the node is visible (its masks above)
        Rect childClip;                  // clipping nodes only: where their descendants are visible
        Rect box;                        // own rectangle, when axisAligned
        bool axisAligned = false;
    };
    // What a node's placement was computed from.
    struct Seen {
        std::uint64_t checkedPass = 0;
        std::uint64_t generation = 0;  // bumped at each new placement of this node
        // The parent's (a root's: the fit's) generation it was placed in; none at first.
        std::uint64_t parentGeneration = ~std::uint64_t{0};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        UiRectDef rect;  // child nodes only
    };
    enum class Source { None, Mouse, Touch };
    struct Pointer {
        Source source = Source::None;
        int touchId = -1;
        glm::vec2 pressPosition{0.0f};
        Ref<Button> button;
        Ref<Slider> slider;
        Ref<ScrollView> scroll;
        bool scrolling = false;
    };

    void ensureList();
    void rebuild();
    void addSubtree(SceneObject& object, int parent);
    void sortCanvases();
    // Starts a hit test or draw list: a new pass, on the fit of the current screen.
    void beginPass();
    // One node's placement, current for this pass: compared (after its parent) once per pass
    // and placed again if it, its parent's placement or the fit changed since last time.
    const Placed& current(int node);
    // Whether a node's Transform or rect settings differ from what it was placed from.
    static bool movedSince(const Node& n, const Seen& seen);
    void placeRoot(int node);
    void placeChild(int node);
    // Fills in the world box of a placed node.
    static void finishPlacement(Placed& p);
    static bool hits(const Placed& p, glm::vec2 worldPoint) {
        return p.axisAligned ? p.box.contains(worldPoint) : hitsTurned(p, worldPoint);
    }
    static bool hitsTurned(const Placed& p, glm::vec2 worldPoint);
    int hitNode(glm::vec2 screenPoint);
    // The press target (Button or Slider node) and drag target (Slider or ScrollView node)
    // above a hit node.
    int pressTargetOf(int node) const;
    int dragTargetOf(int node) const;

    void press(Pointer& pointer, glm::vec2 position);
    void hold(Pointer& pointer, glm::vec2 position, float dt);
    // A click found at release waits in clicks_ until every pointer of the frame is handled.
    void release(Pointer& pointer, glm::vec2 position);
    void cancel(Pointer& pointer);
    // Scroll-view motion and slider visuals; raises no events.
    void stepControls(float dt);

    Runtime& runtime_;
    std::vector<const Canvas*> canvases_;  // live, in no particular order
    std::vector<Node> nodes_;
    std::vector<int> controls_;        // the nodes with a scroll view or a slider
    std::uint64_t seenHierarchy_ = 0;  // the runtime's parent changes when the list was built
    std::vector<CanvasRange> ranges_;  // in drawing order
    std::vector<Placed> placed_;
    std::vector<Seen> seen_;
    std::uint64_t pass_ = 0;
    CanvasFit fit_;                    // of the current pass
    std::uint64_t fitGeneration_ = 0;  // bumped whenever the fit changes
    std::vector<UiDrawItem> drawItems_;
    bool dirty_ = true;
    std::vector<Pointer> pointers_;  // one per finger down, or the mouse's
    std::vector<Ref<Button>> clicks_;
};

}  // namespace engine
