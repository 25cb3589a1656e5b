// level-check: validates level files and prints a one-line summary of each. With no arguments
// it checks every shipped level; exits non-zero when any file is rejected.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/level_data.h"

namespace {

std::vector<std::string> shippedLevels() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(content::levelsFolder()))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Metres from the spawn to the track end along the route a driver must take: back from the
// platform's track through the junctions to the spawn's track.
float routeLength(const content::LevelData& level) {
    float length = 0.0f;
    std::string track = level.platform.place.track;
    length += level.end.at;
    while (track != level.spawn.track) {
        std::string from;
        for (const auto& j : level.junctions)
            if (j.left == track || j.right == track) from = j.track;
        if (from.empty()) break;
        track = from;
        length += level.polylineLength(track);
    }
    return length - level.spawn.at;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files(argv + 1, argv + argc);
    if (files.empty()) files = shippedLevels();
    int bad = 0;
    for (const auto& file : files) {
        const content::LevelResult result = content::loadLevel(file);
        if (const auto* error = std::get_if<content::LevelError>(&result)) {
            std::fprintf(stderr, "%s\n", error->message.c_str());
            ++bad;
            continue;
        }
        const auto& level = std::get<content::LevelData>(result);
        std::printf("%s\n",
                    fmt::format("{:<40} {:<4} {:>2} {:<22} route {:>5.0f} m, stops 1, signals {}, "
                                "crossings {}, junctions {}, pickups {}, slow-downs {}{}",
                                std::filesystem::path(file).filename().string(),
                                level.mode == content::LevelMode::City ? "City" : "Hill",
                                level.index, level.name, routeLength(level), level.signals.size(),
                                level.crossings.size(), level.junctions.size(),
                                level.diamonds.size(), level.slowMarkers.size(),
                                level.countdown ? fmt::format(", countdown {:.0f} s",
                                                              level.countdown->seconds)
                                                : "")
                        .c_str());
    }
    if (bad) std::fprintf(stderr, "%d of %zu level files rejected\n", bad, files.size());
    return bad ? 1 : 0;
}
