// The game's data folder as the desktop program makes it: private to the player. The folder is
// made 0700 and everything the game writes in it (the prefs store, its backup, the two event
// logs) 0600, since together they describe how and when the player plays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "content/game.h"
#include "services/event_analytics/event_analytics.h"
#include "services/prefs_sqlite/sqlite_prefs.h"
#include "services/progression_analytics/progression_analytics.h"

namespace {
namespace fs = std::filesystem;

TEST(DataFolder, IsMadePrivateWithEveryFileInIt) {
    std::string pattern = (fs::temp_directory_path() / "data-folder-XXXXXX").string();
    const fs::path base = mkdtemp(pattern.data());
    const fs::path folder = base / "share" / "train-game";
    {
        engine::Runtime rt;
        content::installServices(rt,
                                 content::Options{.qa = true,
                                                  .dataFolder = folder,
                                                  .durableStore = prefs_sqlite::SqlitePrefs::open,
                                                  .keepProgress = true});
        rt.prefs().setInt("CoinValue", 300);
        rt.service<event_analytics::EventAnalytics>().logEvent("first_open");
        auto& progression = rt.service<progression_analytics::ProgressionAnalytics>();
        progression.initialize();
        progression.addProgressionEvent(progression_analytics::ProgressionStatus::Start, "",
                                        "Level 0");
    }
    auto mode = [](const fs::path& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000u;
    };
    EXPECT_EQ(mode(folder), 0700u);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        ++files;
        EXPECT_EQ(mode(entry.path()), 0600u) << entry.path().filename();
    }
    EXPECT_GE(files, 4);  // prefs.db, prefs.db.bak, the two event logs
    fs::remove_all(base);
}

}  // namespace
