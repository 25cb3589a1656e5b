// The zone after which the red lamp stays dark: from the player's train's entry on, the lamp
// is switched off on every frame, whoever lights it.
#include "level/RedLightOffScript.h"

#include "trackside_world.h"

namespace {

using trackside_test::World;

TEST(RedLightOffScript, TrainEnteringKeepsTheLampDarkEveryFrame) {
    World w;
    auto red = w.lamp("red");
    auto& off = w.zone<game::RedLightOffScript>("RedLightOff");
    off.RedLight = red;
    red->enableKeyword("_EMISSION");
    w.step(0.2);
    EXPECT_TRUE(red->isKeywordEnabled("_EMISSION")) << "dark only after the train";

    w.enter(off, "TrainEngine");
    EXPECT_FALSE(off.isTrue);
    EXPECT_FALSE(red->isKeywordEnabled("_EMISSION"));
    for (int i = 0; i < 20; ++i) {
        red->enableKeyword("_EMISSION");
        w.frame();
        ASSERT_FALSE(red->isKeywordEnabled("_EMISSION")) << "frame " << i;
    }
}

TEST(RedLightOffScript, OtherTagsAreIgnored) {
    World w;
    auto red = w.lamp("red");
    auto& off = w.zone<game::RedLightOffScript>("RedLightOff");
    off.RedLight = red;
    red->enableKeyword("_EMISSION");
    for (const std::string& tag : trackside_test::kTags)
        if (tag != "TrainEngine") w.enter(off, tag);
    EXPECT_TRUE(off.isTrue);
    EXPECT_TRUE(red->isKeywordEnabled("_EMISSION"));
}

}  // namespace
