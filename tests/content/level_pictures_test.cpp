// The menu's level pictures, read pixel by pixel: the route and the platform are drawn where the
// level puts them, over the level's ground, with its scenery; every shipped level gets one.
#include "content/level_pictures.h"

#include <gtest/gtest.h>

#include <string>

#include "content/level_scene.h"
#include "content/scenery_layout.h"

namespace {

using content::LevelData;
using content::LevelMode;

constexpr int kWidth = 220, kHeight = 170;

// A straight line north with a branch east at its end: the platform on the east branch.
const char* kJunctionLevel = R"({
  "mode": "Hill", "index": 0, "name": "Fork",
  "tracks": [{"id": "main", "points": [[0,0,0],[0,0,400]]},
             {"id": "west", "points": [[0,0,400],[0,0,800]]},
             {"id": "east", "points": [[0,0,400],[400,0,800]]}],
  "junctions": [{"track": "main", "left": "west", "right": "east"}],
  "spawn": {"track": "main", "at": 20},
  "platform": {"track": "east", "at": 300, "length": 80},
  "scenery": {"seed": 3, "trees": 0}
})";

LevelData parsed(const std::string& json) {
    auto result = content::parseLevel(json, "levels/test.json");
    EXPECT_TRUE(std::holds_alternative<LevelData>(result));
    return std::get<LevelData>(result);
}

glm::u8vec4 at(const engine::Picture& picture, glm::vec2 pixel) {
    return picture.pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

bool isGround(glm::u8vec4 c, LevelMode mode) {
    const glm::vec3 ground = glm::vec3(content::levelGroundColour(mode)) * 255.0f;
    return glm::all(glm::lessThan(glm::abs(glm::vec3(c) - ground), glm::vec3(3.0f)));
}
bool isPlatform(glm::u8vec4 c) {
    return c.r > 200 && c.g > 160 && c.b < 110;
}

// Whether a platform-coloured pixel lies within `reach` pixels right of the track at `place`.
bool platformRightOf(const LevelData& level, const engine::Picture& picture,
                     const content::LevelPictureView& view, const content::TrackPlace& place,
                     float reach = 12.0f) {
    const glm::vec2 on = view.toPixel(content::pointAlong(level, place));
    const glm::vec2 right =
        view.toPixel(content::pointAlong(level, {place.track, place.at, 10.0f})) - on;
    const glm::vec2 step = glm::normalize(right);
    for (float d = 0.0f; d <= reach; d += 0.5f)
        if (isPlatform(at(picture, on + step * d))) return true;
    return false;
}

TEST(LevelPictures, TheRouteAndPlatformStandWhereTheLevelPutsThem) {
    const LevelData level = parsed(kJunctionLevel);
    const auto picture = content::drawLevelPicture(level, kWidth, kHeight);
    const auto view = content::levelPictureView(level, kWidth, kHeight);
    ASSERT_EQ(picture->width(), kWidth);
    ASSERT_EQ(picture->height(), kHeight);

    // Every track is drawn along its whole length, and the land beside it stays ground.
    for (const auto& [track, along] :
         {std::pair{"main", 200.0f}, {"west", 200.0f}, {"east", 450.0f}}) {
        const glm::vec3 on = content::pointAlong(level, {track, along});
        EXPECT_FALSE(isGround(at(*picture, view.toPixel(on)), LevelMode::Hill)) << track;
        EXPECT_TRUE(
            isGround(at(*picture, view.toPixel(on + glm::vec3(-60, 0, 0))), LevelMode::Hill))
            << track;
    }
    // The far corner, away from every track, is the level's ground.
    EXPECT_TRUE(isGround(picture->pixel(kWidth - 3, 3), LevelMode::Hill));

    // The way from the spawn to the platform runs to the right, across the picture's middle.
    const glm::vec2 spawn = view.toPixel(content::pointAlong(level, level.spawn));
    const glm::vec2 platform = view.toPixel(content::pointAlong(level, {"east", 340.0f}));
    EXPECT_LT(spawn.x, kWidth * 0.2f);
    EXPECT_GT(platform.x, kWidth * 0.6f);
    EXPECT_NEAR(spawn.y, platform.y, 1.0f);

    // The platform is beside its own stretch of the east branch, on its right, and nowhere else.
    EXPECT_TRUE(platformRightOf(level, *picture, view, {"east", 340.0f}));
    EXPECT_FALSE(platformRightOf(level, *picture, view, {"east", 100.0f}));
    EXPECT_FALSE(platformRightOf(level, *picture, view, {"west", 340.0f}));
    int left = 0;
    const glm::vec2 mid = view.toPixel(content::pointAlong(level, {"east", 340.0f}));
    const glm::vec2 toLeft =
        glm::normalize(view.toPixel(content::pointAlong(level, {"east", 340.0f, -10.0f})) - mid);
    for (float d = 0.0f; d <= 12.0f; d += 0.5f) left += isPlatform(at(*picture, mid + toLeft * d));
    EXPECT_EQ(left, 0);
}

TEST(LevelPictures, SignalsCrossingsAndJunctionsAreMarkedWhereTheyStand) {
    LevelData level = parsed(kJunctionLevel);
    content::SignalData signal;
    signal.place = {"main", 150.0f, 4.0f};
    level.signals.push_back(signal);
    level.crossings.push_back({.place = {"main", 300.0f}, .roadLength = 60.0f});
    const auto picture = content::drawLevelPicture(level, kWidth, kHeight);
    const auto view = content::levelPictureView(level, kWidth, kHeight);
    const glm::u8vec4 lamp =
        at(*picture, view.toPixel(content::pointAlong(level, level.signals[0].place)));
    EXPECT_TRUE(lamp.r > 180 && lamp.g < 80 && lamp.b < 80) << glm::ivec4(lamp).r;
    // The road runs across the line on both sides; the land beside the line elsewhere is ground.
    for (float side : {-20.0f, 20.0f}) {
        const glm::u8vec4 road =
            at(*picture, view.toPixel(content::pointAlong(level, {"main", 300.0f, side})));
        EXPECT_LT(std::max({road.r, road.g, road.b}), 90) << side;
        EXPECT_TRUE(isGround(
            at(*picture, view.toPixel(content::pointAlong(level, {"main", 200.0f, 2.0f * side}))),
            LevelMode::Hill))
            << side;
    }
    const glm::u8vec4 junction = at(*picture, view.toPixel({0, 0, 400}));
    EXPECT_TRUE(junction.r > 220 && junction.g > 220 && junction.b > 220)
        << glm::ivec4(junction).r << " " << glm::ivec4(junction).b;
}

TEST(LevelPictures, SceneryShowsAsDotsOffTheLine) {
    LevelData bare = parsed(kJunctionLevel);
    LevelData wooded = bare;
    wooded.scenery.trees = 120;
    wooded.scenery.buildings = 10;
    const auto plain = content::drawLevelPicture(bare, kWidth, kHeight);
    const auto dotted = content::drawLevelPicture(wooded, kWidth, kHeight);
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) changed += plain->pixel(x, y) != dotted->pixel(x, y);
    EXPECT_GT(changed, 100);
    // Trees keep clear of the line, so the track's own pixels are the same in both.
    const auto view = content::levelPictureView(bare, kWidth, kHeight);
    for (float along = 0.0f; along < 400.0f; along += 20.0f) {
        const glm::vec2 p = view.toPixel(content::pointAlong(bare, {"main", along}));
        EXPECT_EQ(at(*plain, p), at(*dotted, p)) << along;
    }
}

// The picture asks for the scenery without its rocks, which it does not show; what it gets must
// be the level scene's hills, buildings and trees, each exactly where the scene stands it.
TEST(LevelPictures, ThePicturesSceneryIsTheScenesLessItsRocks) {
    using content::SceneryItem;
    using content::SceneryKind;
    for (LevelMode mode : {LevelMode::City, LevelMode::Hill})
        for (int k = 0; k < 10; ++k) {
            const std::string file = content::levelFile(mode, k);
            auto result = content::loadLevel(file);
            ASSERT_TRUE(std::holds_alternative<LevelData>(result)) << file;
            const auto& level = std::get<LevelData>(result);
            std::vector<SceneryItem> scene = content::sceneryLayout(level);
            std::erase_if(scene, [](const SceneryItem& i) { return i.kind == SceneryKind::Rock; });
            const std::vector<SceneryItem> shown = content::sceneryLayout(level, SceneryKind::Tree);
            ASSERT_EQ(shown.size(), scene.size()) << file;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                EXPECT_EQ(shown[i].kind, scene[i].kind) << file << " " << i;
                EXPECT_EQ(shown[i].position, scene[i].position) << file << " " << i;
                EXPECT_EQ(shown[i].size, scene[i].size) << file << " " << i;
                EXPECT_EQ(shown[i].tree.crownRadius, scene[i].tree.crownRadius) << file << " " << i;
            }
        }
}

TEST(LevelPictures, EveryShippedLevelShowsItsPlatformInsideThePicture) {
    for (LevelMode mode : {LevelMode::City, LevelMode::Hill})
        for (int k = 0; k < 10; ++k) {
            const std::string file = content::levelFile(mode, k);
            auto result = content::loadLevel(file);
            ASSERT_TRUE(std::holds_alternative<LevelData>(result)) << file;
            const auto& level = std::get<LevelData>(result);
            const auto picture = content::drawLevelPicture(level, kWidth, kHeight);
            const auto view = content::levelPictureView(level, kWidth, kHeight);
            const content::TrackPlace middle{
                level.platform.place.track, level.platform.place.at + 0.5f * level.platform.length};
            const glm::vec2 p = view.toPixel(content::pointAlong(level, middle));
            EXPECT_TRUE(p.x > 0 && p.y > 0 && p.x < kWidth && p.y < kHeight) << file;
            EXPECT_TRUE(platformRightOf(level, *picture, view, middle)) << file;
        }
}

}  // namespace
