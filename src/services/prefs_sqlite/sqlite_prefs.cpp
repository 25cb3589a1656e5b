// The SQLite store: one table of (key, value), WAL journal, synchronous=NORMAL. In WAL mode a
// committed write is in the journal file before sqlite3_step returns, so it survives a kill of
// the process; a power cut may lose the last writes but never damages the file. Keys are only
// ever bound as parameters of the prepared statements, never spliced into SQL text.
//
// New stores (a first start, a restored backup, values carried out of a read-only file) are
// built under a scratch name and renamed into place, so a kill midway leaves either the old
// state or the new one, never a half-made store that the next start would take for damage.
#include "services/prefs_sqlite/sqlite_prefs.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/log.h"

namespace prefs_sqlite {
namespace fs = std::filesystem;

namespace {
// The one table, as SQLite keeps its text in the schema: a store whose schema is anything else
// is not ours.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

// prefs.db.damaged-20240131-235959, with -2, -3, ... when that name is taken.
fs::path asideName(const fs::path& path, const char* kind) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    fs::path candidate = withSuffix(path, fmt::format(".{}-{}", kind, stamp));
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec); ++n)
        candidate = withSuffix(path, fmt::format(".{}-{}-{}", kind, stamp, n));
    return candidate;
}

// The journal files of a store that is gone: left in place they would be replayed into the
// next file of that name.
void discardJournals(const fs::path& path) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        fs::remove(withSuffix(path, suffix), ec);
}

// A read-only URI for a file that SQLite cannot open for writing (its folder is read-only, so
// the WAL index cannot be made); `immutable` also skips the journal files.
std::string readOnlyUri(const fs::path& file, bool immutable) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

// Errors about what the file holds, as opposed to whether it can be reached: a file that SQLite
// refuses for its content ("file is not a database", "database disk image is malformed",
// "unsupported file format" for a read format it does not know) is damaged.
bool damagedCode(int code) {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
}

// Runs one statement that returns nothing; the primary result code.
int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK
               ? SQLITE_OK
               : sqlite3_errcode(db) & 0xff;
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

SqlitePrefs::~SqlitePrefs() {
    close();
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::open(const fs::path& folder, engine::Log& log) {
    std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(folder, log));
    store->connect();
    store->retrying_ = true;
    return store;
}

bool SqlitePrefs::connect() {
    close();
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) {
        fs::create_directories(folder_, ec);
        if (!ec) fs::permissions(folder_, fs::perms::owner_all, ec);
        if (ec) {
            error_ = fmt::format("cannot make the folder {}: {}", folder_.string(), ec.message());
            return false;
        }
    }
    const fs::path backup = folder_ / kBackupName;
    Examined found = examine(path_);
    switch (found.kind) {
        case Kind::Ours:
            found_ = std::move(found.values);
            if (!found.readOnly && startWriting(path_)) break;
            if (found.readOnly && carryIntoNewStore(found_, found.why)) break;
            if (found.readOnly) error_ = fmt::format("{}; {}", found.why, error_);
            note(fmt::format(
                "Prefs: the store {} can be read but not written ({}); its progress is read",
                path_.string(), error_));
            return false;
        case Kind::Missing:
            if (restoreBackup(backup)) {
                log_.writef("Prefs: {} was missing; restored it from its backup {}", path_.string(),
                            backup.string());
                return true;
            }
            if (fs::exists(backup, ec)) readBackupInstead(backup);
            if (!found_.empty() || !carryIntoNewStore({}, {})) return false;
            break;
        case Kind::NotOurs:
        case Kind::Damaged:
            error_ = found.why;
            if (!moveAside(found.kind == Kind::Damaged ? "damaged" : "not-ours",
                           found.kind == Kind::Damaged ? "is damaged" : "is not our store")) {
                readBackupInstead(backup);
                return false;
            }
            if (restoreBackup(backup)) {
                log_.writef("Prefs: restored the store from its backup {}", backup.string());
                return true;
            }
            if (fs::exists(backup, ec)) readBackupInstead(backup);
            if (!found_.empty()) return false;
            log_.write("Prefs: no usable backup; starting afresh");
            if (!carryIntoNewStore({}, {})) return false;
            break;
        case Kind::Unreadable:
            error_ = found.why;
            note(fmt::format("Prefs: the store {} cannot be read ({}); it is left as it is",
                             path_.string(), found.why));
            readBackupInstead(backup);
            return false;
    }
    makeBackup();
    return true;
}

SqlitePrefs::Examined SqlitePrefs::examine(const fs::path& file) {
    Examined out;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return out;
    out.kind = Kind::Unreadable;
    if (ec) {
        out.why = ec.message();
        return out;
    }
    if (!fs::is_regular_file(status)) {
        out.why = "not a file";
        return out;
    }
    if (fs::file_size(file, ec) == 0 && !ec) {
        out.kind = Kind::NotOurs;
        out.why = "an empty file";
        return out;
    }

    // Reads only: the quick check, the schema, the values. Tried read-write first (so the WAL
    // is seen and the read-only flag is SQLite's own verdict), then read-only.
    auto read = [&](sqlite3* db) -> int {
        sqlite3_busy_timeout(db, 250);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK)
            return sqlite3_errcode(db) & 0xff;
        int rc = sqlite3_step(stmt);
        const auto* verdict = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
        std::string result = verdict ? reinterpret_cast<const char*>(verdict) : "";
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW) return sqlite3_errcode(db) & 0xff;
        std::replace(result.begin(), result.end(), '\n', ' ');  // one log line
        if (result != "ok") {
            out.why = "integrity check: " + result;
            return SQLITE_CORRUPT;
        }

        if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &stmt,
                               nullptr) != SQLITE_OK)
            return sqlite3_errcode(db) & 0xff;
        int objects = 0;
        bool ours = false;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* sql = sqlite3_column_text(stmt, 2);
            ++objects;
            ours = ours || (sql && std::string_view(reinterpret_cast<const char*>(sql)) == kSchema);
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return sqlite3_errcode(db) & 0xff;
        if (!ours || objects != 1) {
            out.kind = Kind::NotOurs;
            out.why = objects == 0 ? "it holds no tables" : "it holds other tables";
            return SQLITE_OK;
        }

        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
            return sqlite3_errcode(db) & 0xff;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            if (!text) continue;
            std::string key(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
            const sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
            if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER ||
                value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max()) {
                note(fmt::format("Prefs: ignoring the stored value of \"{}\": not a 32-bit integer",
                                 key));
                continue;
            }
            out.values.emplace_back(std::move(key), static_cast<std::int32_t>(value));
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) {
            note(fmt::format("Prefs: reading {} stopped early ({}); the rest starts at 0",
                             file.string(), sqlite3_errmsg(db)));
        }
        out.kind = Kind::Ours;
        out.readOnly = sqlite3_db_readonly(db, "main") == 1;
        if (out.readOnly) out.why = "SQLite opens it read-only";
        return SQLITE_OK;
    };

    const std::string plain = file.string();
    const std::string attempts[] = {plain, readOnlyUri(file, false), readOnlyUri(file, true)};
    for (std::size_t i = 0; i < std::size(attempts); ++i) {
        sqlite3* db = nullptr;
        const int flags = i == 0 ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        int rc = sqlite3_open_v2(attempts[i].c_str(), &db, flags, nullptr);
        out.values.clear();
        if (rc == SQLITE_OK) rc = read(db);
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        if (rc == SQLITE_OK) {
            out.readOnly = out.readOnly || i > 0;
            return out;
        }
        if (damagedCode(rc)) {
            out.kind = Kind::Damaged;
            if (out.why.empty()) out.why = message;
            return out;
        }
        out.why = message;
    }
    out.kind = Kind::Unreadable;
    return out;
}

bool SqlitePrefs::startWriting(const fs::path& file) {
    close();
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return fail("open");
    sqlite3_busy_timeout(db_, 250);
    if (exec(db_, "PRAGMA journal_mode=WAL") != SQLITE_OK ||
        exec(db_, "PRAGMA synchronous=NORMAL") != SQLITE_OK)
        return fail("setup");
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK)
        return fail("prepare");
    // The proof that writes land: the open count in the header goes up by one.
    sqlite3_stmt* count = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &count, nullptr) != SQLITE_OK)
        return fail("read");
    const int opens = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : 0;
    sqlite3_finalize(count);
    const std::string bump = fmt::format("PRAGMA user_version = {}",
                                         opens == std::numeric_limits<int>::max() ? 1 : opens + 1);
    if (exec(db_, bump.c_str()) != SQLITE_OK) return fail("write");
    return true;
}

bool SqlitePrefs::restoreBackup(const fs::path& backup) {
    if (examine(backup).kind != Kind::Ours) return false;
    const fs::path scratch = withSuffix(path_, ".new");
    std::error_code ec;
    discardJournals(scratch);
    fs::copy_file(backup, scratch, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::permissions(scratch, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (!ec) {
        discardJournals(path_);
        fs::rename(scratch, path_, ec);
    }
    if (ec) {
        fs::remove(scratch, ec);
        return false;
    }
    Examined restored = examine(path_);
    if (restored.kind != Kind::Ours || restored.readOnly || !startWriting(path_)) return false;
    found_ = std::move(restored.values);
    return true;
}

bool SqlitePrefs::carryIntoNewStore(const Values& values, const std::string& why) {
    close();
    const fs::path scratch = withSuffix(path_, ".new");
    discardJournals(scratch);
    std::error_code ec;
    fs::remove(scratch, ec);
    sqlite3* db = nullptr;
    bool built = sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr) == SQLITE_OK &&
                 exec(db, "BEGIN") == SQLITE_OK && exec(db, kSchema) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    if (built) built = sqlite3_prepare_v2(db, kUpsert, -1, &insert, nullptr) == SQLITE_OK;
    for (const auto& [key, value] : values) {
        if (!built) break;
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, value);
        built = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    built = built && exec(db, "COMMIT") == SQLITE_OK &&
            exec(db, "PRAGMA journal_mode=WAL") == SQLITE_OK;
    if (!built)
        error_ =
            fmt::format("cannot make a new store: {}", db ? sqlite3_errmsg(db) : "out of memory");
    built = sqlite3_close(db) == SQLITE_OK && built;
    if (built) fs::permissions(scratch, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (built && !why.empty()) built = moveAside("damaged", "cannot be written");
    if (built) {
        discardJournals(path_);
        fs::rename(scratch, path_, ec);
        built = !ec;
    }
    if (!built) {
        discardJournals(scratch);
        fs::remove(scratch, ec);
        return false;
    }
    if (!why.empty()) log_.write("Prefs: carried its progress into a new store");
    return startWriting(path_);
}

bool SqlitePrefs::moveAside(const char* kind, const std::string& what) {
    close();
    const fs::path aside = asideName(path_, kind);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        note(
            fmt::format("Prefs: the store {} {} ({}) and cannot be moved aside ({}); it is left as "
                        "it is and not written",
                        path_.string(), what, error_, ec.message()));
        return false;
    }
    log_.writef("Prefs: the store {} {} ({}); moved it aside to {}", path_.string(), what, error_,
                aside.string());
    fs::rename(withSuffix(path_, "-wal"), withSuffix(aside, "-wal"), ec);
    discardJournals(path_);
    return true;
}

void SqlitePrefs::readBackupInstead(const fs::path& backup) {
    Examined copy = examine(backup);
    if (copy.kind != Kind::Ours) return;
    found_ = std::move(copy.values);
    note(fmt::format("Prefs: read the progress from the backup {}", backup.string()));
}

void SqlitePrefs::makeBackup() {
    // Written to a scratch file and renamed over the old backup, so a crash midway never leaves
    // a half-written backup behind.
    const fs::path backup = folder_ / kBackupName;
    const fs::path scratch = withSuffix(backup, ".tmp");
    std::error_code ec;
    fs::remove(scratch, ec);  // left by a kill midway
    discardJournals(scratch);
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
    done = sqlite3_close(dest) == SQLITE_OK && done;
    if (done) fs::permissions(scratch, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (done) fs::rename(scratch, backup, ec);
    if (!done || ec) {
        fs::remove(scratch, ec);
        log_.writef("Prefs: could not refresh the backup {} ({})", backup.string(), why);
    }
}

void SqlitePrefs::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::vector<std::pair<std::string, std::int32_t>> SqlitePrefs::loadAll() {
    return std::exchange(found_, {});
}

bool SqlitePrefs::write(std::string_view key, std::int32_t value) {
    if (!db_) {
        const bool back = connect();
        found_.clear();  // Prefs holds newer values than the disk
        if (!back) return false;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    const bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);  // the key's memory is the caller's
    // A failed write drops the connection: the next write opens the store afresh.
    return ok || fail("write");
}

void SqlitePrefs::note(const std::string& line) {
    if (!retrying_) log_.write(line);
}

bool SqlitePrefs::fail(const char* what) {
    error_ = fmt::format("{}: {}", what, db_ ? sqlite3_errmsg(db_) : "out of memory");
    close();
    return false;
}

}  // namespace prefs_sqlite
