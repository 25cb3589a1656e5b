// Pauses: the one owner of the game's time scale. Whoever wants the game to stand still holds a
// request with its reason and releases it when done: the pause panel (held from the pause
// until Resume, Home, Retry or Next), a full-screen ad (from the show request or its opening
// until it closes or fails), a lost focus (while the player looks away from a running level).
// The time scale is 0 while a request that counts is held and 1 otherwise, set at each change,
// so reasons that overlap keep the game still until the last one is released.
//
// Inside a level its HUD owns the time: there a full-screen ad leaves the game running (as the
// HUD's own pause flag always won over the ad controller in a level), and the HUD's audio
// sources follow levelPaused(). Outside a level a full-screen ad stops the time on its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/runtime.h"

namespace game {

enum class PauseReason : std::uint8_t { PausePanel, FullScreenAd, FocusLost };

class Pauses : public engine::Service {
  public:
    explicit Pauses(engine::Runtime& rt) : rt_(rt) {}

    // Holding a reason twice is holding it once; releasing one not held does nothing.
    void hold(PauseReason reason) { set(reason, true); }
    void release(PauseReason reason) { set(reason, false); }
    bool held(PauseReason reason) const { return held_[index(reason)]; }

    // A level's HUD marks the level running from its creation to its end.
    void setLevelRunning(bool running);
    bool levelRunning() const { return levelRunning_; }

    // Whether the time stands still now (scale 0).
    bool paused() const;
    // Whether a running level stands still for a reason of its own (its panel, a lost focus).
    bool levelPaused() const {
        return held(PauseReason::PausePanel) || held(PauseReason::FocusLost);
    }

  private:
    static std::size_t index(PauseReason reason) { return static_cast<std::size_t>(reason); }
    void set(PauseReason reason, bool on);
    void apply();

    engine::Runtime& rt_;
    std::array<bool, 3> held_{};
    bool levelRunning_ = false;
};

}  // namespace game
