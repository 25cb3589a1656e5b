// The durable prefs store of builds with SQLite (the desktop and its tests): prefs.db in the
// data folder; see services/prefs_sqlite.
#include "content/game.h"
#include "services/prefs_sqlite/sqlite_prefs.h"

namespace content {

std::unique_ptr<engine::PrefsBackend> openDurableStore(const std::filesystem::path& folder,
                                                       engine::Log& log) {
    return prefs_sqlite::SqlitePrefs::open(folder, log);
}

}  // namespace content
