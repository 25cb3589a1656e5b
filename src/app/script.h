// Screenshot scripts: a small text format that drives the game as a player would and takes
// pictures, used by tools/screenshots.sh. One command per line; '#' starts a comment.
//   wait 2.5            run 2.5 s of frames (fixed 1/60 s frames, so runs repeat exactly)
//   click 960 540       press and release at a point of the 1920x1080 reference canvas
//   press Play          press and release at the centre of the active UI object named "Play",
//                       waiting up to 3 s for it to appear; "press Garage/NextButton" takes
//                       the one inside an active object named "Garage"
//   closead 5           wait up to 5 s for a full-screen ad, then close it as a player does:
//                       a click on its close button once the button is shown
//   waitfor WinPanel 90 run frames until an active object of that name (or path) is there,
//                       for at most 90 s, closing full-screen ads that come up meanwhile
//   load HillLevel10    load a scene of the build list by name, as a developer shortcut (to
//                       measure one level without playing up to it)
//   autopilot           let the autopilot drive every level from now on (ads are left to the
//                       script)
//   key Space 1.5       hold a key for 1.5 s (no time: one frame)
//   shot menu.png       write the next drawn frame to a PNG
//   measure 5 menu      run 5 s at full speed and log frame rate, draw calls and triangles as
//                       "menu"; "measure 5 menu passes" also times each pass of the frame
//                       (with the GL finished between passes, so the frame itself is slower)
//   measure-bare 2      for 2 s only clear the window and swap, and log that frame rate: the
//                       floor of the same window size in the same run, to judge frames against
//   quality 2           hold the world's quality at that step of its ladder (0 the best, see
//                       render/world_resolution.h), to measure a step itself; "quality auto"
//                       lets the frame rate pick it again
//   quit                end the program
// parse() reports the first bad line by number; nothing is run from a script that fails.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"

namespace app {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Click,
        Press,
        CloseAd,
        WaitFor,
        Load,
        Autopilot,
        Key,
        Shot,
        Measure,
        MeasureBare,
        Quality,
        Quit
    };
    Kind kind = Kind::Wait;
    double seconds = 0.0;  // wait, hold or measure time; the longest wait of the others
    glm::vec2 point{0.0f};
    std::string text;  // object name or path, file name or measure label
    engine::Key key = engine::Key::Space;
    bool passes = false;  // a measure that times each pass
    int step = -1;        // the quality's step; -1 lets the frame rate pick it
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // empty when the script is good
};

ScriptParse parseScript(std::string_view source);

// The engine key called `name` ("W", "Space", "Escape", "Up"...), if there is one.
std::optional<engine::Key> keyByName(std::string_view name);

}  // namespace app
