// Stepping the world pass's scale by the frame rate.
#include "render/world_resolution.h"

namespace render {
namespace {

// A window of frames to judge by, and the share of the goal a frame may take before the scale
// steps down (a little over: a frame rate that just holds the goal keeps its scale).
constexpr int kWindow = 30;
constexpr double kSlower = 1.04;
// Stepping up must leave this share of the goal spare once the pixels grow, or the next window
// would step straight back down.
constexpr double kRoom = 0.85;
// Frames longer than this are a stall, not drawing.
constexpr double kStall = 0.25;

}  // namespace

bool WorldResolution::frame(double seconds) {
    if (seconds <= 0.0 || seconds > kStall) return false;
    time_ += seconds;
    if (++frames_ < kWindow) return false;
    const double average = time_ / frames_;
    frames_ = 0;
    time_ = 0.0;
    if (average > goal_ * kSlower && step_ + 1 < kStepCount) {
        // Straight to the largest step whose pixels fit the goal, so a slow device does not
        // spend seconds stepping down one window at a time.
        const int from = step_;
        do {
            ++step_;
        } while (step_ + 1 < kStepCount &&
                 average * (double(kSteps[step_]) / kSteps[from]) * (double(kSteps[step_]) / kSteps[from]) > goal_);
        return true;
    }
    if (step_ > 0) {
        // Drawing time grows with the pixels, the square of the scale.
        const double grow = double(kSteps[step_ - 1]) / kSteps[step_];
        if (average * grow * grow < goal_ * kRoom) {
            --step_;
            return true;
        }
    }
    return false;
}

}  // namespace render
