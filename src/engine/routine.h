// Timed sequences as C++20 coroutines. A function returning engine::Routine may co_await
// wait(s) (game time: stands still at time scale 0), waitUnscaled(s), nextFrame() or
// endOfFrame(). Behaviour::startRoutine runs it at once up to its first co_await; the
// scheduler then resumes it in the frame's routine stage (end-of-frame waits at the end of the
// frame), always in a later frame than the one it suspended in, and routines due in the same
// frame resume in the order they were started. A routine belongs to the behaviour that started
// it and ends, without running further, when that behaviour's object is deactivated or
// destroyed. A wait is a wake-up time in a heap, not a poll.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/coroutine.h"
#include "engine/object.h"

namespace engine {

class Behaviour;
class Clock;
class RoutineScheduler;

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

enum class WaitKind : std::uint8_t { Scaled, Unscaled, NextFrame, EndOfFrame };

// What a suspended routine waits for; returned by wait(), nextFrame() and friends.
struct WaitFor {
    WaitKind kind;
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

inline WaitFor wait(double seconds) { return {WaitKind::Scaled, seconds}; }
inline WaitFor waitUnscaled(double seconds) { return {WaitKind::Unscaled, seconds}; }
inline WaitFor nextFrame() { return {WaitKind::NextFrame}; }
inline WaitFor endOfFrame() { return {WaitKind::EndOfFrame}; }

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; it then belongs to `owner`.
    void start(Behaviour& owner, Routine routine);
    // Resumes the routines whose time or next-frame wait is due, in start order.
    void resumeDue();
    // Resumes the routines that wait for the end of the frame.
    void resumeEndOfFrame();
    std::size_t waiting() const;

private:
    friend struct WaitFor;
    struct State {
        Routine::Handle handle;
        std::shared_ptr<Life> ownerLife;
        const std::uint32_t* ownerEpoch;
        std::uint32_t epoch;
        std::uint64_t order;
        WaitKind kind = WaitKind::NextFrame;
        double wake = 0.0;
        std::uint64_t suspendedFrame = 0;
        bool cancelled() const { return !ownerLife->alive || *ownerEpoch != epoch; }
    };
    using Owned = std::unique_ptr<State>;
    struct Timed {
        double wake;
        std::uint64_t order;
        Owned state;
    };
    using TimedQueue = std::vector<Timed>;  // a min-heap on (wake, order)

    void park(const WaitFor& wait);
    void run(Owned state);
    void drainTimed(TimedQueue& queue, double now);
    void resumeBatch();

    const Clock& clock_;
    std::uint64_t nextOrder_ = 0;
    Owned current_;
    TimedQueue scaled_, unscaled_;
    std::vector<Owned> nextFrame_, endOfFrame_, batch_, taken_;
};

}  // namespace engine
