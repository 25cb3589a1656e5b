// The tutorial pages of a level and the camera switch of the level starter, both driven through
// the HUD's buttons.
#include "level/InGameTutorialManager.h"

#include "level/SignalManager.h"
#include "level_game.h"

namespace level_test {
namespace {

// Adds nothing to LevelGame; it gives these tests a suite name of their own.
class Tutorial : public LevelGame {};

TEST_F(Tutorial, NextWalksThreePagesThenHidesThePanel) {
    openLevel(content::LevelMode::City, 0);
    frames(1);
    // The tutorial's first page is checked only after the objective has been confirmed, so this
    // click comes first.
    click("ObjectiveOkButton");
    EXPECT_TRUE(shown("TutorialPage0"));
    click("TutorialNextButton");
    EXPECT_FALSE(shown("TutorialPage0"));
    EXPECT_TRUE(shown("TutorialPage1"));
    // The key is already 1 after the first Next, so a player who leaves on the second page has
    // passed the tutorial.
    EXPECT_EQ(prefs().getInt("Tutorial"), 1);
    click("TutorialNextButton");
    EXPECT_TRUE(shown("TutorialPage2"));
    click("TutorialNextButton");
    EXPECT_FALSE(shown("TutorialPanel"));
}

TEST_F(Tutorial, PassedTutorialStaysHiddenAtTheNextStart) {
    prefs().setInt("Tutorial", 1);
    openLevel(content::LevelMode::City, 0);
    frames(1);
    EXPECT_FALSE(shown("TutorialPanel"));
}

TEST_F(Tutorial, CameraSwitchCyclesThroughThreeWhateverTheList) {
    openLevel(content::LevelMode::City, 0);
    frames(1);
    auto* starter = rt.findObjectOf<game::SignalManager>();
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        starter->ChangeCameraTrain();
        seen.push_back(starter->no);
    }
    // The number starts at 0 and wraps after 2, so four switches give 1, 2, 0, 1. The wrap does
    // not depend on the length of Camers, hence the check for an empty list before element 0 is
    // read.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    starter->no = 2;
    starter->ChangeCameraTrain();
    EXPECT_EQ(starter->no, 0);
    if (!starter->Camers.empty()) {
        EXPECT_TRUE(starter->Camers[0]->activeSelf());
    }
}

TEST_F(Tutorial, SignScrollsWithGameTime) {
    openLevel(content::LevelMode::City, 0);
    frames(1);
    auto* starter = rt.findObjectOf<game::SignalManager>();
    const float before = starter->Ofset;
    step(2.0);
    // Two seconds move the offset by twice Speed; the 0.02 tolerance allows for frame rounding.
    EXPECT_NEAR(starter->Ofset - before, 2.0f * starter->Speed, 0.02f);
    EXPECT_FLOAT_EQ(starter->Sign->getTextureOffset("_MainTex").x, starter->Ofset);
}

}  // namespace
}  // namespace level_test
