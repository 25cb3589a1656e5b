// The calendar hand-off, the rate popup and the store page: all three are services.
#include "menu/MenuExtras.h"

#include "ads/GoogleAdMobController.h"
#include "analytics/FBAnalytics.h"
#include "services/daily_calendar/daily_calendar.h"
#include "services/progression_analytics/progression_analytics.h"
#include "services/rate_prompt/rate_prompt.h"
#include "services/store_page/store_page.h"
#include "shell/coin_credit.h"
#include "shell/haptic_pulse.h"
#include "shell/keys.h"

namespace game {

// The menu's extra buttons and daily reward are joined to their services here. Creation subscribes
// to banner loads if an ad controller exists; the first frame may open the calendar and leave it a
// listener. A claim comes back later through that listener, which credits the coins, pulses the
// haptics and reports the gain.
void MenuExtras::onCreate() {
    instance = this;
    if (auto* ads = GoogleAdMobController::of(runtime()))
        subscribe(ads->BannerLoaded, [this] { BannerImpressionFunction(); });
}

void MenuExtras::onFirstFrame() {
    if (runtime().prefs().getInt(key::DailyRewardShow) != 0) return;
    auto& calendar = runtime().service<daily_calendar::DailyCalendar>();
    calendar.show();
    // The listener holds a Ref and tests it instead of capturing a bare this, because the calendar
    // service may call it after this object has gone.
    engine::Ref<MenuExtras> self(this);
    calendar.setClickListener([self](int day, int value, const std::string& picture) {
        if (self) self->CalandarButtonClicked(day, value, picture);
    });
    runtime().prefs().setInt(key::DailyRewardShow, 1);
}

void MenuExtras::BannerImpressionFunction() {
    if (auto* analytics = FBAnalytics::of(runtime())) analytics->BannerAdImpression();
}

void MenuExtras::CalandarButtonClicked(int, int rewardValue, const std::string&) {
    engine::Prefs& prefs = runtime().prefs();
    // The amount addCoins returns is what gets reported, not rewardValue, so the analytics follow
    // the coins credited if the two differ.
    const std::int32_t credited = addCoins(prefs, rewardValue);
    pulseHaptics(runtime());
    runtime().service<progression_analytics::ProgressionAnalytics>().addResourceEvent(
        progression_analytics::FlowType::Source, "Currency", static_cast<float>(credited),
        "Daily Reward", "Coins");
}

void MenuExtras::RateUs() {
    runtime().service<rate_prompt::RatePrompt>().show();
}

void MenuExtras::MoreGames() {
    runtime().service<store_page::StorePage>().open();
}

}  // namespace game
