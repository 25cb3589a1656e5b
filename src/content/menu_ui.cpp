// The main menu's building blocks (see menu_ui.h).
#include "content/menu_ui.h"

#include <algorithm>
#include <utility>

#include "content/finger_layout.h"

namespace content::menu_ui {

using engine::Ref;
using engine::SceneObject;

namespace {

// The fill of a slider's track, from its left end to the value.
engine::UiRect& addFill(SceneObject& track, glm::vec4 colour, float corner) {
    SceneObject& fill = track.createChild("Fill");
    // Both anchors lie on the track's left edge and span its height, and the pivot sits on that
    // edge too, so added width grows the fill to the right only. It is built with no width.
    auto& rect = fill.add<engine::UiRect>(engine::UiRectDef{
        .anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {0, 0}});
    fill.add<engine::Image>(
        engine::ImageDef{.colour = colour, .cornerRadius = corner, .raycastTarget = false});
    return rect;
}

}  // namespace

// The shared base of the builders here: `size` replaces whatever size `def` carries, so a caller
// sets only anchors and pivot there. The object gets its rect first, then its position, with z at
// 0.
SceneObject& uiObject(SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 position,
                      engine::UiRectDef def) {
    SceneObject& o = parent.createChild(std::move(name));
    def.size = size;
    o.add<engine::UiRect>(def);
    o.transform().setLocalPosition({position, 0.0f});
    return o;
}

// Both anchor corners meet in one point, so the rect keeps its own size and does not follow the
// parent's.
engine::UiRectDef anchored(glm::vec2 anchor) {
    return {.anchorMin = anchor, .anchorMax = anchor};
}

// The anchors span the parent, so callers pass a size of {0, 0} to fill it exactly.
engine::UiRectDef stretched() {
    return {.anchorMin = {0, 0}, .anchorMax = {1, 1}};
}

SceneObject& image(SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 position,
                   glm::vec4 colour, std::string sprite, float corner, engine::UiRectDef def) {
    SceneObject& o = uiObject(parent, std::move(name), size, position, def);
    o.add<engine::Image>(
        engine::ImageDef{.colour = colour, .sprite = std::move(sprite), .cornerRadius = corner});
    return o;
}

// Returns the text component, not its object, so a caller can keep it and change the words later.
engine::Text& label(SceneObject& parent, std::string name, std::string text, glm::vec2 size,
                    glm::vec2 position, float fontSize, glm::vec4 colour, bool bold) {
    SceneObject& o = uiObject(parent, std::move(name), size, position);
    return o.add<engine::Text>(engine::TextDef{
        .text = std::move(text), .fontSize = fontSize, .colour = colour, .bold = bold});
}

engine::Button& button(SceneObject& parent, std::string name, std::string caption, glm::vec2 size,
                       glm::vec2 position, glm::vec4 colour, std::string sprite,
                       engine::UiRectDef def) {
    SceneObject& o =
        image(parent, std::move(name), size, position, colour, std::move(sprite), 28.0f, def);
    auto& b = o.add<engine::Button>();
    // Callers that restyle a caption look up the child "Text" and use it unchecked, so this name
    // must stay and they must have passed a caption.
    if (!caption.empty()) {
        SceneObject& text = uiObject(o, "Text", {0, 0}, {0, 0}, stretched());
        text.add<engine::Text>(engine::TextDef{
            .text = std::move(caption), .fontSize = 46, .colour = kWhite, .bold = true});
    }
    return b;
}

SceneObject& icon(SceneObject& parent, std::string sprite, glm::vec2 position) {
    // `sprite` is used twice in one call and arguments have no fixed order of evaluation, so it is
    // copied, not moved: "ad" gives the object "adIcon" with the sprite "ad".
    SceneObject& o = image(parent, sprite + "Icon", {64, 64}, position, kWhite, sprite, 0);
    o.get<engine::Image>()->raycastTarget = false;
    return o;
}

engine::Slider& slider(SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 position,
                       engine::SliderDef def, glm::vec4 fillColour) {
    constexpr glm::vec4 kTrack{0.82f, 0.83f, 0.86f, 1};
    // A read-only bar needs no press area or thumb: the slider component sits on the track itself.
    if (!def.interactable) {
        SceneObject& track = image(parent, std::move(name), size, position, kTrack, "", size.y / 2);
        def.fillRect = Ref<engine::UiRect>(addFill(track, fillColour, size.y / 2));
        return track.add<engine::Slider>(def);
    }
    // A draggable slider: its track and fill run across the middle of a pressable area as tall
    // as a finger needs, and a round thumb stands at the value.
    const float height = std::max(size.y, layoutMetrics(parent).target);
    // Invisible, but the only image of this slider left open to raycasts, so a press anywhere on
    // it reaches the object that holds the slider component.
    SceneObject& area =
        image(parent, std::move(name), {size.x, height}, position, {0, 0, 0, 0}, "", 0);
    // Width 0 between anchors 0 and 1 gives the area's full width, while the single middle anchor
    // keeps the height at `size.y`.
    SceneObject& track = image(area, "Track", {0, size.y}, {0, 0}, kTrack, "", size.y / 2,
                               {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}});
    track.get<engine::Image>()->raycastTarget = false;
    def.fillRect = Ref<engine::UiRect>(addFill(track, fillColour, size.y / 2));
    // Twice the track's height but at least 64: a track of 20 gets 64, one of 40 gets 80.
    const float thumb = std::max(2.0f * size.y, 64.0f);
    SceneObject& handle = image(track, "Handle", {thumb, thumb}, {0, 0}, kInk, "panel", thumb / 2,
                                anchored({0, 0.5f}));
    handle.get<engine::Image>()->raycastTarget = false;
    // 14 units smaller than the handle, which leaves a dark ring 7 wide: a thumb of 64 has a face
    // of 50.
    SceneObject& face =
        image(handle, "Face", {thumb - 14, thumb - 14}, {0, 0}, kWhite, "panel", (thumb - 14) / 2);
    face.get<engine::Image>()->raycastTarget = false;
    // Both rects must be in `def` before the slider is added from it below.
    def.handleRect = Ref<engine::UiRect>(*handle.get<engine::UiRect>());
    return area.add<engine::Slider>(def);
}

Modal modal(SceneObject& canvas, std::string name, glm::vec2 cardSize, glm::vec2 cardPosition,
            engine::UiRectDef cardDef) {
    SceneObject& layer =
        image(canvas, std::move(name), {0, 0}, {0, 0}, {0, 0, 0, 0.55f}, "", 0, stretched());
    SceneObject& card = image(layer, "Card", cardSize, cardPosition, kPanel, "panel", 40, cardDef);
    // The card is the layer's child, so this one switch hides and shows both.
    layer.setActive(false);
    return {layer, card};
}

void closeOnClick(engine::Button& b, SceneObject& target) {
    // The handler holds a Ref and tests it on each click, so a click after the target is gone does
    // nothing. It is added beside the button's other handlers.
    b.onClick.add([target = Ref<SceneObject>(target)] {
        if (target) target->setActive(false);
    });
}

}  // namespace content::menu_ui
