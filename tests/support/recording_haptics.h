// A haptics backend that keeps the pulses asked of it instead of vibrating, for the suites
// that check when the game pulses. install() puts one behind the runtime's haptics service and
// returns the list it fills.
#pragma once

#include <memory>
#include <vector>

#include "engine/runtime.h"
#include "services/haptics/haptics.h"

namespace support {

class RecordingHaptics : public haptics::Backend {
  public:
    explicit RecordingHaptics(std::vector<int>& pulses) : pulses_(pulses) {}
    void vibrate(int milliseconds) override { pulses_.push_back(milliseconds); }

    // Records the pulses of `rt`'s haptics service into `pulses` from now on.
    static void install(engine::Runtime& rt, std::vector<int>& pulses) {
        rt.service<haptics::Haptics>().setBackend(std::make_unique<RecordingHaptics>(pulses));
    }

  private:
    std::vector<int>& pulses_;
};

}  // namespace support
