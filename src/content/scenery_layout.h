// Where a level's scenery stands, worked out from the level data alone, so that the level scene
// builds and the menu's picture of the level paints the same items in the same spots. Items are
// scattered by the level's seed, most of them in a band beside the line where the cameras look,
// and each keeps its clearance from every track and the bank a raised line stands on, and stays
// off the ground the landmarks and the platform's station stand on (their footprints): no tree
// grows in the river, on a bridge, a viaduct, a station or across a tunnel's mouth.
#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "content/level_data.h"
#include "engine/tree.h"

namespace content {

// Ground something stands on, seen from above: a line (world x, z) and how far the thing
// reaches either side of it, round at the line's ends.
struct Footprint {
    std::vector<glm::vec2> line;
    float halfWidth = 0.0f;

    // Metres from `p` (world x, z) to the footprint's edge; negative inside it.
    float distance(glm::vec2 p) const;
};

// The footprints of the level's landmarks (a river's whole width across the line, a tunnel's
// hill from mouth to mouth, the blocks of its streets...) and of its platform with the station
// beside it, following the tracks as the level scene builds them.
std::vector<Footprint> landmarkFootprints(const LevelData& level);

enum class SceneryKind { Hill, Building, Tree, Rock };

struct SceneryItem {
    SceneryKind kind = SceneryKind::Tree;
    glm::vec3 position{0.0f};   // where it stands, on the level's ground
    float radius = 0.0f;        // no part of it reaches further than this from `position`
    float nearestTrack = 0.0f;  // metres from the nearest track's centre, up to 40 m (or more)
    // A hill: its radius (x) and height (y); a building: its box; a rock: its size.
    glm::vec3 size{1.0f};
    float turn = 0.0f;  // degrees about the vertical (a building)
    int style = 0;      // a building's facade
    engine::TreeDef tree;
};

// Metres from a track's centre kept free of scenery, beyond an item's own reach for a building.
inline constexpr float kTrackClearance = 9.0f;

// The height of the level's ground: a plane just under its lowest track point (and never above
// 0), which the level scene lays its grass on and its landmarks reach down to.
float levelGroundHeight(const LevelData& level);

// Where a track runs above the ground it stands on an earth bank whose sides fall three metres
// for every two out (kBankSlope). This is the half-width of the bank's flat top `at` metres along
// `track`: 6 m, 18 m beside the platform so that its deck and station stand on it, as far as a
// crossing's road reaches where one crosses, and 0 where the line has no bank (over a bridge's
// river, along a viaduct). Scenery keeps off the whole bank.
float bankTopOn(const LevelData& level, std::string_view track, float at);
inline constexpr float kBankSlope = 1.5f;  // metres down for each metre out

// The level's scenery: its hills, then buildings, trees and rocks, as many of each as the level
// asks for that find a free spot. The kinds are laid out in that order, each item's spot drawn
// after those before it, so stopping after the kind `last` (the menu's picture shows no rocks)
// leaves every earlier item where the whole layout has it.
std::vector<SceneryItem> sceneryLayout(const LevelData& level,
                                       SceneryKind last = SceneryKind::Rock);

}  // namespace content
