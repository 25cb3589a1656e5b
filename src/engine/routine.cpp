// The routine scheduler: time waits in sorted runs per clock (scaled and unscaled game time),
// frame waits in two lists. A due routine is resumed and parks itself again in the queue of its
// next wait, or is destroyed when it finishes. Cancellation is lazy: a routine whose owner died
// or was deactivated since it started (its owner's epoch moved on) is dropped when its wait
// comes due, without being resumed.
#include "engine/routine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/behaviour.h"

namespace engine {

// ---- time waits -------------------------------------------------------------------------

void RoutineScheduler::TimedWaits::takeDue(double now, std::uint64_t frame,
                                           std::vector<Parked>& out) {
    if (!incoming_.empty()) addRun();
    const double due = now + Clock::kEpsilon;
    for (Run& run : runs_) {
        while (run.head < run.waits.size() && run.waits[run.head].wake <= due) {
            const Timed& t = run.waits[run.head++];
            if (t.parked.frame == frame) {
                incoming_.push_back(t);  // a zero wait made this frame: the next routine stage
            } else {
                out.push_back(t.parked);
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
        return a.wake != b.wake ? a.wake < b.wake : a.parked.order < b.parked.order;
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
    for (const Timed& t : incoming_) Handle(t.parked.handle).destroy();
    for (const Run& run : runs_)
        for (std::size_t i = run.head; i < run.waits.size(); ++i)
            Handle(run.waits[i].parked.handle).destroy();
    incoming_.clear();
    runs_.clear();
}

// ---- scheduler --------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    scaled_.destroyAll();
    unscaled_.destroyAll();
    for (const Parked& p : nextFrame_) Handle(p.handle).destroy();
    for (const Parked& p : endOfFrame_) Handle(p.handle).destroy();
}

void RoutineScheduler::start(Behaviour& owner, Routine routine) {
    if (owner.routineSlot_ == Behaviour::kNoSlot) {
        if (freeSlots_.empty()) {
            owner.routineSlot_ = static_cast<std::uint32_t>(epochs_.size());
            epochs_.push_back(0);
        } else {
            owner.routineSlot_ = freeSlots_.back();
            freeSlots_.pop_back();
        }
    }
    Handle handle = routine.release();
    Routine::promise_type& p = handle.promise();
    p.scheduler = this;
    p.ownerSlot = owner.routineSlot_;
    p.epoch = epochs_[owner.routineSlot_];
    p.order = nextOrder_++;
    run(handle);
}

void RoutineScheduler::stopAll(Behaviour& owner) {
    if (owner.routineSlot_ != Behaviour::kNoSlot) ++epochs_[owner.routineSlot_];
}

void RoutineScheduler::release(Behaviour& owner) {
    if (owner.routineSlot_ == Behaviour::kNoSlot) return;
    // The epoch moves on once more and stays with the slot, so no routine of the old owner can
    // match the epoch of the next one.
    ++epochs_[owner.routineSlot_];
    freeSlots_.push_back(owner.routineSlot_);
    owner.routineSlot_ = Behaviour::kNoSlot;
}

void RoutineScheduler::run(Handle handle) {
    handle.resume();
    if (handle.done()) handle.destroy();
}

void RoutineScheduler::park(Handle handle, const WaitFor& wait) {
    // A wait of NaN seconds would have no place in the sorted runs; it counts as no wait.
    const double seconds = std::isnan(wait.seconds) ? 0.0 : wait.seconds;
    if (wait.kind == WaitKind::Unscaled) {
        unscaled_.add(clock_.unscaledTime() + seconds, parked(handle));
    } else {
        scaled_.add(clock_.time() + seconds, parked(handle));
    }
}

void RoutineScheduler::resumeDue() {
    const std::uint64_t frame = clock_.frameCount();
    scaled_.takeDue(clock_.time(), frame, batch_);
    unscaled_.takeDue(clock_.unscaledTime(), frame, batch_);
    // Frame waits are parked in time order, so the ones made this frame (which wait for the
    // next) are a tail; usually there are none and the whole list becomes the batch.
    std::size_t due = nextFrame_.size();
    while (due > 0 && nextFrame_[due - 1].frame == frame) --due;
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
    auto byStart = [](const Parked& a, const Parked& b) { return a.order < b.order; };
    if (!std::is_sorted(batch_.begin(), batch_.end(), byStart))  // frame waits usually are
        std::sort(batch_.begin(), batch_.end(), byStart);
    // Resuming parks routines into the queues, never into the batch; a routine may also start
    // another, which runs at once (and may grow epochs_). Walk a batch of its own so the next
    // one can gather. Coroutine frames lie scattered over the heap, so the frame a few entries
    // ahead is fetched while this one runs.
    constexpr std::size_t kAhead = 16;
    running_.swap(batch_);
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(running_[i + kAhead].handle.address());
        const Parked& p = running_[i];
        Handle h = p.handle;
        if (epochs_[p.ownerSlot] != p.epoch) {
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
