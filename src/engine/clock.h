// Game time. A frame's real length is capped at 0.25 s; the scaled delta is that length times
// the time scale, so a scale of 0 freezes game time (and with it physics steps, scaled waits,
// delayed calls and scaled tweens) while unscaled time runs on. Inside physics callbacks
// delta() is the fixed step. Times are doubles so that long sessions keep their precision.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

class Clock {
  public:
    static constexpr float kMaxFrame = 0.25f;
    static constexpr float kPhysicsStep = 0.02f;
    // Times within this of a wake-up count as reached, so sums of frame lengths hit exact marks.
    static constexpr double kEpsilon = 1e-6;

    float delta() const { return inPhysics_ ? kPhysicsStep : delta_; }
    float unscaledDelta() const { return unscaledDelta_; }
    float smoothDelta() const { return smoothDelta_; }
    float scale() const { return scale_; }
    void setScale(float scale) { scale_ = scale < 0.0f ? 0.0f : scale; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inPhysics() const { return inPhysics_; }

    // The current UTC time; tests may pin it.
    std::chrono::system_clock::time_point utcNow() const {
        return utcOverride_ ? *utcOverride_ : std::chrono::system_clock::now();
    }
    void setUtcNow(std::optional<std::chrono::system_clock::time_point> now) { utcOverride_ = now; }

    // Called by the runtime at the start of each frame.
    void beginFrame(float realSeconds) {
        unscaledDelta_ = realSeconds > kMaxFrame ? kMaxFrame : (realSeconds < 0 ? 0 : realSeconds);
        delta_ = unscaledDelta_ * scale_;
        smoothDelta_ = frameCount_ == 0 ? delta_ : smoothDelta_ + (delta_ - smoothDelta_) * 0.2f;
        time_ += delta_;
        unscaledTime_ += unscaledDelta_;
        ++frameCount_;
    }
    void setInPhysics(bool on) { inPhysics_ = on; }

  private:
    float delta_ = 0.0f, unscaledDelta_ = 0.0f, smoothDelta_ = 0.0f, scale_ = 1.0f;
    double time_ = 0.0, unscaledTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inPhysics_ = false;
    std::optional<std::chrono::system_clock::time_point> utcOverride_;
};

}  // namespace engine
