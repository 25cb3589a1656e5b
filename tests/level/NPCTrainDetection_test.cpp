// The point the other train passes before the signal clears: the hold flag, the raised arm and
// the clearing sequence's times (yellow 0.2 to 0.6 s, green 1.0 to 6.0 s after the entry).
#include "level/NPCTrainDetection.h"

#include "level/RedLightOnScript.h"
#include "trackside_world.h"

namespace {

using trackside_test::expectSpans;
using trackside_test::World;

struct Detection : World {
    std::shared_ptr<engine::Material> yellow = lamp("yellow"), green = lamp("green");
    game::RedLightOnScript& red = zone<game::RedLightOnScript>("RedLightOn", {0, 0, 100});
    engine::Animator& arm = barrier("arm");
    game::NPCTrainDetection& script = zone<game::NPCTrainDetection>("NPCTrainDetection");
    Detection() {
        script._anim = &arm;
        script.YellowLight = yellow;
        script.GreenLight = green;
        frame();
    }
};

TEST(NPCTrainDetection, OtherTrainHoldsTheRedLampRaisesTheArmAndClearsTheSignal) {
    Detection d;
    const double entry = d.enter(d.script, "Hurdel");
    EXPECT_TRUE(d.red.LightOn);
    d.frame();
    EXPECT_EQ(d.arm.currentState(), "Up");
    const double back = d.now();
    // Sample yellow and green over one run each, from the same entry.
    expectSpans(d.glow(d.yellow, entry, 1.0 - (back - entry)), {{0.2, 0.6}});
    expectSpans(d.glow(d.green, entry, 6.5 - (d.now() - entry)), {{1.0, 6.0}});
}

TEST(NPCTrainDetection, OtherTagsIncludingThePlayersTrainAreIgnored) {
    for (const std::string& tag : trackside_test::kTags) {
        if (tag == "Hurdel") continue;
        Detection d;
        d.enter(d.script, tag);
        d.step(1.5);
        EXPECT_FALSE(d.red.LightOn) << tag;
        EXPECT_EQ(d.arm.currentState(), "Down") << tag;
        EXPECT_FALSE(d.yellow->isKeywordEnabled("_EMISSION") ||
                     d.green->isKeywordEnabled("_EMISSION"))
            << tag;
    }
}

}  // namespace
