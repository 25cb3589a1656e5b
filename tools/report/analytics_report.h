// The owner's report: reads the JSON-lines event files that the two analytics services append
// to (analytics_events.jsonl and progression_events.jsonl in the game's data folder, with their
// rotated ".1" copies) and sums them up for one self-contained HTML page.
//
// Three steps, each usable alone: readEvents() takes files and folders and keeps every line
// that is a well-formed event of either service, counting the rest with the reason; summarise()
// turns the events into the report's figures; renderHtml() draws them as inline SVG charts
// with tables beside them, no scripts and no outside fonts. Nothing in an event file can make
// any step throw.
//
// What the figures mean:
// - A run is one progression Start ("Level N", N as stored when the level opened) up to its
//   Complete or Fail. The game's Complete names the next level ("Level N+1"), so completions
//   are counted against the level that was played, N. A Start followed by another Start, or by
//   nothing, is a run left unfinished (Home, or the game closed).
// - Only a win says its mode: the event-analytics "level_complete" names "CityLevelUnlock" or
//   "HillLevelUnlock". Starts and Fails carry no mode, and "level_failed" always names the City
//   whatever was played, so a run that is not won takes the mode of the run it continues (a
//   Retry of the same level or a Next after a win, within the same session), and is counted
//   under "mode not recorded" when there is none.
// - A session is what the event-analytics service numbers as one: a new one starts where its
//   session number changes, at each "first_open" (sent at every launch) and after more than 30
//   minutes without an event.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace analytics_report {

// One event of the event-analytics service.
struct NamedEvent {
    std::string name;
    std::optional<std::string> id;  // the "ID" parameter, when sent
    int session = 1;
    std::int64_t utcMs = 0;
};

struct ProgressionRecord {
    std::string status;  // "Start", "Complete", "Fail"
    std::vector<std::string> names;
    std::int64_t utcMs = 0;
};

struct ResourceRecord {
    std::string flow;  // "Source" or "Sink"
    std::string currency;
    double amount = 0.0;
    std::string itemType;
    std::string itemId;
    std::int64_t utcMs = 0;
};

struct BadLine {
    std::string file;
    std::size_t line = 0;  // from 1
    std::string reason;
};

struct FileRead {
    std::string file;
    std::size_t lines = 0;   // non-empty lines
    std::size_t events = 0;  // of them, well-formed events
};

struct Events {
    std::vector<FileRead> files;
    std::vector<std::string> unreadable;  // paths that are missing or cannot be opened
    std::vector<NamedEvent> named;        // in time order
    std::vector<ProgressionRecord> progression;
    std::vector<ResourceRecord> resources;
    std::size_t badLines = 0;
    std::vector<BadLine> badExamples;  // the first few, to show where
};

// Reads event files and folders (every *.jsonl and *.jsonl.<n> file in a folder, not below).
// Within each service's events the order is time, then the order of the files (a rotated
// ".<n>" copy is older than the file it was rotated from), then the order of the lines.
Events readEvents(const std::vector<std::filesystem::path>& paths);

enum Mode { City = 0, Hill = 1, NotRecorded = 2 };
inline constexpr int kModes = 3;

struct LevelFunnel {
    int starts = 0;
    int completions = 0;
    int fails = 0;
    int unfinished = 0;  // started, neither won nor failed
    bool operator==(const LevelFunnel&) const = default;
};

enum AdFormat { Banner, Mrec, Interstitial, Rewarded, AppOpen };
inline constexpr int kAdFormats = 5;
const char* adFormatName(int format);

struct Session {
    int number = 1;            // the service's own session number
    std::int64_t startMs = 0;  // UTC of its first event
    std::array<int, kAdFormats> impressions{};
};

struct Summary {
    // Level (as played, the stored level number) -> funnel, per mode.
    std::array<std::map<int, LevelFunnel>, kModes> funnel;
    // Coins by item type ("Level Win Reward", "Character Purchasing", ...).
    std::map<std::string, double> earned, spent;
    std::vector<Session> sessions;
    std::map<std::string, int> eventCounts;  // every event-analytics event, by name
    int winsWithoutMode = 0;                 // Completes for which no "level_complete" was found
};

Summary summarise(const Events& events);

// The whole page; `title` heads it.
std::string renderHtml(const Events& events, const Summary& summary, const std::string& title);

}  // namespace analytics_report
