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
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <random>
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

// Every connection refuses a file name that is a symbolic link.
constexpr int kNoFollow = SQLITE_OPEN_NOFOLLOW;

// Up to `size` bytes from the start of a file.
std::string leadingBytes(const fs::path& file, std::size_t size) {
    std::string bytes(size, '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// SQLite's write-ahead-log checksum over `bytes` (a multiple of 8), continuing from `sum`; the
// words are big-endian when the log's magic number says so, else little-endian.
void walChecksum(std::string_view bytes, bool bigEndianWords, std::array<std::uint32_t, 2>& sum) {
    auto word = [&](std::size_t at) {
        const std::uint32_t be = bigEndian32(bytes, at);
        return bigEndianWords ? be : __builtin_bswap32(be);
    };
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        sum[0] += word(i) + sum[1];
        sum[1] += word(i + 4) + sum[0];
    }
}

// What a write-ahead log beside a store would do to it. SQLite replays a log's frames from the
// first while each carries the header's salts and a checksum that continues the one before, so
// a log whose header or first frame fails those rules replays nothing (Harmless). A log that
// would replay is the store's own only if its first frame is the store's first page with the
// store's page size and identity (the application id in the header, random per store): the
// store rewrites that page first whenever it begins a log. Anything else would replay another
// database's pages into this one (Foreign).
enum class WalFate { None, Harmless, Own, Foreign };
struct WalVerdict {
    WalFate fate = WalFate::None;
    std::string why;
};

WalVerdict judgeWal(const fs::path& file) {
    const fs::path wal = withSuffix(file, "-wal");
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(wal, ec);
    if (status.type() == fs::file_type::not_found) return {};
    if (status.type() != fs::file_type::regular)
        return {WalFate::Foreign, "its write-ahead log is not a plain file"};
    constexpr std::size_t kHeader = 32, kFrameHeader = 24;
    const std::string head = leadingBytes(wal, kHeader);
    if (head.size() < kHeader) return {WalFate::Harmless, {}};
    const std::uint32_t magic = bigEndian32(head, 0);
    if (magic != 0x377f0682 && magic != 0x377f0683) return {WalFate::Harmless, {}};
    if (bigEndian32(head, 4) != 3007000)
        return {WalFate::Foreign, "its write-ahead log is of a version SQLite does not read"};
    const std::uint32_t pageSize = bigEndian32(head, 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return {WalFate::Harmless, {}};
    const bool bigEndianWords = magic & 1;
    std::array<std::uint32_t, 2> sum{0, 0};
    walChecksum(std::string_view(head).substr(0, 24), bigEndianWords, sum);
    if (sum[0] != bigEndian32(head, 24) || sum[1] != bigEndian32(head, 28))
        return {WalFate::Harmless, {}};

    const std::string frame = leadingBytes(wal, kHeader + kFrameHeader + pageSize).substr(kHeader);
    if (frame.size() < kFrameHeader + pageSize) return {WalFate::Harmless, {}};
    if (bigEndian32(frame, 8) != bigEndian32(head, 16) ||
        bigEndian32(frame, 12) != bigEndian32(head, 20))
        return {WalFate::Harmless, {}};
    walChecksum(std::string_view(frame).substr(0, 8), bigEndianWords, sum);
    walChecksum(std::string_view(frame).substr(kFrameHeader), bigEndianWords, sum);
    if (sum[0] != bigEndian32(frame, 16) || sum[1] != bigEndian32(frame, 20))
        return {WalFate::Harmless, {}};

    const std::string store = leadingBytes(file, 100);
    const std::string_view page = std::string_view(frame).substr(kFrameHeader);
    const std::uint32_t storePageSize =
        store.size() < 100
            ? 0
            : (static_cast<unsigned char>(store[16]) << 8 | static_cast<unsigned char>(store[17]));
    if (bigEndian32(frame, 0) != 1 || (storePageSize == 1 ? 65536 : storePageSize) != pageSize ||
        bigEndian32(page, 68) != bigEndian32(store, 68))
        return {WalFate::Foreign, "its write-ahead log belongs to another database"};
    return {WalFate::Own, {}};
}

// A store's identity, written into its header: any value but 0.
std::int32_t newStoreId() {
    std::random_device random;
    std::uniform_int_distribution<std::int32_t> pick(1, std::numeric_limits<std::int32_t>::max());
    return pick(random);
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
    } else if ((fs::status(folder_, ec).permissions() &
                (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none) {
        // Found open to others: made private, as when it is made.
        fs::permissions(folder_, fs::perms::group_all | fs::perms::others_all,
                        fs::perm_options::remove, ec);
    }
    const fs::path backup = folder_ / kBackupName;
    Examined found = examine(path_);
    switch (found.kind) {
        case Kind::Ours: {
            found_ = std::move(found.values);
            const bool writing =
                found.readOnly ? carryIntoNewStore(found_, found.why) : startWriting(path_);
            if (!found.skipped.empty()) takeSkippedFromBackup(backup, found.skipped);
            if (!writing) {
                if (found.readOnly) error_ = fmt::format("{}; {}", found.why, error_);
                note(fmt::format(
                    "Prefs: the store {} can be read but not written ({}); its progress is read",
                    path_.string(), error_));
                return false;
            }
            // A store that needed rows skipped is not in good order: the backup stays as it is.
            if (!found.skipped.empty()) return true;
            break;
        }
        case Kind::Missing:
            if (restoreBackup(backup)) {
                say(fmt::format("Prefs: {} was missing; restored it from its backup {}",
                                path_.string(), backup.string()));
                return true;
            }
            if (!startFromBackup(backup, false)) return false;
            break;
        case Kind::NotOurs:
        case Kind::Damaged:
            error_ = found.why;
            if (!moveAside(path_, found.kind == Kind::Damaged ? "damaged" : "not-ours",
                           found.kind == Kind::Damaged ? "is damaged" : "is not our store",
                           found.why)) {
                readBackupInstead(backup);
                return false;
            }
            if (restoreBackup(backup)) {
                say(fmt::format("Prefs: restored the store from its backup {}", backup.string()));
                return true;
            }
            if (!startFromBackup(backup, true)) return false;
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
    const fs::file_status status = fs::symlink_status(file, ec);
    if (status.type() == fs::file_type::not_found) return out;
    out.kind = Kind::Unreadable;
    if (ec) {
        out.why = ec.message();
        return out;
    }
    if (fs::is_symlink(status)) {
        // Never followed: what it points at is not the game's to read or write.
        out.kind = Kind::NotOurs;
        out.why = "a symbolic link";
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
    // A write-ahead log beside the file is judged before SQLite may replay it: another
    // database's log is damage, and the file and the log are moved aside as they are.
    const WalVerdict wal = judgeWal(file);
    if (wal.fate == WalFate::Foreign) {
        out.kind = Kind::Damaged;
        out.why = wal.why;
        return out;
    }
    // With a log of its own, a copy of the pair is judged, so that what SQLite replays and
    // checkpoints as it reads lands in the copy; the file itself is only written once it has
    // been found ours. Where no copy can be made (a read-only folder), the file is read in place.
    fs::path judged = file;
    const fs::path copy = withSuffix(file, ".judge");
    discardJournals(copy);
    fs::remove(copy, ec);  // left by a kill midway
    if (wal.fate == WalFate::Own) {
        constexpr auto kPrivate = fs::perms::owner_read | fs::perms::owner_write;
        fs::copy_file(file, copy, ec);
        if (!ec) fs::permissions(copy, kPrivate, ec);
        if (!ec) fs::copy_file(withSuffix(file, "-wal"), withSuffix(copy, "-wal"), ec);
        if (!ec) fs::permissions(withSuffix(copy, "-wal"), kPrivate, ec);
        if (!ec) judged = copy;
    }

    // Reads only: the quick check, the schema, the values. Tried read-write first (so the WAL
    // is seen and the read-only flag is SQLite's own verdict), then read-only. A file that
    // fails the check is still read for what it holds, so that a damaged backup gives what it
    // can.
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
        const bool checked = result == "ok";
        if (!checked) out.why = "integrity check: " + result;

        if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &stmt,
                               nullptr) != SQLITE_OK)
            return checked ? sqlite3_errcode(db) & 0xff : SQLITE_CORRUPT;
        int objects = 0;
        bool ours = false;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* sql = sqlite3_column_text(stmt, 2);
            ++objects;
            ours = ours || (sql && std::string_view(reinterpret_cast<const char*>(sql)) == kSchema);
        }
        sqlite3_finalize(stmt);
        if (!checked && (!ours || objects != 1)) return SQLITE_CORRUPT;
        if (rc != SQLITE_DONE) return sqlite3_errcode(db) & 0xff;
        if (!ours || objects != 1) {
            out.kind = Kind::NotOurs;
            out.why = objects == 0 ? "it holds no tables" : "it holds other tables";
            return SQLITE_OK;
        }

        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
            return checked ? sqlite3_errcode(db) & 0xff : SQLITE_CORRUPT;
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
                out.skipped.push_back(std::move(key));
                continue;
            }
            out.values.emplace_back(std::move(key), static_cast<std::int32_t>(value));
        }
        sqlite3_finalize(stmt);
        if (!checked) return SQLITE_CORRUPT;
        if (rc != SQLITE_DONE) {
            note(fmt::format("Prefs: reading {} stopped early ({}); the rest starts at 0",
                             file.string(), sqlite3_errmsg(db)));
        }
        out.kind = Kind::Ours;
        out.readOnly = sqlite3_db_readonly(db, "main") == 1;
        if (out.readOnly) out.why = "SQLite opens it read-only";
        return SQLITE_OK;
    };

    const std::string plain = judged.string();
    const std::string attempts[] = {plain, readOnlyUri(judged, false), readOnlyUri(judged, true)};
    for (std::size_t i = 0; i < std::size(attempts); ++i) {
        sqlite3* db = nullptr;
        const int flags =
            kNoFollow | (i == 0 ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        int rc = sqlite3_open_v2(attempts[i].c_str(), &db, flags, nullptr);
        out.values.clear();
        out.skipped.clear();
        out.why.clear();
        if (rc == SQLITE_OK) rc = read(db);
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        if (rc == SQLITE_OK) {
            out.readOnly =
                out.readOnly || i > 0 || (judged != file && ::access(file.c_str(), W_OK) != 0);
            if (out.readOnly && out.why.empty()) out.why = "SQLite opens it read-only";
            break;
        }
        if (damagedCode(rc)) {
            out.kind = Kind::Damaged;
            if (out.why.empty()) out.why = message;
            break;
        }
        out.why = message;
        out.kind = Kind::Unreadable;
    }
    if (judged != file) {
        discardJournals(copy);
        fs::remove(copy, ec);
    }
    return out;
}

bool SqlitePrefs::startWriting(const fs::path& file) {
    close();
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | kNoFollow, nullptr) !=
        SQLITE_OK)
        return fail("open");
    sqlite3_busy_timeout(db_, 250);
    // The log is checkpointed here, not by SQLite on its own, so that every log this store
    // begins opens with its header page (see stamp()).
    if (exec(db_, "PRAGMA journal_mode=WAL") != SQLITE_OK ||
        exec(db_, "PRAGMA synchronous=NORMAL") != SQLITE_OK ||
        exec(db_, "PRAGMA wal_autocheckpoint=0") != SQLITE_OK)
        return fail("setup");
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK)
        return fail("prepare");
    // The proof that writes land: the open count in the header goes up by one. The same
    // write gives a store of an older build its identity.
    const int opens = readHeader("user_version");
    const int id = readHeader("application_id");
    const std::string bump = fmt::format(
        "BEGIN; PRAGMA user_version = {}; PRAGMA application_id = {}; COMMIT",
        opens == std::numeric_limits<int>::max() ? 1 : opens + 1, id == 0 ? newStoreId() : id);
    if (exec(db_, bump.c_str()) != SQLITE_OK) return fail("write");
    writesSinceStamp_ = 0;
    return true;
}

int SqlitePrefs::readHeader(const char* field) {
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = fmt::format("PRAGMA {}", field);
    int value = 0;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

bool SqlitePrefs::stamp() {
    // The log is emptied into the store, then begun again with the header page, which holds the
    // store's identity: a log found beside the store at the next start is then known as its own.
    const std::string rewrite =
        fmt::format("PRAGMA application_id = {}", readHeader("application_id"));
    if (exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)") != SQLITE_OK ||
        exec(db_, rewrite.c_str()) != SQLITE_OK)
        return false;
    writesSinceStamp_ = 0;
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

bool SqlitePrefs::startFromBackup(const fs::path& backup, bool storeWasThere) {
    // The backup could not be restored. One of ours (a folder that cannot be written) is read
    // and left for a later start; any other file there is read for what it holds and moved
    // aside, never written over; then a new store begins with whatever was read.
    Values salvaged;
    std::error_code ec;
    if (fs::symlink_status(backup, ec).type() != fs::file_type::not_found) {
        Examined copy = examine(backup);
        if (copy.kind == Kind::Ours && !copy.values.empty()) {
            found_ = std::move(copy.values);
            note(fmt::format("Prefs: read the progress from the backup {}", backup.string()));
            return false;
        }
        if (copy.kind != Kind::Ours) {
            if (!moveAside(backup, copy.kind == Kind::Damaged ? "damaged" : "not-ours",
                           copy.kind == Kind::Damaged ? "is damaged" : "is not our store",
                           copy.why)) {
                found_ = std::move(copy.values);
                return false;
            }
            salvaged = std::move(copy.values);
        }
    }
    if (!salvaged.empty()) {
        say(fmt::format("Prefs: read {} values from the damaged backup; they begin a new store",
                        salvaged.size()));
    } else if (storeWasThere) {
        say("Prefs: no usable backup; starting afresh");
    }
    found_ = salvaged;
    return carryIntoNewStore(salvaged, {});
}

void SqlitePrefs::takeSkippedFromBackup(const fs::path& backup,
                                        const std::vector<std::string>& keys) {
    const Examined copy = examine(backup);
    int taken = 0;
    for (const auto& key : keys) {
        auto it = std::find_if(copy.values.begin(), copy.values.end(),
                               [&](const auto& kv) { return kv.first == key; });
        if (it == copy.values.end()) continue;
        found_.push_back(*it);
        ++taken;
    }
    note(fmt::format(
        "Prefs: {} stored values of {} cannot be read; the backup {} is kept as it is and gave {} "
        "of them",
        keys.size(), path_.string(), backup.string(), taken));
}

bool SqlitePrefs::carryIntoNewStore(const Values& values, const std::string& why) {
    close();
    const fs::path scratch = withSuffix(path_, ".new");
    discardJournals(scratch);
    std::error_code ec;
    fs::remove(scratch, ec);
    sqlite3* db = nullptr;
    bool built =
        sqlite3_open_v2(scratch.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kNoFollow,
                        nullptr) == SQLITE_OK &&
        exec(db, "BEGIN") == SQLITE_OK && exec(db, kSchema) == SQLITE_OK &&
        exec(db, fmt::format("PRAGMA application_id = {}", newStoreId()).c_str()) == SQLITE_OK;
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
    if (built && !why.empty()) built = moveAside(path_, "damaged", "cannot be written", why);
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
    if (!why.empty()) say("Prefs: carried its progress into a new store");
    return startWriting(path_);
}

bool SqlitePrefs::moveAside(const fs::path& file, const char* kind, const std::string& what,
                            const std::string& why) {
    if (file == path_) close();
    const char* which = file == path_ ? "store" : "backup";
    const fs::path aside = asideName(file, kind);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        note(
            fmt::format("Prefs: the {} {} {} ({}) and cannot be moved aside ({}); it is left as "
                        "it is and not written",
                        which, file.string(), what, why, ec.message()));
        return false;
    }
    say(fmt::format("Prefs: the {} {} {} ({}); moved it aside to {}", which, file.string(), what,
                    why, aside.string()));
    if (fs::symlink_status(withSuffix(file, "-wal"), ec).type() != fs::file_type::not_found)
        fs::rename(withSuffix(file, "-wal"), withSuffix(aside, "-wal"), ec);
    discardJournals(file);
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
    // a half-written backup behind. Only a store of ours in good order is replaced: anything
    // else found at the backup's name is moved aside first.
    const fs::path backup = folder_ / kBackupName;
    std::error_code ec;
    if (fs::symlink_status(backup, ec).type() != fs::file_type::not_found) {
        const Examined old = examine(backup);
        if (old.kind != Kind::Ours &&
            !moveAside(backup, old.kind == Kind::Damaged ? "damaged" : "not-ours",
                       old.kind == Kind::Damaged ? "is damaged" : "is not our store", old.why))
            return;
    }
    const fs::path scratch = withSuffix(backup, ".tmp");
    fs::remove(scratch, ec);  // left by a kill midway
    discardJournals(scratch);
    sqlite3* dest = nullptr;
    bool done = false;
    if (sqlite3_open_v2(scratch.c_str(), &dest,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kNoFollow,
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
        say(fmt::format("Prefs: could not refresh the backup {} ({})", backup.string(), why));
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
    if (!ok) return fail("write");
    if (++writesSinceStamp_ >= kWritesPerLog && !stamp()) return fail("checkpoint");
    return true;
}

void SqlitePrefs::note(const std::string& line) {
    if (!retrying_) say(line);
}

void SqlitePrefs::say(const std::string& line) {
    log_.write(engine::printable(line));
}

std::string SqlitePrefs::lastError() const {
    return engine::printable(error_);
}

bool SqlitePrefs::fail(const char* what) {
    error_ = fmt::format("{}: {}", what, db_ ? sqlite3_errmsg(db_) : "out of memory");
    close();
    return false;
}

}  // namespace prefs_sqlite
