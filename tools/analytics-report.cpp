// analytics-report: writes the owner's report, one self-contained HTML page, from the event
// files that the game's two analytics services append to. Give it files or folders (every
// *.jsonl and rotated *.jsonl.<n> inside); with none it reads the game's own data folder.
// Malformed lines are counted, shown on the page and skipped. Exits 1 when a path could not be
// read or no event file was found, 2 on a usage error.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "report/analytics_report.h"
#include "services/prefs_sqlite/sqlite_prefs.h"

int main(int argc, char** argv) {
    std::filesystem::path output = "analytics-report.html";
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "-o" || arg == "--output") && i + 1 < argc) {
            output = argv[++i];
        } else if (arg.starts_with("-")) {
            std::fprintf(stderr, "usage: analytics-report [-o report.html] [file or folder]...\n");
            return 2;
        } else {
            inputs.emplace_back(arg);
        }
    }
    if (inputs.empty()) {
        const auto folder = prefs_sqlite::defaultFolder("train-game");
        if (!folder) {
            std::fprintf(stderr, "analytics-report: no data folder; name the event files\n");
            return 2;
        }
        inputs.push_back(*folder);
    }

    const auto events = analytics_report::readEvents(inputs);
    const auto summary = analytics_report::summarise(events);
    {
        std::ofstream out(output, std::ios::binary | std::ios::trunc);
        out << analytics_report::renderHtml(events, summary, "Train game: owner's report");
        if (!out.flush()) {
            std::fprintf(stderr, "analytics-report: cannot write %s\n", output.string().c_str());
            return 1;
        }
    }
    std::size_t taken = 0;
    for (const auto& file : events.files) taken += file.events;
    std::printf(
        "analytics-report: %zu events from %zu files, %zu malformed lines skipped; wrote %s\n",
        taken, events.files.size(), events.badLines, output.string().c_str());
    for (const auto& path : events.unreadable)
        std::fprintf(stderr, "analytics-report: cannot read %s\n", path.c_str());
    if (events.files.empty()) std::fprintf(stderr, "analytics-report: no event files found\n");
    return events.unreadable.empty() && !events.files.empty() ? 0 : 1;
}
