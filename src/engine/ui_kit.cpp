// The UI building blocks; see ui_kit.h.
#include "engine/ui_kit.h"

namespace engine::ui_kit {

using engine::SceneObject;

// Assembles UI object trees in code: a function creates an object, gives it a UiRect for its
// placement, then adds the components that draw it or react. Most pieces are placed through
// rect(), which pins a fixed-size box to one point of its parent, or fill(), which stretches over
// the parent. The widget builders return the component a caller is likely to change later, the
// others the object itself.
SceneObject& rect(SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 anchor,
                  glm::vec2 position) {
    SceneObject& o = parent.createChild(std::move(name));
    o.add<engine::UiRect>(
        engine::UiRectDef{.anchorMin = anchor, .anchorMax = anchor, .size = size});
    // The position is the pivot's offset from the anchor point: anchor {1, 1} with position {-100,
    // -50} puts the centre 100 left of and 50 below the parent's top-right corner.
    o.transform().setLocalPosition({position, 0.0f});
    return o;
}

SceneObject& fill(SceneObject& parent, std::string name) {
    SceneObject& o = parent.createChild(std::move(name));
    o.add<engine::UiRect>(
        engine::UiRectDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    return o;
}

engine::Text& label(SceneObject& parent, std::string name, std::string text, glm::vec2 size,
                    glm::vec2 anchor, glm::vec2 position, float fontSize, glm::vec4 colour) {
    SceneObject& o = rect(parent, std::move(name), size, anchor, position);
    return o.add<engine::Text>(engine::TextDef{
        .text = std::move(text), .fontSize = fontSize, .colour = colour, .bold = true});
}

SceneObject& panel(SceneObject& parent, std::string name, glm::vec2 size, glm::vec4 colour) {
    SceneObject& o = rect(parent, std::move(name), size);
    o.add<engine::Image>(engine::ImageDef{.colour = colour, .sprite = "panel", .cornerRadius = 36});
    return o;
}

engine::Button& button(SceneObject& parent, std::string name, std::string caption, glm::vec2 size,
                       glm::vec2 anchor, glm::vec2 position, glm::vec4 colour) {
    SceneObject& o = rect(parent, std::move(name), size, anchor, position);
    o.add<engine::Image>(
        engine::ImageDef{.colour = colour, .sprite = "button", .cornerRadius = 24});
    auto& b = o.add<engine::Button>();
    // The caption stretches with the button, so its text box needs no size of its own.
    fill(o, "Text").add<engine::Text>(engine::TextDef{
        .text = std::move(caption), .fontSize = 40, .colour = kWhite, .bold = true});
    return b;
}

engine::Slider& bar(SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 anchor,
                    glm::vec2 position, glm::vec4 fillColour, float maxValue) {
    SceneObject& o = rect(parent, std::move(name), size, anchor, position);
    o.add<engine::Image>(engine::ImageDef{
        .colour = {0.1f, 0.1f, 0.12f, 0.7f}, .cornerRadius = size.y / 2, .raycastTarget = false});
    SceneObject& f = o.createChild("Fill");
    // Both x anchors start at 0, so the fill has no width until the Slider writes anchorMax.x. On
    // a bar 300 wide with value 25 of 0 to 100, that anchor becomes 0.25 and the fill 75 wide.
    auto& fillRect = f.add<engine::UiRect>(engine::UiRectDef{
        .anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {0, 0}});
    f.add<engine::Image>(
        engine::ImageDef{.colour = fillColour, .cornerRadius = size.y / 2, .raycastTarget = false});
    // Added last because it needs the fill's rect: its constructor already moves the fill to the
    // starting value.
    return o.add<engine::Slider>(
        engine::SliderDef{.maxValue = maxValue,
                          .interactable = false,
                          .fillRect = engine::Ref<engine::UiRect>(fillRect)});
}

Popup popup(engine::Runtime& runtime, std::string name, glm::vec2 cardSize, glm::vec4 cardColour,
            int sortingOrder) {
    SceneObject& root = runtime.createObject(std::move(name));
    root.add<engine::Canvas>(engine::CanvasDef{.sortingOrder = sortingOrder});
    // The root needs no UiRect, since geometryOf() treats a canvas object as the full-screen frame
    // this layer stretches over.
    SceneObject& layer = fill(root, "Layer");
    layer.add<engine::Image>(engine::ImageDef{.colour = {0, 0, 0, 0.55f}});
    SceneObject& card = rect(layer, "Card", cardSize, {0.5f, 0.5f}, {0, -60});
    card.add<engine::Image>(
        engine::ImageDef{.colour = cardColour, .sprite = "panel", .cornerRadius = 40});
    return {root, card};
}

}  // namespace engine::ui_kit
