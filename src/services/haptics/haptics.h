// The haptics service: short pulses of the device's vibration motor. The game asks for a pulse
// at the moments a player should feel as well as hear; the service hands it to its backend,
// the platform's vibration. The default backend does nothing (a desktop has no motor); the
// browser build installs one that asks the page's vibration API, which itself does nothing
// where the browser or device has none. Whether a moment deserves a pulse is the caller's
// choice; the service only forwards it.
#pragma once

#include <memory>

#include "engine/runtime.h"

namespace haptics {

// What makes the device vibrate.
class Backend {
  public:
    virtual ~Backend() = default;
    // One pulse of `milliseconds`.
    virtual void vibrate(int milliseconds) = 0;
};

class Haptics : public engine::Service {
  public:
    // A short pulse: felt, yet over before the next thing on screen happens.
    static constexpr int kShortPulseMs = 40;

    // With no backend the service does nothing.
    explicit Haptics(std::unique_ptr<Backend> backend = nullptr);

    // One pulse of `milliseconds` (> 0), through the backend.
    void pulse(int milliseconds = kShortPulseMs);
    // Replaces the backend; null does nothing from then on.
    void setBackend(std::unique_ptr<Backend> backend);

  private:
    std::unique_ptr<Backend> backend_;
};

}  // namespace haptics
