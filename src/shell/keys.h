// The names the game stores progress under and loads scenes by, spelled once. Every key of
// the progress store is a signed 32-bit integer under one of the texts of `key`; the per-level
// keys are a prefix followed by the level number in decimal (see gamemanager). Scenes are
// loaded by the names of `scene` through the scene loader, or by the build positions of
// `build` straight from the engine. The texts are the game's own, misspellings included:
// stored progress and the scene list depend on them exactly.
#pragma once

#include <string_view>

namespace game {

namespace key {
inline constexpr std::string_view PrivacyPolicySet = "PrivacyPolicySet";
inline constexpr std::string_view CoinValue = "CoinValue";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view MoodName = "MoodName";
inline constexpr std::string_view LevelNo = "LevelNo";
inline constexpr std::string_view UnlockLvlNumber = "UnlockLvlNumber";
inline constexpr std::string_view UnlockHillLvlNumber = "UnlockHillLvlNumber";
inline constexpr std::string_view UnlockHillMode = "UnlockHillMode";
inline constexpr std::string_view Mission = "Mission";
inline constexpr std::string_view LevelMaxNo = "LevelMaxNo";
inline constexpr std::string_view Tutorial = "Tutorial";
inline constexpr std::string_view DailyRewardShow = "DailyRewardShow";
// Prefixes of the per-level keys: City and Hill unlocks (one prefix by default), stars.
inline constexpr std::string_view OwnLevel = "OwnLevel";
inline constexpr std::string_view star = "star";
// The game's own additions beside those: the consent answer itself (1 accepted, 0 declined),
// which only the real ad and analytics services of the browser build read.
inline constexpr std::string_view PrivacyConsent = "PrivacyConsent";
}  // namespace key

namespace scene {
inline constexpr std::string_view StartUp = "StartUp";
inline constexpr std::string_view MainScean = "MainScean";
inline constexpr std::string_view TimeLineScean = "TimeLineScean";
inline constexpr std::string_view AdsTest = "AdsTest";
}  // namespace scene

// Positions in the build list: the start-up scene opens first, 1 is the menu, and 2 is the
// boarding scene, which starts the level stored under key::LevelNo (the level scenes follow,
// the ad test scene comes last).
namespace build {
inline constexpr int StartUp = 0;
inline constexpr int MainScean = 1;
inline constexpr int TimeLineScean = 2;
}  // namespace build

}  // namespace game
