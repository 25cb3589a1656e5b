// The SQLite store: one table of (key, value), WAL journal, synchronous=NORMAL. In WAL mode a
// committed write is in the journal file before sqlite3_step returns, so it survives a kill of
// the process; a power cut may lose the last writes but never damages the file. Keys are only
// ever bound as parameters of the two prepared statements, never spliced into SQL text.
#include "services/prefs_sqlite/sqlite_prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "engine/log.h"

namespace prefs_sqlite {
namespace fs = std::filesystem;

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

// prefs.db.damaged-20240131-235959, with -2, -3, ... when that name is taken.
fs::path asideName(const fs::path& path) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    fs::path candidate = withSuffix(path, fmt::format(".damaged-{}", stamp));
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec); ++n)
        candidate = withSuffix(path, fmt::format(".damaged-{}-{}", stamp, n));
    return candidate;
}
}  // namespace

std::optional<fs::path> defaultFolder(std::string_view game) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        const fs::path base(xdg);
        if (base.is_absolute()) return base / game;  // relative values are to be ignored
    }
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / game;
    return std::nullopt;
}

SqlitePrefs::SqlitePrefs(fs::path folder, engine::Log& log)
    : folder_(std::move(folder)), path_(folder_ / kFileName), log_(log) {}

SqlitePrefs::~SqlitePrefs() { close(); }

std::unique_ptr<SqlitePrefs> SqlitePrefs::open(const fs::path& folder, engine::Log& log) {
    std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(folder, log));
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        store->error_ = fmt::format("cannot make the folder {}: {}", folder.string(), ec.message());
        log.writef("Prefs: {}; progress is kept in memory for this run", store->error_);
        return store;
    }

    Opened opened = store->tryOpen();
    if (opened == Opened::Damaged) {
        store->moveAside();
        const bool restored = store->restoreBackup();
        opened = restored ? store->tryOpen() : Opened::Damaged;
        if (opened == Opened::Ok) {
            log.writef("Prefs: restored the store from its backup {}",
                       (folder / kBackupName).string());
        } else {
            if (restored) store->moveAside();
            opened = store->tryOpen();
            if (opened == Opened::Ok) log.write("Prefs: no usable backup; starting afresh");
        }
    }
    if (opened != Opened::Ok) {
        log.writef("Prefs: cannot open the store {} ({}); progress is kept in memory for this run",
                   store->path_.string(), store->error_);
        store->close();
        return store;
    }
    store->makeBackup();
    return store;
}

SqlitePrefs::Opened SqlitePrefs::tryOpen() {
    close();
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    if (rc != SQLITE_OK) {
        fail("open");
        return Opened::Unusable;
    }
    sqlite3_busy_timeout(db_, 250);
    auto damaged = [this] {
        return errorCode_ == SQLITE_CORRUPT || errorCode_ == SQLITE_NOTADB;
    };
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL"))
        return damaged() ? Opened::Damaged : Opened::Unusable;

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        fail("check");
        return damaged() ? Opened::Damaged : Opened::Unusable;
    }
    const int step = sqlite3_step(check);
    const auto* verdict = step == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    const std::string result = verdict ? reinterpret_cast<const char*>(verdict) : "";
    if (step != SQLITE_ROW) fail("check");
    sqlite3_finalize(check);
    if (step != SQLITE_ROW) return damaged() ? Opened::Damaged : Opened::Unusable;
    if (result != "ok") {
        error_ = "integrity check: " + result;
        errorCode_ = SQLITE_CORRUPT;
        return Opened::Damaged;
    }

    if (!exec(kSchema)) return damaged() ? Opened::Damaged : Opened::Unusable;
    // A table of the right name but another shape is not our store: treat it as damaged.
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kSelectAll, -1, &selectAll_, nullptr) != SQLITE_OK) {
        fail("prepare");
        return errorCode_ == SQLITE_ERROR || damaged() ? Opened::Damaged : Opened::Unusable;
    }
    return Opened::Ok;
}

void SqlitePrefs::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(selectAll_);
    upsert_ = selectAll_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePrefs::moveAside() {
    close();
    const fs::path aside = asideName(path_);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        log_.writef("Prefs: the store {} is damaged ({}) and cannot be moved aside: {}",
                    path_.string(), error_, ec.message());
        fs::remove(path_, ec);
    } else {
        log_.writef("Prefs: the store {} is damaged ({}); moved it aside to {}", path_.string(),
                    error_, aside.string());
    }
    // The journal belongs to the damaged file; left in place it would be replayed into the next.
    fs::rename(withSuffix(path_, "-wal"), withSuffix(aside, "-wal"), ec);
    fs::remove(withSuffix(path_, "-wal"), ec);
    fs::remove(withSuffix(path_, "-shm"), ec);
}

bool SqlitePrefs::restoreBackup() {
    const fs::path backup = folder_ / kBackupName;
    std::error_code ec;
    if (!fs::exists(backup, ec)) return false;
    return fs::copy_file(backup, path_, fs::copy_options::overwrite_existing, ec) && !ec;
}

void SqlitePrefs::makeBackup() {
    // Written to a scratch file and renamed over the old backup, so a crash midway never leaves
    // a half-written backup behind.
    const fs::path backup = folder_ / kBackupName;
    const fs::path scratch = withSuffix(backup, ".tmp");
    sqlite3* dest = nullptr;
    bool done = false;
    if (sqlite3_open_v2(scratch.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) == SQLITE_OK) {
        if (sqlite3_backup* copy = sqlite3_backup_init(dest, "main", db_, "main")) {
            done = sqlite3_backup_step(copy, -1) == SQLITE_DONE;
            sqlite3_backup_finish(copy);
        }
    }
    const std::string why = dest ? sqlite3_errmsg(dest) : "cannot open";
    sqlite3_close_v2(dest);
    std::error_code ec;
    if (done) fs::rename(scratch, backup, ec);
    if (!done || ec) {
        fs::remove(scratch, ec);
        log_.writef("Prefs: could not refresh the backup {} ({})", backup.string(), why);
    }
}

std::vector<std::pair<std::string, std::int32_t>> SqlitePrefs::loadAll() {
    std::vector<std::pair<std::string, std::int32_t>> out;
    if (!db_) return out;
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(selectAll_, 0);
        const int bytes = sqlite3_column_bytes(selectAll_, 0);
        if (!text) continue;
        std::string key(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
        const sqlite3_int64 value = sqlite3_column_int64(selectAll_, 1);
        if (sqlite3_column_type(selectAll_, 1) != SQLITE_INTEGER ||
            value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            log_.writef("Prefs: ignoring the stored value of \"{}\": not a 32-bit integer", key);
            continue;
        }
        out.emplace_back(std::move(key), static_cast<std::int32_t>(value));
    }
    if (rc != SQLITE_DONE) {
        fail("read");
        log_.writef("Prefs: reading the store stopped early ({}); the rest starts at 0", error_);
    }
    sqlite3_reset(selectAll_);
    return out;
}

bool SqlitePrefs::write(std::string_view key, std::int32_t value) {
    if (!db_) return false;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    const bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
    if (!ok) fail("write");
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);  // the key's memory is the caller's
    return ok;
}

bool SqlitePrefs::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    return fail("setup");
}

bool SqlitePrefs::fail(const char* what) {
    errorCode_ = db_ ? (sqlite3_errcode(db_) & 0xff) : SQLITE_CANTOPEN;
    error_ = fmt::format("{}: {}", what, db_ ? sqlite3_errmsg(db_) : "out of memory");
    return false;
}

}  // namespace prefs_sqlite
