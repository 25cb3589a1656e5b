// The menu's presentation and tutorial: the tutorial's buttons and its stored end, the intro
// animation, the shine, the blinking train marker, the model slides and the garage's home.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/tweens.h"
#include "menu/TutorialManager.h"
#include "menu_driver.h"

namespace menu_test {
namespace {

using Presentation = MenuTest;

constexpr const char* kTutorial = "TutorialCanvas/Tutorial";

// step(2) gives "TutorialCanvas/Tutorial/Step2".
std::string step(int i) {
    return fmt::format("{}/Step{}", kTutorial, i);
}

TEST_F(Presentation, TutorialWalksItsStepsWithItsButtons) {
    openMenu({.tutorialPassed = false});
    EXPECT_TRUE(shown(kTutorial));
    EXPECT_TRUE(shown(step(0)));
    EXPECT_TRUE(shown(std::string(kTutorial) + "/SkipButton"));
    EXPECT_TRUE(shown(std::string(kTutorial) + "/OkButton"));

    struct Move {
        const char* button;  // what the player taps
        int step;            // the step shown after it
        bool ok;             // the OK button after it
    };
    // Each row starts from the state the row before it left, so the order matters. OK is hidden on
    // step 2, which is why the third move goes through that step's own button.
    const Move moves[] = {{"OkButton", 1, true},
                          {"OkButton", 2, false},
                          {"Step2/GotItButton", 3, true},
                          {"OkButton", 4, false}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.step);
        tap(std::string(kTutorial) + "/" + m.button);
        // Looks at all five steps, so a step left visible under the new one fails too.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(shown(step(i)), i == m.step) << i;
        EXPECT_EQ(shown(std::string(kTutorial) + "/OkButton"), m.ok);
        EXPECT_FALSE(shown(std::string(kTutorial) + "/SkipButton"));
    }
    // Called directly because step 4 hides the OK button. Neither reaching the last step nor
    // pushing past it stores anything; the key appears only once StartButton is tapped.
    at(kTutorial).get<game::TutorialManager>()->MoveToNext();  // the last step stays
    EXPECT_TRUE(shown(step(4)));
    EXPECT_FALSE(game.prefs().hasKey("Tutorial"));

    tap(step(4) + "/StartButton");
    EXPECT_FALSE(shown(kTutorial));
    EXPECT_EQ(game.prefs().getInt("Tutorial"), 1);
    // With tutorialPassed false the fixture does not write the key, so only the 1 stored by
    // StartButton can keep the tutorial away here.
    reopenMenu({.tutorialPassed = false});
    EXPECT_FALSE(shown(kTutorial));
}

TEST_F(Presentation, SkippingEndsTheTutorialForGood) {
    openMenu({.tutorialPassed = false});
    tap(std::string(kTutorial) + "/SkipButton");
    EXPECT_FALSE(shown(kTutorial));
    EXPECT_EQ(game.prefs().getInt("Tutorial"), 1);
}

// OK moves on to step 1 but stores nothing, so the next launch shows the tutorial again, from step
// 0 and not from where the player left it.
TEST_F(Presentation, TutorialLeftOpenComesBackNextLaunch) {
    openMenu({.tutorialPassed = false});
    tap(std::string(kTutorial) + "/OkButton");
    reopenMenu({.tutorialPassed = false});
    EXPECT_TRUE(shown(kTutorial));
    EXPECT_TRUE(shown(step(0)));
}

TEST_F(Presentation, IntroBringsTheStartPanelIn) {
    openMenu();
    // openMenu ran past the intro; a second menu load shows it from the start.
    game.rt().scenes().load("MainScean");
    // The samples follow the intro in time: the title is still above its resting place after two
    // frames and has landed by about 0.55 s, while the free-coins button is then under half its
    // size and reaches full size within the next second.
    game.frames(2);
    engine::SceneObject& title = at("Canvas/StartPanel/TitleSlot/Title");
    engine::SceneObject& freeCoins = at("Canvas/StartPanel/FreeCoinsButton");
    EXPECT_GT(title.transform().localPosition().y, 0.0f);
    game.step(0.55);
    EXPECT_LT(freeCoins.transform().localScale().x, 0.5f);  // popping in from 0
    EXPECT_FLOAT_EQ(title.transform().localPosition().y, 0.0f);
    game.step(1.0);
    EXPECT_FLOAT_EQ(freeCoins.transform().localScale().x, 1.0f);
    EXPECT_TRUE(game.rt().tweens().isTweening(at("Canvas/StartPanel/PlayButton")));  // the pulse
    EXPECT_TRUE(game.rt().tweens().isTweening(at("Canvas/StartPanel/SpinButton")));  // the wobble
}

TEST_F(Presentation, ShineSweepsToItsEndAndBack) {
    openMenu();
    // Loading the scene again restarts the sweep, so the start position is read one frame in and
    // not at some unknown point of the loop.
    game.rt().scenes().load("MainScean");
    game.frames(1);
    engine::SceneObject& shine = at("Canvas/StartPanel/PlayButton/Shine");
    const glm::vec3 start = shine.transform().position();
    const glm::vec3 end = at("Canvas/StartPanel/PlayButton/ShineEnd").transform().position();
    // One sweep takes about two seconds each way. The tolerance of 25 units allows for the frames
    // by which the samples miss the turning points.
    game.step(2.0);
    EXPECT_NEAR(glm::distance(shine.transform().position(), end), 0.0f, 25.0f);
    game.step(2.0);
    EXPECT_NEAR(glm::distance(shine.transform().position(), start), 0.0f, 25.0f);
}

TEST_F(Presentation, CurrentTrainMarkerBlinksInEvenPhases) {
    openMenu();
    tap("Canvas/StartPanel/PlayButton");
    engine::SceneObject& dot = at("Canvas/GaragePanel/Dot0");
    std::vector<int> runs;  // frames per unchanged state
    bool last = dot.activeSelf();
    int length = 0;
    for (int i = 0; i < 240; ++i) {
        game.frames(1);
        if (dot.activeSelf() == last) {
            ++length;
            continue;
        }
        // The frame that shows a change already belongs to the new state, so the next run starts
        // at 1. The run still going when the loop ends is not pushed, as its length is unknown.
        runs.push_back(length);
        last = dot.activeSelf();
        length = 1;
    }
    ASSERT_GE(runs.size(), 4u);
    // Run 0 is left out because counting began somewhere inside a phase. The others may last 26 to
    // 30 frames.
    for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_NEAR(runs[i], 28, 2) << i;  // about 0.45 s
}

TEST_F(Presentation, ModelsSlideForwardInViewAndBackWhenLeft) {
    openMenu();
    tap("Canvas/StartPanel/PlayButton");
    // Three taps lead from Train0 to Train3. The 1.1 s after them let the slide finish: a train in
    // view rests at z -148, one that was left at -152.
    for (int i = 0; i < 3; ++i) tap("Canvas/GaragePanel/NextTrain");
    game.step(1.1);
    EXPECT_FLOAT_EQ(at("Garage/Train3").transform().localPosition().z, -148.0f);
    tap("Canvas/GaragePanel/NextTrain");
    game.step(1.1);
    EXPECT_FLOAT_EQ(at("Garage/Train3").transform().localPosition().z, -152.0f);
    EXPECT_FLOAT_EQ(at("Garage/Train4").transform().localPosition().z, -148.0f);
}

TEST_F(Presentation, GarageHomeReturnsToTheFirstTrainAndTheStartPanel) {
    openMenu();
    tap("Canvas/StartPanel/PlayButton");
    tap("Canvas/GaragePanel/NextTrain");
    tap("Canvas/GaragePanel/NextTrain");
    // Leaves from Train2, so both the reset of the index and the slide of a train other than the
    // first are put to the test.
    tap("Canvas/GaragePanel/HomeButton");
    EXPECT_EQ(menu().CurrentTrainIndex, 0);
    EXPECT_EQ(menu().Panel_No, 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(at(fmt::format("Garage/Train{}", i)).activeSelf()) << i;
    // Gives the view time to travel back to the first train's view point.
    game.step(1.5);
    EXPECT_NEAR(glm::distance(at("GarageView").transform().position(),
                              at("ViewPoint0").transform().position()),
                0.0f, 1e-3f);
    // Train2 was the one in view, and it ends at its rear position although its object is inactive
    // by now.
    EXPECT_FLOAT_EQ(at("Garage/Train2").transform().localPosition().z, -152.0f);
}

}  // namespace
}  // namespace menu_test
