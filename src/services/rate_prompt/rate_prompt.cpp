// Launch counting, the display conditions and the answers of the rate popup. Days are whole
// UTC days since 1970-01-01: the conditions only count days, so the time zone does not matter.
#include "services/rate_prompt/rate_prompt.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "engine/ui.h"
#include "engine/ui_kit.h"
#include "services/store_page/store_page.h"

namespace rate_prompt {
namespace {

namespace kit = engine::ui_kit;

// The three answers share one size here, so callers vary only the name, caption, place and colour.
engine::Button& button(engine::SceneObject& parent, std::string name, std::string caption,
                       glm::vec2 at, glm::vec4 colour) {
    return kit::button(parent, std::move(name), std::move(caption), {300, 110}, {0.5f, 0.5f}, at,
                       colour);
}

}  // namespace

// Constructing the object is what counts a launch, so it must happen once per run; a second
// instance would add another.
RatePrompt::RatePrompt(engine::Runtime& runtime, Settings settings)
    : runtime_(runtime), settings_(std::move(settings)) {
    engine::Prefs& prefs = runtime_.prefs();
    int count = prefs.getInt(kLaunchesKey);
    if (count < 0) {
        runtime_.log().writef(
            "RatePrompt: stored launch count {} is negative; counting again from 0", count);
        count = 0;
    }
    // At the largest int the count stays put, because adding one would overflow.
    if (count < std::numeric_limits<int>::max()) prefs.setInt(kLaunchesKey, count + 1);
    // Written only when the key is absent, so later launches keep the original first day.
    if (!prefs.hasKey(kFirstDayKey)) prefs.setInt(kFirstDayKey, today());
}

int RatePrompt::today() const {
    const auto now = runtime_.clock().utcNow();
    return static_cast<int>(std::chrono::floor<std::chrono::days>(now).time_since_epoch().count());
}

int RatePrompt::launches() const {
    return runtime_.prefs().getInt(kLaunchesKey);
}

// Every condition must pass, and a stored Rate or Never answer overrules the rest.
bool RatePrompt::isDue() const {
    const engine::Prefs& prefs = runtime_.prefs();
    if (prefs.getInt(kDoneKey) != 0) return false;
    if (launches() < settings_.minLaunches) return false;
    // Read once, so that all the comparisons below use the same day even if midnight passes.
    const int day = today();
    // A first day in the future means the clock was set back; count from today instead.
    const int first = std::min(prefs.getInt(kFirstDayKey, day), day);
    // With a first day of 20000 and a minimum of 3, days 20000 to 20002 fail and 20003 passes.
    if (day - first < settings_.minDaysSinceFirstLaunch) return false;
    return day >= prefs.getInt(kRemindDayKey);
}

// When this returns false the completion is dropped uncalled, so the caller has to carry on by
// itself.
bool RatePrompt::showIfDue(Completion completion) {
    if (!isDue()) return false;
    show(std::move(completion));
    return true;
}

bool RatePrompt::isShown() const {
    return popup_ && popup_->activeInHierarchy();
}

void RatePrompt::show(Completion completion) {
    // Stored before the check below: calling again while the popup is open keeps that popup, but
    // the newest completion replaces the earlier one, which is never called.
    completion_ = std::move(completion);
    if (isShown()) return;
    auto [root, card] = kit::popup(runtime_, "RatePrompt", {1100, 560}, {0.97f, 0.96f, 0.92f, 1});
    popup_ = &root;
    kit::label(card, "Question", "Enjoying the ride? Tell us in a review!", {1000, 200},
               {0.5f, 0.5f}, {0, 120}, 56, {0.12f, 0.14f, 0.2f, 1});
    button(card, "RateButton", "RATE", {-340, -150}, {0.2f, 0.66f, 0.33f, 1}).onClick.add([this] {
        choose(Choice::Rate);
    });
    button(card, "LaterButton", "LATER", {0, -150}, {0.16f, 0.47f, 0.85f, 1}).onClick.add([this] {
        choose(Choice::Later);
    });
    button(card, "NeverButton", "NO, THANKS", {340, -150}, {0.5f, 0.52f, 0.58f, 1})
        .onClick.add([this] { choose(Choice::Never); });
}

// Once an answer has closed the popup, further calls do nothing until it is shown again.
void RatePrompt::choose(Choice choice) {
    if (!isShown()) return;
    runtime_.destroy(*popup_);
    popup_.reset();
    engine::Prefs& prefs = runtime_.prefs();
    switch (choice) {
        case Choice::Rate:
            // Saved whether or not a store page service is found, so the popup does not come due
            // again either way.
            prefs.setInt(kDoneKey, 1);
            if (auto* store = runtime_.findService<store_page::StorePage>()) {
                store->open(settings_.reviewAddress);
            } else {
                runtime_.log().write(
                    "RatePrompt: no store page service installed; review page not opened");
            }
            break;
        case Choice::Later:
            // Later on day 20000 with a delay of 7 stores 20007, the first day isDue() can pass
            // again.
            prefs.setInt(kRemindDayKey, today() + settings_.remindAfterDays);
            break;
        case Choice::Never:
            prefs.setInt(kDoneKey, 1);
            break;
    }
    // The member is emptied before the call, so a completion that calls show() again can store a
    // new one without losing it.
    if (Completion done = std::exchange(completion_, {})) done(choice);
}

}  // namespace rate_prompt
