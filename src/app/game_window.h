// The desktop window: a resizable 1280x720 landscape GLFW window with an OpenGL ES 3.0 context
// made through the platform's own context API (EGL where that has none), vsync on. playInWindow()
// runs the game in it until the game quits or the window is closed. Each turn of the loop runs in
// this order: window events; the window's focus handed to the game (a running level pauses when it
// goes); the cursor's clicks offered to the ads on screen first; mouse and keyboard into the
// runtime's input; the shared frame step (frame_step.h: the runtime frame, addresses to the opener,
// sound, drawing); a scripted screenshot when one is due; the buffer swap.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Train Game";
    // A screenshot script (see script.h); empty: the player plays.
    std::string scriptPath;
    // Where the bundled fonts are.
    std::string fontDirectory;
    // Not empty: the mix is written to this WAV file instead of played.
    std::string wavPath;
    // When the program started: the first drawn frame of each scene is logged against it.
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
};

// Plays the game in a window and returns the exit code. Returns nothing (after a log line)
// when no window can be opened, as on a machine without a display; the caller then runs the
// game headless.
std::optional<int> playInWindow(engine::Runtime& rt, const WindowOptions& options);

// Whether a window can be opened here (there is a display).
bool hasDisplay();

}  // namespace app
