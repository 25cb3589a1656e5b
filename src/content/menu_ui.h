// The main menu's building blocks: the palette, the layout lines shared by several panels, and
// the pieces every panel is made of (a rect, an image, a label, a button with its caption, an
// icon, a read-only or draggable slider, a dimmed modal layer with its card). Sizes and
// positions are canvas units of the 1920x1080 reference canvas, centred on the screen; a panel
// builder (menu_panels.h) places its pieces with these and nothing else.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/scene_object.h"
#include "engine/ui.h"

namespace content::menu_ui {

inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kInk{0.12f, 0.14f, 0.2f, 1};
inline constexpr glm::vec4 kPanel{0.97f, 0.96f, 0.92f, 1};
inline constexpr glm::vec4 kGreen{0.2f, 0.66f, 0.33f, 1};
inline constexpr glm::vec4 kBlue{0.16f, 0.47f, 0.85f, 1};
inline constexpr glm::vec4 kOrange{0.96f, 0.56f, 0.14f, 1};
inline constexpr glm::vec4 kPurple{0.55f, 0.3f, 0.8f, 1};
inline constexpr glm::vec4 kGrey{0.5f, 0.52f, 0.58f, 1};
inline constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1};

// The top banner covers about 15 % of the screen's height: 163 canvas units at 16:9 and 217 on
// a 4:3 screen, whose canvas is taller. The row of corner buttons and the coin balance sits
// just below the deeper of the two, so nothing a player presses is ever under it.
inline constexpr float kTopRowY = -295.0f;  // centre of the top row, from the top edge
inline constexpr float kTitleY = 245.0f;    // titles of the panels, level with the top row at 16:9

engine::SceneObject& uiObject(engine::SceneObject& parent, std::string name, glm::vec2 size,
                              glm::vec2 position = {0, 0}, engine::UiRectDef def = {});
// Anchors at one point of the parent (a corner: {1, 1} is the top right).
engine::UiRectDef anchored(glm::vec2 anchor);
// Fills the parent.
engine::UiRectDef stretched();
engine::SceneObject& image(engine::SceneObject& parent, std::string name, glm::vec2 size,
                           glm::vec2 position, glm::vec4 colour, std::string sprite = "panel",
                           float corner = 24.0f, engine::UiRectDef def = {});
engine::Text& label(engine::SceneObject& parent, std::string name, std::string text, glm::vec2 size,
                    glm::vec2 position, float fontSize, glm::vec4 colour = kInk, bool bold = false);
// A button with its caption (white, bold, 46) in a child "Text"; no child for an empty caption.
engine::Button& button(engine::SceneObject& parent, std::string name, std::string caption,
                       glm::vec2 size, glm::vec2 position, glm::vec4 colour,
                       std::string sprite = "button", engine::UiRectDef def = {});
// A 64-unit picture "<sprite>Icon" on a button that lets clicks through to it.
engine::SceneObject& icon(engine::SceneObject& parent, std::string sprite, glm::vec2 position);
// A slider with a track and a fill; `def.interactable` false for read-only bars. A draggable
// one shows a round thumb at its value and, by touch, is pressable over a finger's height.
engine::Slider& slider(engine::SceneObject& parent, std::string name, glm::vec2 size,
                       glm::vec2 position, engine::SliderDef def, glm::vec4 fillColour);

// A full-screen dimmed layer holding a "Card" a little below the centre, clear of the top
// banner; starts hidden.
struct Modal {
    engine::SceneObject& layer;
    engine::SceneObject& card;
};
Modal modal(engine::SceneObject& canvas, std::string name, glm::vec2 cardSize,
            glm::vec2 cardPosition = {0, -60}, engine::UiRectDef cardDef = {});
// Hides `target` on each click of `b` while it lives.
void closeOnClick(engine::Button& b, engine::SceneObject& target);

}  // namespace content::menu_ui
