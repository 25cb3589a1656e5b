// A running level pauses when the player looks away, as the pause button does but without its
// advertisement; a level that is paused already, or whose run is over, is left as it is.
#include "level/INGameUIManager.h"
#include "level_game.h"

namespace level_test {
namespace {

class FocusPause : public LevelGame {
  protected:
    game::INGameUIManager* hud() { return rt.findObjectOf<game::INGameUIManager>(); }
    // A level under way, its interstitial loaded (the pause button would show it now) and no
    // full-screen ad up.
    void runLevel() {
        openLevel(content::LevelMode::City, 0);
        frames(2);
        step(2.0);
        while (sdk().closeEarly()) frames(1);
        step(0.5);
    }
};

TEST_F(FocusPause, LookingAwayPausesWithoutAnAdAndComingBackLeavesItPaused) {
    runLevel();
    ASSERT_EQ(sdk().onScreen(), nullptr);
    rt.setFocused(false);
    frames(1);
    EXPECT_TRUE(hud()->paused());
    EXPECT_TRUE(shown("PausePanel"));
    step(0.5);
    EXPECT_EQ(rt.clock().scale(), 0.0f);
    EXPECT_EQ(sdk().onScreen(), nullptr) << "the player did not ask for the pause";
    EXPECT_EQ(rt.log().count("Focus lost: level paused"), 1u);

    rt.setFocused(true);
    step(0.5);
    EXPECT_TRUE(hud()->paused()) << "the player resumes with the panel's button";
    click("ResumeButton");
    EXPECT_FALSE(hud()->paused());
}

TEST_F(FocusPause, APausedLevelOrAFinishedRunIsLeftAlone) {
    runLevel();
    click("PauseButton");
    step(0.5);
    rt.setFocused(false);
    frames(1);
    EXPECT_FALSE(rt.log().contains("Focus lost: level paused"));

    rt.setFocused(true);
    runLevel();
    object("WinPanel")->setActive(true);
    frames(1);
    rt.setFocused(false);
    frames(1);
    EXPECT_FALSE(hud()->paused());
    EXPECT_FALSE(shown("PausePanel"));
}

}  // namespace
}  // namespace level_test
