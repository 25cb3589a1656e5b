// Stepping the world pass's quality by the frame rate.
#include "render/world_resolution.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace render {
namespace {

// The frames of this many seconds are judged together: a try of a slow step costs no more.
constexpr double kWindow = 0.5;
// The share of the goal a window may take for the step above to be tried.
constexpr double kRoom = 0.85;
// Frames longer than this are a stall, not drawing.
constexpr double kStall = 0.25;
// How long a failed try waits at first and at most, in seconds of play.
constexpr double kFirstWait = 2.0;
constexpr double kLongestWait = 60.0;

double pixels(int step) {
    return double(WorldResolution::kSteps[step].scale) * WorldResolution::kSteps[step].scale;
}

}  // namespace

bool WorldResolution::frame(double seconds) {
    if (seconds > kStall) {
        std::fill(std::begin(retryAt_), std::end(retryAt_), 0.0);
        std::fill(std::begin(wait_), std::end(wait_), 0.0);
    }
    if (held_ || seconds <= 0.0 || seconds > kStall) return false;
    time_ += seconds;
    clock_ += seconds;
    ++frames_;
    if (time_ < kWindow) return false;
    const double average = time_ / frames_;
    frames_ = 0;
    time_ = 0.0;
    const int tried = std::exchange(trying_, -1);
    if (average > goal_ * slower_ && step_ + 1 < kStepCount) {
        if (tried == step_) {
            // Back to the step it was tried from, which held the goal.
            wait_[step_] = std::clamp(wait_[step_] * 2.0, kFirstWait, kLongestWait);
            retryAt_[step_] = clock_ + wait_[step_];
            ++step_;
            return true;
        }
        // Straight to the largest step whose pixels fit the goal, so a slow device does not
        // spend seconds stepping down one window at a time.
        const int from = step_;
        do {
            ++step_;
        } while (step_ + 1 < kStepCount && average * pixels(step_) / pixels(from) > goal_);
        return true;
    }
    if (step_ > 0 && average < goal_ * kRoom && clock_ >= retryAt_[step_ - 1]) {
        trying_ = --step_;
        return true;
    }
    return false;
}

void WorldResolution::hold(int step) {
    held_ = step >= 0;
    if (held_) step_ = std::min(step, kStepCount - 1);
    frames_ = 0;
    time_ = 0.0;
    trying_ = -1;
}

}  // namespace render
