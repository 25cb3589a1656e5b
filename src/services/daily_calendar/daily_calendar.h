// The daily-rewards calendar service: seven days of rewards, one claim per calendar day, with
// its own persisted state in the prefs store under keys of its own ("daily_calendar.*", never
// one of the game's keys).
//
// The game shows the calendar and registers a click listener; the player then claims the day
// that is due, and the listener is given (day 1..7, reward value, picture name) of that day.
// Claims move through the seven days in order whatever the gap between visits, and after day 7
// start again at day 1. A claim made while no listener is registered pays nothing and is not
// recorded, so no reward is ever lost. Stored values from a damaged store are met with a log
// line and a fresh start at day 1, never a crash.
//
// A calendar day is the player's local date by default; settings can pin it to UTC, which is
// what tests do together with Clock::setUtcNow.
//
// The popup is a canvas of its own ("DailyCalendar", drawn above the game's UI) made in the
// loaded scene by show(): seven day tiles, the due one marked, a claim button (pressable while
// today's claim is open) and a close button. It goes with its scene, like any other object.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <string>

#include "engine/runtime.h"

namespace daily_calendar {

struct DayReward {
    int value = 0;
    std::string picture;  // sprite name drawn on the day's tile
};

enum class DayClock { Local, Utc };

struct Settings {
    std::array<DayReward, 7> days = {{{100, "coin"},
                                      {150, "coin"},
                                      {200, "coin"},
                                      {250, "coin"},
                                      {300, "coin"},
                                      {400, "coin"},
                                      {600, "star"}}};
    DayClock clock = DayClock::Local;
};

// Told which day was claimed (1..7), its reward value and its picture.
using ClickListener = std::function<void(int day, int rewardValue, const std::string& picture)>;

class DailyCalendar : public engine::Service {
  public:
    static constexpr std::string_view kNextDayKey = "daily_calendar.nextDay";
    static constexpr std::string_view kLastClaimKey = "daily_calendar.lastClaimDay";

    explicit DailyCalendar(engine::Runtime& runtime, Settings settings = {});

    // Opens and closes the calendar popup.
    void show();
    void hide();
    bool isShown() const;
    void setClickListener(ClickListener listener) { listener_ = std::move(listener); }

    // The day (1..7) the next claim pays.
    int dueDay() const;
    // Whether today's claim is still to be made.
    bool canClaimToday() const;
    // The player's tap on the due day: pays it through the listener once per calendar day.
    // False when nothing was paid (already claimed today, or no listener).
    bool claim();

    const Settings& settings() const { return settings_; }
    // Days since 1970-01-01 of the current calendar day (local or UTC, as set).
    int today() const;

  private:
    void refreshPopup();

    engine::Runtime& runtime_;
    Settings settings_;
    ClickListener listener_;
    engine::Ref<engine::SceneObject> popup_;
};

}  // namespace daily_calendar
