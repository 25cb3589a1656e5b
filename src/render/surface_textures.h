// The pictures of the textured surfaces (engine/surfaces.h): ballast, sleeper wood, grass,
// asphalt, brick, concrete, a window facade, roof tiles and painted metal. They are made in
// code when the renderer starts and uploaded as one texture array with mipmaps, a layer per
// surface (layer = code - 1).
//
// A texel's rgb multiplies the part's colour, 0.5 leaving it as it is, so a red brick wall and
// a grey one share the brick picture; its alpha blends towards the texel's own colour instead,
// which the facade's glass uses to stay glass on every wall colour.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/surfaces.h"

namespace render {

inline constexpr int kTexturedSurfaces = 9;  // codes 1..9 have a picture
inline constexpr int kSurfaceTextureSize = 256;

// Metres of the world covered by one repeat of a textured surface's picture.
float surfaceTileMetres(engine::Surface surface);

// The RGBA8 pixels of a textured surface's picture, kSurfaceTextureSize square; the picture
// repeats without a seam across its edges. Empty for surfaces without a picture.
std::vector<std::uint8_t> surfacePixels(engine::Surface surface);

}  // namespace render
