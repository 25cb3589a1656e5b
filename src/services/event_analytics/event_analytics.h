// The event-analytics service: named events with at most one string parameter, as a phone's
// analytics package takes them. Before use the game runs the package's dependency check, which
// runs as a background task of the runtime and yields a DependencyStatus; the game takes the
// result on the main thread through DependencyCheck::continueOnMainThread (the continuation is
// posted to the runtime's main-thread executor and runs at the start of a frame).
//
// The latest of what was sent are kept in order for QA and, when the service was given a data
// folder, all are appended to <data folder>/analytics_events.jsonl, one JSON object per line (a
// private file of at most 1 MiB, with one older ".1" file beside it). Collection is on
// from the start; while it is switched off events are dropped (counted, not kept). Events
// further apart than the session time-out (real time) start a new session; each event carries
// the number of its session. A log file that cannot be written is reported once in the game's
// log and the service goes on in memory.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/recent.h"
#include "engine/runtime.h"
#include "services/capped_file/capped_file.h"

namespace event_analytics {

enum class DependencyStatus {
    Available,
    ServiceMissing,
    ServiceDisabled,
    UpdateRequired,
    Updating,
    PermissionDenied,
    InvalidInstall,
    OtherFailure,
};
std::string_view statusName(DependencyStatus status);

// The pending result of one dependency check.
class DependencyCheck {
  public:
    struct State;
    explicit DependencyCheck(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // `then` runs once on the main thread with the status, as soon as it is known.
    void continueOnMainThread(std::function<void(DependencyStatus)> then);

  private:
    std::shared_ptr<State> state_;
};

struct Parameter {
    std::string name;
    std::string value;
    bool operator==(const Parameter&) const = default;
};

struct SentEvent {
    std::string name;
    std::optional<Parameter> parameter;
    int session = 1;
};

class EventAnalytics : public engine::Service {
  public:
    // How many of the latest sent events QA can read; older ones are only in the log file.
    static constexpr std::size_t kKeptEvents = 1000;

    // `dataFolder`: where the event log goes; none keeps events in memory only.
    explicit EventAnalytics(engine::Runtime& runtime,
                            std::optional<std::filesystem::path> dataFolder = {});
    ~EventAnalytics() override;

    DependencyCheck checkAndFixDependencies();
    void setCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
    bool collectionEnabled() const { return collectionEnabled_; }
    void setSessionTimeout(std::chrono::seconds timeout) { sessionTimeout_ = timeout; }
    std::chrono::seconds sessionTimeout() const { return sessionTimeout_; }
    void logEvent(std::string_view name);
    void logEvent(std::string_view name, std::string_view parameterName, std::string_view value);
    // Every event sent from now on is also handed to `forward` (an outside service's SDK).
    void forwardTo(std::function<void(const SentEvent&)> forward) { forward_ = std::move(forward); }

    // ---- QA ----
    // The status that later dependency checks yield (Available: they succeed again).
    void failDependencyCheck(DependencyStatus status) { checkResult_ = status; }
    // Blocks until every dependency check started so far has yielded its status.
    void waitForBackgroundWork();
    const std::vector<SentEvent>& sent() const { return sent_.items(); }
    std::size_t count(std::string_view name) const;
    std::size_t dropped() const { return dropped_; }
    // The event log file, when there is a data folder.
    std::optional<std::filesystem::path> logFile() const { return logPath_; }

  private:
    void record(std::string_view name, std::optional<Parameter> parameter);
    void append(const SentEvent& event);

    engine::Runtime& runtime_;
    std::optional<std::filesystem::path> logPath_;
    std::optional<capped_file::CappedFile> logStream_;
    bool logFailed_ = false;
    bool collectionEnabled_ = true;
    std::chrono::seconds sessionTimeout_{30 * 60};
    std::optional<double> lastEventTime_;
    int session_ = 1;
    DependencyStatus checkResult_ = DependencyStatus::Available;
    engine::Recent<SentEvent> sent_{kKeptEvents};
    std::size_t dropped_ = 0;
    std::function<void(const SentEvent&)> forward_;
};

}  // namespace event_analytics
