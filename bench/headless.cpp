// The whole headless program, `train-game --headless`, from spawn to exit: start-up, the
// consent gate, the menu and a minute of frames at 60 a second (the goal is at most 20 ms a
// run). Its data folder is a fresh temporary one (under TMPDIR), so a player's saved progress
// is never touched; the first run answers the consent gate, the later ones find the answer
// stored. The prefs store syncs its writes to disk, so on a busy disk the syncs dominate;
// TMPDIR=/dev/shm measures the program alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

void HeadlessProcess(benchmark::State& state) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "train-game-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::vector<std::string> env{"XDG_DATA_HOME=" + folder};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 14) != "XDG_DATA_HOME=") env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = TRAIN_GAME_PROGRAM, flag = "--headless";
    char* argv[] = {program.data(), flag.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv, envp.data()) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("train-game --headless did not run to a clean exit");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::filesystem::remove_all(folder);
}
BENCHMARK(HeadlessProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
