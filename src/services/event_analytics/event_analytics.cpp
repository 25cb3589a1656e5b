// The event-analytics service. A dependency check is one background task and a small shared
// state: whichever of the worker (the status) and the caller (the continuation) comes second
// posts the continuation to the main thread, so the order of the two never matters.
#include "services/event_analytics/event_analytics.h"

#include <algorithm>
#include <cassert>
#include <nlohmann/json.hpp>
#include <system_error>

namespace event_analytics {

// Each logged event goes through record(), which drops it while collection is off; otherwise it
// numbers the session, keeps the event in memory, appends it to the log and hands it to the
// forwarder. Dependency checks take a separate path, where a background task and the caller meet
// in a State shared by pointer and guarded by its mutex. The session and log members have no lock
// here.
std::string_view statusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::ServiceMissing:
            return "ServiceMissing";
        case DependencyStatus::ServiceDisabled:
            return "ServiceDisabled";
        case DependencyStatus::UpdateRequired:
            return "UpdateRequired";
        case DependencyStatus::Updating:
            return "Updating";
        case DependencyStatus::PermissionDenied:
            return "PermissionDenied";
        case DependencyStatus::InvalidInstall:
            return "InvalidInstall";
        case DependencyStatus::OtherFailure:
            return "OtherFailure";
    }
    return "OtherFailure";
}

struct DependencyCheck::State {
    explicit State(engine::MainThread& mainThread) : mainThread(mainThread) {}
    engine::MainThread& mainThread;
    std::mutex mutex;
    std::optional<DependencyStatus> result;
    std::function<void(DependencyStatus)> then;

    // Called with the mutex held once both halves are there.
    void post() {
        // The task owns the continuation and a copy of the status, so it needs nothing from the
        // State when it runs. Clearing the member is needed because a moved-from std::function has
        // an unspecified value.
        mainThread.post([then = std::move(then), status = *result] { then(status); });
        then = nullptr;
    }
};

void DependencyCheck::continueOnMainThread(std::function<void(DependencyStatus)> then) {
    // One lock covers both the store and the test of the result, so the two sides cannot each miss
    // the other and leave the continuation unposted.
    std::lock_guard lock(state_->mutex);
    assert(!state_->then && "one continuation per dependency check");
    state_->then = std::move(then);
    if (state_->result) state_->post();
}

EventAnalytics::EventAnalytics(engine::Runtime& runtime,
                               std::optional<std::filesystem::path> dataFolder)
    : runtime_(runtime) {
    if (dataFolder) logPath_ = *dataFolder / "analytics_events.jsonl";
}

EventAnalytics::~EventAnalytics() {
    waitForBackgroundWork();
}

DependencyCheck EventAnalytics::checkAndFixDependencies() {
    auto state = std::make_shared<DependencyCheck::State>(runtime_.mainThread());
    // The status is copied as the check starts, so a later failDependencyCheck() leaves this check
    // alone.
    runtime_.background().run([state, status = checkResult_] {
        std::lock_guard lock(state->mutex);
        state->result = status;
        if (state->then) state->post();
    });
    return DependencyCheck(state);
}

void EventAnalytics::waitForBackgroundWork() {
    runtime_.background().waitAll();
}

void EventAnalytics::logEvent(std::string_view name) {
    record(name, std::nullopt);
}

void EventAnalytics::logEvent(std::string_view name, std::string_view parameterName,
                              std::string_view value) {
    record(name, Parameter{std::string(parameterName), std::string(value)});
}

std::size_t EventAnalytics::count(std::string_view name) const {
    return static_cast<std::size_t>(
        std::count_if(sent_.items().begin(), sent_.items().end(),
                      [&](const SentEvent& e) { return e.name == name; }));
}

void EventAnalytics::record(std::string_view name, std::optional<Parameter> parameter) {
    // Returns before lastEventTime_ is touched, so dropped events do not keep a session alive.
    if (!collectionEnabled_) {
        ++dropped_;
        return;
    }
    const double now = runtime_.clock().unscaledTime();
    // The first event has no predecessor and stays in session 1. With the default 1800 s, an event
    // at 1900 after one at 100 keeps the session; one at 1901 starts the next.
    if (lastEventTime_ && now - *lastEventTime_ > static_cast<double>(sessionTimeout_.count()))
        ++session_;
    lastEventTime_ = now;
    sent_.push_back({std::string(name), std::move(parameter), session_});
    append(sent_.back());
    if (forward_) forward_(sent_.back());
}

void EventAnalytics::append(const SentEvent& event) {
    // logFailed_ is never reset, so one failed write ends file logging and the report below
    // appears once.
    if (!logPath_ || logFailed_) return;
    if (!logStream_) logStream_.emplace(*logPath_);
    nlohmann::json line = {
        {"name", event.name},
        {"session", event.session},
        {"utc_ms", std::chrono::duration_cast<std::chrono::milliseconds>(
                       runtime_.clock().utcNow().time_since_epoch())
                       .count()},
    };
    if (event.parameter) line["params"] = {{event.parameter->name, event.parameter->value}};
    // Indent -1 keeps the object on one line; replace swaps invalid UTF-8 for U+FFFD, where the
    // default handler would throw.
    if (!logStream_->append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
        logFailed_ = true;
        runtime_.log().writef("Event analytics: cannot write {}; events are kept in memory only",
                              logPath_->string());
    }
}

}  // namespace event_analytics
