// The route's events; see route_events.h. Distances are found on the game's own curves
// (rail::Track), so a junction counts at the length of its track as the game lays it.
#include "map/route_events.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "content/level_cooling.h"
#include "map/level_map.h"
#include "services/rail/track.h"

namespace level_map {
namespace {

constexpr float kGradientSample = 10.0f;  // metres between looks at the gradient

}  // namespace

std::vector<RouteEvent> routeEvents(const content::LevelData& level) {
    std::map<std::string, rail::Track, std::less<>> tracks;
    for (const auto& t : level.tracks) tracks.emplace(t.id, rail::Track(t.id, t.points));
    const std::vector<std::string> route = routeTracks(level);
    // Where each route track starts, in metres along the route from the spawn point.
    std::map<std::string, float, std::less<>> start;
    float offset = -level.spawn.at;
    for (const auto& id : route) {
        start[id] = offset;
        offset += tracks.at(id).length();
    }
    auto along = [&](const content::TrackPlace& p) -> std::optional<float> {
        const auto it = start.find(p.track);
        if (it == start.end()) return std::nullopt;
        return it->second + p.at;
    };
    const float platform = *along(level.platform.place);

    std::vector<RouteEvent> events;
    auto add = [&](std::optional<float> at, const char* what) {
        if (at && *at >= 0.0f && *at < platform) events.push_back({*at, what});
    };
    // A signal is met twice: where its red lamp lights and at its post; a crossing where its
    // barriers rise and where the road crosses.
    for (const auto& s : level.signals) {
        add(along({.track = s.place.track, .at = s.triggerAt}), "signal lit");
        add(along(s.place), "signal");
    }
    for (const auto& c : level.crossings) {
        add(along({.track = c.place.track, .at = c.openAt}), "crossing opens");
        add(along(c.place), "crossing");
    }
    for (const auto& m : level.slowMarkers) add(along(m), "slow-down");
    for (const auto& j : level.junctions)
        if (start.contains(j.track)) add(start[j.track] + tracks.at(j.track).length(), "junction");
    for (const float at : content::coolingPointPlaces(level, tracks.at(level.spawn.track).length()))
        add(along({.track = level.spawn.track, .at = at}), "cooling");
    for (const auto& id : route) {
        const rail::Track& track = tracks.at(id);
        float counted = track.gradient(0.0f);
        if (id == route.front()) counted = track.gradient(level.spawn.at);
        for (float at = kGradientSample; at < track.length(); at += kGradientSample) {
            const float gradient = track.gradient(at);
            if (std::abs(gradient - counted) < kGradientStep) continue;
            add(start[id] + at, "gradient");
            counted = gradient;
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const RouteEvent& a, const RouteEvent& b) { return a.at < b.at; });
    events.push_back({platform, "platform"});
    return events;
}

QuietStretch longestQuietStretch(const content::LevelData& level, float speedKmh) {
    QuietStretch longest;
    float last = 0.0f;
    for (const RouteEvent& e : routeEvents(level)) {
        if (e.at - last > longest.to - longest.from) longest = {last, e.at, 0.0f};
        last = e.at;
    }
    longest.seconds = (longest.to - longest.from) / (speedKmh / 3.6f);
    return longest;
}

}  // namespace level_map
