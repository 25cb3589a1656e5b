// What a driver meets along a level's route, from the spawn to the platform, in metres along
// the route: signals (where the red lamp lights and the post), crossings (where the barriers
// rise and the road), slow-down markers, junctions, cooling stations, changes
// of gradient and the platform itself. A level is worth driving when none of its stretches
// between two of these lasts long; level-check prints the longest, in seconds at a speed.
#pragma once

#include <string>
#include <vector>

#include "content/level_data.h"

namespace level_map {

struct RouteEvent {
    float at = 0.0f;   // metres along the route from the spawn point
    std::string what;  // "signal lit", "signal", "crossing opens", "crossing", "slow-down",
                       // "junction", "cooling", "gradient", "platform"
};

// A change of gradient is counted where the line's rise per metre differs by this much from
// where the last change was counted (or the start).
inline constexpr float kGradientStep = 0.01f;

// The route's events in driving order; the platform's near end is always the last.
std::vector<RouteEvent> routeEvents(const content::LevelData& level);

struct QuietStretch {
    float from = 0.0f, to = 0.0f;  // metres along the route
    float seconds = 0.0f;          // to drive it at the speed asked for
};

// The longest stretch from the spawn to the platform with no event on it, at `speedKmh`.
QuietStretch longestQuietStretch(const content::LevelData& level, float speedKmh);

}  // namespace level_map
