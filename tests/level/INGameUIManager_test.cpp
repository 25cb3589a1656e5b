// The HUD: the speed-bar and objective tables (out-of-range values included), the heat gauge,
// pause and resume with the time scale, the panel's unscaled animation and the audio sources,
// and the navigation buttons, the pause panel's Next among them.
#include "level/INGameUIManager.h"

#include "engine/audio.h"
#include "level/PauseNext.h"
#include "level_game.h"

namespace level_test {
namespace {

TEST(INGameUIManagerTables, SpeedBarMaximumByTrain) {
    // Trains 0 to 5 have a maximum of their own. The numbers just outside either end, 6 and -1,
    // give 0 and are not clamped to 170 or 80.
    const std::pair<int, float> cases[] = {{0, 80},  {1, 90},  {2, 100}, {3, 120},
                                           {4, 150}, {5, 170}, {6, 0},   {-1, 0}};
    for (const auto& [player, maximum] : cases)
        EXPECT_FLOAT_EQ(game::speedBarMaximum(player), maximum) << player;
}

TEST(INGameUIManagerTables, ObjectiveByLevelNumber) {
    // The bytes E2 80 99 in the level 6 text are the UTF-8 form of a curly apostrophe, while level
    // 3 has a plain one, so the two are not interchangeable here. Levels 10 and -1 have no
    // objective and give an empty text.
    const std::pair<int, const char*> cases[] = {
        {0, "Collect coins and boost your energy"},
        {3, "Your train is not going on the right path. It's your duty to hold RACE properly."},
        {6, "It\xE2\x80\x99s your duty to safe passengers on the track"},
        {7, "Woah now its time to go Islamabad from Karachi"},
        {9, "Show your driving skills and complete this tricky level"},
        {10, ""},
        {-1, ""},
    };
    for (const auto& [levelNo, text] : cases)
        EXPECT_EQ(game::objectiveText(levelNo), text) << levelNo;
}

class Hud : public LevelGame {
  protected:
    // Looked up on each call, so that a test opening several levels in a loop gets the HUD of the
    // current scene and not a pointer from an earlier one.
    game::INGameUIManager* hud() { return rt.findObjectOf<game::INGameUIManager>(); }
};

TEST_F(Hud, LevelStartUsesTheStoredTrainAndLevel) {
    // Both keys are stored before the level opens, because the HUD takes the train and the
    // objective from them as it starts. Train 3 gives the 120 checked below.
    prefs().setInt("Player", 3);
    prefs().setInt("LevelNo", 7);
    openLevel(content::LevelMode::City, 7);
    frames(1);
    EXPECT_FLOAT_EQ(object("SpeedBar")->get<engine::Slider>()->maxValue(), 120.0f);
    EXPECT_EQ(object("ObjectiveText")->get<engine::Text>()->text,
              "Woah now its time to go Islamabad from Karachi");
    // front() is the earliest clip recorded, so the objective's clip has to start ahead of every
    // other sound.
    EXPECT_EQ(rt.audio().played().front().clip, "Objective7");
    EXPECT_TRUE(shown("Train3"));
}

TEST_F(Hud, TrainOutOfRangeKeepsTheBarAndLogsNoTrain) {
    prefs().setInt("Player", 6);
    // The stored number differs from the opened scene on purpose: the objective follows "LevelNo"
    // (10, so empty) and not the City 0 level it is shown in.
    prefs().setInt("LevelNo", 10);
    openLevel(content::LevelMode::City, 0);
    frames(1);
    EXPECT_TRUE(rt.log().contains("No Train"));
    // The table gives 0 for train 6, but that 0 must not reach the slider: a bar with no range
    // could show no speed.
    EXPECT_FLOAT_EQ(object("SpeedBar")->get<engine::Slider>()->maxValue(), 80.0f);
    EXPECT_EQ(object("ObjectiveText")->get<engine::Text>()->text, "");
    EXPECT_TRUE(shown("Train0"));
}

TEST_F(Hud, PauseStopsTimeAndSoundWhileThePanelScalesOnRealTime) {
    openLevel(content::LevelMode::City, 0);
    frames(2);
    step(2.0);
    click("PauseButton");
    // Sampled after the click, so the two later comparisons measure only what happens during the
    // pause and after it.
    const float heat = hud()->HeatFLoat;
    EXPECT_TRUE(hud()->paused());
    EXPECT_EQ(rt.clock().scale(), 0.0f);
    EXPECT_TRUE(shown("PausePanel"));
    // These 0.2 s pass in real time only. An animation on game time would never bring the frame to
    // full size, as the time scale is 0.
    step(0.2);
    EXPECT_FLOAT_EQ(object("Frame")->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(hud()->HeatFLoat, heat);
    for (engine::AudioSource* source : rt.findAllObjectsOf<engine::AudioSource>())
        EXPECT_FALSE(source->enabled());
    const double frozen = rt.clock().time();
    step(1.0);
    EXPECT_DOUBLE_EQ(rt.clock().time(), frozen);

    click("ResumeButton");
    EXPECT_FALSE(hud()->paused());
    EXPECT_EQ(rt.clock().scale(), 1.0f);
    EXPECT_TRUE(shown("PausePanel"));  // still scaling out
    for (engine::AudioSource* source : rt.findAllObjectsOf<engine::AudioSource>())
        EXPECT_TRUE(source->enabled());
    // Resuming restarts time at once, but the panel needs this moment to scale out before it is
    // hidden; the gauge climbs again meanwhile.
    step(0.2);
    EXPECT_FALSE(shown("PausePanel"));
    EXPECT_GT(hud()->HeatFLoat, heat);
}

TEST_F(Hud, PauseReachesSourcesMadeDuringTheRunAndOnlyThoseOnActiveObjects) {
    openLevel(content::LevelMode::City, 0);
    frames(2);
    // Created after the level has started, so a list of sources gathered once at the start would
    // miss it.
    auto& fresh = rt.createObject("FreshSound").add<engine::AudioSource>();
    engine::SceneObject& hidden = rt.createObject("HiddenSound");
    auto& asleep = hidden.add<engine::AudioSource>();
    hidden.setActive(false);
    click("PauseButton");
    frames(1);
    EXPECT_FALSE(fresh.enabled());
    EXPECT_TRUE(asleep.enabled());
    rt.destroy(fresh.object());
    frames(1);  // a destroyed source is left alone
    // The game is still paused here. A source that wakes during the pause must be silenced too, so
    // looking for sources only at the click would not be enough.
    hidden.setActive(true);
    frames(1);
    EXPECT_FALSE(asleep.enabled());
}

TEST_F(Hud, HomeWhilePausedLoadsTheMenuAndClearsThePause) {
    openLevel(content::LevelMode::City, 0);
    frames(2);
    click("PauseButton");
    step(0.2);
    click("PauseHomeButton");
    // Checked ahead of the wait for the scene: leaving has to undo the pause itself, or the time
    // scale of 0 could outlive the level.
    EXPECT_FALSE(hud()->paused());
    EXPECT_EQ(rt.clock().scale(), 1.0f);
    until([&] { return rt.scenes().currentName() == "MainScean"; });
    EXPECT_EQ(rt.scenes().currentName(), "MainScean");
}

TEST_F(Hud, RetryAndNextLeadToTheBoardingScene) {
    for (const char* action : {"retry", "next"}) {
        // Stored afresh in each round, so that "next" starts from level 3 whatever "retry" left
        // behind.
        prefs().setInt("LevelNo", 3);
        openLevel(content::LevelMode::City, 3);
        frames(2);
        if (std::string(action) == "retry")
            hud()->AgainTry();
        else
            hud()->nextLevel();
        until([&] { return rt.scenes().currentName() == "TimeLineScean"; });
        EXPECT_EQ(rt.scenes().currentName(), "TimeLineScean") << action;
    }
}

TEST_F(Hud, PauseNextShowsOnlyForAnOpenFollowingLevelAndGoesThere) {
    struct Case {
        content::LevelMode mode;
        int level;
        bool nextUnlocked;
        bool shown;
    };
    // Level 9 is the last of both modes: even with "OwnLevel10" set to 1 there is no following
    // level, so Next stays hidden.
    const Case cases[] = {
        {content::LevelMode::City, 3, true, true},  {content::LevelMode::City, 3, false, false},
        {content::LevelMode::Hill, 5, true, true},  {content::LevelMode::Hill, 5, false, false},
        {content::LevelMode::City, 9, true, false}, {content::LevelMode::Hill, 9, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << content::levelSceneName(c.mode, c.level)
                                        << " next unlocked " << c.nextUnlocked);
        prefs().setInt("MoodName", c.mode == content::LevelMode::Hill ? 1 : 0);
        prefs().setInt("LevelNo", c.level);
        // The key carries the level number without the mode, and stored values last from case to
        // case. The 0 is therefore written out: the first case sets "OwnLevel4" to 1 and the
        // second has to take it back.
        prefs().setInt("OwnLevel" + std::to_string(c.level + 1), c.nextUnlocked ? 1 : 0);
        openLevel(c.mode, c.level);
        frames(2);
        click("PauseButton");
        step(0.2);
        ASSERT_TRUE(shown("PausePanel"));
        EXPECT_EQ(shown("PauseNextButton"), c.shown);
        EXPECT_FLOAT_EQ(object("PauseRetryButton")->get<engine::UiRect>()->size.x,
                        c.shown ? 240.0f : 500.0f)
            << "Retry shares its row with Next or spans it alone";
        if (!c.shown) continue;
        click("PauseNextButton");
        EXPECT_FALSE(hud()->paused());
        until([&] { return rt.scenes().currentName() == "TimeLineScean"; });
        EXPECT_EQ(rt.scenes().currentName(), "TimeLineScean");
        EXPECT_EQ(prefs().getInt("LevelNo"), c.level + 1);
    }
}

// Once the run's outcome is decided the pause button does nothing, and the pause panel (opened
// when the player looks away) offers no more than the outcome panel: after the win step Next
// goes to the level the win has stored, after a crash it is not there.
TEST_F(Hud, PauseButtonAndPauseNextFollowTheDecidedOutcome) {
    using Outcome = game::INGameUIManager::Outcome;
    struct Case {
        Outcome outcome;
        bool pauseButtonPauses;
        bool nextShown;
        int levelAfterNext;
    };
    // All three cases start at level 4. The win has already stored 5, so Next must keep 5 and not
    // count on to 6; after a crash the number stays 4.
    const Case cases[] = {
        {Outcome::Running, true, true, 5},
        {Outcome::Won, false, true, 5},
        {Outcome::Crashed, false, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        prefs().setInt("MoodName", 0);
        prefs().setInt("LevelNo", 4);
        // Level 5 is unlocked in every case, so a missing Next after the crash comes from the
        // outcome and not from a locked level.
        prefs().setInt("OwnLevel5", 1);
        openLevel(content::LevelMode::City, 4);
        frames(2);
        if (c.outcome == Outcome::Won) {
            park();
            until([&] { return prefs().getInt("LevelNo") == 5; });
            // Space is let go so that it is not still held during the pause checks or in the next
            // case.
            rt.input().setKey(engine::Key::Space, false);
        } else if (c.outcome == Outcome::Crashed) {
            meet("Hurdel");
            frames(3);
        }
        ASSERT_EQ(hud()->outcome(), c.outcome);
        const int stored = prefs().getInt("LevelNo");

        click("PauseButton");
        step(0.2);
        EXPECT_EQ(shown("PausePanel"), c.pauseButtonPauses);
        EXPECT_EQ(hud()->paused(), c.pauseButtonPauses);
        if (!c.pauseButtonPauses) {
            // The pause button is dead by now, so losing focus opens the panel instead. The frame
            // in between lets the HUD notice the loss, and regaining focus leaves the panel up.
            rt.setFocused(false);
            frames(1);
            rt.setFocused(true);
            step(0.2);
        }
        ASSERT_TRUE(shown("PausePanel"));
        EXPECT_EQ(shown("PauseNextButton"), c.nextShown);

        // Called on the component and not through the button, which is hidden after a crash: the
        // method itself has to refuse, not just the display.
        object("Frame")->get<game::PauseNext>()->NextLevel();
        EXPECT_EQ(prefs().getInt("LevelNo"), c.levelAfterNext);
        if (c.nextShown) {
            until([&] { return rt.scenes().currentName() == "TimeLineScean"; });
            EXPECT_EQ(rt.scenes().currentName(), "TimeLineScean");
        } else {
            // There is no scene to wait for here, so two frames give an unwanted load the chance
            // to show itself.
            frames(2);
            EXPECT_EQ(prefs().getInt("LevelNo"), stored);
            EXPECT_EQ(rt.scenes().currentName(),
                      content::levelSceneName(content::LevelMode::City, 4));
        }
    }
}

}  // namespace
}  // namespace level_test
