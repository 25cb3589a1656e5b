// NeveMesh, the boarding scene's timeline, on a small station built here: six trains with their
// doors, two passenger groups, a door camera, the closing panel, the tutorial object and the
// level lists. The ad controller runs beside it as in the game, so the interstitial at the panel
// and its hold on game time are the real ones. Each test seeds the stored keys, opens the
// station, calls MoveDoors() (the scene's binding) and steps game time.
#include "level/NeveMesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/GoogleAdMobController.h"
#include "content/long_lived.h"
#include "engine/camera.h"
#include "services/ads_sdk/ads_sdk.h"
#include "services/scene_loader/scene_loader.h"
#include "support/headless_game.h"

namespace {

// Besides sizing the station, both counts serve the tests as the first number out of range: train
// 6 and level 5 do not exist.
constexpr int kTrains = 6;
constexpr int kLevels = 5;

// Only one transition exists, from Idle to Walk, so a passenger whose "Walk" flag has been set
// does not fall back to Idle when it is cleared.
engine::AnimatorDef walker() {
    return engine::AnimatorDef{.states = {{"Idle", {}}, {"Walk", {}}},
                               .transitions = {{.from = "Idle",
                                                .to = "Walk",
                                                .parameter = "Walk",
                                                .when = engine::AnimatorTransition::When::IsTrue}}};
}

// Holds one running game and rebuilds the station at each load of TimeLineScean. A test calls
// open(), then board(), then until() with growing times, all counted from board().
class Boarding : public ::testing::Test {
  protected:
    // Read while the station is built, so a test has to change it before open(); the same holds
    // for interstitialFill, which open() reads itself.
    int passengersPerGroup = 2;
    bool interstitialFill = false;

    // Plain pointers into the station's scene, refilled by buildStation(). They are good only
    // while that station is loaded; a test that may outlast it needs an engine::Ref.
    std::vector<engine::SceneObject*> trains, leftDoors, rightDoors;
    std::vector<engine::NavAgent*> passengers;
    engine::SceneObject* target1 = nullptr;
    engine::SceneObject* target2 = nullptr;
    engine::SceneObject* tutorial = nullptr;
    engine::SceneObject* cam = nullptr;
    engine::Animator* panel = nullptr;
    game::NeveMesh* mesh = nullptr;
    double t0 = 0.0;
    // The one headless game, with the station and stand-ins for the scenes around it.
    support::HeadlessGame game{[this](engine::Runtime& r) {
        r.scenes().add("Start", [](engine::Scene& s) {
            content::placeAnalyticsStartUp(s);
            s.create("SceneLoader").add<scene_loader::SceneLoader>();
        });
        r.scenes().add("MainScean", loaderOnly);
        r.scenes().add("TimeLineScean", [this](engine::Scene& s) { buildStation(s); });
        // These names have to match the ones buildStation() puts in the two level lists, "City 0"
        // to "City 4" and "Hill 0" to "Hill 4", or a requested level could not be loaded.
        for (int i = 0; i < kLevels; ++i) {
            r.scenes().add("City " + std::to_string(i), loaderOnly);
            r.scenes().add("Hill " + std::to_string(i), loaderOnly);
        }
    }};
    // Has to be declared after `game`: members are initialised in the order of declaration, and
    // this reference comes from it.
    engine::Runtime& rt = game.rt();

    static void loaderOnly(engine::Scene& s) {
        s.create("SceneLoader").add<scene_loader::SceneLoader>();
    }

    void buildStation(engine::Scene& s) {
        // The fixture outlives the scene, so a test that opens the station again would otherwise
        // append to pointers from the station before, and trains[3] would name a destroyed object.
        trains.clear();
        leftDoors.clear();
        rightDoors.clear();
        passengers.clear();
        s.create("SceneLoader").add<scene_loader::SceneLoader>();
        auto& neve = s.create("NeveMesh").add<game::NeveMesh>();
        for (int i = 0; i < kTrains; ++i) {
            engine::SceneObject& train = s.create("Train " + std::to_string(i));
            train.transform().setLocalPosition({10.0f * static_cast<float>(i), 0, 0});
            engine::SceneObject& left = train.createChild("LeftDoor");
            // All six left doors share one tag and all six right doors another, so the tag alone
            // does not tell which train a door belongs to.
            left.tag = "TrainLeftDoor";
            left.transform().setLocalPosition({-1.5f, 1.0f, 2.0f});
            engine::SceneObject& right = train.createChild("RightDoor");
            right.tag = "TrainRightDoor";
            right.transform().setLocalPosition({1.5f, 1.0f, 2.0f});
            trains.push_back(&train);
            leftDoors.push_back(&left);
            rightDoors.push_back(&right);
            neve.Trains.emplace_back(&train);
        }
        target1 = &s.create("Target1");
        target1->transform().setLocalPosition({-4, 0, 10});
        target2 = &s.create("Target2");
        target2->transform().setLocalPosition({4, 0, 10});
        // Group 0 is created first, so with two per group passengers[0] and [1] belong to agent1
        // and [2] and [3] to agent2. The timeline test relies on this order to tell their targets.
        // Male and female animators alternate within a group.
        for (int group = 0; group < 2; ++group) {
            for (int i = 0; i < passengersPerGroup; ++i) {
                engine::SceneObject& p = s.create("Passenger");
                p.transform().setLocalPosition({static_cast<float>(i), 0, -5});
                auto& agent = p.add<engine::NavAgent>();
                auto& anim = p.add<engine::Animator>(walker());
                passengers.push_back(&agent);
                (group == 0 ? neve.agent1 : neve.agent2).emplace_back(&agent);
                (i % 2 == 0 ? neve.MaleAnim : neve.FemaleAnim).emplace_back(&anim);
            }
        }
        cam = &s.create("DoorCamera");
        cam->add<engine::Camera>(engine::CameraDef{.depth = 1});
        engine::SceneObject& panelObject = s.create("ClosingPanel");
        // The flag that closes the panel is literally named "true", which is why the tests read
        // getBool("true").
        panel = &panelObject.add<engine::Animator>(engine::AnimatorDef{
            .states = {{"Open", {}}, {"Closed", {}}},
            .transitions = {{.from = "Open",
                             .to = "Closed",
                             .parameter = "true",
                             .when = engine::AnimatorTransition::When::IsTrue}}});
        tutorial = &s.create("Tutorial");
        neve.Target1 = target1;
        neve.Target2 = target2;
        neve.Cam = cam;
        neve.PanelAnim = panel;
        neve.TutorialOb = tutorial;
        for (int i = 0; i < kLevels; ++i) {
            neve.CitySceanNames.push_back("City " + std::to_string(i));
            neve.HillSceanNames.push_back("Hill " + std::to_string(i));
        }
        mesh = &neve;
    }

    ads_sdk::AdsSdk& sdk() { return rt.service<ads_sdk::AdsSdk>(); }
    void frame() { rt.frame(1.0f / 60.0f); }

    // Boots the ads, then opens the station with these stored keys.
    void open(int player, int mode, int level, int tutorialDone = 1) {
        // The keys are stored before the station loads, because NeveMesh picks the train, the
        // tutorial object and the level from them.
        rt.prefs().setInt("Player", player);
        rt.prefs().setInt("MoodName", mode);
        rt.prefs().setInt("LevelNo", level);
        rt.prefs().setInt("Tutorial", tutorialDone);
        rt.scenes().load("Start");
        frame();
        // The app-open ad of a launch would stand in front of the station; keep it out.
        sdk().setFill(ads_sdk::Format::AppOpen, 0.0);
        // Unless a test asks for it, no interstitial may fill: an ad at the closing panel would
        // stop game time at about 6.5 s, and until() would run into its frame limit.
        if (!interstitialFill) sdk().setFill(ads_sdk::Format::Interstitial, 0.0);
        sdk().waitForInitialization();
        frame();
        rt.scenes().load("TimeLineScean");
        frame();
    }
    void board() {
        mesh->MoveDoors();
        t0 = rt.clock().time();
    }
    // Runs frames until `seconds` of game time have passed since board(), or fails after a
    // minute of real time (game time stands still under a full-screen ad).
    void until(double seconds) {
        // Stops at the first frame on or past the mark, up to 1/60 s (about 0.017 s) late. The
        // timeline checks look 0.05 s before and after an event, which leaves room for that. A
        // failed ASSERT leaves only this function; the test itself goes on.
        for (int i = 0; rt.clock().time() < t0 + seconds; ++i) {
            ASSERT_LT(i, 3600) << "game time stopped short of " << seconds << " s";
            frame();
        }
    }
    // Lists the scenes requested through the loader service; the direct loads in open() are not
    // among them. Requests add up over several openings in one test, so such tests note the size
    // first.
    std::vector<std::string> loads() const {
        return rt.service<scene_loader::SceneLoading>().requests();
    }
};

TEST_F(Boarding, LoadsTheChosenCityLevelAfterTheBoarding) {
    open(0, 0, 2);
    board();
    until(7.6);
    EXPECT_EQ(loads(), std::vector<std::string>{"City 2"});
}

TEST_F(Boarding, ShowsOnlyTheChosenTrainAndOpensItsDoors) {
    open(3, 0, 0);
    for (int i = 0; i < kTrains; ++i) EXPECT_EQ(trains[i]->activeSelf(), i == 3) << "train " << i;
    EXPECT_EQ(mesh->LeftDoor.get(), leftDoors[3]);
    EXPECT_EQ(mesh->RightDoor.get(), rightDoors[3]);
}

TEST_F(Boarding, TutorialObjectShowsOnlyBeforeTheTutorialIsPassed) {
    struct Case {
        int stored;
        bool shown;
    };
    // Any stored value other than 0 counts as passed, so 7 hides the object just as 1 does.
    // OffTutorialPanel() is also called on an object already hidden, which must stay hidden.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{7, false}}) {
        SCOPED_TRACE(c.stored);
        open(0, 0, 0, c.stored);
        EXPECT_EQ(tutorial->activeSelf(), c.shown);
        mesh->OffTutorialPanel();
        EXPECT_FALSE(tutorial->activeSelf());
    }
}

TEST_F(Boarding, TimelineOpensDoorsWalksPassengersAndClosesOnTime) {
    open(1, 0, 0);
    engine::Transform& left = leftDoors[1]->transform();
    engine::Transform& right = rightDoors[1]->transform();
    // Taken before boarding starts, since every later door check is an offset from the closed
    // position.
    const glm::vec3 left0 = left.localPosition(), right0 = right.localPosition();
    board();

    until(0.5);
    // The doors first shift 0.05 along x together, the left from -1.5 to -1.45 and the right from
    // 1.5 to 1.55. The extra frame makes sure this step has ended. The slide along z begins about
    // then, hence the wider 0.03 allowed for z.
    frame();
    EXPECT_NEAR(left.localPosition().x, left0.x + 0.05f, 1e-4f);
    EXPECT_NEAR(right.localPosition().x, right0.x + 0.05f, 1e-4f);
    EXPECT_NEAR(left.localPosition().z, left0.z, 0.03f);
    until(1.05);
    // Along z the doors part: the left goes from 2.0 to 1.5 and the right from 2.0 to 2.5.
    EXPECT_NEAR(left.localPosition().z, left0.z - 0.5f, 1e-4f);
    EXPECT_NEAR(right.localPosition().z, right0.z + 0.5f, 1e-4f);

    // At 1.5 s two things happen together: the door camera goes off and the passengers set out.
    // Both are checked just before and just after.
    until(1.45);
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_FALSE(passengers[0]->hasDestination());
    until(1.55);
    EXPECT_FALSE(cam->activeSelf());
    for (std::size_t i = 0; i < passengers.size(); ++i) {
        const glm::vec3 goal = (i < 2 ? target1 : target2)->transform().position();
        EXPECT_EQ(passengers[i]->destination(), goal) << "passenger " << i;
        EXPECT_TRUE(passengers[i]->object().get<engine::Animator>()->getBool("Walk"));
    }

    // The panel closes at 6.5 s, five seconds after the passengers set out, and the level is
    // requested one second later.
    until(6.45);
    EXPECT_FALSE(panel->getBool("true"));
    until(6.55);
    EXPECT_TRUE(panel->getBool("true"));
    until(7.45);
    EXPECT_TRUE(loads().empty());
    until(7.55);
    EXPECT_EQ(loads(), std::vector<std::string>{"City 0"});
}

TEST_F(Boarding, LevelLoadWaitsForTheInterstitialToClose) {
    interstitialFill = true;
    open(0, 0, 1);
    board();
    until(6.5);
    ASSERT_TRUE(panel->getBool("true"));
    ASSERT_NE(sdk().onScreen(), nullptr) << "the panel offers an interstitial";
    frame();  // the SDK tells of the opened ad in the next frame
    EXPECT_EQ(rt.clock().scale(), 0.0f);
    // Ten real seconds are far more than the one second left between panel and load, so a wait
    // running on real time would have requested the level by now.
    rt.advance(10.0);
    EXPECT_TRUE(loads().empty()) << "game time stands still while the ad is up";
    sdk().closeEarly();
    frame();
    // Counted from the moment the ad closes: the remaining wait is about 1 s of game time, and 0.1
    // s is added as a margin.
    const double closed = rt.clock().time();
    while (rt.clock().time() < closed + 1.1) frame();
    EXPECT_EQ(loads(), std::vector<std::string>{"City 1"});
}

TEST_F(Boarding, StoredModeAndLevelPickTheScene) {
    struct Case {
        int mode, level;
        std::vector<std::string> loaded;
    };
    const std::vector<Case> cases = {
        {1, 4, {"Hill 4"}},
        {0, 4, {"City 4"}},
        {1, 0, {"Hill 0"}},
        {2, 1, {}},  // no such mode: the station stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
        open(0, c.mode, c.level);
        const std::size_t before = loads().size();
        board();
        // Runs past the 7.5 s load, so for mode 2 an empty list means that no request came and not
        // that it was still to come.
        until(8.0);
        const auto all = loads();
        // Skips the requests of earlier cases, leaving only what this boarding asked for.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
                  c.loaded);
        rt.advance(1.0);  // let a load finish before the next case reopens the station
    }
}

TEST_F(Boarding, LevelNumberOutsideTheListGoesBackToTheMenu) {
    // Tries the first number past the list (5), the one before it and one far off. Mode 1 is used,
    // so the message has to name the Hill list.
    for (const int level : {kLevels, -1, 999}) {
        SCOPED_TRACE(level);
        // Cleared in each round, so a message found below was logged by this case.
        rt.log().clear();
        open(0, 1, level);
        const std::size_t before = loads().size();
        board();
        until(8.0);
        // An ASSERT, because back() on an empty list would be undefined; it also shows that the
        // menu is requested once and no level beside it.
        ASSERT_EQ(loads().size(), before + 1);
        EXPECT_EQ(loads().back(), "MainScean");
        EXPECT_TRUE(rt.log().contains("NeveMesh: \"LevelNo\" " + std::to_string(level) +
                                      " names no Hill level; back to MainScean"));
        rt.advance(1.0);
    }
}

TEST_F(Boarding, PlayerOutsideTheTrainsShowsTrainZero) {
    // 6 is the first number past the trains 0 to 5. Both values fall back to train 0 with its own
    // doors, so the boarding can still run.
    for (const int player : {kTrains, -2}) {
        SCOPED_TRACE(player);
        open(player, 0, 0);
        for (int i = 0; i < kTrains; ++i) EXPECT_EQ(trains[i]->activeSelf(), i == 0);
        EXPECT_EQ(mesh->LeftDoor.get(), leftDoors[0]);
        EXPECT_TRUE(rt.log().contains("NeveMesh: \"Player\" " + std::to_string(player) +
                                      " names no train; showing train 0"));
    }
}

TEST_F(Boarding, SecondMoveDoorsChangesNothing) {
    open(2, 0, 3);
    // The doors are read while the station stands: the level load at 7.5 s reclaims them.
    const engine::Ref<engine::SceneObject> door(leftDoors[2]);
    const glm::vec3 left0 = door->transform().localPosition();
    board();
    // At 0.25 s the doors are still in their first shift, and at 2.0 s they are open and the
    // passengers are walking, so the repeated calls meet two different stages.
    until(0.25);
    mesh->MoveDoors();  // while the doors open
    until(2.0);
    mesh->MoveDoors();  // once they stand open
    until(3.0);
    ASSERT_TRUE(door);
    // The offsets are those of a single opening; a second run from the open position would give
    // 0.1 and 1.0.
    EXPECT_NEAR(door->transform().localPosition().x, left0.x + 0.05f, 1e-4f);
    EXPECT_NEAR(door->transform().localPosition().z, left0.z - 0.5f, 1e-4f);
    // The time still counts from the first call: a timeline started over at 0.25 s would request
    // the level only at 7.75 s, after this check.
    until(7.6);
    EXPECT_EQ(loads(), std::vector<std::string>{"City 3"});
}

TEST_F(Boarding, NoPassengersStillReachesTheLevelOnTime) {
    // Leaves both agent lists and both animator lists empty. The later steps must keep their times
    // without anyone walking, so the load is still due at 7.5 s.
    passengersPerGroup = 0;
    open(0, 0, 2);
    board();
    until(7.45);
    EXPECT_TRUE(loads().empty());
    until(7.55);
    EXPECT_EQ(loads(), std::vector<std::string>{"City 2"});
}

}  // namespace
