// Framing: the camera position found for a turn shows every point inside the chosen part of the
// screen and no smaller than it fits (its box meets both edges of the part on one axis), for
// parts in the middle, off to a side and in a corner, seen straight and at a slant; and the free
// parts of a screen with an ad in one corner and a panel on one side cover none of them and
// include the largest room left.
#include "services/camera_rig/framing.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/transform.h"

namespace {

using camera_rig::Lens;

// A long box, as a train is: 40 m along z, 3 wide, 4 tall.
std::vector<glm::vec3> longBox() {
    std::vector<glm::vec3> corners;
    for (int c = 0; c < 8; ++c)
        corners.push_back(
            {(c & 1) ? 1.5f : -1.5f, (c & 2) ? 4.0f : 0.0f, (c & 4) ? 20.0f : -20.0f});
    return corners;
}

TEST(Framing, PointsShowInsideThePartAsLargeAsTheyFit) {
    const struct {
        const char* name;
        glm::vec3 look;  // the camera's forward
        engine::Rect part;
        float aspect;
    } cases[] = {
        {"broadside, middle", {-1, -0.3f, 0}, {{0.2f, 0.2f}, {0.8f, 0.8f}}, 16.0f / 9.0f},
        {"slant, top strip", {-1, -0.35f, -0.8f}, {{0.0f, 0.62f}, {0.55f, 0.83f}}, 4.0f / 3.0f},
        {"slant, right column", {-0.6f, -0.3f, 1}, {{0.4f, 0.0f}, {0.56f, 0.85f}}, 19.5f / 9.0f},
        {"from above, corner", {0.2f, -1, 0.1f}, {{0.7f, 0.7f}, {1.0f, 1.0f}}, 16.0f / 9.0f},
    };
    const std::vector<glm::vec3> points = longBox();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::quat turn = engine::lookRotation(glm::normalize(c.look));
        const Lens lens{45.0f, c.aspect};
        const glm::vec3 at = camera_rig::frame(points, turn, lens, c.part);
        const auto box = camera_rig::projectedBox(points, at, turn, lens);
        ASSERT_TRUE(box);
        constexpr float kTolerance = 1e-3f;
        EXPECT_GE(box->min.x, c.part.min.x - kTolerance);
        EXPECT_GE(box->min.y, c.part.min.y - kTolerance);
        EXPECT_LE(box->max.x, c.part.max.x + kTolerance);
        EXPECT_LE(box->max.y, c.part.max.y + kTolerance);
        const bool fillsAcross =
            box->min.x < c.part.min.x + kTolerance && box->max.x > c.part.max.x - kTolerance;
        const bool fillsUp =
            box->min.y < c.part.min.y + kTolerance && box->max.y > c.part.max.y - kTolerance;
        EXPECT_TRUE(fillsAcross || fillsUp) << "the points could show larger";
    }
}

TEST(Framing, FreePartsLeaveTheTakenPartsAlone) {
    const std::vector<engine::Rect> taken = {
        {{0.0f, 0.85f}, {1.0f, 1.0f}},   // a banner along the top
        {{0.0f, 0.0f}, {0.55f, 0.6f}},   // an ad in the bottom-left corner
        {{0.6f, 0.1f}, {0.98f, 0.75f}},  // a panel on the right
    };
    const auto parts = camera_rig::freeParts(taken, 0.01f, 0.02f);
    ASSERT_FALSE(parts.empty());
    for (const engine::Rect& part : parts)
        for (const engine::Rect& t : taken) {
            const engine::Rect both = part.intersect(t);
            EXPECT_FALSE(both.width() > 0 && both.height() > 0);
        }
    // The strip between the banner and the ad, left of the panel, is among them.
    bool strip = false;
    for (const engine::Rect& part : parts)
        strip = strip || (part.min.x <= 0.011f && part.max.x >= 0.589f && part.min.y <= 0.611f &&
                          part.max.y >= 0.749f);
    EXPECT_TRUE(strip);
}

}  // namespace
