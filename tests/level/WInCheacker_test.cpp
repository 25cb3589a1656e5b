// The platform check: a stop wholly inside the zone wins, one with the "Deer" collider sticking
// out at either end never does, and one that slips partly out before the check does not; every
// platform of every level, whatever its direction, gives the same margin either side of the
// stop board.
#include "level/WInCheacker.h"

#include "level/INGameUIManager.h"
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

class EveryPlatform : public LevelGame {};

TEST_F(EveryPlatform, SameMarginWhateverThePlatformsDirection) {
    // The engine may stand up to 4 m either way from the stop board.
    const struct {
        float offset;
        bool wins;
    } cases[] = {{-3.5f, true}, {3.5f, true}, {-4.5f, false}, {4.5f, false}};
    for (int mode : {0, 1}) {
        for (int index = 0; index < game::kLevelsPerMode; ++index) {
            for (const auto& c : cases) {
                SCOPED_TRACE(::testing::Message() << (mode == 0 ? "City " : "Hill ") << index
                                                  << " at " << c.offset << " m");
                prefs().setInt("MoodName", mode);
                prefs().setInt("LevelNo", index);
                openLevel(mode == 0 ? content::LevelMode::City : content::LevelMode::Hill, index);
                frames(2);
                park(c.offset);
                step(3.0);
                EXPECT_EQ(prefs().getInt("LevelNo"), c.wins ? index + 1 : index);
                rt.input().setKey(engine::Key::Space, false);
            }
        }
    }
}

}  // namespace
}  // namespace level_test
