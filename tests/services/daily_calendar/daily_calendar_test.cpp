// The daily calendar: one claim per calendar day, seven days in order, its own stored state.
#include "services/daily_calendar/daily_calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/ui.h"

namespace {

using namespace std::chrono;

// Plays the daily calendar on a clock set by hand and compares what it pays with the expected
// rewards. The fixture installs a calendar whose click listener appends each payment to a list; a
// test sets the day, claims through the call or by tapping the popup, and reads the list. The
// calendar keeps its progress in the runtime's preferences, so calendars installed in one runtime
// share it, and a test that needs untouched state uses its own runtime.
struct Paid {
    int day;
    int value;
    std::string picture;
    bool operator==(const Paid&) const = default;
};

// A runtime pinned to noon UTC of a chosen day, with a calendar that records what it pays.
class CalendarTest : public ::testing::Test {
  protected:
    CalendarTest() { setDay(0); }
    // Can be called more than once in a test: the payments of each calendar land in the same list.
    // The UTC day clock keeps the day boundary independent of the time zone of the machine.
    daily_calendar::DailyCalendar& install() {
        auto& calendar = rt.install<daily_calendar::DailyCalendar>(
            rt, daily_calendar::Settings{.clock = daily_calendar::DayClock::Utc});
        calendar.setClickListener([this](int day, int value, const std::string& picture) {
            paid.push_back({day, value, picture});
        });
        return calendar;
    }
    // Sets an absolute time counted from a fixed base day, not a step from the current one. So
    // setDay(0, 23) followed by setDay(1, 0) moves on by one hour, across midnight.
    void setDay(int offset, int hour = 12) {
        rt.clock().setUtcNow(sys_days(year(2026) / 3 / 1) + days(offset) + hours(hour));
    }

    // A press and release over the popup's button of that name, as a player's tap.
    void tap(std::string_view buttonName) {
        engine::SceneObject* popup = nullptr;
        rt.forEachObject([&](engine::SceneObject& o) {
            if (o.name == "DailyCalendar") popup = &o;
        });
        // A failed assertion here leaves only this helper, not the test that called it, which then
        // carries on and fails on its own checks.
        ASSERT_NE(popup, nullptr);
        engine::SceneObject* target = popup->find("Layer/Card")->child(buttonName);
        ASSERT_NE(target, nullptr);
        rt.input().moveMouse(rt.ui().screenCenterOf(*target->get<engine::UiRect>()));
        rt.input().setMouseButton(0, true);
        // Press and release are given a frame each, so that the UI sees the button go down and
        // then up over the same spot.
        rt.frame(1.0f / 60);
        rt.input().setMouseButton(0, false);
        rt.frame(1.0f / 60);
    }

    engine::Runtime rt;
    std::vector<Paid> paid;
};

TEST_F(CalendarTest, FirstClaimPaysDayOne) {
    auto& calendar = install();
    calendar.show();
    EXPECT_TRUE(calendar.isShown());
    EXPECT_TRUE(calendar.claim());
    EXPECT_EQ(paid, (std::vector<Paid>{{1, 100, "coin"}}));
}

TEST_F(CalendarTest, PopupClaimButtonPaysOnceAndCloseHidesIt) {
    auto& calendar = install();
    calendar.show();
    rt.frame(1.0f / 60);
    tap("ClaimButton");
    // The second tap finds the popup still open after the claim and must pay nothing, since the
    // day is already used.
    tap("ClaimButton");
    EXPECT_EQ(paid, (std::vector<Paid>{{1, 100, "coin"}}));
    tap("CloseButton");
    rt.frame(1.0f / 60);
    EXPECT_FALSE(calendar.isShown());
}

TEST_F(CalendarTest, OneClaimPerCalendarDay) {
    auto& calendar = install();
    // Hours 1 and 23 are 22 hours apart but on the same day, so the second claim is refused. Hour
    // 0 of the next day is one hour later and allowed: the date counts, not a waiting time of 24
    // hours.
    setDay(0, 1);
    ASSERT_TRUE(calendar.claim());
    setDay(0, 23);
    EXPECT_FALSE(calendar.canClaimToday());
    EXPECT_FALSE(calendar.claim());
    setDay(1, 0);
    EXPECT_TRUE(calendar.claim());
    EXPECT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid.back().day, 2);
}

TEST_F(CalendarTest, SevenDaysInOrderThenAgainFromDayOne) {
    auto& calendar = install();
    // Nine claims on days 0, 3, 6 and so on up to 24. The seventh pays day 7, and the eighth wraps
    // round to day 1.
    for (int d = 0; d < 9; ++d) {
        setDay(d * 3);  // gaps between visits do not skip days
        ASSERT_TRUE(calendar.claim());
    }
    std::vector<int> daysPaid;
    for (const Paid& p : paid) daysPaid.push_back(p.day);
    EXPECT_EQ(daysPaid, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
    EXPECT_EQ(paid[6], (Paid{7, 600, "star"}));
}

TEST_F(CalendarTest, StateSurvivesARestartUnderItsOwnKeys) {
    install().claim();
    // The stored value counts from zero, so 1 after the first claim means that day 2 is due next.
    EXPECT_EQ(rt.prefs().getInt("daily_calendar.nextDay"), 1);
    EXPECT_TRUE(rt.prefs().hasKey("daily_calendar.lastClaimDay"));
    EXPECT_EQ(rt.prefs().size(), 2u);

    // A second install on the same store stands for the next launch.
    auto& again = install();
    // The refusal comes from the stored claim day, as this calendar has made no claim of its own.
    // One day later it carries on with day 2 and does not start over.
    EXPECT_FALSE(again.claim());
    setDay(1);
    EXPECT_TRUE(again.claim());
    EXPECT_EQ(paid.back().day, 2);
}

TEST_F(CalendarTest, ClaimWithoutListenerIsNotRecorded) {
    auto& calendar = rt.install<daily_calendar::DailyCalendar>(
        rt, daily_calendar::Settings{.clock = daily_calendar::DayClock::Utc});
    // Without a listener nobody would receive the reward, so the claim fails before anything is
    // stored and the day stays open for a later attempt.
    EXPECT_FALSE(calendar.claim());
    EXPECT_TRUE(rt.log().mentions("no click listener"));
    EXPECT_TRUE(calendar.canClaimToday());
}

TEST_F(CalendarTest, DamagedStoredStateStartsAgainAtDayOne) {
    // Valid stored values run from 0 to 6, so -1 and 7 sit just outside either end. Each value
    // gets a new runtime, because a claim stored by one round would block the same day in the
    // next.
    for (int bad : {-1, 7, 1000}) {
        engine::Runtime fresh;
        fresh.clock().setUtcNow(sys_days(year(2026) / 3 / 1) + hours(12));
        fresh.prefs().setInt("daily_calendar.nextDay", bad);
        auto& calendar = fresh.install<daily_calendar::DailyCalendar>(
            fresh, daily_calendar::Settings{.clock = daily_calendar::DayClock::Utc});
        int day = 0;
        calendar.setClickListener([&](int d, int, const std::string&) { day = d; });
        EXPECT_EQ(calendar.dueDay(), 1) << bad;
        EXPECT_TRUE(calendar.claim()) << bad;
        EXPECT_EQ(day, 1) << bad;
        EXPECT_TRUE(fresh.log().mentions("out of range")) << bad;
    }
}

TEST_F(CalendarTest, ClockSetBackDoesNotLockThePlayerOut) {
    auto& calendar = install();
    setDay(10);
    ASSERT_TRUE(calendar.claim());
    setDay(9);
    // The last claim lies in the future here. A rule that asked for a day later than the last
    // claim would refuse the player until day 11.
    EXPECT_TRUE(calendar.claim());
}

}  // namespace
