// The lifecycle order, recorded into a list and compared as a sequence: a scene's objects built
// then created in order, inactive objects created on their first activation, objects made
// during a frame, and destroys from inside callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"

namespace {

using Calls = std::vector<std::string>;

// Appends the name of each callback to a list shared by a test's behaviours, so that a missing,
// extra or misplaced call shows up in one comparison. The list is held by reference and must
// outlive the runtime. frameCalls empties it, runs a frame and leaves that frame's calls in it;
// what setActive or setEnabled sets off directly is read from the list before the next frameCalls,
// which would wipe it.
class Recorder : public engine::Behaviour {
  public:
    Recorder(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void onCreate() override { calls_.push_back(name_ + ".create"); }
    void onEnable() override { calls_.push_back(name_ + ".enable"); }
    void onDisable() override { calls_.push_back(name_ + ".disable"); }
    void onFirstFrame() override { calls_.push_back(name_ + ".first"); }
    void onFrame() override { calls_.push_back(name_ + ".frame"); }
    void onAfterFrame() override { calls_.push_back(name_ + ".after"); }
    void onDestroy() override { calls_.push_back(name_ + ".destroy"); }

  private:
    Calls& calls_;
    std::string name_;
};

TEST(Lifecycle, SceneObjectsAreBuiltThenCreatedInOrder) {
    Calls calls;  // before the runtime: its teardown still records onDisable and onDestroy
    engine::Runtime rt;
    rt.scenes().add("Start", [&](engine::Scene& scene) {
        scene.create("a").add<Recorder>(calls, "a");
        calls.push_back("built a");
        scene.create("b").add<Recorder>(calls, "b");
        calls.push_back("built b");
    });
    rt.scenes().load(0);
    rt.frame(0.01f);
    // Creation waits for the whole scene to be built, so b already exists when a's onCreate runs.
    // Create and enable go object by object; after that each phase finishes for both objects
    // before the next begins.
    EXPECT_EQ(calls, (Calls{"built a", "built b", "a.create", "a.enable", "b.create", "b.enable",
                            "a.first", "b.first", "a.frame", "b.frame", "a.after", "b.after"}));
}

// Runs one frame and returns what it recorded.
Calls frameCalls(engine::Runtime& rt, Calls& calls) {
    // Cleared before the frame, not after, so the caller can still read the same calls from the
    // list once this returns a copy.
    calls.clear();
    rt.frame(0.01f);
    return calls;
}

TEST(Lifecycle, InactiveObjectIsCreatedOnItsFirstActivation) {
    Calls calls;
    engine::Runtime rt;
    engine::SceneObject* hidden = nullptr;
    rt.scenes().add("Start", [&](engine::Scene& scene) {
        hidden = &scene.create("hidden");
        hidden->setActive(false);
        hidden->add<Recorder>(calls, "h");
    });
    rt.scenes().load(0);
    EXPECT_EQ(frameCalls(rt, calls), Calls{});
    // Create and enable run inside this call, but the first frame callback waits for the next
    // frame.
    hidden->setActive(true);
    EXPECT_EQ(calls, (Calls{"h.create", "h.enable"}));
    EXPECT_EQ(frameCalls(rt, calls), (Calls{"h.first", "h.frame", "h.after"}));
    // The disable and enable this records are wiped by frameCalls. What counts is that neither
    // onCreate nor onFirstFrame comes a second time.
    hidden->setActive(false);
    hidden->setActive(true);
    EXPECT_EQ(frameCalls(rt, calls), (Calls{"h.frame", "h.after"}));
    EXPECT_EQ(calls.size(), 2u);
}

TEST(Lifecycle, FirstFrameWaitsUntilTheBehaviourIsActiveAndEnabled) {
    Calls calls;
    engine::Runtime rt;
    Recorder* disabled = nullptr;
    engine::SceneObject* panel = nullptr;
    rt.scenes().add("Start", [&](engine::Scene& scene) {
        disabled = &scene.create("d").add<Recorder>(calls, "d");
        // Unlike an inactive object, a disabled behaviour is still created with its scene; only
        // its enable and frame callbacks are held back. That is why enabling it later records
        // d.enable alone.
        disabled->setEnabled(false);
        panel = &scene.create("panel");
        panel->add<Recorder>(calls, "p");
    });
    rt.scenes().load(0);
    rt.frame(0.01f);
    panel->setActive(false);  // created and started; then hidden
    calls.clear();
    EXPECT_EQ(frameCalls(rt, calls), Calls{});
    disabled->setEnabled(true);
    EXPECT_EQ(calls, Calls{"d.enable"});
    EXPECT_EQ(frameCalls(rt, calls), (Calls{"d.first", "d.frame", "d.after"}));
    disabled->setEnabled(false);
    disabled->setEnabled(true);
    panel->setActive(true);  // started before it was hidden: no second first frame
    // Both were switched off and on again, in the order d then panel, and still run in the order
    // they were created, phase by phase.
    EXPECT_EQ(frameCalls(rt, calls), (Calls{"d.frame", "p.frame", "d.after", "p.after"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesItsChildrenAndReactivatingEnablesThem) {
    Calls calls;
    engine::Runtime rt;
    engine::SceneObject& parent = rt.createObject("parent");
    engine::SceneObject& child = parent.createChild("child");
    child.add<Recorder>(calls, "c");
    rt.frame(0.01f);
    calls.clear();
    // The child's own active flag is not touched: it is inactive through its parent, and comes
    // back with it without a second onCreate.
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(frameCalls(rt, calls), Calls{});
    parent.setActive(true);
    EXPECT_EQ(calls, (Calls{"c.enable"}));
}

// Makes a Recorder object from inside its own onFrame, once.
class Spawner : public engine::Behaviour {
  public:
    explicit Spawner(Calls& calls) : calls_(calls) {}
    void onFrame() override {
        calls_.push_back("spawner.frame");
        // Without this guard each frame would add another object, and the second frame's expected
        // list would not hold.
        if (spawned_) return;
        spawned_ = true;
        runtime().createObject("late").add<Recorder>(calls_, "late");
    }

  private:
    Calls& calls_;
    bool spawned_ = false;
};

TEST(Lifecycle, ObjectMadeDuringAFrameIsCreatedAtOnceAndStartsTheNextFrame) {
    Calls calls;
    engine::Runtime rt;
    rt.createObject("spawner").add<Spawner>(calls);
    EXPECT_EQ(frameCalls(rt, calls), (Calls{"spawner.frame", "late.create", "late.enable"}));
    // First frame callbacks run in a pass before any onFrame, so late.first comes ahead of
    // spawner.frame although the spawner is older. In the frame that made it, the new object got
    // no onAfterFrame either.
    EXPECT_EQ(frameCalls(rt, calls),
              (Calls{"late.first", "spawner.frame", "late.frame", "late.after"}));
}

// Destroys a target object (possibly its own) in onFrame.
class Destroyer : public engine::Behaviour {
  public:
    Destroyer(Calls& calls, engine::Ref<engine::SceneObject> target)
        : calls_(calls), target_(std::move(target)) {}
    void onFrame() override {
        calls_.push_back("destroyer.frame");
        // The reference reads null once the target is gone, so later frames skip the destroy
        // instead of dereferencing null.
        if (target_) runtime().destroy(*target_);
    }
    void onDestroy() override { calls_.push_back("destroyer.destroy"); }

  private:
    Calls& calls_;
    engine::Ref<engine::SceneObject> target_;
};

TEST(Lifecycle, DestroyInsideACallbackStopsTheTargetAtOnce) {
    Calls calls;
    engine::Runtime rt;
    engine::SceneObject& destroyer = rt.createObject("destroyer");
    engine::SceneObject& victim = rt.createObject("victim");
    engine::SceneObject& victimChild = victim.createChild("child");
    destroyer.add<Destroyer>(calls, engine::Ref<engine::SceneObject>(victim));
    victim.add<Recorder>(calls, "v");
    victimChild.add<Recorder>(calls, "vc");
    // Taken before the frame, because the plain references to the victim and its child must not be
    // used after the destroy.
    const engine::Ref<engine::SceneObject> victimRef(victim), childRef(victimChild);
    rt.frame(0.01f);  // the victims come after the destroyer: they are gone before their turn
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    // Both victims had their first frame callback, since that pass ends before the destroyer's
    // onFrame, but neither reaches onFrame or onAfterFrame. The parent is disabled and destroyed
    // in full before its child.
    EXPECT_EQ(calls,
              (Calls{"v.create", "v.enable", "vc.create", "vc.enable", "v.first", "vc.first",
                     "destroyer.frame", "v.disable", "v.destroy", "vc.disable", "vc.destroy"}));
    EXPECT_EQ(rt.findAllObjectsOf<Recorder>().size(), 0u);
}

TEST(Lifecycle, BehaviourDestroyingItsOwnObjectGetsOnDestroyOnce) {
    Calls calls;
    engine::Runtime rt;
    engine::SceneObject& self = rt.createObject("self");
    self.add<Destroyer>(calls, engine::Ref<engine::SceneObject>(self));
    // onDestroy runs while the behaviour's own onFrame is still on the stack, so the object's
    // memory must last beyond the call. The empty second frame shows that reclaiming it does not
    // report the destroy again.
    EXPECT_EQ(frameCalls(rt, calls), (Calls{"destroyer.frame", "destroyer.destroy"}));
    EXPECT_EQ(frameCalls(rt, calls), Calls{});
}

}  // namespace
