// The progression analytics service: events wait for initialize(), then go to the sent list
// and the event log file in the order they were reported.
#include "services/progression_analytics/progression_analytics.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <system_error>

namespace progression_analytics {

// Turns reported progression and resource events into one variant type and passes both through a
// single path. The public add methods copy their arguments into an event and give it to submit,
// which queues it or passes it to send depending on initialized_. From there send stores the
// event, has append write it as a JSON line, and calls the forward function if one is set. A
// failed file write stops only the file output; storing and forwarding carry on.
std::string_view statusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "?";
}

std::string_view flowName(FlowType flow) {
    return flow == FlowType::Source ? "Source" : "Sink";
}

ProgressionAnalytics::ProgressionAnalytics(engine::Runtime& runtime, Settings settings,
                                           std::optional<std::filesystem::path> dataFolder)
    : runtime_(runtime), settings_(std::move(settings)) {
    // Without a data folder logPath_ stays empty, and append then returns before building any
    // JSON.
    if (dataFolder) logPath_ = *dataFolder / "progression_events.jsonl";
}

void ProgressionAnalytics::initialize() {
    if (initialized_) return;
    initialized_ = true;
    std::vector<SentEvent> waiting;
    // Swapping leaves waiting_ empty, so waiting() reads 0 from here on, and the loop walks a
    // local list that no later report can change.
    waiting.swap(waiting_);
    for (auto& event : waiting) send(std::move(event));
}

void ProgressionAnalytics::addProgressionEvent(ProgressionStatus status, std::string_view name1,
                                               std::string_view name2) {
    // The names are copied because the event may wait long after the caller's views have expired.
    submit(ProgressionEvent{status, {std::string(name1), std::string(name2)}});
}

void ProgressionAnalytics::addProgressionEvent(ProgressionStatus status, std::string_view name1,
                                               std::string_view name2, std::string_view name3) {
    submit(ProgressionEvent{status, {std::string(name1), std::string(name2), std::string(name3)}});
}

void ProgressionAnalytics::addResourceEvent(FlowType flow, std::string_view currency, float amount,
                                            std::string_view itemType, std::string_view itemId) {
    submit(ResourceEvent{flow, std::string(currency), amount, std::string(itemType),
                         std::string(itemId)});
}

std::vector<ProgressionEvent> ProgressionAnalytics::progressionEvents() const {
    std::vector<ProgressionEvent> out;
    for (const auto& event : sent_.items())
        if (auto* p = std::get_if<ProgressionEvent>(&event)) out.push_back(*p);
    return out;
}

std::vector<ResourceEvent> ProgressionAnalytics::resourceEvents() const {
    std::vector<ResourceEvent> out;
    for (const auto& event : sent_.items())
        if (auto* r = std::get_if<ResourceEvent>(&event)) out.push_back(*r);
    return out;
}

void ProgressionAnalytics::submit(SentEvent event) {
    if (!initialized_) {
        waiting_.push_back(std::move(event));
        return;
    }
    send(std::move(event));
}

void ProgressionAnalytics::send(SentEvent event) {
    sent_.push_back(std::move(event));
    // The event was moved from above, so the stored copy is the one to read.
    append(sent_.back());
    if (forward_) forward_(sent_.back());
}

void ProgressionAnalytics::append(const SentEvent& event) {
    if (!logPath_ || logFailed_) return;
    if (!logStream_) logStream_.emplace(*logPath_);
    nlohmann::json line;
    if (auto* p = std::get_if<ProgressionEvent>(&event)) {
        // Each pair becomes an object field and names an array: Start with "" and "Level 4" gives
        // "names":["","Level 4"].
        line = {{"kind", "progression"}, {"status", statusName(p->status)}, {"names", p->names}};
    } else {
        const auto& r = std::get<ResourceEvent>(event);
        line = {{"kind", "resource"}, {"flow", flowName(r.flow)}, {"currency", r.currency},
                {"amount", r.amount}, {"itemType", r.itemType},   {"itemId", r.itemId}};
    }
    line["build"] = settings_.build;
    // This is the time of sending, so events that waited carry the time of initialize(), not of
    // their report.
    line["utc_ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                         runtime_.clock().utcNow().time_since_epoch())
                         .count();
    // Indent -1 keeps the object on one line, and invalid UTF-8 in a name is replaced instead of
    // making dump throw.
    if (!logStream_->append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
        logFailed_ = true;
        runtime_.log().writef(
            "Progression analytics: cannot write {}; events are kept in memory only",
            logPath_->string());
    }
}

}  // namespace progression_analytics
