// One frame of the game as a platform plays it, the same on the desktop and in the browser.
// The desktop loop and the browser's animation callback each feed their input into the
// runtime, then call step(); nothing here blocks or sleeps, so the browser can call it from
// its animation callback. A step runs in this order: the frame time is capped (the first frame
// after the game comes back into view counts as one sixtieth of a second, so nothing jumps);
// one runtime frame; the app's requests (addresses to the platform's opener; quit, which the
// platform answers); sound (muted while the game is out of view); on a scene change the old
// scene's GPU copies are let go; drawing, with a log line at the first drawn frame of each
// scene.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/sound.h"
#include "render/frame_builder.h"
#include "render/renderer.h"

namespace engine {
class Runtime;
}

namespace app {

struct FrameStepDef {
    // Where the bundled fonts are.
    std::string fontDirectory;
    // Opens a web or store address: the platform's opener.
    std::function<void(std::string_view)> open;
    // When the program started: the first drawn frame of each scene is logged against it.
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
    // Set: the mix is written to a WAV file instead of played (app/sound.h).
    std::optional<Sound::Capture> capture = std::nullopt;
};

class FrameStep {
  public:
    // Made once the GL context is current; destroyed before it.
    FrameStep(engine::Runtime& rt, FrameStepDef def);

    // Runs one frame of `seconds` real time into a framebuffer of `width` x `height` pixels;
    // draw = false runs the game without drawing (scripted runs skip frames).
    void step(double seconds, int width, int height, bool draw = true);
    // The player looks away (focus lost, tab hidden) or back: the runtime is told, sound goes
    // quiet, and the frame after the return is a short one.
    void setFocused(bool focused);
    // Offers a press at (x, y) (framebuffer pixels, origin top left) to the ads on screen;
    // true when an ad took it, so the game must not see it.
    bool offerToAds(float x, float y);

    render::Renderer& renderer() { return renderer_; }
    // Real time the runtime frame (the game step, without drawing) took, summed over steps.
    double gameSeconds() const { return gameSeconds_; }

  private:
    engine::Runtime& rt_;
    FrameStepDef def_;
    render::Renderer renderer_;
    render::FrameBuilder builder_;
    render::WorldScene world_;
    render::UiBatch ui_;
    Sound sound_;
    std::size_t addressesOpened_ = 0;
    std::uint64_t loadsSeen_ = 0;
    std::uint64_t loadsDrawn_ = 0;
    bool returning_ = false;
    double gameSeconds_ = 0.0;
};

}  // namespace app
