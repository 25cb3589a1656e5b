// The rate popup: its own display conditions, the forced show, and the three answers.
#include "services/rate_prompt/rate_prompt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/ui.h"
#include "services/store_page/store_page.h"

namespace {

using namespace std::chrono;
using rate_prompt::Choice;
using rate_prompt::RatePrompt;

// One prefs store across several launches; each launch is a fresh install of the service.
class RatePromptTest : public ::testing::Test {
  protected:
    RatePromptTest() { setDay(0); }
    // The offset counts from the fixed first day, 10 May 2026 at 09:00 UTC, not from the clock's
    // current day.
    void setDay(int offset) {
        rt.clock().setUtcNow(sys_days(year(2026) / 5 / 10) + days(offset) + hours(9));
    }
    // The runtime stays the same, so the clock and the stored launch count carry over from one
    // call to the next.
    RatePrompt& launch() { return rt.install<RatePrompt>(rt); }

    engine::Runtime rt;
};

TEST_F(RatePromptTest, ForcedShowOpensOnAFreshInstall) {
    auto& prompt = launch();
    EXPECT_FALSE(prompt.isDue());
    // show() skips the conditions that isDue() has just reported as unmet.
    prompt.show();
    EXPECT_TRUE(prompt.isShown());
}

TEST_F(RatePromptTest, DueAfterEnoughLaunchesOverEnoughDays) {
    launch();
    launch();
    setDay(1);
    auto& third = launch();
    EXPECT_EQ(third.launches(), 3);
    EXPECT_FALSE(third.showIfDue());  // one day since the first launch
    // No further launch happens here: the same instance becomes due because the clock is read at
    // the time of the question. Two days since the first launch are enough, one is not.
    setDay(2);
    EXPECT_TRUE(third.showIfDue());
    EXPECT_TRUE(third.isShown());
}

TEST_F(RatePromptTest, AnswersDecideWhetherItComesBack) {
    struct Case {
        Choice choice;
        std::optional<int> dueAgainOnDay;  // days after the answer; none: never again
    };
    const Case cases[] = {
        {Choice::Rate, std::nullopt}, {Choice::Never, std::nullopt}, {Choice::Later, 3}};
    for (const Case& c : cases) {
        // A runtime per case keeps one answer's stored result from deciding the next case.
        engine::Runtime fresh;
        fresh.clock().setUtcNow(sys_days(year(2026) / 5 / 10) + hours(9));
        // Stored before the install, because installing counts a launch on top. With a first
        // launch day of 0 both conditions are met at once, as the assertion on showIfDue()
        // requires.
        fresh.prefs().setInt("rate_prompt.launches", 5);
        fresh.prefs().setInt("rate_prompt.firstLaunchDay", 0);
        auto& prompt = fresh.install<RatePrompt>(fresh);
        std::optional<Choice> heard;
        ASSERT_TRUE(prompt.showIfDue([&](Choice answer) { heard = answer; }));
        prompt.choose(c.choice);
        EXPECT_FALSE(prompt.isShown());
        EXPECT_EQ(heard, c.choice);
        for (int day = 1; day <= 10; ++day) {
            fresh.clock().setUtcNow(sys_days(year(2026) / 5 / 10) + days(day) + hours(9));
            // After Later, days 1 and 2 are not due and days 3 to 10 all are, since asking isDue()
            // doesn't use up the showing. After the other two answers no day is due.
            const bool expectDue = c.dueAgainOnDay && day >= *c.dueAgainOnDay;
            EXPECT_EQ(prompt.isDue(), expectDue) << static_cast<int>(c.choice) << " day " << day;
        }
    }
}

TEST_F(RatePromptTest, RateOpensTheReviewPageThroughTheStorePage) {
    rt.install<store_page::StorePage>(rt);
    auto& prompt = launch();
    prompt.show();
    prompt.choose(Choice::Rate);
    // Must stop the test on failure, since the next line indexes the list.
    ASSERT_EQ(rt.app().openedAddresses.size(), 1u);
    EXPECT_EQ(rt.app().openedAddresses[0], prompt.settings().reviewAddress);
}

TEST_F(RatePromptTest, PopupButtonsAnswerIt) {
    auto& prompt = launch();
    std::optional<Choice> heard;
    prompt.show([&](Choice answer) { heard = answer; });
    rt.frame(1.0f / 60);
    engine::SceneObject* popup = nullptr;
    rt.forEachObject([&](engine::SceneObject& o) {
        if (o.name == "RatePrompt") popup = &o;
    });
    ASSERT_NE(popup, nullptr);
    auto* later = popup->find("Layer/Card/LaterButton")->get<engine::UiRect>();
    rt.input().moveMouse(rt.ui().screenCenterOf(*later));
    // Press and release fall in separate frames so that the input sees both edges of the click.
    rt.input().setMouseButton(0, true);
    rt.frame(1.0f / 60);
    rt.input().setMouseButton(0, false);
    rt.frame(1.0f / 60);
    EXPECT_EQ(heard, Choice::Later);
    EXPECT_FALSE(prompt.isShown());
}

TEST_F(RatePromptTest, AnswerWhileClosedDoesNothing) {
    auto& prompt = launch();
    prompt.choose(Choice::Never);
    EXPECT_FALSE(rt.prefs().hasKey("rate_prompt.done"));
}

TEST_F(RatePromptTest, NegativeStoredLaunchCountStartsAgain) {
    rt.prefs().setInt("rate_prompt.launches", -40);
    auto& prompt = launch();
    // The stored -40 is treated as 0 and this launch makes it 1. Counting on from it would give
    // -39 and put the prompt off for dozens of launches.
    EXPECT_EQ(prompt.launches(), 1);
    EXPECT_TRUE(rt.log().mentions("negative"));
}

}  // namespace
