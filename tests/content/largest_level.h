// A level file just under every limit of the loader: 64 tracks of 78 points (4,992 points,
// about 96 km of track), each a circle that starts and ends at the origin so that any track can
// follow any other; 64 junctions that link them in cycles; 1,000 of each kind of placed object;
// the whole padded to the largest size a file may have. The loader's test loads it and the
// level-file benchmark times it.
#pragma once

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "content/level_data.h"

namespace test_levels {

inline std::string largestLevel() {
    constexpr int kTracks = static_cast<int>(content::kMaxTracks);
    constexpr int kPoints = static_cast<int>(content::kMaxPoints) / kTracks;
    constexpr int kObjects = static_cast<int>(content::kMaxObjects);
    constexpr double kRadius = 235.0;  // a circumference of about 1,477 m per track
    std::string json = R"({"mode": "City", "index": 0, "name": "Largest", "tracks": [)";
    for (int t = 0; t < kTracks; ++t) {
        const double turn = 2.0 * M_PI * t / kTracks;  // each circle set off in its own direction
        json += fmt::format(R"({}{{"id": "t{}", "points": [)", t ? "," : "", t);
        for (int k = 0; k < kPoints; ++k) {
            const double a = 2.0 * M_PI * k / (kPoints - 1);
            const double along = kRadius * std::sin(a), side = kRadius * (1.0 - std::cos(a));
            json += fmt::format("{}[{:.3f},0,{:.3f}]", k ? "," : "",
                                along * std::cos(turn) - side * std::sin(turn),
                                along * std::sin(turn) + side * std::cos(turn));
        }
        json += "]}";
    }
    json += R"(], "junctions": [)";
    for (int t = 0; t < kTracks; ++t)
        json += fmt::format(R"({}{{"track": "t{}", "left": "t{}", "right": "t{}"}})", t ? "," : "",
                            t, (t + 1) % kTracks, (t + 2) % kTracks);
    json += R"(], "spawn": {"track": "t0", "at": 30},)";
    json += R"("platform": {"track": "t0", "at": 900, "length": 140},)";
    auto list = [&](const char* key, auto entry) {
        json += fmt::format(R"("{}": [)", key);
        for (int i = 0; i < kObjects; ++i) json += (i ? "," : "") + entry(i);
        json += "],";
    };
    auto place = [](int i) {
        return fmt::format(R"("track": "t{}", "at": {})", i % kTracks, 20 + i % 1400);
    };
    list("diamonds", [&](int i) { return "{" + place(i) + "}"; });
    list("slowMarkers", [&](int i) { return "{" + place(i) + "}"; });
    list("obstacles", [&](int i) { return "{" + place(i) + R"(, "kind": "rocks"})"; });
    list("npcTrains", [&](int i) {
        return fmt::format(R"({{"id": "npc{}", "track": "t{}", "at": 10}})", i, i % kTracks);
    });
    json += R"("signals": [{"track": "t0", "at": 600, "triggerAt": 420, "npcTrain": "npc0",)"
            R"( "detectAt": 260, "removeAt": 520}],)";
    list("crossings", [&](int i) {
        return fmt::format(R"({{"track": "t{}", "at": {}, "openAt": {}}})", i % kTracks,
                           200 + i % 1200, 100 + i % 1200);
    });
    json.back() = '}';
    json.append(content::kMaxFileBytes - json.size(), ' ');
    return json;
}

}  // namespace test_levels
