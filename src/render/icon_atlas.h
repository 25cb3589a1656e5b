// The UI's icons, baked once into a texture of distances. Each icon (the UI shader's kinds 10 and
// up, see ui_batch.h) gets a square cell; the bake program draws the icon's signed distance
// functions into it, the outline's distance in red and the second colour's parts in green. The
// UI shader then reads one texel pair where it would otherwise evaluate every icon's shapes for
// every pixel of the UI (a software rasteriser runs all branches of a shader). The distances are
// smooth, so a cell of this size stays sharp at any size an icon is drawn. Made after the GL
// context, destroyed before it.
#pragma once

#include <GLES3/gl3.h>

#include "render/gl_program.h"

namespace render {

class IconAtlas {
public:
    static constexpr int kColumns = 6;
    static constexpr int kRows = 3;
    static constexpr int kIcons = 18;  // kinds 10 (coin) to 27 (the plain tile)
    static constexpr int kCell = 128;  // texels across a cell
    // Icon units from a cell's centre to its edge: the icons fill -1..1, the rest is the room
    // their smoothed edges need when drawn small.
    static constexpr float kExtent = 1.25f;
    // The distance, in icon units, that a texel's 0..1 spans either side of the outline.
    static constexpr float kRange = 0.4f;

    // Bakes the icons; leaves the default framebuffer bound.
    IconAtlas();
    ~IconAtlas();
    IconAtlas(const IconAtlas&) = delete;
    IconAtlas& operator=(const IconAtlas&) = delete;

    GLuint texture() const { return texture_; }

private:
    GLuint texture_ = 0;
};

}  // namespace render
