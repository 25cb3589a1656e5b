// Level maps for level authors: a level drawn from above as a picture, with everything placed
// along its tracks and the distances written beside it, so that what a file says can be seen
// at a glance. level-check --map writes one PNG per level from it.
//
// The map turns the level so that its route (from the spawn to the platform) runs from left to
// right, and keeps metres square; a small arrow shows where +x and +z point. Places are found on
// the same curves the game lays its rails on (rail::Track), so a signal drawn at 600 m is where
// the game puts it. Drawn: the route dark, other tracks grey, ticks every 100 m and the metres
// along each track; the platform, the spawn and the track end; signals (with a bar where the
// player's train sets them off and where the other train clears them), crossings with their
// road and the bar where they open, junctions with the track each branch leads to and the
// branch set at the start; pickups, slow-down markers, obstacles and the other trains; the
// landmarks as bands under the line, as wide as what they build beside it, with a bridge's river
// across it, each named with its stretch. The ground takes the light of the level's time of day
// and haze, which the title line names. A strip below holds the route's height profile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/level_data.h"

namespace level_map {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Colours of the map, also its legend.
inline constexpr Rgb kRoute{40, 40, 48};
inline constexpr Rgb kOtherTrack{150, 150, 150};
inline constexpr Rgb kPlatform{40, 110, 220};
inline constexpr Rgb kSignal{220, 40, 40};
inline constexpr Rgb kCrossing{235, 170, 20};
inline constexpr Rgb kJunction{150, 60, 200};
inline constexpr Rgb kPickup{0, 170, 190};
inline constexpr Rgb kSlow{240, 110, 20};
inline constexpr Rgb kObstacle{130, 80, 40};
inline constexpr Rgb kSpawn{30, 150, 60};

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // rows from the top, three bytes a pixel
    Rgb at(int x, int y) const;
};

// Where the map put the world: a point of the level (metres) to a pixel of the map.
struct Projection {
    glm::vec2 origin{0.0f};  // world x, z at the pixel centre below
    glm::vec2 along{1, 0};   // the world direction drawn to the right
    float pixelsPerMetre = 1.0f;
    glm::vec2 centre{0.0f};  // pixel of `origin`
    glm::vec2 toPixel(glm::vec3 world) const;
};

struct Map {
    Image image;
    Projection projection;
};

// The tracks from the spawn's to the platform's, in driving order (through the junctions).
std::vector<std::string> routeTracks(const content::LevelData& level);

// Draws the level; the labels use the TrueType font in `fontFile` (none: no labels are drawn,
// everything else is).
Map drawMap(const content::LevelData& level, const std::filesystem::path& fontFile);

// The game's own label font.
std::filesystem::path defaultFont();

bool writePng(const Image& image, const std::filesystem::path& file);

}  // namespace level_map
