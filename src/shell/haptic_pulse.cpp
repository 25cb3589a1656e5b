// The game's haptic moments (see haptic_pulse.h).
#include "shell/haptic_pulse.h"

#include "engine/audio.h"
#include "services/haptics/haptics.h"

namespace game {

void pulseHaptics(engine::Runtime& runtime) {
    auto* haptics = runtime.findService<haptics::Haptics>();
    if (!haptics || runtime.audio().mixer().groupGain("Sound") <= 0.0f) return;
    haptics->pulse();
}

}  // namespace game
