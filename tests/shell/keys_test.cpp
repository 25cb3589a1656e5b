// The stored keys and the build list as the game spells them: every key of the progress store
// and the per-level prefixes, the scene names, and which scene sits at each build position the
// game loads by number (the boarding scene at 2, which the level's Next loads).
#include "shell/keys.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "content/game.h"
#include "engine/runtime.h"

namespace {

TEST(StoredKeys, SpellTheGamesOwnKeys) {
    const std::pair<std::string_view, std::string_view> keys[] = {
        {game::key::PrivacyPolicySet, "PrivacyPolicySet"},
        {game::key::CoinValue, "CoinValue"},
        {game::key::Player, "Player"},
        {game::key::MoodName, "MoodName"},
        {game::key::LevelNo, "LevelNo"},
        {game::key::UnlockLvlNumber, "UnlockLvlNumber"},
        {game::key::UnlockHillLvlNumber, "UnlockHillLvlNumber"},
        {game::key::UnlockHillMode, "UnlockHillMode"},
        {game::key::Mission, "Mission"},
        {game::key::LevelMaxNo, "LevelMaxNo"},
        {game::key::Tutorial, "Tutorial"},
        {game::key::DailyRewardShow, "DailyRewardShow"},
        {game::key::OwnLevel, "OwnLevel"},
        {game::key::star, "star"},
    };
    for (const auto& [named, spelled] : keys) EXPECT_EQ(named, spelled);
}

TEST(BuildList, StartsWithTheStartUpSceneTheMenuAndTheBoardingScene) {
    engine::Runtime rt;
    content::addScenes(rt);
    const std::pair<int, std::string_view> positions[] = {
        {game::build::StartUp, "StartUp"},
        {game::build::MainScean, "MainScean"},
        {game::build::TimeLineScean, "TimeLineScean"},
    };
    for (const auto& [position, name] : positions) EXPECT_EQ(rt.scenes().nameAt(position), name);
    EXPECT_EQ(game::build::StartUp, 0);
    EXPECT_EQ(game::build::TimeLineScean, 2);
    EXPECT_EQ(game::scene::StartUp, "StartUp");
    EXPECT_EQ(game::scene::MainScean, "MainScean");
    EXPECT_EQ(game::scene::TimeLineScean, "TimeLineScean");
    EXPECT_EQ(rt.scenes().nameAt(rt.scenes().count() - 1), "AdsTest");
    EXPECT_EQ(game::scene::AdsTest, "AdsTest");
    // The ten City and ten Hill levels lie between the boarding scene and the ad test scene.
    EXPECT_EQ(rt.scenes().count(), 3 + 20 + 1);
}

}  // namespace
