// The durable preferences backend of the desktop: one SQLite file, prefs.db, in the game's data
// folder. It owns one connection and two prepared statements; the engine's Prefs owns it and
// calls write() after each setInt, so each write is its own small transaction in WAL mode.
//
// Opening runs in this order: make the folder, open the file, check it; a damaged file is moved
// aside under a new name (logged) and the last good copy, prefs.db.bak, is restored when there
// is one, else the store starts empty; a good store is then copied to prefs.db.bak. A store
// that cannot be opened at all (no such folder can be made, no permission) leaves the backend
// in a failed state: it loads nothing and every write reports false, so Prefs logs once and
// the game runs on from memory. Nothing here throws or asserts on what is found on disk.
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

    std::vector<std::pair<std::string, std::int32_t>> loadAll() override;
    bool write(std::string_view key, std::int32_t value) override;
    std::string lastError() const override { return error_; }

    // Whether the store is open and writes go to disk.
    bool ok() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

private:
    enum class Opened { Ok, Damaged, Unusable };

    SqlitePrefs(std::filesystem::path folder, engine::Log& log);
    Opened tryOpen();
    void close();
    void moveAside();
    bool restoreBackup();
    void makeBackup();
    bool exec(const char* sql);
    bool fail(const char* what);

    std::filesystem::path folder_, path_;
    engine::Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    std::string error_;
    int errorCode_ = 0;
};

}  // namespace prefs_sqlite
