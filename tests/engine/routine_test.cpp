// Timed sequences and delayed calls: waits on game and unscaled time, frame waits, start order,
// and who ends them (deactivation ends routines but not delayed calls; destroy ends both;
// merely disabling ends neither).
#include <gtest/gtest.h>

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
