// The zone where the road crosses the rails: a road vehicle raises one animator and lowers the
// two barriers; nothing else reacts there.
#include "level/OnTrainTrack.h"

#include "trackside_world.h"

namespace {

using trackside_test::World;

struct RoadOnRails : World {
    engine::Animator& arm = barrier("arm");
    engine::Animator& left = barrier("left barrier");
    engine::Animator& right = barrier("right barrier");
    game::OnTrainTrack& script = zone<game::OnTrainTrack>("OnTrainTrack");
    RoadOnRails() {
        script._anim = &arm;
        script._anim1 = &left;
        script._anim2 = &right;
        left.setTrigger("MoveUp");
        right.setTrigger("MoveUp");
        frame();
    }
};

TEST(OnTrainTrack, VehicleRaisesTheArmAndLowersBothBarriers) {
    RoadOnRails r;
    r.enter(r.script, "MaxCar");
    r.frame();
    EXPECT_EQ(r.arm.currentState(), "Up");
    EXPECT_EQ(r.left.currentState(), "Down");
    EXPECT_EQ(r.right.currentState(), "Down");
}

TEST(OnTrainTrack, OtherTagsIncludingThePlayersTrainAreIgnored) {
    RoadOnRails r;
    for (const std::string& tag : trackside_test::kTags)
        if (tag != "MaxCar") r.enter(r.script, tag);
    r.frame();
    EXPECT_EQ(r.arm.currentState(), "Down");
    EXPECT_EQ(r.left.currentState(), "Up");
}

}  // namespace
