// MenuExtras: the menu's daily-reward calendar, rate button and more-games button. On its
// first frame it opens the calendar when "DailyRewardShow" is 0 (the start-up scene sets it
// back to 0 at each launch, so the calendar opens once per launch) and marks it shown; a day
// claimed in the calendar pays its coins here. It also forwards banner impressions to the
// analytics wrapper.
#pragma once

#include <string>

#include "engine/runtime.h"

namespace game {

class MenuExtras : public engine::Behaviour {
  public:
    inline static engine::Ref<MenuExtras> instance;

    void onCreate() override;
    void onFirstFrame() override;

    void BannerImpressionFunction();
    // The calendar's click listener: the day (1..7), its coins and its picture.
    void CalandarButtonClicked(int dayNumber, int rewardValue, const std::string& rewardSprite);
    void RateUs();
    void MoreGames();
};

}  // namespace game
