// The durable preferences backend of the desktop: one SQLite file, prefs.db, in the game's data
// folder. It owns one connection and two prepared statements; the engine's Prefs owns it and
// calls write() after each setInt, so each write is its own small transaction in WAL mode.
//
// Opening looks before it writes. The folder is made (0700) if missing, or made private if
// found open to others, then prefs.db is examined through reads only and found to be one of:
//   ours       - our one table, passes the quick check: its values are read;
//   missing    - no file: the backup is restored when there is a good one, else a new store;
//   not ours   - empty file, another schema or a symbolic link (never followed);
//   damaged    - fails to open or the check, or has another database's write-ahead log beside
//                it: moved aside under a new name (logged) with its log, never written into,
//                and the backup restored or a new store begun;
//   unreadable - cannot be opened at all: left alone; the backup's values are read instead.
// A write-ahead log beside the file is judged before SQLite can replay it (see judgeWal in the
// source), and a store with a log of its own is judged on a copy, so judging never changes the
// file. A store of ours that opened read-only (a damaged header, a read-only file) has its
// values carried into a new store, built beside it first, and is then moved aside. A store is
// only used once it has accepted a write (the open count in its header is bumped), and only
// such a store, with every row readable, replaces prefs.db.bak; a row that cannot be read
// (not a 32-bit integer) is skipped, logged, and read from the backup where it has one. The
// backup is only ever replaced when it is a store of ours in good order: anything else there
// is read for what it holds (a damaged backup gives what it can) and moved aside first. When
// nothing can be saved (read-only folder, full disk, no folder) the values read are still
// handed to Prefs, ready() is false and every later write tries the whole opening again, so
// saving resumes as soon as the disk allows it. Nothing here throws or asserts on what is
// found on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {
class Log;
}

namespace prefs_sqlite {

// The game's data folder per XDG: $XDG_DATA_HOME/<game> when that is an absolute path, else
// $HOME/.local/share/<game>; nothing when neither is known.
std::optional<std::filesystem::path> defaultFolder(std::string_view game);

class SqlitePrefs : public engine::PrefsBackend {
  public:
    static constexpr const char* kFileName = "prefs.db";
    static constexpr const char* kBackupName = "prefs.db.bak";
    // Writes between two checkpoints of the write-ahead log.
    static constexpr int kWritesPerLog = 500;

    // Opens (or creates) the store in `folder`, recovering from damage as described above.
    // Never fails: check ok() or the log to learn whether writes will last.
    static std::unique_ptr<SqlitePrefs> open(const std::filesystem::path& folder, engine::Log& log);

    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    // What the opening could read (from the store or, failing that, its backup); once.
    std::vector<std::pair<std::string, std::int32_t>> loadAll() override;
    bool write(std::string_view key, std::int32_t value) override;
    std::string lastError() const override;
    bool ready() const override { return ok(); }

    // Whether the store is open and writes go to disk.
    bool ok() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

  private:
    using Values = std::vector<std::pair<std::string, std::int32_t>>;
    enum class Kind { Ours, Missing, NotOurs, Damaged, Unreadable };
    struct Examined {
        Kind kind = Kind::Missing;
        std::string why;
        Values values;
        std::vector<std::string> skipped;  // keys whose stored value is not a 32-bit integer
        bool readOnly = false;             // ours, but SQLite will only read it
    };

    SqlitePrefs(std::filesystem::path folder, engine::Log& log);
    bool connect();
    Examined examine(const std::filesystem::path& file);
    bool startWriting(const std::filesystem::path& file);
    int readHeader(const char* field);
    bool stamp();
    bool restoreBackup(const std::filesystem::path& backup);
    bool startFromBackup(const std::filesystem::path& backup, bool storeWasThere);
    void takeSkippedFromBackup(const std::filesystem::path& backup,
                               const std::vector<std::string>& keys);
    bool carryIntoNewStore(const Values& values, const std::string& why);
    bool moveAside(const std::filesystem::path& file, const char* kind, const std::string& what,
                   const std::string& why);
    void readBackupInstead(const std::filesystem::path& backup);
    void close();
    void makeBackup();
    // A log line about a failure, written at the first opening only; the retries of later
    // writes stay quiet until one succeeds.
    void note(const std::string& line);
    // Every line of the store goes to the log through here: paths, keys and SQLite's messages
    // come from outside, so their control characters are escaped.
    void say(const std::string& line);
    bool fail(const char* what);

    std::filesystem::path folder_, path_;
    engine::Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string error_;
    Values found_;
    int writesSinceStamp_ = 0;
    bool retrying_ = false;
};

}  // namespace prefs_sqlite
