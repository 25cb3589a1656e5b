// The countdown: its display values, the one "Time has run out!" line, and the repeating
// advertisement timer.
#include "level/TimerScript.h"

#include "level_game.h"

namespace level_test {
namespace {

TEST(Countdown, DisplayShowsTheValuePlusOne) {
    // The value plus one is cut to whole seconds: 75.5 gives 76.5, shown as 01:16, while -0.01
    // gives 0.99, shown as 00:00. A full 10.0 would read 00:11, hence the first case a sixtieth
    // below it.
    const std::pair<float, const char*> cases[] = {{10.0f - 1.0f / 60.0f, "00:10"},
                                                   {75.5f, "01:16"},
                                                   {0.5f, "00:01"},
                                                   {-0.01f, "00:00"},
                                                   {59.0f, "01:00"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(game::countdownText(value), text) << value;
}

class Timer : public LevelGame {
  protected:
    // Null until the scene builder set in make() has run.
    game::TimerScript* timer = nullptr;
    void make(bool adTimer) {
        // Set before open(), which builds the scene; adTimer is captured by value.
        custom = [this, adTimer](engine::Scene& s) {
            engine::SceneObject& text = s.create("TimeText");
            auto& t = s.create("Timer").add<game::TimerScript>();
            t.timeText = &text.add<engine::Text>();
            t.AdTimer = adTimer;
            timer = &t;
        };
        open("Custom");
    }
    std::string shownText() { return object("TimeText")->get<engine::Text>()->text; }
};

TEST_F(Timer, CountsDownFromTheDefaultAndLogsOnce) {
    make(false);
    EXPECT_EQ(shownText(), "00:10");
    // About 0.1 s is left, which still reads as one second.
    step(9.9);
    EXPECT_EQ(shownText(), "00:01");
    step(0.2);
    EXPECT_EQ(shownText(), "00:00");
    // A further second past zero would expose a line logged on every frame.
    step(1.0);
    EXPECT_EQ(rt.log().count("Time has run out!"), 1u);
    EXPECT_FALSE(timer->timerIsRunning);
}

TEST_F(Timer, AdTimerRestartsAtFiftySeconds) {
    make(true);
    step(10.1);
    // Ten seconds use up the first count, and the other 0.1 s comes off the new fifty.
    EXPECT_NEAR(timer->timeRemaining, 50.0f - 0.1f, 0.05f);
    EXPECT_FALSE(rt.log().contains("Time has run out!"));
}

}  // namespace
}  // namespace level_test
