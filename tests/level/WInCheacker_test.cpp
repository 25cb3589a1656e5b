// The platform check: a stop wholly inside the zone wins, one with the "Deer" collider sticking
// out at either end never does, and one that slips partly out before the check does not.
#include "level/WInCheacker.h"

#include "level_game.h"

namespace level_test {
namespace {

class PlatformCheck : public LevelGame {
  protected:
    void SetUp() override {
        openLevel(content::LevelMode::City, 0);
        frames(2);
    }
};

TEST_F(PlatformCheck, StopWhollyInsideWins) {
    park(2.0f);
    step(2.0);
    EXPECT_EQ(prefs().getInt("LevelNo"), 1);
}

TEST_F(PlatformCheck, DeerStickingOutAtEitherEndNeverWins) {
    // The zone is the 14 m engine plus 8 m of slack: 5 m from the middle leaves 1 m outside.
    for (float offset : {-5.0f, 5.0f}) {
        park(offset);
        step(5.0);
        EXPECT_EQ(prefs().getInt("LevelNo"), 0) << offset;
        EXPECT_FALSE(object("PlatformZone")->get<game::WInCheacker>()->IsWin) << offset;
    }
}

TEST_F(PlatformCheck, TrainSlippingOutBeforeTheCheckDoesNotWin) {
    park();
    step(1.0);
    park(5.0f);
    step(3.0);
    EXPECT_EQ(prefs().getInt("LevelNo"), 0);
}

}  // namespace
}  // namespace level_test
