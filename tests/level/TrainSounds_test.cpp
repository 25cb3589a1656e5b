// The train's and the line's sounds in whole levels: the engine's voice by train and how it
// follows the speed, steam beats and wheel clicks at the rates the wheels give, the brake squeal
// above 10 km/h only, the crash and lose sounds, the crossing's bell growing louder as the
// train nears, and every source in the sound group.
#include "level/TrainSounds.h"

#include <cmath>

#include "level_game.h"

namespace level_test {
namespace {

class Sounds : public LevelGame {
  protected:
    game::TrainSounds& sounds() { return *rt.findObjectOf<game::TrainSounds>(); }
    void start(int train, int level = 0) {
        prefs().setInt("Player", train);
        openLevel(content::LevelMode::City, level);
        frames(2);
    }
    std::size_t plays(std::string_view clip) {
        std::size_t n = 0;
        for (const auto& p : rt.audio().played()) n += p.clip == clip;
        return n;
    }
    // Runs with the throttle open until the train reaches `kmh`.
    void accelerateTo(float kmh) {
        rt.input().setKey(engine::Key::W, true);
        until([&] { return loco().speedKmh() >= kmh; }, 120.0);
        rt.input().setKey(engine::Key::W, false);
    }
};

TEST_F(Sounds, EngineVoiceByTrainRisesWithSpeed) {
    struct Case {
        int train;
        const char* loop;
    };
    for (const Case c :
         {Case{0, "ElectricMotor"}, Case{1, "ElectricMotor"}, Case{2, "DieselEngine"},
          Case{3, "DieselEngine"}, Case{4, "ElectricMotor"}}) {
        SCOPED_TRACE(c.train);
        rt.audio().clearPlayed();
        start(c.train);
        EXPECT_EQ(plays(c.loop), 1u);
        EXPECT_EQ(plays("Chuffs"), 0u);
        accelerateTo(10.0f);
        step(0.5);
        const float slowVolume = sounds().engineVolume(), slowPitch = sounds().enginePitch();
        accelerateTo(70.0f);
        step(0.5);
        EXPECT_EQ(plays(c.loop), 1u);
        EXPECT_GT(sounds().enginePitch(), slowPitch + 0.1f);
        EXPECT_GT(sounds().engineVolume(), slowVolume);
    }
}

// The steam loop holds one wheel turn (four beats) and the joints loop one rail joint: played at
// their pitches they keep step with the wheels at every speed.
TEST_F(Sounds, SteamBeatsAndWheelClicksKeepStepWithTheWheels) {
    start(5);
    game::TrainSounds& s = sounds();
    const engine::AudioSource* steam = nullptr;
    const engine::AudioSource* joints = nullptr;
    for (const engine::AudioSource* a : rt.audio().sources()) {
        if (a->clip && a->clip->name == "Chuffs") steam = a;
        if (a->clip && a->clip->name == "RailJoints") joints = a;
    }
    ASSERT_NE(steam, nullptr);
    ASSERT_NE(joints, nullptr);
    for (const float kmh : {15.0f, 60.0f, 150.0f}) {
        SCOPED_TRACE(kmh);
        accelerateTo(kmh);
        step(0.3);
        const float v = loco().speed();
        ASSERT_TRUE(steam->isPlaying());
        const float turnsPerSecond = v / (6.2831853f * s.DriverRadius);
        EXPECT_NEAR(steam->effectivePitch() / steam->clip->length(), turnsPerSecond,
                    0.02f * turnsPerSecond);
        ASSERT_TRUE(joints->isPlaying());
        const float jointsPerSecond = v / s.JointSpacing;
        EXPECT_NEAR(joints->effectivePitch() / joints->clip->length(), jointsPerSecond,
                    0.02f * jointsPerSecond);
    }
    EXPECT_EQ(plays("ElectricMotor") + plays("DieselEngine"), 0u);
}

TEST_F(Sounds, BrakesSquealOnlyAboveTenKmh) {
    start(0);
    accelerateTo(60.0f);
    rt.input().setKey(engine::Key::Space, true);
    step(0.5);
    EXPECT_GT(sounds().squealVolume(), 0.15f);
    until([&] { return loco().speedKmh() < 9.0f; }, 60.0);
    step(1.0);
    EXPECT_EQ(sounds().squealVolume(), 0.0f);

    // From below 10 km/h, braking makes no squeal at all.
    rt.input().setKey(engine::Key::Space, false);
    rt.audio().clearPlayed();
    accelerateTo(8.0f);
    rt.input().setKey(engine::Key::Space, true);
    step(3.0);
    EXPECT_EQ(plays("BrakeSqueal"), 0u);
}

TEST_F(Sounds, CrashThenLoseJingleWithTheLossPanel) {
    start(0);
    accelerateTo(20.0f);
    meet("Hurdel");
    step(0.2);
    EXPECT_EQ(plays("Crash"), 1u);
    EXPECT_EQ(plays("Lose"), 0u);
    step(1.5);
    ASSERT_TRUE(shown("WaterFall"));
    EXPECT_EQ(plays("Lose"), 1u);
    step(3.0);
    EXPECT_EQ(plays("Crash"), 1u);
    // The engine dies away once the crash has switched it off.
    EXPECT_EQ(sounds().engineVolume(), 0.0f);
}

TEST_F(Sounds, CrossingBellLouderAsTheTrainNears) {
    start(0, 6);  // a signal with its red lamps at 250-900 m, a road crossing at 1500 m
    auto& sound = sounds();
    ASSERT_EQ(sound.Crossings.size(), 1u);
    EXPECT_EQ(sound.bellVolume(), 0.0f);
    const glm::vec3 crossing = sound.Crossings[0];
    auto distance = [&] { return glm::distance(loco().object().transform().position(), crossing); };
    // A lamp of the test's own, lit throughout: the level's signal would set its own dark.
    sound.RedLamp = std::make_shared<engine::Material>();
    sound.RedLamp->enableKeyword("_EMISSION");
    float quieter = 0.0f;
    for (float before : {1200.0f, 600.0f, 100.0f}) {
        SCOPED_TRACE(before);
        auto& rails = *rt.findObjectOf<rail::TrackComponent>();
        loco().placeOn(rails, {loco().trackPosition().track, 1500.0f - before});
        loco().setSpeed(0.0f);
        step(1.0);
        EXPECT_NEAR(distance(), before, 30.0f);
        EXPECT_GT(sound.bellVolume(), quieter);
        quieter = sound.bellVolume();
    }
    EXPECT_GT(quieter, 0.15f);
    sound.RedLamp->disableKeyword("_EMISSION");
    step(2.0);
    EXPECT_EQ(sound.bellVolume(), 0.0f);
}

TEST_F(Sounds, AnotherTrainRumblesLouderTheNearerItRuns) {
    start(0, 6);  // the freight train crosses the line ahead once the signal shows it
    EXPECT_EQ(sounds().passingVolume(), 0.0f);
    // Held by reference: the level removes the train once it has gone by.
    engine::Ref<engine::SceneObject> freight = object("NPCTrain_freight");
    ASSERT_TRUE(freight);
    // The player's train waits before the signal, where the freight's line crosses its own.
    loco().placeOn(*rt.findObjectOf<rail::TrackComponent>(),
                   {loco().trackPosition().track, 650.0f});
    freight->setActive(true);
    const glm::vec3 at = loco().object().transform().position();
    float nearest = 1e9f, farthest = 0.0f, atNearest = 0.0f, atFarthest = 0.0f;
    for (double t = 0; t < 40.0; t += kFrame) {
        rt.frame(kFrame);
        if (!freight) break;
        const auto* other = freight->getInChildren<rail::Locomotive>();
        ASSERT_NE(other, nullptr);
        const float d = glm::distance(at, other->object().transform().position());
        if (d < nearest) nearest = d, atNearest = sounds().passingVolume();
        if (d > farthest && t > 1.0) farthest = d, atFarthest = sounds().passingVolume();
    }
    ASSERT_LT(nearest, 200.0f);
    EXPECT_GT(atNearest, 0.05f);
    EXPECT_GT(atNearest, atFarthest);
    if (freight) freight->setActive(false);
    step(2.0);
    EXPECT_EQ(sounds().passingVolume(), 0.0f);
}

TEST_F(Sounds, EverySourceOfTheLevelPlaysInTheSoundGroup) {
    start(0);
    accelerateTo(30.0f);
    for (const engine::AudioSource* s : rt.audio().sources()) {
        SCOPED_TRACE(s->object().name);
        EXPECT_EQ(s->outputGroup, "Sound");
    }
}

}  // namespace
}  // namespace level_test
