// The haptics service (see haptics.h).
#include "services/haptics/haptics.h"

#include <cassert>
#include <utility>

namespace haptics {

// Forwards each pulse to an owned backend, which may be null from construction or after a swap;
// pulse() tests for that before the call.
Haptics::Haptics(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

void Haptics::pulse(int milliseconds) {
    assert(milliseconds > 0 && "a pulse lasts some time");
    if (backend_) backend_->vibrate(milliseconds);
}

void Haptics::setBackend(std::unique_ptr<Backend> backend) {
    backend_ = std::move(backend);
}

}  // namespace haptics
