// The game's UI, drawn in a clean mobile style from the engine UI module's draw list. The
// list says what (an image with a sprite name, a text) and where (screen pixels, rotation,
// clip); this file decides the look: "panel" images are rounded cards with a soft shadow,
// "button" images bold raised buttons that turn flat and grey when their Button is not
// interactable, icon sprites (coin, lock, ad, star, ...; see shapeForSprite) are drawn
// procedurally in a square of the image's smaller side, anything else is a rounded rectangle
// in the image's colour; an image with a picture of its own shows its pixels, rounded by its
// corner radius and tinted by its colour. Bold texts get a soft drop shadow so they read on
// any background.
#pragma once

#include <vector>

#include "engine/ui.h"
#include "render/font_atlas.h"
#include "render/ui_batch.h"

namespace render {

// The look of one draw item as UI quads, added to `batch`.
void addUiItem(const engine::UiDrawItem& item, FontAtlas& fonts, UiBatch& batch);

// Every item of the draw list, in order.
void addUi(const std::vector<engine::UiDrawItem>& items, FontAtlas& fonts, UiBatch& batch);

// An icon's own colours when its image is left white (the usual case); a coloured image
// tints them.
struct IconColours {
    glm::vec4 main, second;
};
IconColours iconColours(Shape shape, glm::vec4 imageColour);

}  // namespace render
