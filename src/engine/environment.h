// The light and air of a scene: where the sun stands and its colour, the ambient light from the
// sky above and the ground below, the sky's colours and the distance fog. The loaded scene holds
// one (Scenes::environment()); every load starts from the defaults, the game's clear daylight,
// and a scene's builder may set its own. The renderer reads it each frame.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Environment {
    glm::vec3 sunDirection = glm::normalize(glm::vec3(0.45f, 0.8f, -0.35f));  // towards the sun
    glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
    glm::vec3 skyAmbient{0.50f, 0.56f, 0.66f};
    glm::vec3 groundAmbient{0.40f, 0.38f, 0.33f};
    glm::vec3 zenith{0.25f, 0.50f, 0.85f};
    glm::vec3 horizon{0.72f, 0.84f, 0.95f};  // also the fog's colour
    glm::vec3 groundHaze{0.55f, 0.62f, 0.55f};
    // Squared-exponential fog: 0.0035 leaves the near hundred metres clear and swallows the
    // world into the sky's colour by about 700 m, well before the cameras' far clip (2500 m),
    // so the world has no edge.
    float fogDensity = 0.0035f;
};

}  // namespace engine
