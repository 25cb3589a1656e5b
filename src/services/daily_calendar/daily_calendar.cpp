// The calendar's claim rule and its stored state. The state is two integers: the index of the
// next day to pay (0..6) and the calendar day of the last claim (days since 1970-01-01, absent
// before the first claim). Both are read at the moment of use, so a claim is never answered
// from a stale copy.
#include "services/daily_calendar/daily_calendar.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "engine/ui.h"
#include "engine/ui_kit.h"

namespace daily_calendar {
namespace {

constexpr glm::vec4 kCard{0.97f, 0.96f, 0.92f, 1};
constexpr glm::vec4 kTile{0.86f, 0.88f, 0.93f, 1};
constexpr glm::vec4 kDue{1.0f, 0.8f, 0.2f, 1};
constexpr glm::vec4 kInk{0.12f, 0.14f, 0.2f, 1};

namespace kit = engine::ui_kit;

engine::Text& text(engine::SceneObject& parent, std::string name, std::string value, glm::vec2 size,
                   glm::vec2 at, float fontSize) {
    return kit::label(parent, std::move(name), std::move(value), size, {0.5f, 0.5f}, at, fontSize,
                      kInk);
}

engine::Button& button(engine::SceneObject& parent, std::string name, std::string caption,
                       glm::vec2 at, glm::vec4 colour) {
    return kit::button(parent, std::move(name), std::move(caption), {340, 110}, {0.5f, 0.5f}, at,
                       colour);
}

}  // namespace

DailyCalendar::DailyCalendar(engine::Runtime& runtime, Settings settings)
    : runtime_(runtime), settings_(std::move(settings)) {}

void DailyCalendar::show() {
    if (isShown()) return;
    // The names given to the tiles, the claim button and their parts are also lookup keys:
    // refreshPopup() finds the objects by them and uses the results without a null check, so
    // rename both places together.
    auto [root, card] = kit::popup(runtime_, "DailyCalendar", {1600, 760}, kCard);
    popup_ = &root;
    text(card, "Title", "DAILY REWARDS", {1200, 100}, {0, 300}, 70);
    for (std::size_t i = 0; i < settings_.days.size(); ++i) {
        const DayReward& day = settings_.days[i];
        // Tile centres lie 215 apart around day 4: i = 0 gives -645, i = 3 gives 0 and i = 6 gives
        // 645. With tiles 200 wide that leaves gaps of 15.
        engine::SceneObject& tile =
            kit::rect(card, fmt::format("Day{}", i + 1), {200, 300}, {0.5f, 0.5f},
                      {(static_cast<float>(i) - 3.0f) * 215.0f, 40});
        tile.add<engine::Image>(
            engine::ImageDef{.colour = kTile, .sprite = "panel", .cornerRadius = 24});
        text(tile, "Label", fmt::format("DAY {}", i + 1), {190, 60}, {0, 110}, 34);
        kit::rect(tile, "Picture", {100, 100}, {0.5f, 0.5f}, {0, 10})
            .add<engine::Image>(engine::ImageDef{.sprite = day.picture, .raycastTarget = false});
        text(tile, "Value", fmt::format("{}", day.value), {190, 60}, {0, -100}, 40);
    }
    button(card, "ClaimButton", "CLAIM", {-200, -270}, {0.2f, 0.66f, 0.33f, 1}).onClick.add([this] {
        claim();
    });
    button(card, "CloseButton", "CLOSE", {200, -270}, {0.5f, 0.52f, 0.58f, 1}).onClick.add([this] {
        hide();
    });
    // By touch the texts are readable on a small phone and the buttons a finger tall.
    if (runtime_.input().mode() == engine::InputMode::Touch) {
        // Runs after all the texts exist and only raises sizes: the 34 and 40 of the tiles become
        // 44, while the title keeps its 70.
        for (engine::Text* t : card.getAllInChildren<engine::Text>(true))
            t->fontSize = std::max(t->fontSize, 44.0f);
        for (engine::Button* b : card.getAllInChildren<engine::Button>(true))
            b->object().get<engine::UiRect>()->size.y = 150;
    }
    // Tiles and button were built in their plain look; this marks the due day and sets the
    // button's state before the popup is first used.
    refreshPopup();
}

void DailyCalendar::hide() {
    if (popup_) runtime_.destroy(*popup_);
    popup_.reset();
}

bool DailyCalendar::isShown() const {
    return popup_ && popup_->activeInHierarchy();
}

void DailyCalendar::refreshPopup() {
    // claim() ends here too and may be called with no popup open, or by a listener that has just
    // hidden it.
    if (!popup_) return;
    engine::SceneObject* card = popup_->find("Layer/Card");
    const bool open = canClaimToday();
    for (std::size_t i = 0; i < settings_.days.size(); ++i) {
        engine::SceneObject* tile = card->child(fmt::format("Day{}", i + 1));
        // dueDay() counts from 1 and i from 0, so due day 3 marks tile i = 2. After a claim
        // dueDay() already names the next day, but open is false then, so no tile is marked.
        tile->get<engine::Image>()->colour =
            open && static_cast<int>(i) + 1 == dueDay() ? kDue : kTile;
    }
    engine::SceneObject* claimButton = card->child("ClaimButton");
    claimButton->get<engine::Button>()->interactable = open;
    claimButton->find("Text")->get<engine::Text>()->text = open ? "CLAIM" : "TOMORROW";
}

// Turns the current instant into a date in the chosen zone first and only then counts days, so the
// number changes at that zone's midnight. At 23:30 UTC on 1 January 1970 this gives 0 under Utc,
// but 1 under Local for a player one hour ahead.
int DailyCalendar::today() const {
    const auto now = runtime_.clock().utcNow();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    if (settings_.clock == DayClock::Utc) {
        gmtime_r(&t, &parts);
    } else {
        localtime_r(&t, &parts);
    }
    // std::tm counts years from 1900 and months from 0, hence the two corrections: tm_year 124,
    // tm_mon 1, tm_mday 29 is 29 February 2024, day 19782.
    const std::chrono::year_month_day date{
        std::chrono::year(parts.tm_year + 1900),
        std::chrono::month(static_cast<unsigned>(parts.tm_mon + 1)),
        std::chrono::day(static_cast<unsigned>(parts.tm_mday))};
    return static_cast<int>(std::chrono::sys_days(date).time_since_epoch().count());
}

int DailyCalendar::dueDay() const {
    const int stored = runtime_.prefs().getInt(kNextDayKey);
    // Any stored index outside 0..6 falls back to day 1, so the result stays within 1..7 and
    // claim() can index the days with it unchecked.
    if (stored < 0 || stored >= static_cast<int>(settings_.days.size())) return 1;
    return stored + 1;
}

// The key's presence is tested first, so before the first claim no default value is ever compared
// with a date.
bool DailyCalendar::canClaimToday() const {
    // "Not today" rather than "before today": a clock set back must not lock the player out.
    return !runtime_.prefs().hasKey(kLastClaimKey) ||
           runtime_.prefs().getInt(kLastClaimKey) != today();
}

bool DailyCalendar::claim() {
    if (!canClaimToday()) return false;
    if (!listener_) {
        runtime_.log().write(
            "DailyCalendar: no click listener registered; the day stays unclaimed");
        return false;
    }
    // Read here only to log a damaged value; dueDay() below makes the fallback itself.
    const int stored = runtime_.prefs().getInt(kNextDayKey);
    if (stored < 0 || stored >= static_cast<int>(settings_.days.size())) {
        runtime_.log().writef(
            "DailyCalendar: stored day index {} is out of range; starting again at day 1", stored);
    }
    // Taken before the prefs are written, since afterwards dueDay() would name the following day.
    const int day = dueDay();
    const DayReward& reward = settings_.days[static_cast<std::size_t>(day - 1)];
    // Both values are stored before the listener runs, so a listener that calls claim() again on
    // the same day gets false instead of a second reward.
    runtime_.prefs().setInt(kLastClaimKey, today());
    // The day counted from 1 equals the next day's index counted from 0: claiming day 3 stores 3,
    // which dueDay() reads as day 4, and day 7 stores 7 % 7 = 0, back to day 1.
    runtime_.prefs().setInt(kNextDayKey, day % static_cast<int>(settings_.days.size()));
    listener_(day, reward.value, reward.picture);
    refreshPopup();
    return true;
}

}  // namespace daily_calendar
