// The red-lamp controller: the blink from the player's train entering, the other train shown,
// the hold flag that darkens the lamp within one cycle and keeps it dark, the release that
// resumes the blink, and the static instance.
#include "level/RedLightOnScript.h"

#include "trackside_world.h"

namespace {

using trackside_test::World;

struct Controller : World {
    std::shared_ptr<engine::Material> red = lamp("red");
    engine::SceneObject& other = rt.createObject("other train");
    game::RedLightOnScript& script = zone<game::RedLightOnScript>("RedLightOn");
    Controller() {
        other.setActive(false);
        script.RedLight = red;
        script.NPC1Train = &other;
        frame();
    }
    bool lit() const { return red->isKeywordEnabled("_EMISSION"); }
};

TEST(RedLightOnScript, TrainEnteringLightsTheLampAndShowsTheOtherTrain) {
    Controller c;
    EXPECT_FALSE(c.lit());
    c.enter(c.script, "TrainEngine");
    EXPECT_TRUE(c.lit());
    EXPECT_TRUE(c.script.isTrue);
    EXPECT_TRUE(c.other.activeSelf());
    EXPECT_EQ(game::RedLightOnScript::Instance.get(), &c.script);
}

TEST(RedLightOnScript, BlinksHalfASecondLitAndHalfDark) {
    Controller c;
    const double start = c.enter(c.script, "TrainEngine");
    // Sample the middle of each half for three cycles: lit, dark, lit, dark, ...
    for (int half = 0; half < 6; ++half) {
        c.step(start + 0.25 + 0.5 * half - c.now());
        EXPECT_EQ(c.lit(), half % 2 == 0) << "half " << half;
    }
}

TEST(RedLightOnScript, HoldDuringALitHalfDarkensAtItsEndAndStaysDarkUntilReleased) {
    Controller c;
    const double start = c.enter(c.script, "TrainEngine");
    c.step(start + 1.2 - c.now());  // inside the second lit half
    ASSERT_TRUE(c.lit());
    c.script.LightOn = true;
    const auto spans = c.glow(c.red, start, 3.0);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_GE(spans[0].to, 1.5) << "the lit half runs to its end";
    EXPECT_LE(spans[0].to, 1.6) << "and goes dark then";
    EXPECT_TRUE(c.script.isTrue) << "held dark with the phase at lit";

    c.script.LightOn = false;
    c.frame();
    EXPECT_TRUE(c.lit()) << "release resumes with a lit half at once";
    c.step(0.75);
    EXPECT_FALSE(c.lit()) << "and blinks again";
}

TEST(RedLightOnScript, OnlyThePlayersTrainStartsTheBlink) {
    for (const std::string& tag : trackside_test::kTags) {
        if (tag == "TrainEngine") continue;
        Controller c;
        c.enter(c.script, tag);
        c.step(0.3);
        EXPECT_FALSE(c.lit()) << tag;
        EXPECT_FALSE(c.other.activeSelf()) << tag;
    }
}

TEST(RedLightOnScript, OffTrainHidesTheOtherTrainAndALaterControllerTakesTheInstance) {
    Controller c;
    c.enter(c.script, "TrainEngine");
    c.script.OFFTrain();
    EXPECT_FALSE(c.other.activeSelf());
    auto& later = c.zone<game::RedLightOnScript>("another");
    EXPECT_EQ(game::RedLightOnScript::Instance.get(), &later);
    c.rt.destroy(later.object());
    EXPECT_EQ(game::RedLightOnScript::Instance.get(), nullptr);
}

}  // namespace
