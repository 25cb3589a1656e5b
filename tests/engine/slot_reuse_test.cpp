// The runtime's tables by slot (the frame state of each behaviour on a per-frame list, the
// routine epoch of each behaviour that started routines) hand a destroyed behaviour's slot to
// the next one made. Whatever the old owner left behind must not reach the new one, and the
// new one must run as if the slot were fresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"

namespace {

using Calls = std::vector<std::string>;

class Named : public engine::Behaviour {
  public:
    Named(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void onFrame() override { calls_.push_back(name_ + ".frame"); }

  private:
    Calls& calls_;
    std::string name_;
};

class Waiter : public engine::Behaviour {
  public:
    Waiter(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    engine::Routine Later(double seconds) {
        co_await engine::wait(seconds);
        calls_.push_back(name_ + ".later");
    }

  private:
    Calls& calls_;
    std::string name_;
};

TEST(SlotReuse, ABehaviourInADestroyedOnesSlotRunsAndTheOldOneStaysGone) {
    Calls calls;
    engine::Runtime rt;
    engine::SceneObject& old = rt.createObject("old");
    old.add<Named>(calls, "old");
    rt.frame(0.01f);
    rt.destroy(old);
    rt.frame(0.01f);  // reclaimed at the end of this frame: its slot is free
    engine::SceneObject& fresh = rt.createObject("fresh");
    auto& named = fresh.add<Named>(calls, "fresh");
    rt.frame(0.01f);
    named.setEnabled(false);
    rt.frame(0.01f);
    named.setEnabled(true);
    fresh.setActive(false);
    rt.frame(0.01f);
    fresh.setActive(true);
    rt.frame(0.01f);
    EXPECT_EQ(calls, (Calls{"old.frame", "fresh.frame", "fresh.frame"}));
}

TEST(SlotReuse, RoutinesOfADestroyedOwnerNeverResumeInItsSuccessor) {
    Calls calls;
    engine::Runtime rt;
    engine::SceneObject& old = rt.createObject("old");
    auto& oldWaiter = old.add<Waiter>(calls, "old");
    oldWaiter.startRoutine(oldWaiter.Later(0.05));
    rt.destroy(old);
    rt.frame(0.01f);
    // It takes the routine slot the old owner gave up when it died, while the old routine
    // still waits in the queue.
    engine::SceneObject& fresh = rt.createObject("fresh");
    auto& waiter = fresh.add<Waiter>(calls, "fresh");
    waiter.startRoutine(waiter.Later(0.05));
    rt.advance(0.2, 0.01);
    EXPECT_EQ(calls, Calls{"fresh.later"});
    EXPECT_EQ(rt.routines().waiting(), 0u);
}

}  // namespace
