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
    park(10.0f);
    step(2.0);
    EXPECT_EQ(prefs().getInt("LevelNo"), 1);
}

TEST_F(PlatformCheck, DeerStickingOutAtEitherEndNeverWins) {
    // The platform is 60 m long and the engine 14 m: 26 m from the middle leaves 3 m outside.
    for (float offset : {-26.0f, 26.0f}) {
        park(offset);
        step(5.0);
        EXPECT_EQ(prefs().getInt("LevelNo"), 0) << offset;
        EXPECT_FALSE(object("PlatformZone")->get<game::WInCheacker>()->IsWin) << offset;
    }
}

TEST_F(PlatformCheck, TrainSlippingOutBeforeTheCheckDoesNotWin) {
    park();
    step(1.0);
    park(26.0f);
    step(3.0);
    EXPECT_EQ(prefs().getInt("LevelNo"), 0);
}

}  // namespace
}  // namespace level_test
