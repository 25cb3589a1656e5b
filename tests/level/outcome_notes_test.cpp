// The outcome's explanations: a crash says under "Crashed!" what the train ran into, whatever
// it was; a train that comes to rest past its platform is offered "Overshot: Retry", which
// retries the level, while one that stops in the zone or short of it is not.
#include "level/CollisionDetection.h"
#include "level/OvershotPrompt.h"
#include "level_game.h"

namespace level_test {
namespace {

using content::LevelMode;

using OutcomeNotes = LevelGame;

TEST_F(OutcomeNotes, ACrashSaysWhatTheTrainRanInto) {
    // City level 7 holds all four: the other train its signal protects, the crossing's road
    // vehicles, the works barrier in front of the spawn and the track end.
    struct Case {
        const char* hit;  // the start of the name of what is met
        const char* reason;
    };
    const Case cases[] = {{"NPCTrain_freight", "Red signal passed"},
                          {"MaxCar", "Vehicle on the crossing"},
                          {"LastHurdel", "Obstacle on the track"},
                          {"EndMaxPoint", "End of the line"}};
    for (const Case& c : cases) {
        openLevel(LevelMode::City, 6);
        frames(2);
        engine::SceneObject* hit = nullptr;
        rt.forEachObject([&](engine::SceneObject& o) {
            if (!hit && o.name.starts_with(c.hit)) hit = &o;
        });
        ASSERT_TRUE(hit) << c.hit;
        // What crashes the engine: the object's own trigger, or that of a part of it, tagged
        // as something to crash into.
        auto crashes = [](engine::SceneObject& o) -> engine::Collider* {
            auto* collider = o.get<engine::Collider>();
            return collider && (o.tag == "Hurdel" || o.tag == "EndMaxPoint") ? collider : nullptr;
        };
        engine::Collider* collider = crashes(*hit);
        for (std::size_t i = 0; !collider && i < hit->childCount(); ++i)
            collider = crashes(hit->childAt(i));
        ASSERT_TRUE(collider) << c.hit;
        auto& handler = *rt.findWithTag("TrainEngine")->get<game::CollisionDetection>();
        handler.onTriggerEnter(*collider);
        EXPECT_EQ(handler.crashReason(), c.reason) << c.hit;
        step(1.6);
        ASSERT_TRUE(shown("WaterFall")) << c.hit;
        EXPECT_TRUE(shown("CrashReasonText"));
        EXPECT_EQ(object("CrashReasonText")->get<engine::Text>()->text, c.reason) << c.hit;
    }
}

TEST_F(OutcomeNotes, OnlyATrainStoppedPastItsPlatformIsOfferedARetry) {
    struct Case {
        float offset;  // metres from the platform's middle; the zone leaves 4 m either side
        bool offered;
    };
    const Case cases[] = {{-9.0f, false}, {2.0f, false}, {6.0f, true}, {30.0f, true}};
    for (const Case& c : cases) {
        openLevel(LevelMode::City, 0);
        frames(2);
        park(c.offset);
        step(0.5);
        EXPECT_FALSE(shown("OvershotPrompt")) << c.offset << ": not before it has stood a while";
        step(1.0);
        EXPECT_EQ(shown("OvershotPrompt"), c.offered) << c.offset;
        rt.input().setKey(engine::Key::Space, false);
    }
    // Rolling on, the prompt goes; standing again, it comes back, and retries the level.
    loco().setSpeed(3.0f);
    frames(1);
    EXPECT_FALSE(shown("OvershotPrompt"));
    loco().setSpeed(0.0f);
    rt.input().setKey(engine::Key::Space, true);
    step(1.2);
    ASSERT_TRUE(shown("OvershotPrompt"));
    prefs().setInt("LevelNo", 0);
    click("OvershotPrompt");
    until([&] { return rt.scenes().currentName() == "TimeLineScean"; });
    EXPECT_EQ(rt.scenes().currentName(), "TimeLineScean");
}

}  // namespace
}  // namespace level_test
