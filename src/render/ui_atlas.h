// The UI's texture of distances: one two-channel texture for every shape drawn from a signed
// distance. Its top rows hold the font atlas (font_atlas.h) in red, sent again where new glyphs
// went in; the rows below hold the icons (the UI shader's kinds 10 and up, see ui_batch.h), a
// square cell each, baked once by the icon bake program: the distance to the outline in red, to
// the parts drawn in the second colour in green. The UI shader reads one texel pair for a glyph
// or an icon where it would otherwise sample two textures and evaluate every icon's shapes for
// every pixel of the UI (a software rasteriser runs all branches of a shader). Distances are
// smooth, so a cell of this size stays sharp at any size an icon is drawn. Made after the GL
// context, destroyed before it.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "render/font_atlas.h"

namespace render {

class UiAtlas {
  public:
    static constexpr int kIconColumns = 6;
    static constexpr int kIconRows = 3;
    static constexpr int kIcons = 18;  // kinds 10 (coin) to 27 (the plain tile)
    static constexpr int kCell = 128;  // texels across an icon's cell
    static constexpr int kWidth = FontAtlas::kWidth;
    static constexpr int kHeight = FontAtlas::kHeight + kIconRows * kCell;
    // Icon units from a cell's centre to its edge: the icons fill -1..1, the rest is the room
    // their smoothed edges need when drawn small.
    static constexpr float kIconExtent = 1.25f;
    // The distance, in icon units, that a texel's 0..1 spans either side of an icon's outline.
    static constexpr float kIconRange = 0.4f;

    // Makes the texture and bakes the icons; leaves the default framebuffer bound.
    UiAtlas();
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    GLuint texture() const { return texture_; }
    // Sends the font atlas' changed rows; binds the texture.
    void uploadFont(FontAtlas& fonts);

    // Where the font atlas' coordinates land: multiply by this.
    static glm::vec2 fontScale() { return {1.0f, float(FontAtlas::kHeight) / kHeight}; }
    // The texture coordinates of the icons' first cell's corner, and of a cell's size.
    static glm::vec2 iconOrigin() { return {0.0f, float(FontAtlas::kHeight) / kHeight}; }
    static glm::vec2 iconCell() { return {float(kCell) / kWidth, float(kCell) / kHeight}; }

  private:
    GLuint texture_ = 0;
    std::vector<std::uint8_t> rows_;  // font rows widened to two channels for the upload
};

}  // namespace render
