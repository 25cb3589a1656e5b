// Timed sequences and delayed calls: waits on game and unscaled time, frame waits, start order,
// and who ends them (deactivation ends routines but not delayed calls; destroy ends both;
// merely disabling ends neither).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime.h"

namespace {

using Calls = std::vector<std::string>;

class Sequencer : public engine::Behaviour {
  public:
    explicit Sequencer(Calls& calls) : calls_(calls) {}

    engine::Routine Waits(std::string name, double seconds) {
        calls_.push_back(name + ".start");
        co_await engine::wait(seconds);
        calls_.push_back(name + ".done");
    }
    engine::Routine WaitsUnscaled(double seconds) {
        co_await engine::waitUnscaled(seconds);
        calls_.push_back("unscaled.done");
    }
    engine::Routine Frames(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::nextFrame();
            calls_.push_back(name + std::to_string(i));
        }
    }
    engine::Routine EndOfFrame() {
        co_await engine::endOfFrame();
        calls_.push_back("eof");
    }
    void onAfterFrame() override { calls_.push_back("after"); }

    bool operation(std::string_view name, bool run) override {
        return offer(this, name, run, {{"WinCheck", &Sequencer::WinCheck}});
    }
    void WinCheck() { calls_.push_back("WinCheck"); }

  private:
    Calls& calls_;
};

class RoutineTest : public ::testing::Test {
  protected:
    RoutineTest() : owner(rt.createObject("owner")), seq(owner.add<Sequencer>(calls)) {
        rt.frame(0.01f);
        calls.clear();
    }
    // Calls other than the per-frame "after" marker.
    Calls events() const {
        Calls out;
        for (const auto& c : calls)
            if (c != "after") out.push_back(c);
        return out;
    }
    Calls calls;  // before the runtime, which outlives it otherwise
    engine::Runtime rt;
    engine::SceneObject& owner;
    Sequencer& seq;
};

TEST_F(RoutineTest, WaitResumesOnceItsGameTimeHasPassed) {
    seq.startRoutine(seq.Waits("a", 0.5));
    EXPECT_EQ(events(), Calls{"a.start"});  // runs at once up to its first wait
    rt.advance(0.49, 0.01);
    EXPECT_EQ(events(), Calls{"a.start"});
    rt.advance(0.01, 0.01);
    EXPECT_EQ(events(), (Calls{"a.start", "a.done"}));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsWaitsAndDelayedCallsButNotUnscaledWaits) {
    seq.startRoutine(seq.Waits("a", 0.2));
    seq.startRoutine(seq.WaitsUnscaled(0.2));
    seq.invoke("WinCheck", 0.2f);
    rt.clock().setScale(0.0f);
    rt.advance(1.0);
    EXPECT_EQ(events(), (Calls{"a.start", "unscaled.done"}));
    rt.clock().setScale(1.0f);
    rt.advance(0.2);
    EXPECT_EQ(events(), (Calls{"a.start", "unscaled.done", "a.done", "WinCheck"}));
}

TEST_F(RoutineTest, DueRoutinesResumeInStartOrder) {
    seq.startRoutine(seq.Waits("late", 0.2));
    seq.startRoutine(seq.Frames("f", 2));
    seq.startRoutine(seq.Waits("early", 0.1));
    rt.frame(0.25f);
    EXPECT_EQ(events(), (Calls{"late.start", "early.start", "late.done", "f0", "early.done"}));
}

// Waits of many lengths made over several frames, out of order, a zero wait among them, and
// one made by a main-thread task at the start of a frame (which is due at once but must still
// wait for a later frame): each resumes in the first frame whose time has reached its wake-up,
// and those due together in start order.
TEST_F(RoutineTest, TimeWaitsMadeAcrossFramesEachResumeAtTheirOwnFrame) {
    struct Case {
        const char* name;
        int startAfterFrame;  // 0: before the first frame
        double seconds;
        int resumeFrame;
    };
    const Case cases[] = {
        {"a", 0, 0.35, 4}, {"b", 0, 0.1, 1}, {"c", 0, 0.2, 2},  {"d", 1, 0.05, 2}, {"e", 1, 0.0, 2},
        {"f", 2, 1.0, 12}, {"g", 2, 0.1, 3}, {"h", 3, 0.05, 4}, {"i", 3, 0.3, 6},
    };
    std::vector<std::pair<std::string, std::uint64_t>> resumed;
    struct Stamper : engine::Behaviour {
        std::vector<std::pair<std::string, std::uint64_t>>* out = nullptr;
        engine::Routine Waits(std::string name, double seconds) {
            co_await engine::wait(seconds);
            out->emplace_back(name, runtime().clock().frameCount());
        }
    };
    auto& stamper = rt.createObject("stamper").add<Stamper>();
    stamper.out = &resumed;
    const std::uint64_t first = rt.clock().frameCount();
    for (int frame = 0; frame <= 12; ++frame) {
        for (const Case& c : cases)
            if (c.startAfterFrame == frame) stamper.startRoutine(stamper.Waits(c.name, c.seconds));
        if (frame == 4) {  // a zero wait made at the start of frame 5, before the routine stage
            rt.mainThread().post([&] { stamper.startRoutine(stamper.Waits("task", 0.0)); });
        }
        rt.frame(0.1f);
    }
    std::vector<std::pair<std::string, std::uint64_t>> expected;
    for (int frame = 1; frame <= 12; ++frame) {
        for (const Case& c : cases)
            if (c.resumeFrame == frame)
                expected.emplace_back(c.name, first + static_cast<std::uint64_t>(frame));
        if (frame == 6) expected.emplace_back("task", first + 6);
    }
    EXPECT_EQ(resumed, expected);
    EXPECT_EQ(rt.routines().waiting(), 0u);
}

TEST_F(RoutineTest, WaitOfNaNSecondsCountsAsNoWaitAndKeepsTheOthersInOrder) {
    seq.startRoutine(seq.Waits("later", 0.05));
    seq.startRoutine(seq.Waits("nan", std::nan("")));
    seq.startRoutine(seq.Waits("soon", 0.0));
    rt.frame(0.01f);
    EXPECT_EQ(events(), (Calls{"later.start", "nan.start", "soon.start", "nan.done", "soon.done"}));
    rt.advance(0.05, 0.01);
    EXPECT_EQ(events().back(), "later.done");
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameWaitForTheirMoment) {
    seq.startRoutine(seq.Frames("f", 2));
    seq.startRoutine(seq.EndOfFrame());
    EXPECT_TRUE(calls.empty());
    rt.frame(0.01f);
    EXPECT_EQ(calls, (Calls{"f0", "after", "eof"}));
    rt.frame(0.01f);
    EXPECT_EQ(calls, (Calls{"f0", "after", "eof", "f1", "after"}));
    EXPECT_EQ(rt.routines().waiting(), 0u);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButNotDelayedCalls) {
    seq.startRoutine(seq.Waits("a", 0.1));
    seq.invoke("WinCheck", 0.1f);
    owner.setActive(false);
    owner.setActive(true);  // coming back does not revive the routine
    rt.advance(0.5);
    EXPECT_EQ(events(), (Calls{"a.start", "WinCheck"}));
}

TEST_F(RoutineTest, DisablingEndsNeither) {
    seq.startRoutine(seq.Waits("a", 0.1));
    seq.invoke("WinCheck", 0.1f);
    seq.setEnabled(false);
    rt.advance(0.5);
    EXPECT_EQ(events(), (Calls{"a.start", "a.done", "WinCheck"}));
}

TEST_F(RoutineTest, DestroyEndsRoutinesAndDelayedCalls) {
    seq.startRoutine(seq.Waits("a", 0.1));
    seq.invoke("WinCheck", 0.1f);
    rt.destroy(owner);
    rt.advance(0.5);
    EXPECT_EQ(events(), Calls{"a.start"});
    EXPECT_EQ(rt.routines().waiting(), 0u);
}

TEST_F(RoutineTest, InactiveBehaviourCannotStartARoutine) {
    owner.setActive(false);
    seq.startRoutine(seq.Waits("a", 0.1));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(rt.log().mentions("Routine not started"));
}

TEST_F(RoutineTest, RepeatingCallRunsEveryPeriodUntilCancelled) {
    seq.invokeRepeating("WinCheck", 0.5f, 1.0f);
    EXPECT_TRUE(seq.isInvoking("WinCheck"));
    rt.advance(2.6);
    EXPECT_EQ(events(), (Calls{"WinCheck", "WinCheck", "WinCheck"}));
    seq.cancelInvoke();
    EXPECT_FALSE(seq.isInvoking("WinCheck"));
    rt.advance(2.0);
    EXPECT_EQ(events().size(), 3u);
}

TEST_F(RoutineTest, DelayedCallToAnUnknownOperationIsAProgrammingError) {
    EXPECT_DEATH_IF_SUPPORTED(seq.invoke("WinChek", 1.0f), "does not offer");
}

}  // namespace
