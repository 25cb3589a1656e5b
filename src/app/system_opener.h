// Opens web and store addresses with the desktop's opener program (xdg-open). The address is
// handed to the program as its one argument through posix_spawn, never through a shell, so
// no character in it can run a command. Children are reaped as they finish (reap(), called
// once a frame) so none is left behind as a zombie.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace app {

class SystemOpener {
  public:
    explicit SystemOpener(engine::Log& log, std::string program = "xdg-open")
        : log_(log), program_(std::move(program)) {}
    ~SystemOpener();
    SystemOpener(const SystemOpener&) = delete;
    SystemOpener& operator=(const SystemOpener&) = delete;

    // Starts the opener on `address`; false (and a log line) when it cannot be started or the
    // address could be read as an option.
    bool open(std::string_view address);
    // Collects children that have finished.
    void reap();
    std::size_t running() const { return children_.size(); }
    // Waits for every child (tests, and the end of the program).
    void waitAll();

  private:
    engine::Log& log_;
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace app
