// Events: handlers run in the order they were added; removals inside a handler take effect at
// once, additions from the next raise; a behaviour's subscriptions end when it is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"

namespace {
using Calls = std::vector<std::string>;

TEST(Event, HandlersRunInTheOrderTheyWereAdded) {
    engine::Event<int> e;
    Calls calls;
    e.add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.raise(1);
    EXPECT_EQ(calls, (Calls{"a1", "b1"}));
}

TEST(Event, RemovalInsideAHandlerTakesEffectAtOnce) {
    engine::Event<> e;
    Calls calls;
    engine::Connection self, later;
    self = e.add([&] {
        calls.push_back("self");
        e.remove(self);
        e.remove(later);
    });
    later = e.add([&] { calls.push_back("later"); });
    e.add([&] { calls.push_back("last"); });
    e.raise();
    e.raise();
    EXPECT_EQ(calls, (Calls{"self", "last", "last"}));
    EXPECT_EQ(e.handlerCount(), 1u);
}

TEST(Event, HandlerAddedDuringARaiseRunsFromTheNextOne) {
    engine::Event<> e;
    int added = 0;
    e.add([&] { e.add([&] { ++added; }); });
    e.raise();
    EXPECT_EQ(added, 0);
    e.raise();
    EXPECT_EQ(added, 1);
}

TEST(Event, SubscriptionEndsWithItsScopeAndOutlivesItsEvent) {
    int calls = 0;
    engine::Subscription outlived;
    {
        engine::Event<> e;
        {
            engine::Subscription s = e.subscribe([&] { ++calls; });
            e.raise();
        }
        e.raise();
        outlived = e.subscribe([&] { ++calls; });
    }
    outlived.reset();  // the event is gone: nothing to end, nothing to crash
    EXPECT_EQ(calls, 1);
}

class Listener : public engine::Behaviour {
  public:
    explicit Listener(engine::Event<>& e) : event_(e) {}
    void onCreate() override {
        subscribe(event_, [this] { ++heard; });
    }
    int heard = 0;

  private:
    engine::Event<>& event_;
};

TEST(Event, BehaviourSubscriptionEndsWhenItIsDestroyed) {
    engine::Runtime rt;
    engine::Event<> e;
    engine::SceneObject& o = rt.createObject("listener");
    Listener& l = o.add<Listener>(e);
    e.raise();
    EXPECT_EQ(l.heard, 1);
    rt.destroy(o);
    EXPECT_EQ(e.handlerCount(), 0u);
    e.raise();  // would reach freed memory if the handler were still there
}

TEST(Event, HandlerMayDestroyAnotherListenerMidRaise) {
    engine::Runtime rt;
    engine::Event<> e;
    engine::SceneObject& first = rt.createObject("first");
    engine::SceneObject& second = rt.createObject("second");
    e.add([&] { rt.destroy(second); });
    first.add<Listener>(e);
    Listener& victim = second.add<Listener>(e);
    e.raise();
    EXPECT_EQ(victim.heard, 0);
    EXPECT_EQ(e.handlerCount(), 2u);
}

}  // namespace
