// The store found in a bad state at start, one row per way it can be found. Two launches leave
// good progress behind first: prefs.db holds CoinValue 900 and LevelNo 5, its backup the
// LevelNo 4 of the launch before. Then the row damages the folder and the game starts again.
// Each row checks that the game starts, reads what can be read (LevelNo 5 from the store, or 4
// from the backup), that the backup still holds good progress afterwards, that a file moved
// aside (a store, its write-ahead log, a backup) was never written into, that no file outside
// the data folder was written through a link, and that the log says what happened. Rows that
// cannot save also lift the cause and check that the next write saves everything again.
//
// Each row runs in a child process: it drops root (so file permissions count) and may mount a
// small tmpfs over the folder for the full disk (in a mount namespace of its own; the row is
// skipped with the reason where that is refused). The child reports what it saw on a pipe.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/prefs.h"
#include "services/prefs_sqlite/sqlite_prefs.h"

namespace {
namespace fs = std::filesystem;
using prefs_sqlite::SqlitePrefs;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void sql(const fs::path& db, const char* text) {
    sqlite3* raw = nullptr;
    sqlite3_open(db.c_str(), &raw);
    sqlite3_exec(raw, text, nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

// The values of a store file, read without touching it.
std::map<std::string, int> valuesIn(const fs::path& db) {
    std::map<std::string, int> out;
    sqlite3* raw = nullptr;
    const std::string uri = "file:" + db.string() + "?mode=ro&immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT key, value FROM prefs", -1, &stmt, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                    sqlite3_column_int(stmt, 1);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(raw);
    return out;
}

struct Folder {
    fs::path base, data;
};

struct Row {
    const char* name;
    std::function<void(const Folder&)> damage;
    int levelSeen;        // LevelNo at start: 5 from the store, 4 from the backup, 0 none
    bool saves;           // whether the first write after the start is kept
    const char* logSays;  // a part of some log line
    std::function<void(const Folder&)> lift = nullptr;  // ends the cause of a failing row
    bool fullDisk = false;
};

const fs::path kDb = SqlitePrefs::kFileName;
const fs::path kBak = SqlitePrefs::kBackupName;
constexpr const char* kOurSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

// A write-ahead log holding one committed write of another database (made in a folder of its
// own, outside the data folder), found beside prefs.db as a log left by a killed process is.
void strayLog(const Folder& f, const std::string& schema, const char* write) {
    const fs::path other = f.base / "other" / "other.db";
    fs::remove_all(other.parent_path());
    fs::create_directories(other.parent_path());
    sqlite3* raw = nullptr;
    sqlite3_open(other.c_str(), &raw);
    sqlite3_exec(raw, schema.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(raw, write, nullptr, nullptr, nullptr);
    fs::copy_file(other.string() + "-wal", fs::path(f.data / kDb).string() + "-wal",
                  fs::copy_options::overwrite_existing);
    sqlite3_close(raw);
}

// The store's LevelNo replaced by a value that is not a 32-bit integer (an SQL literal).
Row badValue(const char* name, const char* literal) {
    return {
        name,
        [literal](const Folder& f) {
            sql(f.data / kDb,
                fmt::format("UPDATE prefs SET value = {} WHERE key = 'LevelNo'", literal).c_str());
        },
        4, true, "ignoring the stored value of \"LevelNo\""};
}

void randomStore(const Folder& f) {
    std::mt19937 random(14);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    writeBytes(f.data / kDb, bytes);
}

// Moves `name` out of the data folder and leaves a symbolic link to it in its place.
void linkOut(const Folder& f, const fs::path& name) {
    const fs::path elsewhere = f.base / ("elsewhere-" + name.string());
    fs::rename(f.data / name, elsewhere);
    fs::create_symlink(elsewhere, f.data / name);
}

const Row kRows[] = {
    {"zero-length file", [](const Folder& f) { fs::resize_file(f.data / kDb, 0); }, 4, true,
     "is not our store (an empty file); moved it aside to"},
    {"random bytes", randomStore, 4, true, "is damaged"},
    {"truncated file",
     [](const Folder& f) { fs::resize_file(f.data / kDb, fs::file_size(f.data / kDb) / 2 + 1); }, 4,
     true, "moved it aside to"},
    {"foreign schema",
     [](const Folder& f) {
         fs::remove(f.data / kDb);
         sql(f.data / kDb,
             "CREATE TABLE scores(name TEXT, points INTEGER);"
             "INSERT INTO scores VALUES('ann', 12)");
     },
     4, true, "is not our store (it holds other tables)"},
    {"wrong column types",
     [](const Folder& f) {
         fs::remove(f.data / kDb);
         sql(f.data / kDb,
             "CREATE TABLE prefs(key INTEGER PRIMARY KEY, value BLOB);"
             "INSERT INTO prefs VALUES(1, x'00')");
     },
     4, true, "is not our store (it holds other tables)"},
    {"damaged header byte (write format 3)",
     [](const Folder& f) {
         std::string bytes = readBytes(f.data / kDb);
         bytes[18] = 3;
         writeBytes(f.data / kDb, bytes);
     },
     5, true, "carried its progress into a new store"},
    {"damaged header byte (schema format 5)",
     [](const Folder& f) {
         std::string bytes = readBytes(f.data / kDb);
         bytes[47] = 5;
         writeBytes(f.data / kDb, bytes);
     },
     4, true, "is damaged (unsupported file format); moved it aside to"},
    {"read-only file",
     [](const Folder& f) { fs::permissions(f.data / kDb, fs::perms::owner_read); }, 5, true,
     "cannot be written (SQLite opens it read-only); moved it aside to"},
    {"read-only folder",
     [](const Folder& f) {
         fs::permissions(f.data, fs::perms::owner_read | fs::perms::owner_exec);
     },
     5, false, "can be read but not written",
     [](const Folder& f) { fs::permissions(f.data, fs::perms::owner_all); }},
    {"full disk",
     [](const Folder& f) {
         std::ofstream filler(f.data / "filler", std::ios::binary);
         const std::string block(4096, 'x');
         while (filler.write(block.data(), block.size())) filler.flush();
     },
     5, false, "can be read but not written",
     [](const Folder& f) { fs::remove(f.data / "filler"); }, true},
    {"store path is a folder",
     [](const Folder& f) {
         fs::remove(f.data / kDb);
         fs::create_directory(f.data / kDb);
     },
     4, false, "cannot be read (not a file); it is left as it is"},
    {"data path is a file",
     [](const Folder& f) {
         fs::remove_all(f.data);
         writeBytes(f.data, "a file where the folder should be");
     },
     0, false, "cannot make the folder"},
    {"stray log of another store of ours",
     [](const Folder& f) {
         strayLog(f, std::string(kOurSchema) + "; PRAGMA application_id = 77",
                  "BEGIN; PRAGMA user_version = 9;"
                  "INSERT INTO prefs VALUES('LevelNo', 1), ('CoinValue', 4321); COMMIT");
     },
     4, true, "is damaged (its write-ahead log belongs to another database); moved it aside to"},
    {"stray log of another schema",
     [](const Folder& f) {
         strayLog(f, "CREATE TABLE scores(name TEXT, points INTEGER)",
                  "INSERT INTO scores VALUES('ann', 12)");
     },
     4, true, "is damaged (its write-ahead log belongs to another database); moved it aside to"},
    badValue("text value", "'seven'"),
    badValue("blob value", "x'07'"),
    badValue("64-bit value", "4294967296"),
    badValue("\"NaN\" value", "'NaN'"),
    badValue("1e400 value", "1e400"),
    badValue("\"Infinity\" value", "'Infinity'"),
    badValue("fractional value", "4321.5"),
    {"damaged but readable backup, damaged store",
     [](const Folder& f) {
         std::string bytes = readBytes(f.data / kBak);
         bytes[4096 + 7] ^= 1;  // the table page's count of fragmented bytes
         writeBytes(f.data / kBak, bytes);
         randomStore(f);
     },
     4, true, "read 2 values from the damaged backup"},
    {"truncated backup, damaged store",
     [](const Folder& f) {
         fs::resize_file(f.data / kBak, 6000);
         randomStore(f);
     },
     0, true, "prefs.db.bak is damaged"},
    {"foreign file at the backup's name",
     [](const Folder& f) { writeBytes(f.data / kBak, "notes of another program"); }, 5, true,
     "prefs.db.bak is damaged (file is not a database); moved it aside to"},
    {"store is a link to a store elsewhere", [](const Folder& f) { linkOut(f, kDb); }, 4, true,
     "is not our store (a symbolic link); moved it aside to"},
    {"backup is a link to a store elsewhere, damaged store",
     [](const Folder& f) {
         linkOut(f, kBak);
         randomStore(f);
     },
     0, true, "prefs.db.bak is not our store (a symbolic link); moved it aside to"},
};

// One launch of the store: a Prefs with the backend attached.
struct Launch {
    engine::Log log;
    engine::Prefs prefs{log};
    explicit Launch(const fs::path& folder) { prefs.attach(SqlitePrefs::open(folder, log)); }
};

// Mounts a 256 KiB tmpfs over `folder` holding its files, in a mount namespace of this process
// (a user namespace too when not root). Returns why not, or "".
std::string mountSmallDisk(const fs::path& folder) {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return "user namespaces are not allowed";
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    } else if (unshare(CLONE_NEWNS) != 0) {
        return "no mount namespace";
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "mounts not private";
    const fs::path saved = folder.parent_path() / "saved";
    fs::copy(folder, saved, fs::copy_options::recursive);
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0)
        return "tmpfs cannot be mounted here";
    fs::copy(saved, folder, fs::copy_options::recursive);
    return "";
}

// Gives the folder to an unprivileged user and becomes it, so that permissions are obeyed.
void dropRoot(const fs::path& base) {
    if (geteuid() != 0) return;
    const uid_t nobody = 65534;
    for (const auto& entry : fs::recursive_directory_iterator(base))
        lchown(entry.path().c_str(), nobody, nobody);
    lchown(base.c_str(), nobody, nobody);
    if (setgid(nobody) != 0 || setuid(nobody) != 0) std::_Exit(3);
}

// The child's side of a row: damage, start, write, report.
void runRow(const Row& row, const Folder& f, std::FILE* report) {
    if (row.fullDisk) {
        const std::string why = mountSmallDisk(f.data);
        if (!why.empty()) {
            std::fprintf(report, "skip %s\n", why.c_str());
            return;
        }
    }
    dropRoot(f.base);
    const fs::path db = f.data / kDb;
    row.damage(f);
    auto bytesOf = [](const fs::path& file) {
        return fs::is_regular_file(file) ? readBytes(file) : "";
    };
    const std::string damagedBytes = bytesOf(db);
    const std::string damagedLog = bytesOf(db.string() + "-wal");
    const std::string damagedBackup = bytesOf(f.data / kBak);
    std::map<fs::path, std::string> outside;
    for (const auto& entry : fs::directory_iterator(f.base))
        if (entry.is_regular_file()) outside[entry.path()] = readBytes(entry.path());
    {
        Launch game(f.data);
        std::fprintf(report, "coins %d\nlevel %d\ndurable %d\n", game.prefs.getInt("CoinValue"),
                     game.prefs.getInt("LevelNo"), game.prefs.durable());
        game.prefs.setInt("Mission", 3);
        std::fprintf(report, "saved %d\n", game.prefs.durable());
        if (row.lift) {
            row.lift(f);
            game.prefs.setInt("Mission", 4);
            std::fprintf(report, "lifted %d\n", game.prefs.durable());
        }
        for (const auto& line : game.log.lines()) std::fprintf(report, "log %s\n", line.c_str());
    }
    if (row.lift) {
        Launch next(f.data);
        std::fprintf(report, "next %d %d\n", next.prefs.getInt("Mission"),
                     next.prefs.getInt("LevelNo"));
    }
    const auto backup = valuesIn(f.data / SqlitePrefs::kBackupName);
    std::fprintf(report, "backup %d %d\n", backup.count("CoinValue") ? backup.at("CoinValue") : -1,
                 backup.count("LevelNo") ? backup.at("LevelNo") : -1);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(f.data, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.damaged-") || name.starts_with("prefs.db.not-ours-")) {
            const std::string& before = name.ends_with("-wal") ? damagedLog : damagedBytes;
            std::fprintf(report, "aside %d\n", readBytes(entry.path()) == before);
        }
        if (name.starts_with("prefs.db.bak.damaged-") || name.starts_with("prefs.db.bak.not-ours-"))
            std::fprintf(report, "aside %d\n", readBytes(entry.path()) == damagedBackup);
    }
    for (const auto& [file, bytes] : outside)
        std::fprintf(report, "outside %d\n", readBytes(file) == bytes);
}

struct Seen {
    std::map<std::string, std::vector<std::string>> lines;
    std::string first(const std::string& word) const {
        auto it = lines.find(word);
        return it == lines.end() || it->second.empty() ? "" : it->second.front();
    }
    std::string joined(const std::string& word) const {
        std::string all;
        if (auto it = lines.find(word); it != lines.end())
            for (const auto& line : it->second) all += line + "\n";
        return all;
    }
    bool logMentions(const std::string& part) const {
        auto it = lines.find("log");
        if (it == lines.end()) return false;
        for (const auto& line : it->second)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

Seen runInChild(const Row& row, const Folder& f) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::FILE* report = fdopen(fds[1], "w");
        runRow(row, f, report);
        std::fclose(report);
        std::_Exit(0);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Seen seen;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) seen.lines["crashed"].push_back("1");
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto space = line.find(' ');
        seen.lines[line.substr(0, space)].push_back(
            space == std::string::npos ? "" : line.substr(space + 1));
    }
    return seen;
}

class HostileStore : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hostile-store-XXXXXX").string();
        folder.base = mkdtemp(pattern.data());
        folder.data = folder.base / "train-game";
    }
    void TearDown() override {
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(folder.base, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder.base, ec);
    }
    Folder folder;
};

TEST_F(HostileStore, EveryRowStartsReadsWhatCanBeReadAndKeepsTheBackup) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        std::error_code ec;
        fs::remove_all(folder.data, ec);
        {
            Launch first(folder.data);
            first.prefs.setInt("CoinValue", 900);
            first.prefs.setInt("LevelNo", 4);
        }
        {
            Launch second(folder.data);  // its backup holds LevelNo 4
            second.prefs.setInt("LevelNo", 5);
        }

        const Seen seen = runInChild(row, folder);
        if (const std::string why = seen.first("skip"); !why.empty()) {
            std::printf("[  SKIPPED ] %s: %s\n", row.name, why.c_str());
            continue;
        }
        EXPECT_FALSE(seen.lines.count("crashed"));
        EXPECT_EQ(seen.first("level"), std::to_string(row.levelSeen));
        EXPECT_EQ(seen.first("coins"), row.levelSeen ? "900" : "0");
        EXPECT_EQ(seen.first("durable"), row.saves ? "1" : "0");
        EXPECT_EQ(seen.first("saved"), row.saves ? "1" : "0");
        EXPECT_TRUE(seen.logMentions(row.logSays))
            << "expected a log line with: " << row.logSays << "\nthe log:\n"
            << seen.joined("log");
        if (!row.saves) {
            EXPECT_TRUE(seen.logMentions("progress is kept in memory for this run"));
        }
        if (row.lift) {
            EXPECT_EQ(seen.first("lifted"), "1");
            EXPECT_TRUE(seen.logMentions("Prefs: saving again"));
            EXPECT_EQ(seen.first("next"), "4 " + std::to_string(row.levelSeen));
        }
        if (row.levelSeen) {
            const std::string backup = seen.first("backup");
            EXPECT_TRUE(backup == "900 4" || backup == "900 5") << backup;
        }
        for (const char* kept : {"aside", "outside"}) {
            if (!seen.lines.count(kept)) continue;
            for (const auto& intact : seen.lines.at(kept))
                EXPECT_EQ(intact, "1") << kept << " written into";
        }
    }
}

}  // namespace
