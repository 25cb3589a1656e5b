// The words the game's analytics calls are made of, used by every caller of the two analytics
// services: the progression statuses (Start, Complete, Fail), the resource flows (Source for
// coins gained, Sink for coins spent), the currency name "Currency", the item id "Coins" and
// level labels ("Level " and the level number).
#pragma once

#include <string>
#include <string_view>

#include "services/progression_analytics/progression_analytics.h"

namespace game {

using ProgressionStatus = progression_analytics::ProgressionStatus;
using ResourceFlow = progression_analytics::FlowType;

inline constexpr std::string_view kCurrency = "Currency";
inline constexpr std::string_view kCoins = "Coins";

// "Level 4" for level 4.
inline std::string levelLabel(int levelNo) {
    return "Level " + std::to_string(levelNo);
}

}  // namespace game
