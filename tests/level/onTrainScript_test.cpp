// The zone that shows an object when the player's train arrives.
#include "level/onTrainScript.h"

#include "trackside_world.h"

namespace {

using trackside_test::World;

TEST(onTrainScript, PlayersTrainShowsTheObjectOtherTagsDoNot) {
    for (const std::string& tag : trackside_test::kTags) {
        World w;
        auto& shown = w.rt.createObject("shown");
        shown.setActive(false);
        auto& script = w.zone<game::onTrainScript>("onTrain");
        script.Train = &shown;
        w.frame();
        w.enter(script, tag);
        EXPECT_EQ(shown.activeSelf(), tag == "TrainEngine") << tag;
    }
}

}  // namespace
