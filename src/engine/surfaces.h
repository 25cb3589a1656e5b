// The kinds of surface a mesh part can show, named through its vertex colour's alpha so that a
// model of many parts stays one mesh and one draw while its walls are brick and its windows
// glass. An alpha of at most kMaxSurfaceCode (out of 255) is not a coverage but the code of a
// surface; an alpha above it keeps its ordinary meaning, so existing colours are unchanged.
// Models choose surfaces; the renderer decides how each one looks.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

enum class Surface : std::uint8_t {
    Plain = 0,
    Grass = 1,
    Ballast = 2,
    Wood = 3,
    Asphalt = 4,
    Brick = 5,
    Concrete = 6,
    Facade = 7,  // a wall with rows of windows
    Roof = 8,
    Metal = 9,   // painted panels of vehicles
    Lamp = 10,   // lights: full colour whatever the sun does
    Glass = 11,  // vehicle windows: dark, with the sky's light on their upper part
};

inline constexpr int kMaxSurfaceCode = 31;

// The surface named by a vertex alpha (0..255): Plain for an ordinary alpha and for the codes
// not yet given a meaning (which still draw opaque).
constexpr Surface surfaceFromAlpha(std::uint8_t alpha) {
    return alpha <= static_cast<int>(Surface::Glass) ? static_cast<Surface>(alpha) : Surface::Plain;
}

// A part colour that shows `surface`: rgb as given, the alpha naming the surface.
constexpr glm::vec4 onSurface(glm::vec3 rgb, Surface surface) {
    return {rgb, static_cast<float>(surface) / 255.0f};
}

}  // namespace engine
