// Kills of the process at random moments: a child opens the store and writes a rising counter,
// telling the parent over a pipe after each write returns; the parent kills it with SIGKILL at
// a random moment (in the opening, the backup, or mid-write) and opens the store itself. Every
// value acknowledged before the kill must be there, and the store must never be found damaged.
// The number of kills is bounded by a time budget so the suite stays quick on a slow machine.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/log.h"
#include "engine/prefs.h"
#include "services/prefs_sqlite/sqlite_prefs.h"

namespace {
namespace fs = std::filesystem;
using prefs_sqlite::SqlitePrefs;

TEST(SqlitePrefsKill, EveryAcknowledgedWriteSurvivesRandomKills) {
    std::string pattern = (fs::temp_directory_path() / "prefs-kill-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    std::mt19937 random(9);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    int kills = 0;
    int acknowledged = 0;  // the highest counter value the child reported as written
    for (; kills < 100 && std::chrono::steady_clock::now() < deadline; ++kills) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            engine::Log log;
            engine::Prefs prefs(log);
            prefs.attach(SqlitePrefs::open(folder, log));
            for (int value = prefs.getInt("Counter") + 1;; ++value) {
                prefs.setInt("Counter", value);
                prefs.setInt(fmt::format("Key{}", value % 50), value);
                if (!prefs.durable() || write(fds[1], &value, sizeof value) != sizeof value)
                    std::_Exit(1);
            }
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        kill(child, SIGKILL);
        for (int value; read(fds[0], &value, sizeof value) == sizeof value;) acknowledged = value;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own after " << acknowledged;

        engine::Log log;
        engine::Prefs prefs(log);
        prefs.attach(SqlitePrefs::open(folder, log));
        ASSERT_GE(prefs.getInt("Counter"), acknowledged) << "after kill " << kills;
        for (const auto& line : log.lines())
            ADD_FAILURE() << "after kill " << kills << ": " << line;
    }
    std::printf("%d kills, %d writes acknowledged\n", kills, acknowledged);
    EXPECT_GE(kills, 10);
    EXPECT_GT(acknowledged, 0);
    fs::remove_all(folder);
}

}  // namespace
