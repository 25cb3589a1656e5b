// The UI vertex stream: ranges per clip, transforms, and the pictures sprite names map to.
#include "render/ui_batch.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using render::Box;
using render::Shape;

// Fills a batch with quads and checks the three things it produces: vertices, indices and the
// ranges that group them by clip. Clip and transform are state that applies to the quads added
// afterwards, so the order of calls decides the result. The last test covers the separate lookup
// from sprite names to shapes.
TEST(UiBatch, QuadsWithoutAClipShareOneRange) {
    render::UiBatch batch;
    batch.add({.box = {{0, 0}, {100, 50}}});
    batch.add({.box = {{10, 10}, {20, 20}}, .shape = Shape::Coin});
    ASSERT_EQ(batch.ranges().size(), 1u);
    // Two quads of six indices each; a different shape does not split the range.
    EXPECT_EQ(batch.ranges()[0].indexCount, 12u);
    EXPECT_FALSE(batch.ranges()[0].clip);
    EXPECT_EQ(batch.quadCount(), 2u);
}

TEST(UiBatch, AChangeOfClipStartsARangeAndTheSameClipContinuesIt) {
    render::UiBatch batch;
    const Box mask{{0, 0}, {400, 300}};
    batch.add({.box = {{0, 0}, {10, 10}}});
    batch.setClip(mask);
    batch.add({.box = {{0, 0}, {10, 10}}});
    // Setting an equal clip again must not close the open range, or nested widgets under one mask
    // would cost extra draws.
    batch.setClip(mask);
    batch.add({.box = {{5, 5}, {10, 10}}});
    batch.setClip(std::nullopt);
    batch.add({.box = {{0, 0}, {10, 10}}});
    ASSERT_EQ(batch.ranges().size(), 3u);
    EXPECT_EQ(batch.ranges()[1].indexCount, 12u);
    ASSERT_TRUE(batch.ranges()[1].clip);
    EXPECT_EQ(batch.ranges()[1].clip->max, glm::vec2(400, 300));
    // One unclipped quad (6 indices) and two masked ones (12) come before it.
    EXPECT_EQ(batch.ranges()[2].firstIndex, 18u);
}

TEST(UiBatch, ATransformMovesCornersButTheShapeKeepsItsOwnFrame) {
    render::UiBatch batch;
    // The matrix is given in columns. Its last column is the centre minus the turned centre, (100
    // + 100, 100 - 100) = (200, 0), which keeps the centre in place.
    const glm::vec2 center{100, 100};
    // A quarter turn about the quad's centre.
    batch.setTransform(glm::mat3(glm::vec3(0, 1, 0), glm::vec3(-1, 0, 0),
                                 glm::vec3(center.x + center.y, center.y - center.x, 1)));
    batch.add({.box = {{60, 90}, {140, 110}}});
    const auto& v = batch.vertices();
    ASSERT_EQ(v.size(), 4u);
    // The bottom-left corner (60, 90) turns to (110, 60).
    EXPECT_NEAR(v[0].position.x, 110.0f, 1e-4f);
    EXPECT_NEAR(v[0].position.y, 60.0f, 1e-4f);
    // Measured from the quad's centre before the transform: 60 - 100 = -40 and 90 - 100 = -10.
    EXPECT_EQ(v[0].local, glm::vec2(-40, -10));
    EXPECT_EQ(v[0].halfSize, glm::vec2(40, 10));
}

TEST(UiBatch, ClearForgetsQuadsClipAndTransform) {
    render::UiBatch batch;
    batch.setClip(Box{{0, 0}, {1, 1}});
    batch.setTransform(glm::mat3(2.0f));
    batch.add({.box = {{0, 0}, {10, 10}}});
    batch.clear();
    EXPECT_TRUE(batch.vertices().empty());
    EXPECT_TRUE(batch.ranges().empty());
    EXPECT_FALSE(batch.clip());
    batch.add({.box = {{0, 0}, {10, 10}}});
    // Vertex 2 is the corner at the box's max, so (10, 10) shows that the doubling transform is
    // gone.
    EXPECT_EQ(batch.vertices()[2].position, glm::vec2(10, 10));
}

TEST(SpriteShapes, NamesMapToTheirPictureByTheirWords) {
    // Case is ignored and a key must begin a word, at an underscore or a capital: "locked" is a
    // lock, but "unlock", "shadow" and "road" stay tiles although they contain "lock" or "ad". In
    // "UnlockAd" the second word decides.
    const std::pair<const char*, Shape> cases[] = {
        {"coin", Shape::Coin},   {"CoinIcon", Shape::Coin},      {"coins_bar", Shape::Coin},
        {"lock", Shape::Lock},   {"LockImage", Shape::Lock},     {"locked", Shape::Lock},
        {"ad", Shape::Ad},       {"WatchAd", Shape::Ad},         {"video_icon", Shape::Ad},
        {"UnlockAd", Shape::Ad}, {"star", Shape::Star},          {"home", Shape::Home},
        {"retry", Shape::Retry}, {"pause_button", Shape::Pause}, {"next", Shape::ArrowRight},
        {"close", Shape::Cross}, {"tick", Shape::Check},         {"music", Shape::Speaker},
        {"gift", Shape::Gift},   {"hand", Shape::Hand},          {"train", Shape::Train},
        {"panel", Shape::Tile},  {"road", Shape::Tile},          {"", Shape::Tile},
        {"shadow", Shape::Tile}, {"unlock", Shape::Tile},
    };
    for (const auto& [name, shape] : cases) EXPECT_EQ(render::shapeForSprite(name), shape) << name;
    // The junction's turn arrows (the left one is the right one turned round).
    for (const char* name : {"arrow", "TurnArrow"})
        EXPECT_EQ(render::shapeForSprite(name), Shape::ArrowRight) << name;
}

}  // namespace
