// Level maps: a small level whose every part lies at a known place is drawn, and the map is
// read back pixel by pixel where the game would put each thing (the curves are the game's
// own, so a place drawn off its track or on the wrong side shows here); then level-check
// --map on the shipped levels and on a broken file, as a level author runs it.
#include "map/level_map.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "content/level_data.h"
#include "services/rail/track.h"

namespace {

namespace fs = std::filesystem;
using level_map::Rgb;

// North along +z for 600 m, then the junction: "east" bends to the driver's right (+x), "yard"
// to the left. The platform is on "east".
const char* kLevel = R"({
  "mode": "Hill", "index": 4, "name": "Map Test",
  "tracks": [{"id": "main", "points": [[0,0,0],[0,0,300],[0,0,600]]},
             {"id": "east", "points": [[0,0,600],[40,0,800],[160,0,950],[300,0,1050]]},
             {"id": "yard", "points": [[0,0,600],[-40,0,800],[-160,0,950]]},
             {"id": "cross", "points": [[-150,0,350],[150,0,350]]}],
  "junctions": [{"track": "main", "left": "yard", "right": "east", "initial": "left"}],
  "spawn": {"track": "main", "at": 30},
  "platform": {"track": "east", "at": 250, "length": 80},
  "diamonds": [{"track": "main", "at": 100, "offset": 30}],
  "slowMarkers": [{"track": "main", "at": 150}],
  "obstacles": [{"track": "yard", "at": 150, "kind": "rocks"}],
  "npcTrains": [{"id": "freight", "track": "cross", "at": 20}],
  "signals": [{"track": "main", "at": 300, "triggerAt": 200, "npcTrain": "freight", "detectAt": 100,
               "removeAt": 250}],
  "crossings": [{"track": "main", "at": 450, "openAt": 380, "roadLength": 80}]
})";

content::LevelData testLevel() {
    auto result = content::parseLevel(kLevel, "levels/map_test.json");
    if (const auto* error = std::get_if<content::LevelError>(&result)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    return std::get<content::LevelData>(result);
}

glm::vec3 on(const content::LevelData& level, const std::string& id, float at) {
    return rail::Track(id, level.track(id)->points).position(at);
}

Rgb pixel(const level_map::Map& map, glm::vec2 p) {
    return map.image.at(static_cast<int>(p.x), static_cast<int>(p.y));
}

// The places to look at: each thing of the test level, in world metres (main runs along +z,
// so the driver's right is +x there), and the colour drawn at it.
struct Spot {
    const char* what;
    glm::vec3 world;
    Rgb colour;
};

std::vector<Spot> spots(const content::LevelData& level) {
    return {
        {"main, on the route", on(level, "main", 50), level_map::kRoute},
        {"east, on the route", on(level, "east", 150), level_map::kRoute},
        {"yard, off the route", on(level, "yard", 250), level_map::kOtherTrack},
        {"the signal post", on(level, "main", 300), level_map::kSignal},
        {"where the train sets the signal off", on(level, "main", 200), level_map::kSignal},
        {"where the other train clears the signal", on(level, "cross", 100), level_map::kSignal},
        {"where the crossing opens", on(level, "main", 380), level_map::kCrossing},
        {"the spawn", on(level, "main", 30), level_map::kSpawn},
        {"the rocks", on(level, "yard", 150), level_map::kObstacle},
        {"the pickup, 30 m right of main", {30, 0, 100}, level_map::kPickup},
        {"the crossing's road, east side", {35, 0, 450}, level_map::kCrossing},
        {"the crossing's road, west side", {-35, 0, 450}, level_map::kCrossing},
        {"the slow-down marker", on(level, "main", 150), level_map::kSlow},
        {"the other train", on(level, "cross", 20), Rgb{120, 90, 170}},
    };
}

TEST(LevelMap, DrawsEachThingOfTheLevelWhereTheGamePutsIt) {
    const content::LevelData level = testLevel();
    const level_map::Map map = level_map::drawMap(level, "no-font.ttf");
    const auto& proj = map.projection;
    auto at = [&](const std::string& id, float metres) {
        return proj.toPixel(on(level, id, metres));
    };

    EXPECT_EQ(level_map::routeTracks(level), (std::vector<std::string>{"main", "east"}));
    EXPECT_LT(at("main", 30).x, at("east", 300).x) << "the route runs from left to right";
    EXPECT_GT(at("east", 300).y, at("yard", 300).y)
        << "the right-hand branch lies on the driver's right: below";
    for (const Spot& spot : spots(level))
        EXPECT_EQ(pixel(map, proj.toPixel(spot.world)), spot.colour) << spot.what;
    const Rgb platform = pixel(map, at("east", 290));
    EXPECT_GT(platform.b, platform.r + 60) << "the platform's band, over the track";
    const Rgb beforePlatform = pixel(map, at("east", 230));
    EXPECT_EQ(beforePlatform, level_map::kRoute) << "the platform begins at 250 m";
}

TEST(LevelMap, LabelsNeedTheFontAndLeaveTheMarkersInSight) {
    const content::LevelData level = testLevel();
    auto inkInTitle = [](const level_map::Map& map) {
        int n = 0;
        for (int y = 10; y < 90; ++y)
            for (int x = 0; x < map.image.width; ++x) n += map.image.at(x, y).r < 100;
        return n;
    };
    const auto labelled = level_map::drawMap(level, level_map::defaultFont());
    const auto bare = level_map::drawMap(level, "no-font.ttf");
    EXPECT_GT(inkInTitle(labelled), 500) << "the title is written";
    EXPECT_EQ(inkInTitle(bare), 0);
    for (const Spot& spot : spots(level)) {
        if (spot.colour == level_map::kRoute || spot.colour == level_map::kOtherTrack) continue;
        EXPECT_EQ(pixel(labelled, labelled.projection.toPixel(spot.world)), spot.colour)
            << spot.what << " is covered";
    }
}

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read(const fs::path& file) {
    std::stringstream s;
    s << std::ifstream(file).rdbuf();
    return s.str();
}

TEST(LevelMap, LevelCheckWritesAMapOfEachLevelThatLoads) {
    const fs::path out =
        fs::temp_directory_path() / ("level-maps-test-" + std::to_string(getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string program = LEVEL_CHECK_PROGRAM;

    ASSERT_EQ(
        run(program + " --map=" + (out / "maps").string() + " > " + (out / "stdout.txt").string()),
        0);
    std::size_t levels = 0, pngs = 0;
    for (const auto& entry : fs::directory_iterator(content::levelsFolder())) {
        if (entry.path().extension() != ".json") continue;
        ++levels;
        const fs::path png = out / "maps" / entry.path().filename().replace_extension(".png");
        int w = 0, h = 0, channels = 0;
        ASSERT_TRUE(stbi_info(png.string().c_str(), &w, &h, &channels)) << png;
        EXPECT_EQ(w, 1800);
        EXPECT_GT(h, 600);
        ++pngs;
    }
    EXPECT_EQ(pngs, levels);
    const std::string printed = read(out / "stdout.txt");
    EXPECT_NE(printed.find("Hill  9 Hill Tricky Line"), std::string::npos)
        << "the summary lines stay";

    // A broken file is reported and gets no map; the good one beside it does.
    std::ofstream(out / "broken.json")
        << R"({"mode": "City", "index": 0, "name": "Broken", "tracks": []})";
    std::ofstream(out / "map_test.json") << kLevel;
    EXPECT_EQ(run(program + " --map=" + (out / "more").string() + " " +
                  (out / "broken.json").string() + " " + (out / "map_test.json").string() +
                  " > /dev/null 2> " + (out / "stderr.txt").string()),
              1);
    EXPECT_FALSE(fs::exists(out / "more" / "broken.png"));
    EXPECT_TRUE(fs::exists(out / "more" / "map_test.png"));
    EXPECT_NE(read(out / "stderr.txt").find("1 of 2 level files rejected"), std::string::npos)
        << read(out / "stderr.txt");
    fs::remove_all(out);
}

}  // namespace
