// The turn sets and their junction levers, the held-back trains, the train spawn and the tree
// strip.
#include "level/TrainSwitchOnOFF.h"

#include "engine/mesh_renderer.h"
#include "engine/tree.h"
#include "level/OffTreeComponent.h"
#include "level/TrainSpawnMyScript.h"
#include "level_game.h"

namespace level_test {
namespace {

// Builds a scene holding just the component and bare named objects, so each test calls the turn
// methods directly and reads the result from which objects are shown.
class TurnSets : public LevelGame {
  protected:
    // Filled in by the scene builder and owned by the scene, so it is usable only after make() and
    // is not deleted here.
    game::TrainSwitchOnOFF* turns = nullptr;
    void make() {
        custom = [this](engine::Scene& s) {
            auto& t = s.create("Switch").add<game::TrainSwitchOnOFF>();
            for (const char* name : {"R0", "R1"}) t.RightTurnCubes.emplace_back(&s.create(name));
            for (const char* name : {"L0", "L1"}) t.LeftTurnCubes.emplace_back(&s.create(name));
            t.Trains.emplace_back(&s.create("Held"));
            t.RightText = &s.create("RightText");
            t.LeftText = &s.create("LeftText");
            turns = &t;
        };
        open("Custom");
    }
};

TEST_F(TurnSets, BothSetsHideOnTheFirstFrameAndTrainsShowAfterThreeSeconds) {
    make();
    for (const char* name : {"R0", "R1", "L0", "L1", "RightText", "LeftText", "Held"})
        EXPECT_FALSE(shown(name)) << name;
    // 2.9 s and then 3.1 s in total bracket the three-second mark from both sides.
    step(2.9);
    EXPECT_FALSE(shown("Held"));
    step(0.2);
    EXPECT_TRUE(shown("Held"));
}

TEST_F(TurnSets, RightTwiceHidesFourSecondsAfterTheFirstChoice) {
    make();
    turns->ONRihgtTurnCubes();
    EXPECT_TRUE(shown("R0") && shown("R1") && shown("RightText"));
    step(2.0);
    // The second choice must not restart the countdown. At 2.0 + 1.9 = 3.9 s from the first choice
    // the cubes still stand, and at 4.1 s they are gone, though the second choice is then only 2.1
    // s old.
    turns->ONRihgtTurnCubes();
    step(1.9);
    EXPECT_TRUE(shown("R0"));
    step(0.2);
    EXPECT_FALSE(shown("R0") || shown("RightText"));
    // Goes on to 6.1 s, past the point where a countdown of the second choice's own would have
    // ended.
    step(2.0);
    EXPECT_FALSE(shown("R0"));
}

TEST_F(TurnSets, LeftAfterRightHidesOnlyTheRightLabelAtOnce) {
    make();
    turns->ONRihgtTurnCubes();
    step(1.0);
    turns->ONLeftTurnCubes();
    EXPECT_FALSE(shown("RightText"));
    EXPECT_TRUE(shown("R0"));
    EXPECT_TRUE(shown("LeftText") && shown("L0"));
    // Each side keeps its own four seconds: at 4.1 s the right cubes have run out, while the left
    // ones, chosen at 1.0 s, have had only 3.1 s.
    step(3.1);
    EXPECT_FALSE(shown("R0"));
    EXPECT_TRUE(shown("L0"));
    step(1.0);
    EXPECT_FALSE(shown("L0") || shown("LeftText"));
}

class TurnChoice : public LevelGame {};

// City level 3 splits at the end of "main" into "yard" (left, set at the start, blocked by
// rocks) and "east" (right, to the platform).
TEST_F(TurnChoice, ChosenTurnSetsTheJunctionAheadSoTheTrainTakesIt) {
    openLevel(content::LevelMode::City, 3);
    frames(2);
    auto& net = rt.findObjectOf<rail::TrackComponent>()->network;
    // Asserted rather than expected, because the next lines index the first junction.
    ASSERT_EQ(net.junctions().size(), 1u);
    EXPECT_EQ(net.junctions()[0].set, rail::Branch::Left);
    auto* driver = object("TrainDriver")->get<game::TrainDriver>();
    // The route is set to "yard", which has no platform on it, so there is no distance to give
    // until the right branch is chosen.
    EXPECT_FALSE(driver->distanceToPlatform());
    click("RightTurnButton");
    EXPECT_EQ(net.junctions()[0].set, rail::Branch::Right);
    EXPECT_TRUE(driver->distanceToPlatform());
    // Lets the right turn's four seconds run out. The right click further down instead follows the
    // left one at once, while that turn is still showing.
    step(4.1);
    click("LeftTurnButton");
    EXPECT_EQ(net.junctions()[0].set, rail::Branch::Left);
    click("RightTurnButton");
    EXPECT_EQ(net.junctions()[0].set, rail::Branch::Right);
    // Driven over the junction, the train is on the branch chosen.
    loco().placeOn(*rt.findObjectOf<rail::TrackComponent>(), {0, net.track(0).length() - 20.0f});
    // The 20 m left take about 1.3 s at this speed, so three seconds carry the train over the
    // junction even if it slows somewhat.
    loco().setSpeed(15.0f);
    step(3.0);
    EXPECT_EQ(net.track(loco().trackPosition().track).id(), "east");
}

class SceneSetUp : public LevelGame {};

TEST_F(SceneSetUp, SpawnMakesExactlyOneCopyAtTheSpawnPoint) {
    custom = [](engine::Scene& s) {
        engine::SceneObject& point = s.create("SpawnPoint");
        point.transform().setLocalPosition({5, 0, 40});
        point.transform().setLocalEuler({0, 90, 0});
        auto& spawn = s.create("Spawner").add<game::TrainSpawnMyScript>();
        spawn.SpawnPosition = &point;
        // The name is all the copy needs, as the test counts and finds it by that.
        spawn.Train = [](engine::SceneObject& root) { root.name = "SpawnedTrain"; };
    };
    open("Custom");
    // Several frames, so that spawning again on a later frame would raise the count above one.
    frames(3);
    int copies = 0;
    rt.forEachObject([&](engine::SceneObject& o) { copies += o.name == "SpawnedTrain"; });
    EXPECT_EQ(copies, 1);
    engine::SceneObject* copy = object("SpawnedTrain");
    EXPECT_EQ(copy->parent(), object("SpawnPoint"));
    EXPECT_NEAR(glm::distance(copy->transform().position(), glm::vec3(5, 0, 40)), 0.0f, 1e-4f);
}

TEST_F(SceneSetUp, TreeDataIsStrippedButTheTreesStay) {
    openLevel(content::LevelMode::City, 0);
    frames(1);
    EXPECT_TRUE(rt.findAllObjectsOf<engine::Tree>().empty());
    EXPECT_GT(rt.findObjectOf<game::OffTreeComponent>()->Trees.size(), 0u);
    int trees = 0;
    rt.forEachObject([&](engine::SceneObject& o) {
        // The renderer is required as well as the name, so a tree left as an empty object would
        // not count.
        trees += o.name == "Tree" && o.get<engine::MeshRenderer>() != nullptr;
    });
    EXPECT_GT(trees, 50);
}

}  // namespace
}  // namespace level_test
