// The progression analytics service: progression and resource events, events that wait for
// initialisation, and the event log file.
#include "services/progression_analytics/progression_analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using namespace progression_analytics;

TEST(ProgressionAnalytics, SendsProgressionAndResourceEventsInOrder) {
    engine::Runtime rt;
    auto& analytics = rt.install<ProgressionAnalytics>(rt);
    analytics.initialize();
    analytics.addProgressionEvent(ProgressionStatus::Start, "", "Level 4");
    analytics.addResourceEvent(FlowType::Source, "Currency", 300.0f, "Level Win Reward", "Coins");
    analytics.addProgressionEvent(ProgressionStatus::Complete, "", "Level 5", "Win");
    ASSERT_EQ(analytics.sent().size(), 3u);
    // std::get throws if the variant holds the other kind of event, so these lines check the order
    // as well as the contents. The empty first name must be kept in its place and not dropped.
    EXPECT_EQ(std::get<ProgressionEvent>(analytics.sent()[0]),
              (ProgressionEvent{ProgressionStatus::Start, {"", "Level 4"}}));
    EXPECT_EQ(std::get<ResourceEvent>(analytics.sent()[1]),
              (ResourceEvent{FlowType::Source, "Currency", 300.0f, "Level Win Reward", "Coins"}));
    // progressionEvents() leaves out resource events, so index 1 here is the event at index 2 of
    // sent().
    EXPECT_EQ(analytics.progressionEvents()[1].names,
              (std::vector<std::string>{"", "Level 5", "Win"}));
}

TEST(ProgressionAnalytics, EventsBeforeInitialiseWaitAndAreSentThen) {
    engine::Runtime rt;
    auto& analytics = rt.install<ProgressionAnalytics>(rt);
    analytics.addResourceEvent(FlowType::Sink, "Currency", 5000.0f, "Character Purchasing",
                               "Coins");
    EXPECT_TRUE(analytics.sent().empty());
    EXPECT_EQ(analytics.waiting(), 1u);
    analytics.initialize();
    // The second call must change nothing: if it sent the held event again, resourceEvents() would
    // have two entries and not one.
    analytics.initialize();
    EXPECT_EQ(analytics.waiting(), 0u);
    ASSERT_EQ(analytics.resourceEvents().size(), 1u);
    EXPECT_EQ(analytics.resourceEvents()[0].flow, FlowType::Sink);
}

TEST(ProgressionAnalytics, AppendsOneJsonLinePerEventWithoutTheGameKey) {
    const auto folder = std::filesystem::temp_directory_path() / "progression_analytics_test";
    // The service appends to its log, so lines left by an interrupted run would upset the count of
    // two below.
    std::filesystem::remove_all(folder);
    engine::Runtime rt;
    auto& analytics = rt.install<ProgressionAnalytics>(rt, Settings{"key-123", "1.2"}, folder);
    analytics.initialize();
    analytics.addProgressionEvent(ProgressionStatus::Fail, "", "Level 4", "Fail");
    analytics.addResourceEvent(FlowType::Source, "Currency", 100.0f, "Daily Reward", "Coins");
    // The file is read while the service is still running, so each event must have reached the
    // file by the time its call returned.
    std::ifstream in(*analytics.logFile());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        // The raw text is searched before parsing, so the key is caught wherever in the line it
        // might appear, be it a field name or a value.
        EXPECT_EQ(line.find("key-123"), std::string::npos);
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["status"], "Fail");
    // A braced list of plain strings becomes a JSON array, so this compares the order of the names
    // and the empty first one too.
    EXPECT_EQ(lines[0]["names"], nlohmann::json({"", "Level 4", "Fail"}));
    EXPECT_EQ(lines[1]["flow"], "Source");
    EXPECT_EQ(lines[1]["amount"], 100.0);
    EXPECT_EQ(lines[1]["build"], "1.2");
    std::filesystem::remove_all(folder);
}

TEST(ProgressionAnalytics, ForwardsEventsAsTheyAreSentAfterInitialise) {
    engine::Runtime rt;
    auto& analytics = rt.install<ProgressionAnalytics>(rt);
    std::vector<SentEvent> forwarded;
    // The receiver is registered before initialise, so it must also get the events that were held
    // back until then.
    analytics.forwardTo([&](const SentEvent& e) { forwarded.push_back(e); });
    analytics.addProgressionEvent(ProgressionStatus::Start, "", "Level 4");
    EXPECT_TRUE(forwarded.empty()) << "waiting for initialisation";
    analytics.initialize();
    analytics.addResourceEvent(FlowType::Source, "Currency", 300.0f, "Level Win Reward", "Coins");
    // The first event arrives during initialize() and the second straight from its own call. Both
    // must match sent() at the same index, so holding an event back does not change the order.
    ASSERT_EQ(forwarded.size(), 2u);
    EXPECT_EQ(forwarded[0], analytics.sent()[0]);
    EXPECT_EQ(forwarded[1], analytics.sent()[1]);
}

}  // namespace
