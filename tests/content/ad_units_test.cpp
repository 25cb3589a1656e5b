// The page's ad unit ids reach the installed ad controller: one id stands for all three tiers,
// three ids go high, medium, normal, and a malformed entry keeps the controller's own.
#include "content/ad_units.h"

#include <gtest/gtest.h>

#include "ads/GoogleAdMobController.h"
#include "support/headless_game.h"

namespace {

TEST(AdUnits, ConfiguredIdsReplaceTheControllersOwnPerTier) {
    support::HeadlessGame game;
    game::GoogleAdMobController& c = *game::GoogleAdMobController::of(game.rt());
    const std::string rewardedBefore = c.androidRewardedID;
    ASSERT_TRUE(content::applyAdUnits(game.rt(),
                                      R"({"banner": ["b-high", "b-medium", "b-normal"], "mrec": "m",
                       "rewarded": ["only", "two"], "interstitial": 7})"));
    EXPECT_EQ(c.androidBannerIDHigh, "b-high");
    EXPECT_EQ(c.androidBannerIDMedium, "b-medium");
    EXPECT_EQ(c.androidBannerID, "b-normal");
    EXPECT_EQ(c.androidMRECIDHigh, "m");
    EXPECT_EQ(c.androidMRECIDMedium, "m");
    EXPECT_EQ(c.androidMRECID, "m");
    EXPECT_EQ(c.androidRewardedID, rewardedBefore);
    EXPECT_TRUE(content::applyAdUnits(game.rt(), "not json"));
    EXPECT_EQ(c.androidBannerID, "b-normal");
}

}  // namespace
