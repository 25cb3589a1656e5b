// level-check: validates level files and prints a one-line summary of each. With no files it
// checks every shipped level; exits non-zero when any file is rejected. With --map (or
// --map=FOLDER) it also draws each level that loads as a PNG map for its author, into
// level-maps/ (or FOLDER), named after the level file.
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/level_data.h"
#include "engine/log.h"
#include "map/level_map.h"
#include "map/route_events.h"
#include "services/rail/train_ratings.h"

namespace {

std::vector<std::string> shippedLevels() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(content::levelsFolder()))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Metres from the spawn to the track end along the route a driver takes: from the spawn's
// track through the junctions to the platform's, the fewest tracks first. Each track is taken
// once, so a cycle of junctions cannot keep the walk going.
float routeLength(const content::LevelData& level) {
    std::unordered_map<std::string_view, const content::JunctionData*> splits;
    for (const auto& j : level.junctions) splits.emplace(j.track, &j);
    std::unordered_map<std::string_view, std::string_view> cameFrom{{level.spawn.track, {}}};
    std::deque<std::string_view> open{level.spawn.track};
    const std::string_view platform = level.platform.place.track;
    while (!open.empty() && !cameFrom.count(platform)) {
        const std::string_view track = open.front();
        open.pop_front();
        if (auto it = splits.find(track); it != splits.end())
            // The names are viewed where the junction holds them, not in copies of this loop.
            for (const std::string* branch : {&it->second->left, &it->second->right})
                if (cameFrom.emplace(*branch, track).second) open.push_back(*branch);
    }
    float length = level.end.at - level.spawn.at;
    if (!cameFrom.count(platform)) return length;
    for (std::string_view track = platform; track != level.spawn.track;) {
        track = cameFrom.at(track);
        length += level.polylineLength(track);
    }
    return length;
}

// The line under a level's summary: its longest stretch without an event, in seconds at the
// starter train's top speed.
std::string quietLine(const content::LevelData& level) {
    const float kmh = rail::trainRatings(0).topSpeedKmh;
    const level_map::QuietStretch quiet = level_map::longestQuietStretch(level, kmh);
    return fmt::format(
        "  longest stretch without an event: {:.1f} s at {:.0f} km/h ({:.0f}-{:.0f} m)",
        quiet.seconds, kmh, quiet.from, quiet.to);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::optional<std::filesystem::path> maps;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--map") {
            maps = "level-maps";
        } else if (arg.starts_with("--map=") && arg.size() > 6) {
            maps = arg.substr(6);
        } else if (arg.starts_with("-")) {
            std::fprintf(stderr, "usage: level-check [--map[=FOLDER]] [level file]...\n");
            return 2;
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.empty()) files = shippedLevels();
    if (maps) {
        std::error_code error;
        std::filesystem::create_directories(*maps, error);
        if (error) {
            std::fprintf(stderr, "cannot make the map folder %s: %s\n",
                         engine::printable(maps->string()).c_str(), error.message().c_str());
            return 1;
        }
    }
    int bad = 0, unwritten = 0;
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
                                engine::printable(std::filesystem::path(file).filename().string()),
                                level.mode == content::LevelMode::City ? "City" : "Hill",
                                level.index, level.name, routeLength(level), level.signals.size(),
                                level.crossings.size(), level.junctions.size(),
                                level.diamonds.size(), level.slowMarkers.size(),
                                level.countdown
                                    ? fmt::format(", countdown {:.0f} s", level.countdown->seconds)
                                    : "")
                        .c_str());
        std::printf("%s\n", quietLine(level).c_str());
        if (maps) {
            const auto png =
                *maps / std::filesystem::path(file).filename().replace_extension(".png");
            if (level_map::writePng(level_map::drawMap(level, level_map::defaultFont()).image,
                                    png)) {
                std::printf("  map: %s\n", engine::printable(png.string()).c_str());
            } else {
                std::fprintf(stderr, "%s: cannot write the map %s\n",
                             engine::printable(file).c_str(),
                             engine::printable(png.string()).c_str());
                ++unwritten;
            }
        }
    }
    if (bad) std::fprintf(stderr, "%d of %zu level files rejected\n", bad, files.size());
    if (unwritten) std::fprintf(stderr, "%d maps not written\n", unwritten);
    return bad || unwritten ? 1 : 0;
}
