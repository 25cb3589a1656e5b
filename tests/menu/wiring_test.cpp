// How the menu is wired: every reference its components (and the boarding scene's) need is set
// by the scene (a missing one would be logged by name at creation), and a button that drives
// several components keeps working for the ones still alive when another is gone, without reaching
// the one that is gone.
#include <functional>
#include <vector>

#include "menu_driver.h"

namespace menu_test {
namespace {

TEST_F(MenuTest, EveryReferenceOfTheMenuAndTheBoardingSceneIsSetByTheScene) {
    openMenu({.tutorialPassed = false});
    EXPECT_FALSE(game.log().mentions("is not set"));
    tap("Tutorial/SkipButton");
    for (const char* path : {"Canvas/StartPanel/PlayButton", "Canvas/GaragePanel/NextButton",
                             "Canvas/ModePanel/CityButton",
                             "Canvas/CityLevelsPanel/LevelScroll/Content/Levels/Level0"}) {
        tap(path);
        game.step(1.0);
    }
    game.finishLoading(10.0);
    ASSERT_EQ(game.scene(), "TimeLineScean");
    EXPECT_FALSE(game.log().mentions("is not set"));
}

TEST_F(MenuTest, AClickActsOnTheComponentsStillAliveWhenAnotherIsGone) {
    struct Case {
        const char* name;
        std::vector<const char*> before;  // taps that lead to the button
        const char* destroyed;            // the object of a component the button also drives
        const char* button;
        std::function<bool()> acted;  // what the surviving components did
    };
    const std::vector<Case> cases = {
        {"PLAY without the slides",
         {},
         "TrainUIManager",
         "Canvas/StartPanel/PlayButton",
         [this] { return shown("Canvas/GaragePanel"); }},
        {"an arrow without the slides",
         {"Canvas/StartPanel/PlayButton"},
         "TrainUIManager",
         "Canvas/GaragePanel/NextTrain",
         [this] { return menu().CurrentTrainIndex == 1; }},
        {"HOME without the intro",
         {"Canvas/StartPanel/PlayButton"},
         "AnimateImage",
         "Canvas/GaragePanel/HomeButton",
         [this] { return shown("Canvas/StartPanel") && !shown("Canvas/GaragePanel"); }},
        {"a level tile without the level lists",
         {"Canvas/StartPanel/PlayButton", "Canvas/GaragePanel/NextButton",
          "Canvas/ModePanel/CityButton"},
         "MissionSelect",
         "Canvas/CityLevelsPanel/LevelScroll/Content/Levels/Level0",
         [this] { return game.loading().screen().shown; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshInstall();
        openMenu();
        for (const char* path : c.before) {
            tap(path);
            game.step(1.0);
        }
        engine::SceneObject* gone = game.object(c.destroyed);
        ASSERT_NE(gone, nullptr);
        game.rt().destroy(*gone);
        game.frames(1);  // its memory is reclaimed at the end of the frame
        tap(c.button);
        EXPECT_TRUE(c.acted());
    }
}

}  // namespace
}  // namespace menu_test
