// The progression analytics service: progression events (a status and two or three names,
// e.g. Start, "", "Level 4") and resource events (coins flowing in or out), as a phone's
// progression analytics package takes them.
//
// The service reads its own settings (given at install). Events reported before initialize()
// wait and are sent, in order, when it runs; a second initialize() does nothing. The latest of
// what was sent are kept in order for QA and, when the service was given a data folder, all
// are appended to <data folder>/progression_events.jsonl, one JSON object per line (a private
// file of at most 1 MiB, with one older ".1" file beside it). A log file that cannot be
// written is reported once in the game's log and the service goes on in memory. No key or
// secret is built in, and none is ever written to the log file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/recent.h"
#include "engine/runtime.h"
#include "services/capped_file/capped_file.h"

namespace progression_analytics {

enum class ProgressionStatus { Start, Complete, Fail };
enum class FlowType { Source, Sink };
std::string_view statusName(ProgressionStatus status);
std::string_view flowName(FlowType flow);

struct Settings {
    std::string gameKey;  // identifies the game to the service; empty in development
    std::string build = "dev";
};

struct ProgressionEvent {
    ProgressionStatus status = ProgressionStatus::Start;
    std::vector<std::string> names;  // two or three
    bool operator==(const ProgressionEvent&) const = default;
};

struct ResourceEvent {
    FlowType flow = FlowType::Source;
    std::string currency;
    float amount = 0.0f;
    std::string itemType;
    std::string itemId;
    bool operator==(const ResourceEvent&) const = default;
};

using SentEvent = std::variant<ProgressionEvent, ResourceEvent>;

class ProgressionAnalytics : public engine::Service {
  public:
    // How many of the latest sent events QA can read; older ones are only in the log file.
    static constexpr std::size_t kKeptEvents = 1000;

    explicit ProgressionAnalytics(engine::Runtime& runtime, Settings settings = {},
                                  std::optional<std::filesystem::path> dataFolder = {});

    void initialize();
    bool initialized() const { return initialized_; }
    void addProgressionEvent(ProgressionStatus status, std::string_view name1,
                             std::string_view name2);
    void addProgressionEvent(ProgressionStatus status, std::string_view name1,
                             std::string_view name2, std::string_view name3);
    void addResourceEvent(FlowType flow, std::string_view currency, float amount,
                          std::string_view itemType, std::string_view itemId);
    // Every event sent from now on is also handed to `forward` (an outside service's SDK).
    void forwardTo(std::function<void(const SentEvent&)> forward) { forward_ = std::move(forward); }

    // ---- QA ----
    const std::vector<SentEvent>& sent() const { return sent_.items(); }
    // The sent events of one kind, in order.
    std::vector<ProgressionEvent> progressionEvents() const;
    std::vector<ResourceEvent> resourceEvents() const;
    std::size_t waiting() const { return waiting_.size(); }
    const Settings& settings() const { return settings_; }
    std::optional<std::filesystem::path> logFile() const { return logPath_; }

  private:
    void submit(SentEvent event);
    void send(SentEvent event);
    void append(const SentEvent& event);

    engine::Runtime& runtime_;
    Settings settings_;
    std::optional<std::filesystem::path> logPath_;
    std::optional<capped_file::CappedFile> logStream_;
    bool logFailed_ = false;
    bool initialized_ = false;
    std::vector<SentEvent> waiting_;
    engine::Recent<SentEvent> sent_{kKeptEvents};
    std::function<void(const SentEvent&)> forward_;
};

}  // namespace progression_analytics
