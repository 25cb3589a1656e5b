// The durable preferences backend of the desktop: one SQLite file, prefs.db, in the game's data
// folder. It owns one connection and two prepared statements; the engine's Prefs owns it and
// calls write() after each setInt, so each write is its own small transaction in WAL mode.
//
// Opening looks before it writes. The folder is made (0700) if missing, then prefs.db is
// examined through reads only and found to be one of:
//   ours       - our one table, passes the quick check: its values are read;
//   missing    - no file: the backup is restored when there is a good one, else a new store;
//   not ours   - empty file or another schema; damaged - fails to open or the check:
//                moved aside under a new name (logged), never written into, and the backup
//                restored or a new store begun;
//   unreadable - cannot be opened at all: left alone; the backup's values are read instead.
// A store of ours that opened read-only (a damaged header, a read-only file) has its values
// carried into a new store, built beside it first, and is then moved aside. A store is only
// used once it has accepted a write (the open count in its header is bumped), and only such a
// store replaces prefs.db.bak. When nothing can be saved (read-only folder, full disk, no
// folder) the values read are still handed to Prefs, ready() is false and every later write
// tries the whole opening again, so saving resumes as soon as the disk allows it.
// Nothing here throws or asserts on what is found on disk.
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

    // Opens (or creates) the store in `folder`, recovering from damage as described above.
    // Never fails: check ok() or the log to learn whether writes will last.
    static std::unique_ptr<SqlitePrefs> open(const std::filesystem::path& folder, engine::Log& log);

    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    // What the opening could read (from the store or, failing that, its backup); once.
    std::vector<std::pair<std::string, std::int32_t>> loadAll() override;
    bool write(std::string_view key, std::int32_t value) override;
    std::string lastError() const override { return error_; }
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
        bool readOnly = false;  // ours, but SQLite will only read it
    };

    SqlitePrefs(std::filesystem::path folder, engine::Log& log);
    bool connect();
    Examined examine(const std::filesystem::path& file);
    bool startWriting(const std::filesystem::path& file);
    bool restoreBackup(const std::filesystem::path& backup);
    bool carryIntoNewStore(const Values& values, const std::string& why);
    bool moveAside(const char* kind, const std::string& what);
    void readBackupInstead(const std::filesystem::path& backup);
    void close();
    void makeBackup();
    // A log line about a failure, written at the first opening only; the retries of later
    // writes stay quiet until one succeeds.
    void note(const std::string& line);
    bool fail(const char* what);

    std::filesystem::path folder_, path_;
    engine::Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string error_;
    Values found_;
    bool retrying_ = false;
};

}  // namespace prefs_sqlite
