// Reading the event files and summing them up; see analytics_report.h. The page itself is
// drawn in report_html.cpp.
#include "report/analytics_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>
#include <system_error>

namespace analytics_report {
namespace {

// Caps only the sample of rejected lines kept across all the files together; badLines still counts
// every rejection.
constexpr std::size_t kBadExamples = 20;
// Thirty minutes, 1,800,000 ms. Used both to split named events into sessions and to decide
// whether two neighbouring level runs belong together.
constexpr std::int64_t kSessionGapMs = 30 * 60 * 1000;

// "x.jsonl" -> 0, "x.jsonl.3" -> 3; nothing for other names.
std::optional<int> rotation(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const auto at = name.rfind(".jsonl");
    // A name that is nothing but ".jsonl" has no log name before the suffix, so it is turned down
    // as well.
    if (at == std::string::npos || at == 0) return std::nullopt;
    const std::string_view rest = std::string_view(name).substr(at + 6);
    if (rest.empty()) return 0;
    if (rest.size() < 2 || rest[0] != '.') return std::nullopt;
    int n = 0;
    const auto digits = rest.substr(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The number must take up the whole rest of the name: "x.jsonl.3" gives 3, while
    // "x.jsonl.3.gz" stops at the second dot and gives nothing.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

// The log's name shared by its rotated copies: "x.jsonl" and "x.jsonl.3" both give "x". A name
// without ".jsonl" comes back whole, because substr then runs to the end.
std::string baseName(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return name.substr(0, name.rfind(".jsonl"));
}

// Every file to read, each once: the oldest copy of each log first.
std::vector<std::filesystem::path> expand(const std::vector<std::filesystem::path>& paths,
                                          std::vector<std::string>& unreadable) {
    std::vector<std::filesystem::path> files;
    for (const auto& path : paths) {
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            // Looks only at the folder itself, not at folders inside it, and takes only names that
            // rotation() accepts.
            for (const auto& entry : std::filesystem::directory_iterator(path, error))
                if (entry.is_regular_file(error) && rotation(entry.path()))
                    files.push_back(entry.path());
            if (error) unreadable.push_back(path.string());
        } else if (std::filesystem::is_regular_file(path, error)) {
            // A file named outright is read whatever it is called; the name test applies only to
            // what is found in folders.
            files.push_back(path);
        } else {
            unreadable.push_back(path.string());
        }
    }
    std::set<std::filesystem::path> seen;
    // Compares resolved paths, so a file given by name and found again through its folder is read
    // once; otherwise its events would count twice. The first mention is the one kept.
    std::erase_if(files, [&](const std::filesystem::path& file) {
        std::error_code error;
        return !seen.insert(std::filesystem::weakly_canonical(file, error)).second;
    });
    // Higher rotation numbers come first, so x.jsonl.2, x.jsonl.1 and x.jsonl are read in that
    // order. This matters for events with the same millisecond, whose reading order survives the
    // stable sorts in readEvents.
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        const std::string baseA = baseName(a), baseB = baseName(b);
        if (baseA != baseB) return baseA < baseB;
        return rotation(a).value_or(0) > rotation(b).value_or(0);
    });
    return files;
}

// Returns a pointer into the object, valid only while that object lives; null when the name is
// absent. The lookup needs a JSON object, which take() checks for the line and for "params" before
// calling.
const nlohmann::json* field(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// A missing field and one of another type both give nothing, so callers that must tell them apart
// ask field() first, as take() does for "ID".
std::optional<std::string> text(const nlohmann::json& object, const char* name) {
    const auto* value = field(object, name);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// A number written with a fraction, even 5.0, is parsed as floating point and so gives nothing.
std::optional<std::int64_t> integer(const nlohmann::json& object, const char* name) {
    const auto* value = field(object, name);
    if (!value || !value->is_number_integer()) return std::nullopt;
    return value->get<std::int64_t>();
}

// Why a line is not an event, or nothing when it was taken in.
std::optional<std::string> take(const nlohmann::json& line, Events& events) {
    // Each check comes before the push into events, so a rejected line leaves nothing half
    // recorded.
    if (!line.is_object()) return "not a JSON object";
    const auto utc = integer(line, "utc_ms");
    // The mere presence of "kind" settles the form: such a line is never tried as a named event,
    // even if it also has a "name".
    if (field(line, "kind")) {
        const auto kind = text(line, "kind");
        if (!utc) return "no whole-number \"utc_ms\"";
        if (kind == "progression") {
            // A missing status is an empty optional, which differs from all three words, so it is
            // rejected here too and *status below is safe to read.
            const auto status = text(line, "status");
            if (status != "Start" && status != "Complete" && status != "Fail")
                return "progression status is not Start, Complete or Fail";
            const auto* names = field(line, "names");
            // At least two names are required because runsOf reads names[1] without checking.
            if (!names || !names->is_array() || names->size() < 2 || names->size() > 3)
                return "progression \"names\" is not a list of two or three";
            ProgressionRecord record{.status = *status, .names = {}, .utcMs = *utc};
            for (const auto& name : *names) {
                if (!name.is_string()) return "progression \"names\" holds a non-text";
                record.names.push_back(name.get<std::string>());
            }
            events.progression.push_back(std::move(record));
            return std::nullopt;
        }
        if (kind == "resource") {
            const auto flow = text(line, "flow");
            if (flow != "Source" && flow != "Sink") return "resource flow is not Source or Sink";
            const auto* amount = field(line, "amount");
            if (!amount || !amount->is_number() || !std::isfinite(amount->get<double>()) ||
                amount->get<double>() < 0)
                return "resource \"amount\" is not a number of zero or more";
            const auto currency = text(line, "currency"), itemType = text(line, "itemType"),
                       itemId = text(line, "itemId");
            if (!currency || !itemType || !itemId)
                return "resource event without \"currency\", \"itemType\" or \"itemId\"";
            events.resources.push_back({.flow = *flow,
                                        .currency = *currency,
                                        .amount = amount->get<double>(),
                                        .itemType = *itemType,
                                        .itemId = *itemId,
                                        .utcMs = *utc});
            return std::nullopt;
        }
        return "unknown \"kind\"";
    }
    const auto name = text(line, "name");
    if (!name || name->empty()) return "neither an event \"name\" nor a \"kind\"";
    const auto session = integer(line, "session");
    // The upper bound also keeps the number within int for the cast below.
    if (!session || *session < 1 || *session > 1'000'000'000) return "no session number";
    if (!utc) return "no whole-number \"utc_ms\"";
    NamedEvent event{
        .name = *name, .id = std::nullopt, .session = static_cast<int>(*session), .utcMs = *utc};
    if (const auto* params = field(line, "params")) {
        if (!params->is_object()) return "\"params\" is not an object";
        // An event without an "ID" is accepted and keeps id empty; only an "ID" of the wrong type
        // rejects the line.
        if (field(*params, "ID")) {
            event.id = text(*params, "ID");
            if (!event.id) return "\"ID\" is not text";
        }
    }
    events.named.push_back(std::move(event));
    return std::nullopt;
}

void readFile(const std::filesystem::path& path, Events& events) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        events.unreadable.push_back(path.string());
        return;
    }
    FileRead read{.file = path.string(), .lines = 0, .events = 0};
    std::string line;
    // Counts blank lines too, so the number in a bad example matches what an editor shows, while
    // read.lines counts only lines with content.
    std::size_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        ++read.lines;
        // The false turns exceptions off: a broken line comes back as a discarded value and
        // reading carries on with the next one.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        const auto reason =
            json.is_discarded() ? std::optional<std::string>("not valid JSON") : take(json, events);
        if (!reason) {
            ++read.events;
            continue;
        }
        ++events.badLines;
        if (events.badExamples.size() < kBadExamples)
            events.badExamples.push_back({path.string(), number, *reason});
    }
    // Copied only after the loop, when the counts are final; lines minus events is the number
    // rejected in this file.
    events.files.push_back(read);
}

// The N of "Level N" at the start of a name ("Level 5 CityLevelUnlock" too).
std::optional<int> levelOf(std::string_view name) {
    constexpr std::string_view prefix = "Level ";
    if (!name.starts_with(prefix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    int n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (error != std::errc() || end == name.data() || n < 0) return std::nullopt;
    // After the digits only the end or a space may follow: "Level 12" and "Level 12 x" give 12,
    // "Level 12a" gives nothing.
    if (end != name.data() + name.size() && *end != ' ') return std::nullopt;
    return n;
}

// One attempt at a level. started is false when a result turned up with no matching Start; outcome
// stays Open when no result came, and endMs then equals startMs.
struct Run {
    int level = 0;
    bool started = false;
    enum { Open, Won, Failed } outcome = Open;
    std::optional<Mode> mode;
    std::int64_t startMs = 0, endMs = 0;
};

std::vector<Session> sessionsOf(const std::vector<NamedEvent>& events) {
    std::vector<Session> sessions;
    std::size_t inSession = 0;
    std::int64_t last = 0;
    for (const auto& e : events) {
        // Needs the events in time order. The gap is measured from the previous event, not from
        // the session's start, so a session with steady events may last longer than thirty
        // minutes. The emptiness test must come first, as it guards back().
        const bool fresh = sessions.empty() || e.session != sessions.back().number ||
                           (e.name == "first_open" && inSession > 0) ||
                           e.utcMs - last > kSessionGapMs;
        if (fresh) {
            sessions.push_back({.number = e.session, .startMs = e.utcMs, .impressions = {}});
            inSession = 0;
        }
        ++inSession;
        last = e.utcMs;
        for (int f = 0; f < kAdFormats; ++f)
            if (e.name == std::string(adFormatName(f)) + "_ad_impression")
                ++sessions.back().impressions[static_cast<std::size_t>(f)];
    }
    return sessions;
}

std::vector<Run> runsOf(const Events& events, const std::vector<Session>& sessions,
                        int& winsWithoutMode) {
    // The wins' modes, from "level_complete" ("Level N+1 CityLevelUnlock"), each used once.
    struct Unlock {
        int level;
        Mode mode;
        std::int64_t utcMs;
        bool used = false;
    };
    std::vector<Unlock> unlocks;
    for (const auto& e : events.named) {
        if (e.name != "level_complete" || !e.id) continue;
        const auto level = levelOf(*e.id);
        // Both endings begin with a space, so they match only as a separate last word of the ID.
        const bool hill = e.id->ends_with(" HillLevelUnlock");
        if (level && (hill || e.id->ends_with(" CityLevelUnlock")))
            unlocks.push_back({*level, hill ? Hill : City, e.utcMs});
    }
    // The win is reported 2.5 s before the win panel's Complete; allow for slow frames. The
    // unlocks are in time order, so only those in that window are looked at.
    auto modeOfWin = [&](int reportedLevel, std::int64_t completeMs) -> std::optional<Mode> {
        // For a Complete at 100,000 ms this looks at unlocks from 85,000 to 102,000 ms and takes
        // the earliest unused one with the same level number. The binary search depends on
        // events.named being sorted by time.
        auto it = std::lower_bound(unlocks.begin(), unlocks.end(), completeMs - 15'000,
                                   [](const Unlock& u, std::int64_t t) { return u.utcMs < t; });
        for (; it != unlocks.end() && it->utcMs <= completeMs + 2'000; ++it)
            if (!it->used && it->level == reportedLevel) {
                // Marking it stops a second win of the same level within the window from taking
                // this unlock again.
                it->used = true;
                return it->mode;
            }
        return std::nullopt;
    };

    std::vector<Run> runs;
    // An index rather than a pointer, because push_back may move the runs. It names the run still
    // waiting for its result.
    std::optional<std::size_t> open;
    for (const auto& p : events.progression) {
        const auto level = levelOf(p.names[1]);
        if (!level) continue;
        if (p.status == "Start") {
            runs.push_back({.level = *level,
                            .started = true,
                            .outcome = Run::Open,
                            .mode = std::nullopt,
                            .startMs = p.utcMs,
                            .endMs = p.utcMs});
            // An earlier run still waiting is left Open here, and summarise counts it as
            // unfinished.
            open = runs.size() - 1;
            continue;
        }
        const bool won = p.status == "Complete";
        // Complete carries the level reached, not the one played: "Level 6" completes level 5,
        // whereas a Fail of "Level 5" is level 5 itself. A Complete of "Level 0" would give -1 and
        // is skipped.
        const int played = won ? *level - 1 : *level;
        if (played < 0) continue;
        // A result that does not fit the waiting run gets a run of its own. Start of level 4
        // followed by Fail of level 5 leaves 4 unfinished and records 5 as failed without a start.
        if (!open || runs[*open].level != played) {
            runs.push_back({.level = played,
                            .started = false,
                            .outcome = Run::Open,
                            .mode = std::nullopt,
                            .startMs = p.utcMs,
                            .endMs = p.utcMs});
            open = runs.size() - 1;
        }
        Run& run = runs[*open];
        run.outcome = won ? Run::Won : Run::Failed;
        run.endMs = p.utcMs;
        if (won) {
            // Passes the reported number, not the played one, since the unlock events name the
            // following level as well.
            run.mode = modeOfWin(*level, p.utcMs);
            // Counted before modes are spread between neighbours below, so a win that gets its
            // mode from a neighbour is still in this count.
            if (!run.mode) ++winsWithoutMode;
        }
        // A run takes one result; a further one without a new Start opens a run with started
        // false.
        open.reset();
    }

    // A run goes on from the one before it when it is that run's Retry (the same level after a
    // fail) or its Next (the following level after a win), with no new session between them.
    auto continues = [&](const Run& before, const Run& after) {
        // A run left unfinished is treated like a fail: the same level started again continues it.
        if (!after.started || after.startMs - before.endMs > kSessionGapMs ||
            after.level != before.level + (before.outcome == Run::Won ? 1 : 0))
            return false;
        // The first session is passed over because no earlier one exists for it to break off from.
        // For the others, a start after the end of one run and up to the start of the next
        // separates them.
        return std::none_of(sessions.begin() + (sessions.empty() ? 0 : 1), sessions.end(),
                            [&](const Session& s) {
                                return s.startMs > before.endMs && s.startMs <= after.startMs;
                            });
    };
    // Going forward lets a mode travel along a whole chain, since each run filled in can pass it
    // to the next. Fail 3, win 3 in City, start 4: this pass gives the start of 4 City.
    for (std::size_t i = 1; i < runs.size(); ++i)
        if (!runs[i].mode && continues(runs[i - 1], runs[i])) runs[i].mode = runs[i - 1].mode;
    // Going backward then fills what came before the first known mode, such as the fail of 3 in
    // that example. A run lying between two modes has already taken the earlier one.
    for (std::size_t i = runs.size(); i-- > 1;)
        if (!runs[i - 1].mode && continues(runs[i - 1], runs[i])) runs[i - 1].mode = runs[i].mode;
    return runs;
}

}  // namespace

// The format must be from 0 to kAdFormats - 1. The names also form the event names sessionsOf
// looks for, such as "banner_ad_impression", and their order fixes which impressions slot each one
// counts in.
const char* adFormatName(int format) {
    static constexpr const char* names[kAdFormats] = {"banner", "mrec", "interstitial", "rewarded",
                                                      "app_open"};
    return names[format];
}

Events readEvents(const std::vector<std::filesystem::path>& paths) {
    Events events;
    for (const auto& file : expand(paths, events.unreadable)) readFile(file, events);
    // Files are read log by log, so their times interleave. sessionsOf and runsOf both rely on
    // this order, and equal times keep the order they were read in.
    auto byTime = [](const auto& a, const auto& b) { return a.utcMs < b.utcMs; };
    std::stable_sort(events.named.begin(), events.named.end(), byTime);
    std::stable_sort(events.progression.begin(), events.progression.end(), byTime);
    std::stable_sort(events.resources.begin(), events.resources.end(), byTime);
    return events;
}

// Expects events sorted by time, as readEvents returns them. Sessions are worked out first because
// runsOf needs them to see where a chain of runs breaks.
Summary summarise(const Events& events) {
    Summary summary;
    summary.sessions = sessionsOf(events.named);
    for (const auto& e : events.named) ++summary.eventCounts[e.name];
    for (const Run& run : runsOf(events, summary.sessions, summary.winsWithoutMode)) {
        LevelFunnel& f = summary.funnel[run.mode.value_or(NotRecorded)][run.level];
        // Runs without a Start add a result but no start, so completions and fails together can
        // exceed starts. Each started run lands in exactly one of completions, fails or
        // unfinished.
        f.starts += run.started ? 1 : 0;
        f.completions += run.outcome == Run::Won ? 1 : 0;
        f.fails += run.outcome == Run::Failed ? 1 : 0;
        f.unfinished += run.started && run.outcome == Run::Open ? 1 : 0;
    }
    for (const auto& r : events.resources) {
        // An itemId of "Coins" adds nothing to the label, so only the type is shown; an itemType
        // "Shop" with itemId "Hat" becomes "Shop (Hat)".
        const std::string source =
            r.itemId == "Coins" ? r.itemType : r.itemType + " (" + r.itemId + ")";
        (r.flow == "Source" ? summary.earned : summary.spent)[source] += r.amount;
    }
    return summary;
}

}  // namespace analytics_report
