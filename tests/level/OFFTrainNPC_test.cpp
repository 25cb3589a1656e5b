// The point after which the other train is removed: destroyed 4 s after the first entry and
// only once, however often the zone is entered; the arm raised and the red lamp switched off.
#include "level/OFFTrainNPC.h"

#include "trackside_world.h"

namespace {

using trackside_test::World;

struct Removal : World {
    std::shared_ptr<engine::Material> red = lamp("red");
    engine::Animator& arm = barrier("arm");
    engine::SceneObject& train = rt.createObject("other train");
    engine::Ref<engine::SceneObject> trainRef{train};
    game::OFFTrainNPC& script = zone<game::OFFTrainNPC>("OFFTrainNPC");
    Removal() {
        script._anim = &arm;
        script.NPCTrain = &train;
        script.RedLight = red;
        red->enableKeyword("_EMISSION");
        frame();
    }
};

TEST(OFFTrainNPC, PassingTrainIsDestroyedFourSecondsLater) {
    Removal r;
    const double entry = r.enter(r.script, "Hurdel");
    r.frame();
    EXPECT_EQ(r.arm.currentState(), "Up");
    EXPECT_FALSE(r.red->isKeywordEnabled("_EMISSION"));
    r.step(entry + 4.0 - World::kStep - r.now());
    EXPECT_TRUE(r.trainRef) << "still there just before 4 s";
    r.frame();
    EXPECT_FALSE(r.trainRef);
}

TEST(OFFTrainNPC, EnteredTwiceDestroysOnceAtFourSecondsAfterTheFirst) {
    Removal r;
    const double first = r.enter(r.script, "Hurdel");
    r.step(1.0);
    r.enter(r.script, "Hurdel");
    r.step(first + 4.0 - r.now());
    EXPECT_FALSE(r.trainRef);
    r.step(2.0);  // the second, later destruction finds nothing to destroy
    EXPECT_FALSE(r.trainRef);
}

TEST(OFFTrainNPC, OtherTagsIncludingThePlayersTrainAreIgnored) {
    Removal r;
    for (const std::string& tag : trackside_test::kTags)
        if (tag != "Hurdel") r.enter(r.script, tag);
    r.step(5.0);
    EXPECT_TRUE(r.trainRef);
    EXPECT_EQ(r.arm.currentState(), "Down");
    EXPECT_TRUE(r.red->isKeywordEnabled("_EMISSION"));
}

}  // namespace
