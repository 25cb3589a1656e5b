// Event files made by really playing: the game headless with a data folder, so that both
// analytics services append their JSON-lines logs there as they do on a player's machine. The
// autopilot drives and watches the ads; a launch answers the consent question, claims the
// daily reward and skips the tutorial as a player would; a crash is made by putting rocks on
// the line ahead of the moving train. The UTC clock follows game time from a fixed morning,
// each launch a day after the one before, so that the files read like real play.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/runtime.h"

namespace tools_test {

class PlayedGame {
  public:
    explicit PlayedGame(std::filesystem::path dataFolder);
    ~PlayedGame();

    // Ends the launch before (if any) and starts the game again on the same data folder, up to
    // the main menu.
    void launch();
    engine::Runtime& rt() { return *rt_; }

    // Boards a level from the menu's stored keys and plays it to its end: a win, or a crash
    // when `crash` is set. False when the level did not end within ten minutes of game time.
    bool play(int mode, int level, bool crash = false);
    // After a run: a button of the outcome panel ("WinNextButton", "LossRetryButton", ...),
    // then the run it leads to, played as play() does.
    bool playAfter(std::string_view button, bool crash = false);
    // Boards a level and stops as soon as it is being driven (the player will close the game).
    bool startOnly(int mode, int level);
    // Taps the active object at that path (a root's name, then children), as a finger would.
    bool tap(std::string_view path);

  private:
    bool until(const std::function<bool()>& done, double seconds);
    bool driveToOutcome(bool crash);

    std::filesystem::path folder_;
    std::unique_ptr<engine::Runtime> rt_;
    std::chrono::system_clock::time_point morning_;
};

}  // namespace tools_test
