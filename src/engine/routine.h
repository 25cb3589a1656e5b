// Timed sequences as C++20 coroutines. A function returning engine::Routine may co_await
// wait(s) (game time: stands still at time scale 0), waitUnscaled(s), nextFrame() or
// endOfFrame(). Behaviour::startRoutine runs it at once up to its first co_await; the
// scheduler then resumes it in the frame's routine stage (end-of-frame waits at the end of the
// frame), always in a later frame than the one it suspended in, and routines due in the same
// frame resume in the order they were started. A routine belongs to the behaviour that started
// it and ends, without running further, when that behaviour's object is deactivated or
// destroyed. A wait is a wake-up time, not a poll.
//
// Each queue entry carries what the scheduler needs to decide about a routine (its start order,
// the frame of its wait, its owner's slot and the owner's routine epoch when it started), so
// the queues are dense arrays walked in order and a routine's own frame is touched only to
// resume it. A behaviour that starts routines gets a slot in the scheduler's epoch table; ending
// its routines (deactivation, destruction) bumps the epoch there, which cancels every routine
// started before. Resuming allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/clock.h"
#include "engine/coroutine.h"
#include "engine/object.h"
#include "engine/small_blocks.h"

namespace engine {

class Behaviour;
class RoutineScheduler;

enum class WaitKind : std::uint8_t { Scaled, Unscaled, NextFrame, EndOfFrame };

class Routine {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint64_t order = 0;  // start order
        std::uint32_t ownerSlot = 0;
        std::uint32_t epoch = 0;  // the owner's routine epoch when it started

        // Frames of routines started together lie side by side (see small_blocks.h).
        static void* operator new(std::size_t size) {
            return allocateSmall(size, BlockKind::RoutineFrame);
        }
        static void operator delete(void* frame, std::size_t size) noexcept {
            freeSmall(frame, size, BlockKind::RoutineFrame);
        }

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

// A time wait, returned by wait() and waitUnscaled().
struct WaitFor {
    WaitKind kind;
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    inline void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// A frame wait, returned by nextFrame() and endOfFrame(); a type of its own so that parking
// is a store and a push, inlined into the routine.
template <WaitKind Kind>
struct FrameWait {
    bool await_ready() const noexcept { return false; }
    inline void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

inline WaitFor wait(double seconds) {
    return {WaitKind::Scaled, seconds};
}
inline WaitFor waitUnscaled(double seconds) {
    return {WaitKind::Unscaled, seconds};
}
inline FrameWait<WaitKind::NextFrame> nextFrame() {
    return {};
}
inline FrameWait<WaitKind::EndOfFrame> endOfFrame() {
    return {};
}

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

    // Ends every routine `owner` has started; they are dropped, not resumed, when due.
    void stopAll(Behaviour& owner);
    // Called when `owner` dies: its slot may go to another behaviour.
    void release(Behaviour& owner);

  private:
    friend struct WaitFor;
    template <WaitKind>
    friend struct FrameWait;
    using Handle = Routine::Handle;

    // A parked routine, as the queues hold it.
    struct Parked {
        Handle handle;
        std::uint64_t order;
        std::uint64_t frame;  // the frame it parked in
        std::uint32_t ownerSlot;
        std::uint32_t epoch;
    };
    Parked parked(Handle handle) const {
        const Routine::promise_type& p = handle.promise();
        return {handle, p.order, clock_.frameCount(), p.ownerSlot, p.epoch};
    }

    // The time waits of one clock. New waits gather in `incoming_`; each routine stage turns
    // them into a run sorted by (wake, order) and takes the due waits off the front of every
    // run. Waits made together mostly share a length, so a batch usually arrives sorted and a
    // frame's work is linear in the waits that come due. A new run that grows to half the size
    // of the one before is merged into it, so there are few runs and each wait is moved a
    // logarithmic number of times at most.
    class TimedWaits {
      public:
        void add(double wake, const Parked& parked) { incoming_.push_back({wake, parked}); }
        // Appends to `out` the waits due at `now`; a wait made in `frame` stays for a later one.
        void takeDue(double now, std::uint64_t frame, std::vector<Parked>& out);
        std::size_t size() const;
        void destroyAll();

      private:
        struct Timed {
            double wake;
            Parked parked;
        };
        struct Run {
            std::vector<Timed> waits;
            std::size_t head = 0;  // waits before it have been taken
            std::size_t size() const { return waits.size() - head; }
        };
        void addRun();
        std::vector<Timed> spareVector();

        std::vector<Timed> incoming_;
        std::vector<Run> runs_;
        std::vector<std::vector<Timed>> spares_;  // emptied runs, kept for their capacity
    };

    void park(Handle handle, const WaitFor& wait);
    template <WaitKind Kind>
    void parkFrame(Handle handle) {
        (Kind == WaitKind::NextFrame ? nextFrame_ : endOfFrame_).push_back(parked(handle));
    }
    void run(Handle handle);
    void resumeBatch();

    const Clock& clock_;
    std::uint64_t nextOrder_ = 0;
    TimedWaits scaled_, unscaled_;
    std::vector<Parked> nextFrame_, endOfFrame_, batch_, running_;
    std::vector<std::uint32_t> epochs_;  // by owner slot
    std::vector<std::uint32_t> freeSlots_;
};

inline void WaitFor::await_suspend(Routine::Handle handle) const {
    handle.promise().scheduler->park(handle, *this);
}

template <WaitKind Kind>
inline void FrameWait<Kind>::await_suspend(Routine::Handle handle) const {
    handle.promise().scheduler->parkFrame<Kind>(handle);
}

}  // namespace engine
