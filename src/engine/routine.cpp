// The routine scheduler: time waits sit in two min-heaps (scaled and unscaled game time),
// frame waits in two lists. A due routine is taken out, resumed, and parks itself again in the
// queue of its next wait, or is destroyed when it finishes. Cancellation is lazy: a routine
// whose owner died or was deactivated since it started is dropped when its wait comes due,
// without being resumed.
#include "engine/routine.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/clock.h"
#include "engine/heap_order.h"

namespace engine {

void WaitFor::await_suspend(Routine::Handle handle) const { handle.promise().scheduler->park(*this); }

RoutineScheduler::~RoutineScheduler() {
    auto destroy = [](Owned& s) {
        if (s && s->handle) s->handle.destroy();
    };
    for (auto& t : scaled_) destroy(t.state);
    for (auto& t : unscaled_) destroy(t.state);
    for (auto& s : nextFrame_) destroy(s);
    for (auto& s : endOfFrame_) destroy(s);
}

void RoutineScheduler::start(Behaviour& owner, Routine routine) {
    auto state = std::make_unique<State>();
    state->handle = routine.release();
    state->handle.promise().scheduler = this;
    state->ownerLife = owner.life();
    state->ownerEpoch = &owner.routineEpoch_;
    state->epoch = owner.routineEpoch_;
    state->order = nextOrder_++;
    run(std::move(state));
}

void RoutineScheduler::run(Owned state) {
    Owned saved = std::move(current_);  // a routine may start another one while it runs
    Routine::Handle handle = state->handle;
    current_ = std::move(state);
    handle.resume();
    if (current_) {  // it did not park: it has finished
        current_->handle.destroy();
        current_.reset();
    }
    current_ = std::move(saved);
}

void RoutineScheduler::park(const WaitFor& wait) {
    Owned state = std::move(current_);
    state->kind = wait.kind;
    state->suspendedFrame = clock_.frameCount();
    switch (wait.kind) {
        case WaitKind::Scaled:
        case WaitKind::Unscaled: {
            auto& queue = wait.kind == WaitKind::Scaled ? scaled_ : unscaled_;
            const double now = wait.kind == WaitKind::Scaled ? clock_.time() : clock_.unscaledTime();
            state->wake = now + wait.seconds;
            const double wake = state->wake;
            const std::uint64_t order = state->order;
            queue.push_back({wake, order, std::move(state)});
            std::push_heap(queue.begin(), queue.end(), detail::Later<&Timed::wake>{});
            break;
        }
        case WaitKind::NextFrame: nextFrame_.push_back(std::move(state)); break;
        case WaitKind::EndOfFrame: endOfFrame_.push_back(std::move(state)); break;
    }
}

void RoutineScheduler::drainTimed(TimedQueue& queue, double now) {
    const std::uint64_t frame = clock_.frameCount();
    // Entries parked this frame stay; they are few, so they are set aside and pushed back.
    std::size_t keep = 0;
    while (!queue.empty() && queue.front().wake <= now + Clock::kEpsilon) {
        std::pop_heap(queue.begin(), queue.end(), detail::Later<&Timed::wake>{});
        Timed entry = std::move(queue.back());
        queue.pop_back();
        if (entry.state->suspendedFrame == frame) {
            taken_.push_back(std::move(entry.state));
            ++keep;
        } else {
            batch_.push_back(std::move(entry.state));
        }
    }
    for (std::size_t i = taken_.size() - keep; i < taken_.size(); ++i) {
        const double wake = taken_[i]->wake;
        const std::uint64_t order = taken_[i]->order;
        queue.push_back({wake, order, std::move(taken_[i])});
        std::push_heap(queue.begin(), queue.end(), detail::Later<&Timed::wake>{});
    }
    taken_.resize(taken_.size() - keep);
}

void RoutineScheduler::resumeDue() {
    const std::uint64_t frame = clock_.frameCount();
    drainTimed(scaled_, clock_.time());
    drainTimed(unscaled_, clock_.unscaledTime());
    std::size_t kept = 0;
    for (auto& state : nextFrame_) {
        if (state->suspendedFrame < frame) {
            batch_.push_back(std::move(state));
        } else {
            nextFrame_[kept++] = std::move(state);
        }
    }
    nextFrame_.resize(kept);
    resumeBatch();
}

void RoutineScheduler::resumeEndOfFrame() {
    for (auto& state : endOfFrame_) batch_.push_back(std::move(state));
    endOfFrame_.clear();
    resumeBatch();
}

void RoutineScheduler::resumeBatch() {
    if (batch_.empty()) return;
    auto byStart = [](const Owned& a, const Owned& b) { return a->order < b->order; };
    if (!std::is_sorted(batch_.begin(), batch_.end(), byStart))  // frame waits usually are
        std::sort(batch_.begin(), batch_.end(), byStart);
    // Resuming may park routines into batch_'s source queues, never into batch_ itself, but a
    // routine may start one that finishes a wait at once; take the batch out first.
    std::vector<Owned> due;
    due.swap(batch_);
    for (auto& state : due) {
        if (state->cancelled()) {
            state->handle.destroy();
            continue;
        }
        run(std::move(state));
    }
    due.clear();
    if (batch_.empty()) batch_.swap(due);  // keep the capacity for the next frame
}

std::size_t RoutineScheduler::waiting() const {
    return scaled_.size() + unscaled_.size() + nextFrame_.size() + endOfFrame_.size();
}

}  // namespace engine
