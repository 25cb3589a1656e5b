// The point road vehicles pass after crossing: the barriers lowered, the hold flag, and two
// clearing sequences side by side whose lamps follow the latest switch.
#include "level/NPCcarsDetection.h"

#include "level/RedLightOnScript.h"
#include "trackside_world.h"

namespace {

using trackside_test::expectSpans;
using trackside_test::World;

// The red lamp's script is not handed to the detection script, yet the tests expect its flag to
// change, so the detection script has to reach it by itself.
struct CarsDetection : World {
    std::shared_ptr<engine::Material> yellow = lamp("yellow"), green = lamp("green");
    game::RedLightOnScript& red = zone<game::RedLightOnScript>("RedLightOn", {0, 0, 100});
    engine::Animator& left = barrier("left barrier");
    engine::Animator& right = barrier("right barrier");
    game::NPCcarsDetection& script = zone<game::NPCcarsDetection>("NPCcarsDetection");
    CarsDetection() {
        script._anim1 = &left;
        script._anim2 = &right;
        script.YellowLight = yellow;
        script.GreenLight = green;
        // Both barriers are raised first, and the frame lets the triggers take effect; otherwise a
        // later "Down" would not prove that the vehicle lowered them.
        left.setTrigger("MoveUp");
        right.setTrigger("MoveUp");
        frame();
    }
};

TEST(NPCcarsDetection, VehicleLowersBothBarriersAndHoldsTheRedLamp) {
    CarsDetection d;
    ASSERT_EQ(d.left.currentState(), "Up");
    d.enter(d.script, "MaxCar");
    d.frame();
    EXPECT_EQ(d.left.currentState(), "Down");
    EXPECT_EQ(d.right.currentState(), "Down");
    EXPECT_TRUE(d.red.LightOn);
}

TEST(NPCcarsDetection, TwoVehiclesApartGiveOneYellowFlashAndOneGreenFromTheFirst) {
    CarsDetection d;
    trackside_test::Watch yellow(d.yellow), green(d.green);
    const double first = d.enter(d.script, "MaxCar");
    double second = 0;
    while (d.now() - first < 7.0) {
        // Entering takes up a step itself, so it starts one step before 0.3 s; the extra half step
        // absorbs rounding. A "second" of 0 means not entered yet.
        if (second == 0 && d.now() - first > 0.3 - 1.5 * World::kStep) {
            second = d.enter(d.script, "MaxCar");
        } else {
            d.frame();
        }
        yellow.sample(d.now() - first);
        green.sample(d.now() - first);
    }
    ASSERT_NEAR(second - first, 0.3, 1e-3);
    expectSpans(yellow.spans(), {{0.2, 0.6}});
    expectSpans(green.spans(), {{1.0, 6.0}});
}

TEST(NPCcarsDetection, OtherTagsAreIgnored) {
    for (const std::string& tag : trackside_test::kTags) {
        if (tag == "MaxCar") continue;
        // A new world for each tag keeps one entry from affecting the next.
        CarsDetection d;
        d.enter(d.script, tag);
        d.step(1.5);
        EXPECT_EQ(d.left.currentState(), "Up") << tag;
        EXPECT_FALSE(d.red.LightOn) << tag;
        EXPECT_FALSE(d.yellow->isKeywordEnabled("_EMISSION") ||
                     d.green->isKeywordEnabled("_EMISSION"))
            << tag;
    }
}

}  // namespace
