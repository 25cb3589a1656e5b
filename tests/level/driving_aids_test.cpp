// The level's driving aids: the brake-point marker foretells where braking now stops the train
// (on the flat and on a grade) and is coloured by the platform; the look-ahead strip reads the
// route as the junction is set; signal lamps and the strip's signal icon show shapes when the
// player chose them. The route and the strip are checked on a small level of their own: a
// straight line of 400 m that splits into two branches, the platform on the right one.
#include <cmath>

#include "engine/mesh_renderer.h"
#include "level/BrakePointMarker.h"
#include "level/LookAheadStrip.h"
#include "level_game.h"

namespace level_test {
namespace {

constexpr const char* kSplitLine = R"({
  "mode": "City", "index": 0, "name": "Split",
  "tracks": [{"id": "main", "points": [[0,0,0],[0,0,200],[0,0,400]]},
             {"id": "west", "points": [[0,0,400],[-30,0,700],[-60,0,1000]]},
             {"id": "east", "points": [[0,0,400],[30,0,700],[60,0,1000]]}],
  "junctions": [{"track": "main", "left": "west", "right": "east", "initial": "left"}],
  "spawn": {"track": "main", "at": 30},
  "platform": {"track": "east", "at": 500, "length": 60},
  "npcTrains": [{"id": "freight", "track": "west", "at": 500, "speed": 10, "wagons": 1}],
  "signals": [{"track": "main", "at": 200, "triggerAt": 100, "npcTrain": "freight", "detectAt": 550, "removeAt": 590}],
  "crossings": [{"track": "main", "at": 300, "openAt": 250, "leftCars": 0, "rightCars": 0}],
  "slowMarkers": [{"track": "east", "at": 100}]
})";

class DrivingAids : public LevelGame {
  protected:
    DrivingAids() {
        auto parsed = content::parseLevel(kSplitLine, "levels/split.json");
        split = std::get<content::LevelData>(parsed);
        rt.scenes().add("SplitLine",
                        [this](engine::Scene& s) { content::buildLevelScene(s, split); });
    }
    content::LevelData split;

    game::BrakePointMarker& marker() {
        return *object("BrakePointMarker")->get<game::BrakePointMarker>();
    }
    game::LookAheadStrip& strip() { return *object("LookAheadStrip")->get<game::LookAheadStrip>(); }
    game::TrainDriver& driver() { return *object("TrainDriver")->get<game::TrainDriver>(); }
    // A slot's distance: its own, or for the platform the HUD's readout that it holds.
    std::string slotText(const char* slot) {
        engine::SceneObject* distance = object(slot)->child("Distance");
        if (!distance) distance = object(slot)->child("DistanceText");
        return distance->get<engine::Text>()->text;
    }
    // Puts the train at `at` metres along `track` running at `speed` m/s.
    void run(const char* track, float at, float speed) {
        const auto& net = rt.findObjectOf<rail::TrackComponent>()->network;
        loco().placeOn(*rt.findObjectOf<rail::TrackComponent>(), {*net.find(track), at});
        loco().setSpeed(speed);
        frames(1);
    }
    glm::vec3 markerAt() { return marker().Marker->transform().position(); }
};

// The marker stands where the brakes bring the engine's centre to rest. Shown as the brake is
// applied, then the train brakes to a stop: it must stop under the marker, on the flat and on
// a grade (the distance comes from the grade under the train).
TEST_F(DrivingAids, BrakingNowStopsTheTrainWhereTheMarkerStood) {
    struct Case {
        content::LevelMode mode;
        int level;
        float speed;
    };
    const Case cases[] = {{content::LevelMode::City, 0, 20.0f},
                          {content::LevelMode::City, 0, 8.0f},
                          {content::LevelMode::Hill, 4, 18.0f},
                          {content::LevelMode::Hill, 8, 12.0f}};
    for (const Case& c : cases) {
        openLevel(c.mode, c.level);
        frames(2);
        const auto& net = rt.findObjectOf<rail::TrackComponent>()->network;
        loco().setSpeed(c.speed);
        frames(1);
        ASSERT_TRUE(marker().Marker->activeSelf()) << c.level;
        const glm::vec3 foretold = markerAt();
        rt.input().setKey(engine::Key::Space, true);
        until([&] { return loco().speed() <= 0.0f; }, 30.0);
        rt.input().setKey(engine::Key::Space, false);
        const glm::vec3 stopped = net.position(loco().trackPosition());
        EXPECT_LT(glm::length(glm::vec2(stopped.x - foretold.x, stopped.z - foretold.z)), 1.0f)
            << (c.mode == content::LevelMode::City ? "City " : "Hill ") << c.level << " at "
            << c.speed << " m/s";
        // Standing, the marker goes.
        frames(1);
        EXPECT_FALSE(marker().Marker->activeSelf());
    }
}

TEST_F(DrivingAids, TheMarkerIsGreenOnlyWhereTheWholeEngineWouldStandOnThePlatform) {
    openLevel(content::LevelMode::City, 0);
    frames(2);
    const float middle = 0.5f * (driver().platformFrom + driver().platformTo);
    const float window = 0.5f * (driver().platformTo - driver().platformFrom - loco().engineLength);
    const float speed = 15.0f;
    const float reach = loco().brakingDistance(speed, 1.0f);
    const auto& net = rt.findObjectOf<rail::TrackComponent>()->network;
    const char* track = net.track(driver().platformTrack).id().c_str();
    struct Case {
        const char* where;
        float stopFromMiddle;
        bool inside;
    };
    const Case cases[] = {{"the middle", 0.0f, true},
                          {"just inside the far end", window - 1.0f, true},
                          {"just past the far end", window + 1.5f, false},
                          {"short of the platform", -window - 1.5f, false},
                          {"far short", -200.0f, false}};
    for (const Case& c : cases) {
        run(track, middle + c.stopFromMiddle - reach, speed);
        ASSERT_TRUE(marker().Marker->activeSelf()) << c.where;
        EXPECT_EQ(marker().Material->color,
                  c.inside ? marker().InsideColour : marker().OutsideColour)
            << c.where;
    }
    // The green marker keeps its word: braking there wins the level.
    run(track, middle - reach, speed);
    rt.input().setKey(engine::Key::Space, true);
    EXPECT_LT(until([&] { return shown("WinPanel"); }, 30.0), 30.0);
}

TEST_F(DrivingAids, TheMarkerStaysAwayWhenTurnedOffAndOnceTheRunIsOver) {
    prefs().setInt("BrakeMarker", 0);
    openLevel(content::LevelMode::City, 0);
    frames(2);
    loco().setSpeed(20.0f);
    frames(30);
    EXPECT_FALSE(marker().Marker->activeSelf());

    prefs().setInt("BrakeMarker", 1);
    openLevel(content::LevelMode::City, 0);
    frames(2);
    loco().setSpeed(20.0f);
    frames(1);
    EXPECT_TRUE(marker().Marker->activeSelf());
    meet("Hurdel");
    frames(2);
    EXPECT_FALSE(marker().Marker->activeSelf());
    // The strip goes with the driving controls when the loss panel opens.
    until([&] { return shown("WaterFall"); });
    frames(1);
    EXPECT_FALSE(shown("LookAheadStrip"));
    EXPECT_FALSE(shown("ReadoutPlate")) << "the plate stayed behind the readouts it backed";
}

TEST_F(DrivingAids, TheStripReadsTheRouteAsTheJunctionIsSet) {
    open("SplitLine");
    frames(2);
    // From 30 m along the trunk; the junction is set to the west branch, where there is
    // neither the slow-down marker nor the platform.
    EXPECT_EQ(slotText("SignalSlot"), "170 m");
    EXPECT_EQ(slotText("CrossingSlot"), "270 m");
    EXPECT_EQ(slotText("JunctionSlot"), "370 m");
    EXPECT_EQ(slotText("SlowDownSlot"), "\u2014");
    EXPECT_EQ(slotText("PlatformSlot"), "Platform: other line");
    EXPECT_TRUE(shown("LeftBranch"));
    EXPECT_FALSE(shown("RightBranch"));

    click("RightTurnButton");
    EXPECT_EQ(strip().nextJunctionBranch(), rail::Branch::Right);
    EXPECT_EQ(slotText("SlowDownSlot"), "470 m");
    EXPECT_EQ(slotText("PlatformSlot"),
              "Platform 900 m");  // to the platform's middle, 530 m along the branch
    EXPECT_TRUE(shown("RightBranch"));
    EXPECT_FALSE(shown("LeftBranch"));

    // Past the signal post: the crossing's lamp post 18 m before the road is the next signal;
    // close by, whole metres.
    run("main", 251.4f, 0.0f);
    EXPECT_EQ(slotText("SignalSlot"), "31 m");
    EXPECT_EQ(slotText("CrossingSlot"), "49 m");
    // With no signal left ahead the icon stays dark, whatever the lamps behind show.
    run("main", 290.0f, 0.0f);
    EXPECT_EQ(slotText("SignalSlot"), "\u2014");
    strip().RedLamp->enableKeyword("_EMISSION");
    strip().onFrame();
    ASSERT_EQ(strip().aspect(), game::SignalAspect::Red);
    EXPECT_TRUE(
        strip().RoundAspects[static_cast<std::size_t>(game::SignalAspect::Dark)]->activeSelf());
    // On the branch, past the junction: only what lies ahead on it.
    run("east", 300.0f, 0.0f);
    EXPECT_EQ(slotText("JunctionSlot"), "\u2014");
    EXPECT_EQ(slotText("SlowDownSlot"), "\u2014");
    EXPECT_EQ(slotText("PlatformSlot"), "Platform 230 m");
}

// A slot for each kind of place the level has, and none for the kinds it has not; the platform's
// always.
TEST_F(DrivingAids, TheStripHoldsOnlyTheKindsOfPlaceTheLevelHas) {
    struct Case {
        const char* level;
        std::vector<const char*> slots, absent;
        float width;  // of the strip: five kinds share the room between the horn and BRAKE
    };
    const Case cases[] = {
        {"SplitLine",
         {"SignalSlot", "CrossingSlot", "JunctionSlot", "SlowDownSlot", "PlatformSlot"},
         {},
         1120.0f},
        {"CityLevel1",
         {"SlowDownSlot", "PlatformSlot"},
         {"SignalSlot", "CrossingSlot", "JunctionSlot"},
         224.0f + 340.0f},
    };
    for (const Case& c : cases) {
        if (std::string(c.level) == "SplitLine")
            open("SplitLine");
        else
            openLevel(content::LevelMode::City, 0);
        frames(2);
        for (const char* slot : c.slots) EXPECT_TRUE(object(slot)) << c.level << " " << slot;
        for (const char* slot : c.absent) EXPECT_FALSE(object(slot)) << c.level << " " << slot;
        const float width = object("LookAheadStrip")->get<engine::UiRect>()->size.x;
        // The platform's slot is wider: it holds the HUD's distance readout, the only figure of
        // the distance to the platform on screen.
        EXPECT_FLOAT_EQ(width, c.width) << c.level;
        EXPECT_EQ(object("DistanceText")->parent(), object("PlatformSlot")) << c.level;
        EXPECT_EQ(object("PlatformSlot")->child("Distance"), nullptr) << c.level;
        EXPECT_TRUE(shown("ReadoutPlate")) << c.level;
    }
}

// "Brake now" shows once braking now would stop the engine just inside the zone's near end, and
// stays while it would stop further on; not before, and not while the brake is on.
TEST_F(DrivingAids, BrakeNowShowsWhenTheMarkerReachesTheZonesNearEnd) {
    openLevel(content::LevelMode::City, 0);
    frames(2);
    // The brake holds the train until the lever first opens.
    rt.input().setKey(engine::Key::W, true);
    frames(2);
    rt.input().setKey(engine::Key::W, false);
    const float nearEnd = driver().platformFrom + 0.5f * loco().engineLength;
    const float speed = 18.0f;
    const float reach = loco().brakingDistance(speed, 1.0f);
    const auto& net = rt.findObjectOf<rail::TrackComponent>()->network;
    const char* track = net.track(driver().platformTrack).id().c_str();
    struct Case {
        const char* where;
        float stopFromNearEnd;
        bool cue;
    };
    const Case cases[] = {{"far short", -150.0f, false},
                          {"just short", -2.0f, false},
                          {"just past the near end", 1.0f, true},
                          {"past the whole zone", 40.0f, true}};
    for (const Case& c : cases) {
        run(track, nearEnd + c.stopFromNearEnd - reach, speed);
        EXPECT_EQ(shown("BrakeNow"), c.cue) << c.where;
    }
    rt.input().setKey(engine::Key::Space, true);
    frames(1);
    EXPECT_FALSE(shown("BrakeNow")) << "the brake is already on";
    rt.input().setKey(engine::Key::Space, false);
}

// Which lamp glows decides the aspect: the most restrictive when more than one does. The icon
// shows it round, or shaped when the player chose shapes; the world's signal post the same.
TEST_F(DrivingAids, SignalsShowTheirAspectInColoursOrInColoursAndShapes) {
    struct Lamps {
        bool red, yellow, green;
        game::SignalAspect aspect;
    };
    const Lamps lamps[] = {{false, false, false, game::SignalAspect::Dark},
                           {true, false, false, game::SignalAspect::Red},
                           {false, true, false, game::SignalAspect::Yellow},
                           {false, false, true, game::SignalAspect::Green},
                           {false, true, true, game::SignalAspect::Yellow},
                           {true, false, true, game::SignalAspect::Red}};
    for (int shapes : {0, 1}) {
        prefs().setInt("SignalShapes", shapes);
        open("SplitLine");
        frames(2);
        game::LookAheadStrip& s = strip();
        for (const Lamps& l : lamps) {
            for (auto [lamp, on] :
                 {std::pair{s.RedLamp, l.red}, {s.YellowLamp, l.yellow}, {s.GreenLamp, l.green}})
                on ? lamp->enableKeyword("_EMISSION") : lamp->disableKeyword("_EMISSION");
            s.onFrame();
            EXPECT_EQ(s.aspect(), l.aspect);
            for (std::size_t i = 0; i < 4; ++i) {
                const bool current = i == static_cast<std::size_t>(l.aspect);
                EXPECT_EQ(s.RoundAspects[i]->activeSelf(), current && !shapes)
                    << "shapes " << shapes << " icon " << i;
                EXPECT_EQ(s.ShapedAspects[i]->activeSelf(), current && shapes)
                    << "shapes " << shapes << " icon " << i;
            }
        }
        // The post: a bar, a chevron and a disc in front of the head instead of round lamps,
        // lit by the same shared materials.
        engine::SceneObject& post = *object("SignalPost");
        for (const char* lamp : {"Red", "Yellow", "Green"}) {
            engine::SceneObject& round = *post.child(lamp);
            engine::SceneObject& shaped = *post.child(std::string(lamp) + "Shape");
            EXPECT_EQ(round.activeSelf(), !shapes) << lamp;
            EXPECT_EQ(shaped.activeSelf(), bool(shapes)) << lamp;
            EXPECT_EQ(shaped.get<engine::MeshRenderer>()->sharedMaterial,
                      round.get<engine::MeshRenderer>()->sharedMaterial);
        }
    }
}

}  // namespace
}  // namespace level_test
