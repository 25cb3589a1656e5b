// The routine scheduler: time waits in sorted runs per clock (scaled and unscaled game time),
// frame waits in two lists of handles. A due routine is resumed and parks itself again in the
// queue of its next wait, or is destroyed when it finishes. Cancellation is lazy: a routine
// whose owner died or was deactivated since it started is dropped when its wait comes due,
// without being resumed.
#include "engine/routine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/behaviour.h"

namespace engine {

// ---- time waits -------------------------------------------------------------------------

void RoutineScheduler::TimedWaits::takeDue(double now, std::uint64_t frame,
                                           std::vector<Handle>& out) {
    if (!incoming_.empty()) addRun();
    const double due = now + Clock::kEpsilon;
    for (Run& run : runs_) {
        while (run.head < run.waits.size() && run.waits[run.head].wake <= due) {
            const Timed& t = run.waits[run.head++];
            if (t.handle.promise().suspendedFrame == frame) {
                incoming_.push_back(t);  // a zero wait made this frame: the next routine stage
            } else {
                out.push_back(t.handle);
            }
        }
    }
    std::size_t kept = 0;
    for (Run& run : runs_) {
        if (run.size() > 0) {
            if (&runs_[kept] != &run) runs_[kept] = std::move(run);
            ++kept;
        } else {
            run.waits.clear();
            spares_.push_back(std::move(run.waits));
        }
    }
    runs_.resize(kept);
}

void RoutineScheduler::TimedWaits::addRun() {
    const auto sooner = [](const Timed& a, const Timed& b) {
        return a.wake != b.wake ? a.wake < b.wake : a.order < b.order;
    };
    if (!std::is_sorted(incoming_.begin(), incoming_.end(), sooner))
        std::sort(incoming_.begin(), incoming_.end(), sooner);
    Run fresh;
    fresh.waits = spareVector();
    fresh.waits.swap(incoming_);
    runs_.push_back(std::move(fresh));
    while (runs_.size() >= 2 && 2 * runs_.back().size() >= runs_[runs_.size() - 2].size()) {
        Run& older = runs_[runs_.size() - 2];
        Run& newer = runs_.back();
        std::vector<Timed> merged = spareVector();
        merged.reserve(older.size() + newer.size());
        std::merge(older.waits.begin() + static_cast<std::ptrdiff_t>(older.head), older.waits.end(),
                   newer.waits.begin() + static_cast<std::ptrdiff_t>(newer.head), newer.waits.end(),
                   std::back_inserter(merged), sooner);
        for (Run* used : {&older, &newer}) {
            used->waits.clear();
            spares_.push_back(std::move(used->waits));
        }
        older.waits = std::move(merged);
        older.head = 0;
        runs_.pop_back();
    }
}

std::vector<RoutineScheduler::TimedWaits::Timed> RoutineScheduler::TimedWaits::spareVector() {
    if (spares_.empty()) return {};
    std::vector<Timed> v = std::move(spares_.back());
    spares_.pop_back();
    return v;
}

std::size_t RoutineScheduler::TimedWaits::size() const {
    std::size_t n = incoming_.size();
    for (const Run& run : runs_) n += run.size();
    return n;
}

void RoutineScheduler::TimedWaits::destroyAll() {
    // Copies of the handles: older libraries' destroy() is not const.
    for (const Timed& t : incoming_) Handle(t.handle).destroy();
    for (const Run& run : runs_)
        for (std::size_t i = run.head; i < run.waits.size(); ++i)
            Handle(run.waits[i].handle).destroy();
    incoming_.clear();
    runs_.clear();
}

// ---- scheduler --------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    scaled_.destroyAll();
    unscaled_.destroyAll();
    for (Handle h : nextFrame_) h.destroy();
    for (Handle h : endOfFrame_) h.destroy();
}

void RoutineScheduler::start(Behaviour& owner, Routine routine) {
    Handle handle = routine.release();
    Routine::promise_type& p = handle.promise();
    p.scheduler = this;
    p.ownerLife = owner.life();
    p.ownerEpoch = &owner.routineEpoch_;
    p.epoch = owner.routineEpoch_;
    p.order = nextOrder_++;
    run(handle);
}

void RoutineScheduler::run(Handle handle) {
    handle.resume();
    if (handle.done()) handle.destroy();
}

void RoutineScheduler::park(Handle handle, const WaitFor& wait) {
    handle.promise().suspendedFrame = clock_.frameCount();
    // A wait of NaN seconds would have no place in the sorted runs; it counts as no wait.
    const double seconds = std::isnan(wait.seconds) ? 0.0 : wait.seconds;
    if (wait.kind == WaitKind::Unscaled) {
        unscaled_.add(clock_.unscaledTime() + seconds, handle);
    } else {
        scaled_.add(clock_.time() + seconds, handle);
    }
}

void RoutineScheduler::resumeDue() {
    const std::uint64_t frame = clock_.frameCount();
    scaled_.takeDue(clock_.time(), frame, batch_);
    unscaled_.takeDue(clock_.unscaledTime(), frame, batch_);
    // Frame waits are parked in time order, so the ones made this frame (which wait for the
    // next) are a tail; usually there are none and the whole list becomes the batch.
    std::size_t due = nextFrame_.size();
    while (due > 0 && nextFrame_[due - 1].promise().suspendedFrame == frame) --due;
    if (due == nextFrame_.size() && batch_.empty()) {
        batch_.swap(nextFrame_);
    } else {
        const auto split = nextFrame_.begin() + static_cast<std::ptrdiff_t>(due);
        batch_.insert(batch_.end(), nextFrame_.begin(), split);
        nextFrame_.erase(nextFrame_.begin(), split);
    }
    resumeBatch();
}

void RoutineScheduler::resumeEndOfFrame() {
    batch_.swap(endOfFrame_);
    resumeBatch();
}

void RoutineScheduler::resumeBatch() {
    if (batch_.empty()) return;
    auto byStart = [](Handle a, Handle b) { return a.promise().order < b.promise().order; };
    if (!std::is_sorted(batch_.begin(), batch_.end(), byStart))  // frame waits usually are
        std::sort(batch_.begin(), batch_.end(), byStart);
    // Resuming parks routines into the queues, never into the batch; a routine may also start
    // another, which runs at once. Walk a batch of its own so the next one can gather.
    running_.swap(batch_);
    for (Handle h : running_) {
        if (h.promise().cancelled()) {
            h.destroy();
            continue;
        }
        run(h);
    }
    running_.clear();
}

std::size_t RoutineScheduler::waiting() const {
    return scaled_.size() + unscaled_.size() + nextFrame_.size() + endOfFrame_.size();
}

}  // namespace engine
