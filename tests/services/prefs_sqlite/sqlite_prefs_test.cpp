// The SQLite prefs backend: values survive a reopen and a kill of the process, any 32-bit value
// and any key text round-trip, and a damaged or unwritable store never stops the game (it is
// moved aside, restored from its backup or started afresh, or the game runs from memory).
#include "services/prefs_sqlite/sqlite_prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/log.h"
#include "engine/prefs.h"

namespace {
namespace fs = std::filesystem;
using prefs_sqlite::SqlitePrefs;

// A fresh folder per test, removed afterwards.
class SqlitePrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place and returns a pointer into the same buffer, so
        // the pattern has to be a modifiable string that is still alive when folder copies the
        // result.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(folder); }

    // One launch of the game's store: a Prefs with the backend attached.
    struct Launch {
        // Members are built in the order of declaration, and prefs is constructed from log, so log
        // has to stay first.
        engine::Log log;
        engine::Prefs prefs{log};
        SqlitePrefs* store = nullptr;
        explicit Launch(const fs::path& folder) {
            auto backend = SqlitePrefs::open(folder, log);
            // The raw pointer is taken before the move, because backend is empty afterwards. It is
            // borrowed: prefs holds the backend from then on, so store must not be used after this
            // Launch ends.
            store = backend.get();
            prefs.attach(std::move(backend));
        }
    };

    fs::path db() const { return folder / SqlitePrefs::kFileName; }
    // Runs SQL over a separate connection, past the store, to plant rows that its int-only writes
    // would not produce. A failed ASSERT here returns from this helper only, and the calling test
    // goes on.
    void rawSql(const char* sql) const {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db().c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    int asideFiles() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // A file moved aside may have its log beside it under the same name plus -wal.
            // Skipping that suffix counts the pair as one, so a single damaged store gives 1.
            n +=
                (name.starts_with("prefs.db.damaged-") || name.starts_with("prefs.db.not-ours-")) &&
                !name.ends_with("-wal");
        }
        return n;
    }

    fs::path folder;
};

TEST_F(SqlitePrefsTest, ValueWrittenReadsBackAfterRestart) {
    {
        // The inner scope ends the first launch before the second opens, so the value must come
        // from the file and not from memory.
        Launch first(folder);
        EXPECT_TRUE(first.store->ok());
        first.prefs.setInt("CoinValue", 300);
    }
    Launch second(folder);
    EXPECT_EQ(second.prefs.getInt("CoinValue"), 300);
    EXPECT_FALSE(second.prefs.hasKey("LevelNo"));
}

TEST_F(SqlitePrefsTest, AnyIntAndAnyKeyTextRoundTrip) {
    // The values cover both ends of the int range. The key with a quote would end an SQL literal
    // if it were pasted into a statement, and the empty key must be stored like the others.
    const std::pair<const char*, int> cases[] = {
        {"zero", 0},
        {"negative", -1},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"x'); DROP TABLE prefs; --", 7},
        {"OwnLevel12", 1},
        {"", 5},
    };
    {
        Launch first(folder);
        for (const auto& [key, value] : cases) first.prefs.setInt(key, value);
        first.prefs.setInt("max", INT_MAX);  // a rewrite replaces, it does not duplicate
    }
    Launch second(folder);
    // Eight calls to setInt on seven different keys must leave seven entries.
    EXPECT_EQ(second.prefs.size(), std::size(cases));
    // The fallback of 99 is not among the values, so a lost key cannot pass for a stored 0.
    for (const auto& [key, value] : cases) EXPECT_EQ(second.prefs.getInt(key, 99), value) << key;
}

TEST_F(SqlitePrefsTest, WriteThatReturnedSurvivesKillOfTheProcess) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log log;
        auto store = SqlitePrefs::open(folder, log);
        store->write("LevelNo", 4);
        kill(getpid(), SIGKILL);  // no destructor, no close, no checkpoint
    }
    int status = 0;
    // Waiting first makes sure the child is gone before the parent opens the same store. The
    // signal check then shows that the child reached its kill and did not exit earlier.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Launch after(folder);
    EXPECT_EQ(after.prefs.getInt("LevelNo"), 4);
}

TEST_F(SqlitePrefsTest, WritesPastACheckpointOfTheLogSurviveAKill) {
    // The store empties its log now and then and begins it again; a kill after that leaves a
    // log that the next start must still know as the store's own.
    const int writes = 2 * SqlitePrefs::kWritesPerLog + 7;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log log;
        auto store = SqlitePrefs::open(folder, log);
        // A refused write ends the child with a normal exit, which the WIFSIGNALED check in the
        // parent reports as a failure.
        for (int i = 1; i <= writes; ++i)
            if (!store->write("Counter", i)) std::_Exit(1);
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Launch after(folder);
    EXPECT_EQ(after.prefs.getInt("Counter"), writes);
    // A surviving value is not enough: the start must also have logged no complaint. The message
    // after << is evaluated only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(after.log.lines().empty()) << after.log.lines().front();
}

TEST_F(SqlitePrefsTest, FolderFoundOpenToOthersIsMadePrivate) {
    // Sets mode 0755 before the open; afterwards the mode must be exactly 0700.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    Launch first(folder);
    EXPECT_TRUE(first.store->ok());
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
}

// Ways a store file can be found damaged at start.
const std::pair<const char*, std::function<void(const fs::path&)>> kDamage[] = {
    {"garbage bytes", [](const fs::path& db) { std::ofstream(db) << std::string(4096, 'x'); }},
    {"truncated file", [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2 + 1); }},
    {"foreign table",
     [](const fs::path& db) {
         // With the old file gone, SQLite creates a valid database whose prefs table has other
         // columns. The damage is thus in the schema and not in the bytes.
         fs::remove(db);
         sqlite3* raw = nullptr;
         sqlite3_open(db.c_str(), &raw);
         sqlite3_exec(raw, "CREATE TABLE prefs(a, b)", nullptr, nullptr, nullptr);
         sqlite3_close(raw);
     }},
};

TEST_F(SqlitePrefsTest, DamagedStoreIsMovedAsideAndGameStartsAfresh) {
    for (const auto& [what, damage] : kDamage) {
        SCOPED_TRACE(what);
        // Each kind of damage begins without a folder, so open has to create it and the count of
        // files moved aside starts from zero.
        fs::remove_all(folder);
        {
            Launch first(folder);
            first.prefs.setInt("CoinValue", 900);
        }
        // Without the backup there is nothing to restore from, which forces the fresh start. The
        // -wal file goes too, so that no earlier writes can come back from it.
        fs::remove(folder / SqlitePrefs::kBackupName);
        fs::remove(fs::path(db().string() + "-wal"));
        damage(db());

        Launch next(folder);
        EXPECT_TRUE(next.log.mentions("moved it aside to"));
        EXPECT_TRUE(next.log.contains("Prefs: no usable backup; starting afresh"));
        EXPECT_EQ(asideFiles(), 1);
        EXPECT_FALSE(next.prefs.hasKey("CoinValue"));
        next.prefs.setInt("LevelNo", 2);
        EXPECT_TRUE(next.store->ok());
        // This opens while next is still alive, so the value is read through a second connection.
        // The empty log shows that the fresh store is accepted without another repair.
        Launch again(folder);
        EXPECT_EQ(again.prefs.getInt("LevelNo"), 2);
        EXPECT_TRUE(again.log.lines().empty());
    }
}

TEST_F(SqlitePrefsTest, DamagedStoreIsRestoredFromTheBackupOfTheLastGoodOpen) {
    {
        Launch first(folder);
        first.prefs.setInt("CoinValue", 300);
    }
    {
        Launch second(folder);  // the backup taken here holds CoinValue = 300
        // Written after the backup was taken, so the restore is not expected to bring it back and
        // only CoinValue is checked below.
        second.prefs.setInt("LevelNo", 3);
    }
    fs::remove(fs::path(db().string() + "-wal"));
    std::ofstream(db()) << "not a database";

    Launch third(folder);
    EXPECT_TRUE(third.log.mentions("moved it aside to"));
    EXPECT_TRUE(third.log.mentions("restored the store from its backup"));
    EXPECT_EQ(third.prefs.getInt("CoinValue"), 300);
    EXPECT_TRUE(third.store->ok());
}

TEST_F(SqlitePrefsTest, UnwritableFolderLeavesTheGameRunningFromMemory) {
    // A directory cannot be created beneath a regular file, whatever the user's rights, so this
    // fails even for root, where removing write permission would not.
    const fs::path blocker = folder / "blocker";
    std::ofstream(blocker) << "a file where the folder should be";
    engine::Log log;
    engine::Prefs prefs(log);
    prefs.attach(SqlitePrefs::open(blocker / "game", log));

    prefs.setInt("CoinValue", 100);
    prefs.setInt("CoinValue", 200);
    EXPECT_EQ(prefs.getInt("CoinValue"), 200);
    EXPECT_TRUE(log.mentions("cannot make the folder"));
    // Both setInt calls fail to reach the disk, but only the first may log it. Each matching line
    // adds 1, so the sum must be 1 and not 2.
    int saveFailures = 0;
    for (const auto& line : log.lines()) saveFailures += line.starts_with("Prefs: cannot save");
    EXPECT_EQ(saveFailures, 1);
}

TEST_F(SqlitePrefsTest, StoredValuesThatAreNotIntsAreSkippedWithALogLine) {
    { Launch first(folder); }
    // The launch above created the table these rows go into. 4294967296 is 2 to the power 32, so
    // cutting it to 32 bits would give a plausible 0; it must be skipped instead. char(10) puts a
    // real newline inside the key.
    rawSql(
        "INSERT INTO prefs VALUES('big', 4294967296), ('text', 'abc'), ('fine', -7),"
        "('forged' || char(10) || 'Prefs: all good', 'x')");
    Launch next(folder);
    EXPECT_EQ(next.prefs.getInt("fine"), -7);
    EXPECT_FALSE(next.prefs.hasKey("big"));
    EXPECT_FALSE(next.prefs.hasKey("text"));
    EXPECT_TRUE(next.log.mentions("ignoring the stored value of \"big\""));
    // A key from the file reaches the log escaped, on the one line.
    EXPECT_TRUE(next.log.mentions("ignoring the stored value of \"forged\\nPrefs: all good\""));
    for (const auto& line : next.log.lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(PrefsFolder, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<fs::path> expected;
    };
    // An absolute XDG_DATA_HOME wins. A relative or empty one is passed over in favour of
    // .local/share under HOME, and with neither variable set there is no folder. A nullptr here
    // means unset, which differs from empty.
    const Case cases[] = {
        {"/data", "/home/u", fs::path("/data/train-game")},
        {"relative/dir", "/home/u", fs::path("/home/u/.local/share/train-game")},
        {"", "/home/u", fs::path("/home/u/.local/share/train-game")},
        {nullptr, nullptr, std::nullopt},
    };
    // Copied into a string because the pointer from getenv may not outlive the setenv calls below.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const auto& c : cases) {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(prefs_sqlite::defaultFolder("train-game"), c.expected) << (c.xdg ? c.xdg : "-");
    }
    setenv("HOME", savedHome.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
