// The first run's hints: on the first level ever driven "+" is pointed at until the throttle
// opens, then BRAKE until the brake goes on (the brake held at the start does not count), and
// no later level shows either.
#include "level_game.h"

namespace level_test {
namespace {

class FirstRun : public LevelGame {
  protected:
    bool hintShown(const char* button) const {
        engine::SceneObject* o = object(button);
        engine::SceneObject* hint = o ? o->child("Hint") : nullptr;
        return hint && hint->activeInHierarchy();
    }
};

TEST_F(FirstRun, PointsAtPlusThenAtBrakeUntilEachIsUsedOnTheFirstLevelOnly) {
    openLevel(content::LevelMode::City, 0);
    frames(2);
    EXPECT_TRUE(hintShown("ThrottleUpButton"));
    EXPECT_FALSE(hintShown("BrakeButton")) << "the start's own brake is not the player's";
    rt.input().setKey(engine::Key::W, true);
    frames(10);
    rt.input().setKey(engine::Key::W, false);
    frames(1);
    EXPECT_FALSE(hintShown("ThrottleUpButton"));
    EXPECT_TRUE(hintShown("BrakeButton"));
    step(2.0);
    EXPECT_TRUE(hintShown("BrakeButton")) << "it waits for the brake";
    rt.input().setKey(engine::Key::Space, true);
    frames(2);
    rt.input().setKey(engine::Key::Space, false);
    frames(1);
    EXPECT_FALSE(hintShown("ThrottleUpButton"));
    EXPECT_FALSE(hintShown("BrakeButton"));
    EXPECT_EQ(prefs().getInt("FirstRunHints"), 1);

    // The next level, or the same one again, is not the first any more.
    for (int index : {1, 0}) {
        openLevel(content::LevelMode::City, index);
        frames(2);
        EXPECT_FALSE(hintShown("ThrottleUpButton")) << index;
        EXPECT_FALSE(hintShown("BrakeButton")) << index;
    }
}

}  // namespace
}  // namespace level_test
