// Building blocks for UI made in code (the scenes' content and the services' popups): a rect
// placed by anchor and position, a text label, a rounded panel, a raised button with its
// caption, a read-only bar, a popup (its own canvas with a dimmed layer and a card), and bind(),
// which ties a button's click to an operation of a component for as long as that component
// lives. Sizes and positions are canvas units of the 1920x1080 reference canvas.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace engine::ui_kit {

inline constexpr glm::vec4 kBlue{0.2f, 0.45f, 0.85f, 1.0f};
inline constexpr glm::vec4 kGreen{0.18f, 0.62f, 0.3f, 1.0f};
inline constexpr glm::vec4 kGrey{0.55f, 0.55f, 0.6f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

engine::SceneObject& rect(engine::SceneObject& parent, std::string name, glm::vec2 size,
                          glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 position = {});
// A rect that fills its parent.
engine::SceneObject& fill(engine::SceneObject& parent, std::string name);
engine::Text& label(engine::SceneObject& parent, std::string name, std::string text, glm::vec2 size,
                    glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 position = {},
                    float fontSize = 44.0f, glm::vec4 colour = kWhite);
engine::SceneObject& panel(engine::SceneObject& parent, std::string name, glm::vec2 size,
                           glm::vec4 colour);
// A button with its caption in a child "Text".
engine::Button& button(engine::SceneObject& parent, std::string name, std::string caption,
                       glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 position = {},
                       glm::vec4 colour = kBlue);
// A bar that shows a value (not draggable), with its fill in a child "Fill".
engine::Slider& bar(engine::SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 anchor,
                    glm::vec2 position, glm::vec4 fillColour, float maxValue);

// A popup over everything of `sortingOrder` and below: a root object `name` holding a canvas,
// a full-screen dimmed "Layer" and on it a rounded "Card" a little below the centre.
struct Popup {
    engine::SceneObject& root;
    engine::SceneObject& card;
};
Popup popup(engine::Runtime& runtime, std::string name, glm::vec2 cardSize, glm::vec4 cardColour,
            int sortingOrder = 40);

template <class C>
void bind(engine::Button& button, C& component, void (C::*operation)()) {
    component.subscribe(button.onClick, [&component, operation] { (component.*operation)(); });
}

}  // namespace engine::ui_kit
