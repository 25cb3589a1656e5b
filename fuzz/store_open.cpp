// Fuzz target: the prefs store opened on arbitrary file bytes. The input becomes prefs.db in a
// folder of its own (with a good backup beside it when the first byte is odd); the store is
// opened, written and opened again. Whatever the file holds, opening must not crash and must
// leave a store that takes a write and reads it back at the next start without complaint; the
// backup left behind must itself be a store of ours in good order.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/prefs.h"
#include "services/prefs_sqlite/sqlite_prefs.h"

namespace {
namespace fs = std::filesystem;
using prefs_sqlite::SqlitePrefs;

const fs::path& folder() {
    static const fs::path made = [] {
        std::string pattern = (fs::temp_directory_path() / "store-fuzz-XXXXXX").string();
        return fs::path(mkdtemp(pattern.data()));
    }();
    return made;
}

// A good store with one value, made once and copied in as the backup.
const std::string& goodStore() {
    static const std::string bytes = [] {
        const fs::path scratch = folder() / "good";
        fs::create_directories(scratch);
        {
            engine::Log log;
            engine::Prefs prefs(log);
            prefs.attach(SqlitePrefs::open(scratch, log));
            prefs.setInt("CoinValue", 900);
        }
        std::ifstream in(scratch / SqlitePrefs::kFileName, std::ios::binary);
        std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove_all(scratch);
        return out;
    }();
    return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& good = goodStore();
    const fs::path data_folder = folder() / "train-game";
    fs::remove_all(data_folder);
    fs::create_directories(data_folder);
    std::ofstream(data_folder / SqlitePrefs::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const bool withBackup = size > 0 && (data[0] & 1);
    if (withBackup) std::ofstream(data_folder / SqlitePrefs::kBackupName, std::ios::binary) << good;

    {
        engine::Log log;
        engine::Prefs prefs(log);
        prefs.attach(SqlitePrefs::open(data_folder, log));
        prefs.setInt("LevelNo", 3);
        if (!prefs.durable()) std::abort();  // a writable folder always ends with a store
    }
    {
        engine::Log log;
        engine::Prefs prefs(log);
        prefs.attach(SqlitePrefs::open(data_folder, log));
        if (prefs.getInt("LevelNo") != 3 || !log.lines().empty()) std::abort();
    }
    // The backup, opened as a store of its own, must be one of ours in good order.
    const fs::path backupFolder = folder() / "backup";
    fs::remove_all(backupFolder);
    fs::create_directories(backupFolder);
    fs::copy_file(data_folder / SqlitePrefs::kBackupName, backupFolder / SqlitePrefs::kFileName);
    engine::Log log;
    engine::Prefs backup(log);
    backup.attach(SqlitePrefs::open(backupFolder, log));
    if (!log.lines().empty()) std::abort();
    return 0;
}
