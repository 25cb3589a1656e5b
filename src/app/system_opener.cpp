// Spawning and reaping the opener.
#include "app/system_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "engine/log.h"

// Starts one child process per accepted address and keeps its pid until a wait collects it: polled
// in reap(), or blocking in waitAll(), which the destructor also runs.
extern char** environ;

namespace app {

SystemOpener::~SystemOpener() {
    waitAll();
}

bool SystemOpener::open(std::string_view address) {
    if (address.empty() || address.front() == '-') {
        log_.writef("Opener: refused to open \"{}\"", engine::printable(address));
        return false;
    }
    std::string program = program_;
    std::string argument(address);
    // A string_view need not end in a null, and argv takes non-const pointers, hence the copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value; errno is not used.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        log_.writef("Opener: {} could not be started ({}); {} was not opened", program_,
                    std::strerror(error), engine::printable(address));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void SystemOpener::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // 0 means still running, so the pid stays; the pid itself (finished) or -1 (an error)
        // drops it.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

void SystemOpener::waitAll() {
    for (pid_t pid : children_) {
        int status = 0;
        // Without WNOHANG this blocks until the child exits.
        waitpid(pid, &status, 0);
    }
    children_.clear();
}

}  // namespace app
