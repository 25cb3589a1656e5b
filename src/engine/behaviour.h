// Components and behaviours. A Component is data on a scene object; a Behaviour adds the
// lifecycle callbacks, written down once here and run by the runtime in this order:
//   onCreate       once, when its object is first active after it was made (a scene's objects
//                  are all built first, then created in creation order);
//   onEnable       each time it becomes active and enabled; onDisable when it stops being so;
//   onFirstFrame   once, before any of its per-frame, physics or trigger callbacks;
//   onPhysicsStep  at each fixed 0.02 s step, then the trigger callbacks of that step;
//   onFrame        every frame, in creation order; onAfterFrame after all other frame work;
//   onDestroy      once, when it or its object is destroyed (after onDisable).
// Only the callbacks a class overrides put it on the runtime's per-frame lists (see
// SceneObject::add), so an idle behaviour costs nothing per frame. Those lists call a plain
// function made for the behaviour's own class (FrameCalls), not the virtual, so a frame walks
// a dense array and touches a behaviour only to run it.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class Behaviour;
class Runtime;
class SceneObject;
class Transform;
class Collider;
class Collider2D;
struct FrameCalls;

class Component : public Object {
  public:
    SceneObject& object() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;
    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    // This component as a behaviour, or null: a dynamic_cast costs too much where every
    // trigger event asks it of each component of both objects.
    virtual Behaviour* asBehaviour() { return nullptr; }

  private:
    friend class SceneObject;
    friend class Runtime;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;

  protected:
    static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};
    // The behaviour's place in the runtime's table of frame states; kNoSlot for components and
    // for behaviours without per-frame callbacks.
    std::uint32_t frameSlot_ = kNoSlot;

    std::uint64_t order_ = 0;  // creation order across the runtime
};

class Behaviour : public Component {
  public:
    Behaviour* asBehaviour() final { return this; }

    // Callback flags: which of the per-frame callbacks a class overrides.
    enum Callbacks : std::uint8_t { kFrame = 1, kAfterFrame = 2, kPhysicsStep = 4 };

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerStay2D(Collider2D&) {}
    virtual void onTriggerExit2D(Collider2D&) {}

    // The operations this class offers to delayed calls by name. With run false it only
    // answers whether `name` is one of them. Classes implement it with offer():
    //   bool operation(std::string_view name, bool run) override {
    //       return offer(this, name, run, {{"WinCheck", &WInCheacker::WinCheck}});
    //   }
    virtual bool operation(std::string_view name, bool run);

    void setEnabled(bool enabled) override;
    bool isActiveAndEnabled() const;
    bool created() const { return created_; }
    bool started() const { return started_; }

    // Timed sequences owned by this behaviour (see routine.h).
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // Delayed calls by operation name, on game time. They survive disable and deactivation and
    // are dropped when the behaviour is destroyed. An unknown name is a programming error.
    void invoke(std::string_view operation, float delaySeconds);
    void invokeRepeating(std::string_view operation, float firstSeconds, float periodSeconds);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;

    // Handlers that run only while this behaviour lives; they end when it is destroyed.
    template <class... Args, class F>
    void subscribe(Event<Args...>& event, F&& handler) {
        Ref<Behaviour> self(this);
        subscriptions_.push_back(event.subscribe(
            [self, fn = std::function<void(Args...)>(std::forward<F>(handler))](Args... args) {
                if (self) fn(args...);
            }));
    }

  protected:
    template <class T>
    using OperationList = std::initializer_list<std::pair<std::string_view, void (T::*)()>>;
    template <class T>
    static bool offer(T* self, std::string_view name, bool run, OperationList<T> operations) {
        for (const auto& [opName, fn] : operations) {
            if (opName == name) {
                if (run) (self->*fn)();
                return true;
            }
        }
        return false;
    }

  private:
    friend class Runtime;
    friend class SceneObject;
    friend class RoutineScheduler;
    const FrameCalls* calls_ = nullptr;  // null: on no per-frame list
    bool created_ = false;
    bool started_ = false;
    std::uint32_t routineSlot_ = kNoSlot;  // its place in the routine scheduler, once it has one
    std::vector<Subscription> subscriptions_;
};

// The per-frame callbacks of one behaviour class as plain functions, null where the class does
// not override the callback. Each calls the class's own override directly: a behaviour added
// as T is exactly a T, so that is the override a virtual call would reach.
struct FrameCalls {
    void (*frame)(Behaviour&) = nullptr;
    void (*afterFrame)(Behaviour&) = nullptr;
    void (*physicsStep)(Behaviour&) = nullptr;
};

// Which per-frame callbacks T overrides, found at compile time.
template <class T>
constexpr std::uint8_t callbackFlags() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        std::uint8_t flags = 0;
        if constexpr (!std::is_same_v<decltype(&T::onFrame), decltype(&Behaviour::onFrame)>)
            flags |= Behaviour::kFrame;
        if constexpr (!std::is_same_v<decltype(&T::onAfterFrame),
                                      decltype(&Behaviour::onAfterFrame)>)
            flags |= Behaviour::kAfterFrame;
        if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep),
                                      decltype(&Behaviour::onPhysicsStep)>)
            flags |= Behaviour::kPhysicsStep;
        return flags;
    }
}

template <class T>
constexpr FrameCalls frameCallsFor() {
    constexpr std::uint8_t flags = callbackFlags<T>();
    FrameCalls calls;
    if constexpr ((flags & Behaviour::kFrame) != 0)
        calls.frame = [](Behaviour& b) { static_cast<T&>(b).T::onFrame(); };
    if constexpr ((flags & Behaviour::kAfterFrame) != 0)
        calls.afterFrame = [](Behaviour& b) { static_cast<T&>(b).T::onAfterFrame(); };
    if constexpr ((flags & Behaviour::kPhysicsStep) != 0)
        calls.physicsStep = [](Behaviour& b) { static_cast<T&>(b).T::onPhysicsStep(); };
    return calls;
}

// The FrameCalls of T, or null when T has no per-frame callback (or is no behaviour).
template <class T>
inline constexpr FrameCalls kFrameCallsOf = frameCallsFor<T>();
template <class T>
constexpr const FrameCalls* frameCallsOf() {
    return callbackFlags<T>() != 0 ? &kFrameCallsOf<T> : nullptr;
}

}  // namespace engine
