// The element list, placement passes, hit testing, the pointer and the draw list. The list holds
// raw pointers to objects and parts; that is safe because every part reports its disable and
// destroy (which sets dirty_) before its memory can go, and every use starts with ensureList().
#include "engine/ui.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/runtime.h"

namespace engine {
namespace {

// The enabled, created UI part of that kind on an object, if any.
template <class T>
T* livePart(const SceneObject& object, UiPart::Kind kind) {
    // The scan goes by kind, and the kind match is what makes the static_cast to T valid, so
    // callers must pass the Kind that belongs to T. addSubtree() uses this to decide which
    // children enter the element list.
    for (const auto& c : object.components()) {
        auto* part = dynamic_cast<UiPart*>(c.get());
        if (part && part->kind() == kind && part->created() && part->isActiveAndEnabled())
            return static_cast<T*>(part);
    }
    return nullptr;
}

// A strict order, as std::sort needs: sortingOrder decides, and on a tie the later created canvas
// is above. With sorting orders 5 and 5 and creation orders 2 and 7, the second is above.
bool drawsAbove(const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder > b->sortingOrder
                                              : a->creationOrder() > b->creationOrder();
}

}  // namespace

Ui::Ui(Runtime& runtime) : runtime_(runtime) {}

CanvasFit Ui::fit() const {
    return fitCanvas(runtime_.screen().width, runtime_.screen().height);
}

void Ui::partChanged(UiPart& part, bool live) {
    dirty_ = true;
    if (part.kind() != UiPart::Kind::Canvas) return;
    const auto* canvas = static_cast<const Canvas*>(&part);
    // Erased before it is added, so a canvas that reports live twice still has one entry and is
    // laid out once.
    std::erase(canvases_, canvas);
    if (live) canvases_.push_back(canvas);
}

// ---- element list -----------------------------------------------------------------------

void Ui::ensureList() {
    // Reparenting is the one tree change no part reports; the runtime counts them.
    if (runtime_.hierarchyChanges() != seenHierarchy_) dirty_ = true;
    // rebuild() sorts by itself. Without a rebuild the ranges are still checked at each use,
    // because sortingOrder can be written without any report.
    if (dirty_) {
        rebuild();
        return;
    }
    sortCanvases();
}

// Puts the ranges back to front; the swapped arguments turn "above" into "below". The nodes
// themselves stay where they are, so node indices, placements and controls_ remain valid after a
// change of order.
void Ui::sortCanvases() {
    auto below = [](const CanvasRange& a, const CanvasRange& b) {
        return drawsAbove(b.canvas, a.canvas);
    };
    if (!std::is_sorted(ranges_.begin(), ranges_.end(), below))
        std::sort(ranges_.begin(), ranges_.end(), below);
}

// Lays the nodes of each root canvas out as one contiguous block. Node indices change here, so an
// index must not be kept across anything that can lead to ensureList(); pointers therefore
// remember their controls through Ref instead.
void Ui::rebuild() {
    dirty_ = false;
    seenHierarchy_ = runtime_.hierarchyChanges();
    nodes_.clear();
    controls_.clear();
    ranges_.clear();
    for (const Canvas* canvas : canvases_) {
        SceneObject& root = canvas->object();
        // A canvas below another object is laid out as an element of that object's canvas.
        if (root.parent()) continue;
        // The end is filled in once the subtree is added. Two canvases of 4 and 3 nodes get the
        // ranges [0, 4) and [4, 7).
        CanvasRange range{canvas, static_cast<int>(nodes_.size()), 0};
        addSubtree(root, -1);
        range.end = static_cast<int>(nodes_.size());
        ranges_.push_back(range);
    }
    placed_.resize(nodes_.size());
    // placed_ may still hold old contents. Resetting seen_ makes them unusable: the default
    // parentGeneration matches no real generation, so current() places each node the first time it
    // is asked for.
    seen_.assign(nodes_.size(), Seen{});
    sortCanvases();
}

// Appends the object and then its children, so a parent's index is always lower than its
// children's. The node is built in a local and pushed before the recursion, which may reallocate
// nodes_.
void Ui::addSubtree(SceneObject& object, int parent) {
    const int index = static_cast<int>(nodes_.size());
    Node n;
    n.object = &object;
    n.transform = &object.transform();
    n.parent = parent;
    if (parent >= 0) {
        const Node& up = nodes_[static_cast<std::size_t>(parent)];
        // Passes the nearest clipping ancestor down. If node 2 clips and its child 3 does not,
        // both 3 and its child 4 get clipper 2. A node's own mask does not clip the node itself.
        n.clipper = up.clips ? parent : up.clipper;
    }
    for (const auto& c : object.components()) {
        auto* part = dynamic_cast<UiPart*>(c.get());
        if (!part || !part->created() || !part->isActiveAndEnabled()) continue;
        switch (part->kind()) {
            case UiPart::Kind::Rect:
                // A root takes its size from the canvas fit, so a rect on it is ignored; rect
                // stays null there, and movedSince() relies on that.
                if (parent >= 0) n.rect = static_cast<const UiRect*>(part);
                break;
            case UiPart::Kind::Image:
                n.image = static_cast<const Image*>(part);
                // Keeps the address of the flag, not its value, so switching raycastTarget takes
                // effect at the next hit test without a rebuild.
                n.imageTarget = &n.image->raycastTarget;
                break;
            case UiPart::Kind::Text:
                n.text = static_cast<const Text*>(part);
                n.textTarget = &n.text->raycastTarget;
                break;
            case UiPart::Kind::Button:
                n.button = static_cast<Button*>(part);
                break;
            case UiPart::Kind::Slider:
                n.slider = static_cast<Slider*>(part);
                break;
            case UiPart::Kind::ScrollView:
                n.scroll = static_cast<ScrollView*>(part);
                break;
            case UiPart::Kind::Mask:
                n.mask = static_cast<const Mask*>(part);
                n.clips = true;
                break;
            case UiPart::Kind::ClipMask:
                n.clips = true;
                break;
            case UiPart::Kind::Canvas:
                break;
        }
    }
    if (n.scroll || n.slider) controls_.push_back(index);
    nodes_.push_back(n);
    // A child without a live UiRect is left out together with everything below it, even if deeper
    // objects have rects.
    for (SceneObject* child : object.children()) {
        if (child->alive() && child->activeInHierarchy() &&
            livePart<UiRect>(*child, UiPart::Kind::Rect))
            addSubtree(*child, index);
    }
    // Looked up again by index, since the recursion may have moved the vector's storage.
    nodes_[static_cast<std::size_t>(index)].end = static_cast<int>(nodes_.size());
}

// ---- placement and hits -----------------------------------------------------------------

void Ui::finishPlacement(Placed& p) {
    // The box serves as a quick containment test in hits(). A turned node leaves it unset or
    // stale, so it must be read only when axisAligned is set.
    p.axisAligned = isAxisAligned(p.toWorld);
    if (p.axisAligned) p.box = alignedBoundsOf(p.toWorld, pivotRect(p.size, p.pivot));
}

bool Ui::hitsTurned(const Placed& p, glm::vec2 worldPoint) {
    return rectContains(p.toWorld, p.size, p.pivot, worldPoint);
}

void Ui::placeRoot(int node) {
    Placed& p = placed_[static_cast<std::size_t>(node)];
    const Node& n = nodes_[static_cast<std::size_t>(node)];
    const Transform& t = *n.transform;
    p.toWorld = Affine2::of(t.localRotation(), t.localScale(), glm::vec2(t.localPosition()));
    p.size = fit_.size;
    p.pivot = glm::vec2(0.5f);
    p.clip = Rect::everything();
    if (n.clips) p.childClip = boundsOf(p.toWorld, pivotRect(p.size, p.pivot));
    finishPlacement(p);
}

// The parent must already be placed for this pass. The clipper is an ancestor too, so its
// childClip is then current as well; current() ensures this by visiting parents first.
void Ui::placeChild(int node) {
    const Node& n = nodes_[static_cast<std::size_t>(node)];
    const Placed& up = placed_[static_cast<std::size_t>(n.parent)];
    Placed& p = placed_[static_cast<std::size_t>(node)];
    const RectLayout layout = layoutIn(*n.rect, *n.transform, up.size, up.pivot);
    p.toWorld = up.toWorld * layout.toParent;
    p.size = layout.size;
    p.pivot = n.rect->pivot;
    p.clip =
        n.clipper < 0 ? Rect::everything() : placed_[static_cast<std::size_t>(n.clipper)].childClip;
    // Intersecting with the inherited clip makes nested masks add up: a descendant shows only
    // where every mask above it allows.
    if (n.clips) p.childClip = p.clip.intersect(boundsOf(p.toWorld, pivotRect(p.size, p.pivot)));
    finishPlacement(p);
}

namespace {

// Bit for bit, not by value: -0 and +0 place alike but turn differently (atan2), and a NaN
// must not force a new placement at every use.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// The bitwise compare needs types without padding, or equal values could read as changed. The
// assertion guards this for UiRectDef and fails when a field is added, as a reminder to check it.
bool Ui::movedSince(const Node& n, const Seen& seen) {
    const Transform& t = *n.transform;
    static_assert(sizeof(UiRectDef) == 8 * sizeof(float), "compared bit for bit");
    return !(sameBits(seen.position, t.localPosition()) &&
             sameBits(seen.rotation, t.localRotation()) && sameBits(seen.scale, t.localScale()) &&
             (!n.rect || sameBits<UiRectDef>(seen.rect, *n.rect)));
}

// Node checks are remembered per pass, so code that may have moved something needs a new pass
// before it calls current(). The counter is raised first, so the first pass is 1 and differs from
// the 0 in a fresh Seen.
void Ui::beginPass() {
    ++pass_;
    const CanvasFit f = fit();
    if (f.scale != fit_.scale || f.size != fit_.size) {
        fit_ = f;
        ++fitGeneration_;
    }
}

// Changes travel down through generations. Say a root and its child were placed at root generation
// 1. The root moves and becomes generation 2; the child still holds parentGeneration 1, so it is
// placed again and raises its own generation, which in turn makes its children stale when they are
// asked for.
const Ui::Placed& Ui::current(int node) {
    const auto index = static_cast<std::size_t>(node);
    Seen& seen = seen_[index];
    if (seen.checkedPass == pass_) return placed_[index];
    seen.checkedPass = pass_;
    const Node& n = nodes_[index];
    std::uint64_t upGeneration = fitGeneration_;
    if (n.parent >= 0) {
        // Called for its effect: it brings the parent's placement and generation up to date before
        // they are compared.
        current(n.parent);
        upGeneration = seen_[static_cast<std::size_t>(n.parent)].generation;
    }
    if (seen.parentGeneration == upGeneration && !movedSince(n, seen)) return placed_[index];
    const Transform& t = *n.transform;
    seen.position = t.localPosition();
    seen.rotation = t.localRotation();
    seen.scale = t.localScale();
    if (n.rect) seen.rect = *n.rect;
    seen.parentGeneration = upGeneration;
    ++seen.generation;
    if (n.parent < 0) {
        placeRoot(node);
    } else {
        placeChild(node);
    }
    return placed_[index];
}

int Ui::hitNode(glm::vec2 screenPoint) {
    ensureList();
    beginPass();
    const glm::vec2 point = fit_.screenToWorld(screenPoint);
    // Only raycast targets and the nodes above them are brought up to date, so a hit near the
    // top of the list reads little.
    for (auto r = ranges_.rbegin(); r != ranges_.rend(); ++r) {
        // Walking a range backwards meets descendants before their ancestors and later siblings
        // before earlier ones, so the first match is the top-most.
        for (int i = r->end - 1; i >= r->begin; --i) {
            const Node& n = nodes_[static_cast<std::size_t>(i)];
            if (!(*n.imageTarget | *n.textTarget)) continue;
            const Placed& p = current(i);
            if (hits(p, point) && p.clip.contains(point)) return i;
        }
    }
    return -1;
}

SceneObject* Ui::hitTest(glm::vec2 screenPoint) {
    const int i = hitNode(screenPoint);
    return i < 0 ? nullptr : nodes_[static_cast<std::size_t>(i)].object;
}

// Accepts -1 and returns -1 for it, so the result of hitNode() can be passed straight in. The
// nearest control wins whether or not it is interactable; press() decides what that means.
int Ui::pressTargetOf(int node) const {
    for (int i = node; i >= 0; i = nodes_[static_cast<std::size_t>(i)].parent) {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        if (n.button || n.slider) return i;
    }
    return -1;
}

int Ui::dragTargetOf(int node) const {
    for (int i = node; i >= 0; i = nodes_[static_cast<std::size_t>(i)].parent) {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        if (n.slider || n.scroll) return i;
    }
    return -1;
}

// Works from the rect's own geometry rather than the element list, so it needs no ensureList() or
// pass.
glm::vec2 Ui::screenCenterOf(const UiRect& rect) const {
    const UiRect::Geometry g = rect.geometry();
    return g.fit.worldToScreen(g.toWorld.apply(pivotRect(g.size, g.pivot).center()));
}

// ---- pointer ----------------------------------------------------------------------------

void Ui::processInput() {
    ensureList();
    const float dt = runtime_.clock().unscaledDelta();
    // Runs straight after ensureList(), while the indices in controls_ are valid, and before the
    // pointers are read. A scroll view released below is thus next stepped in the following call.
    stepControls(dt);

    const Input& in = runtime_.input();
    // Collects the clicks of this frame. Each entry is tested again before its event is raised, as
    // an earlier handler may have destroyed the button.
    clicks_.clear();
    // Pointers already down follow their finger or the mouse, and end when it lifts or goes.
    for (std::size_t i = 0; i < pointers_.size();) {
        Pointer& p = pointers_[i];
        // Assumed ended; the two branches where the finger or button is still down clear it.
        bool ended = true;
        if (p.source == Source::Touch) {
            const auto& touches = in.touches();
            auto it = std::find_if(touches.begin(), touches.end(),
                                   [&](const Touch& t) { return t.id == p.touchId; });
            if (it == touches.end() || it->phase == TouchPhase::Canceled) {
                cancel(p);
            } else if (it->phase == TouchPhase::Ended) {
                // The last movement counts before the release. A finger that goes from (100, 100)
                // to (100, 130) in its final frame, over a vertical scroll view at fit scale 1,
                // passes the threshold here, loses its button and does not click.
                hold(p, it->position, dt);
                release(p, it->position);
            } else {
                hold(p, it->position, dt);
                ended = false;
            }
        } else {
            const glm::vec2 mouse = in.mousePosition();
            if (in.mouseReleased(0)) {
                hold(p, mouse, dt);
                release(p, mouse);
            } else if (!in.mouseHeld(0)) {
                // Neither held nor released this frame, so the release was missed: end without a
                // click.
                cancel(p);
            } else {
                hold(p, mouse, dt);
                ended = false;
            }
        }
        if (ended)
            pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // Each finger that comes down is a pointer of its own.
    for (const Touch& t : in.touches()) {
        if (t.phase != TouchPhase::Began) continue;
        if (std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) {
                return p.source == Source::Touch && p.touchId == t.id;
            }))
            continue;
        Pointer p;
        p.source = Source::Touch;
        p.touchId = t.id;
        press(p, t.position);
        // Stored even when the press hit nothing, so the finger stays known by its id until it
        // lifts.
        pointers_.push_back(p);
    }
    // The mouse only while no finger is down (the desktop sends its left button as a finger too).
    if (in.touches().empty() && pointers_.empty() && in.mousePressed(0)) {
        const glm::vec2 mouse = in.mousePosition();
        Pointer p;
        p.source = Source::Mouse;
        press(p, mouse);
        if (in.mouseHeld(0))
            pointers_.push_back(p);
        else
            release(p, mouse);  // pressed and let go within one frame
    }
    // Clicks go out last: their handlers may change the tree or load a scene.
    for (const Ref<Button>& clicked : clicks_)
        if (clicked) clicked->onClick.raise();
    clicks_.clear();
}

void Ui::press(Pointer& pointer, glm::vec2 position) {
    pointer.pressPosition = position;
    const int hit = hitNode(position);
    // The pointer keeps empty references, so later hold() and release() calls do nothing for it.
    if (hit < 0) return;
    const int pressTarget = pressTargetOf(hit);
    const int dragTarget = dragTargetOf(hit);
    if (pressTarget >= 0) {
        Button* button = nodes_[static_cast<std::size_t>(pressTarget)].button;
        if (button && button->interactable) {
            pointer.button = button;
            button->pressed_ = true;
        }
    }
    if (dragTarget >= 0) {
        const Node& n = nodes_[static_cast<std::size_t>(dragTarget)];
        // A slider is dragged only when it is also the press target; a button nested inside it
        // takes the press instead. A button in a scroll view sets both references, and hold()
        // settles later which one gets the gesture.
        if (n.slider && dragTarget == pressTarget) {
            if (n.slider->interactable) pointer.slider = n.slider;
        } else if (n.scroll && !n.slider) {
            pointer.scroll = n.scroll;
        }
    }
    // Last: the slider's value handlers may change the tree.
    if (Slider* slider = pointer.slider.get()) slider->dragTo(position);
}

void Ui::hold(Pointer& pointer, glm::vec2 position, float dt) {
    if (ScrollView* scroll = pointer.scroll.get()) {
        // The distance is measured in screen pixels, so the reference threshold is scaled: at fit
        // scale 2 it is 20 pixels.
        const float threshold = kDragThreshold * fit().scale;
        if (!pointer.scrolling && glm::length(position - pointer.pressPosition) >= threshold &&
            (scroll->horizontal || scroll->vertical)) {
            pointer.scrolling = true;
            scroll->beginDrag(position);
            // Dropping the button before the check below stops it from being pressed again, and
            // leaves release() nothing to click. Moving back to the press point does not restore
            // it.
            if (Button* button = pointer.button.get()) button->pressed_ = false;
            pointer.button.reset();
        }
        if (pointer.scrolling) scroll->drag(position, dt);
    }
    if (Button* button = pointer.button.get()) {
        const int target = pressTargetOf(hitNode(position));
        // The button pops up when the pointer slides off and goes down again when it returns. It
        // is compared by pointer, because hitNode() may have rebuilt the list and changed the
        // indices.
        button->pressed_ = target >= 0 && nodes_[static_cast<std::size_t>(target)].button == button;
    }
    if (Slider* slider = pointer.slider.get()) slider->dragTo(position);
}

void Ui::release(Pointer& pointer, glm::vec2 position) {
    if (Button* button = pointer.button.get()) {
        // Cleared first, so the button comes up even when the release lands elsewhere or it is no
        // longer interactable.
        button->pressed_ = false;
        const int target = pressTargetOf(hitNode(position));
        if (target >= 0 && nodes_[static_cast<std::size_t>(target)].button == button &&
            button->interactable)
            clicks_.push_back(pointer.button);
    }
    // Reached even when the threshold was not passed, so endDrag() has to accept a drag that did
    // not begin.
    if (ScrollView* scroll = pointer.scroll.get()) scroll->endDrag();
}

// Ends the pointer without queuing a click. A slider keeps the value it was last dragged to.
void Ui::cancel(Pointer& pointer) {
    if (Button* button = pointer.button.get()) button->pressed_ = false;
    if (ScrollView* scroll = pointer.scroll.get()) scroll->endDrag();
}

void Ui::stepControls(float dt) {
    for (int i : controls_) {
        Node& n = nodes_[static_cast<std::size_t>(i)];
        if (n.scroll) n.scroll->update(dt);
        if (n.slider) n.slider->updateVisuals();
    }
}

// ---- drawing ----------------------------------------------------------------------------

const std::vector<UiDrawItem>& Ui::drawList() {
    drawItems_.clear();
    ensureList();
    beginPass();
    const CanvasFit& f = fit_;
    for (const CanvasRange& r : ranges_) {
        for (int i = r.begin; i < r.end; ++i) {
            const Node& n = nodes_[static_cast<std::size_t>(i)];
            // A mask with showGraphic off hides its own image but still clips its children, and a
            // text on the same object is still drawn.
            const bool showImage = n.image && (!n.mask || n.mask->showGraphic);
            if (!showImage && !n.text) continue;
            const Placed& p = current(i);
            const Rect& clip = p.clip;
            // Masks that do not overlap leave a clip with negative width or height.
            if (clip.width() < 0.0f || clip.height() < 0.0f) continue;  // masked away
            UiDrawItem item;
            item.object = n.object;
            item.sortingOrder = r.canvas->sortingOrder;
            item.center = f.worldToScreen(p.toWorld.apply(pivotRect(p.size, p.pivot).center()));
            // The lengths of the two axes are the scale accumulated from the node and its
            // ancestors. A 100 by 40 rect with axes (2, 1) at fit scale 1.5 is drawn at 300 by 60
            // pixels.
            const glm::vec2 axes(glm::length(p.toWorld.x), glm::length(p.toWorld.y));
            item.size = glm::abs(p.size) * axes * f.scale;
            item.rotation = std::atan2(p.toWorld.x.y, p.toWorld.x.x);
            item.clipped = clip.bounded();
            if (item.clipped) item.clip = {f.worldToScreen(clip.min), f.worldToScreen(clip.max)};
            if (showImage) {
                item.kind = UiDrawItem::Kind::Image;
                item.colour = n.image->colour * (n.button ? n.button->tint() : glm::vec4(1.0f));
                item.sprite = n.image->sprite;
                // Points at the Image's own shared_ptr, as sprite and text below refer to the
                // parts' own data, so an item must not be used after its part is changed or
                // destroyed.
                item.picture = n.image->picture ? &n.image->picture : nullptr;
                // The smaller axis keeps the corners round under uneven scale: radius 8 with axes
                // (2, 1) at fit scale 1 gives 8, not 16.
                item.cornerRadius = n.image->cornerRadius * std::min(axes.x, axes.y) * f.scale;
                drawItems_.push_back(item);
            }
            // Added after the image so that the text lies on top of it. The item is reused, which
            // is why the image fields are reset while the shared placement and clip stay.
            if (n.text) {
                item.kind = UiDrawItem::Kind::Text;
                item.colour = n.text->colour;
                item.sprite = {};
                item.picture = nullptr;
                item.cornerRadius = 0.0f;
                item.text = n.text->text;
                item.fontSize = n.text->fontSize * axes.y * f.scale;
                item.alignment = n.text->alignment;
                item.bold = n.text->bold;
                drawItems_.push_back(item);
            }
        }
    }
    return drawItems_;
}

}  // namespace engine
