// The event-analytics service: events kept in order and appended to the event log file, the
// dependency check on its worker thread, the collection switch and the session time-out.
#include "services/event_analytics/event_analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using namespace event_analytics;

// Clears what an earlier run left but does not create the folder, so the service has to make it.
// Each test passes its own name to keep their files apart.
std::filesystem::path freshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / ("event_analytics_test_" + name);
    std::filesystem::remove_all(folder);
    return folder;
}

// A line that is not whole JSON makes parse throw and fails the test; a missing file gives an
// empty list.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(EventAnalytics, KeepsEventsInOrder) {
    engine::Runtime rt;
    auto& analytics = rt.install<EventAnalytics>(rt);
    analytics.logEvent("first_open");
    analytics.logEvent("level_complete", "ID", "Level 5 CityLevelUnlock");
    ASSERT_EQ(analytics.sent().size(), 2u);
    EXPECT_EQ(analytics.sent()[0].name, "first_open");
    EXPECT_FALSE(analytics.sent()[0].parameter);
    EXPECT_EQ(analytics.sent()[1].parameter, (Parameter{"ID", "Level 5 CityLevelUnlock"}));
    EXPECT_EQ(analytics.count("first_open"), 1u);
    // Installed without a folder, the service keeps events in memory and has no log file.
    EXPECT_FALSE(analytics.logFile());
}

TEST(EventAnalytics, AppendsOneJsonLinePerEventToTheDataFolder) {
    const auto folder = freshFolder("append");
    {
        // This runtime ends with the block, so the second one finds a file left by an earlier
        // launch and must add to it, not start it over.
        engine::Runtime rt;
        auto& analytics = rt.install<EventAnalytics>(rt, folder);
        analytics.logEvent("first_open");
    }
    engine::Runtime rt;
    auto& analytics = rt.install<EventAnalytics>(rt, folder);
    // The quote and the newline must be escaped in the file: a raw newline would split the event
    // over two lines and break readLines.
    analytics.logEvent("level_failed", "ID", "Level \"4\"\n");
    const auto lines = readLines(*analytics.logFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "first_open");
    // An event without a parameter leaves the key out rather than writing a null.
    EXPECT_FALSE(lines[0].contains("params"));
    EXPECT_EQ(lines[1]["params"]["ID"], "Level \"4\"\n");
    std::filesystem::remove_all(folder);
}

TEST(EventAnalytics, KeepsTheLatestEventsForQaWhileTheFileHasThemAll) {
    const auto folder = freshFolder("bounded");
    engine::Runtime rt;
    auto& analytics = rt.install<EventAnalytics>(rt, folder);
    const std::size_t total = 5 * EventAnalytics::kKeptEvents;
    for (std::size_t i = 0; i < total; ++i) analytics.logEvent("e", "ID", std::to_string(i));
    // The list may run up to an eighth over kKeptEvents before the oldest go, which leaves room to
    // trim in batches, but it must not fall below kKeptEvents once that many were logged.
    EXPECT_LE(analytics.sent().size(),
              EventAnalytics::kKeptEvents + EventAnalytics::kKeptEvents / 8);
    EXPECT_GE(analytics.sent().size(), EventAnalytics::kKeptEvents);
    EXPECT_EQ(analytics.sent().back().parameter->value, std::to_string(total - 1));
    // The service is still alive here, so each event has to reach the file without waiting for
    // shutdown.
    EXPECT_EQ(readLines(*analytics.logFile()).size(), total);
    std::filesystem::remove_all(folder);
}

TEST(EventAnalytics, AnUnwritableLogIsReportedOnceAndEventsStayInMemory) {
    const auto folder = freshFolder("blocked");
    std::filesystem::create_directories(folder);
    // A plain file stands where the data folder should be, so the log cannot be created under it.
    std::ofstream(folder / "not_a_folder") << "x";
    engine::Runtime rt;
    auto& analytics = rt.install<EventAnalytics>(rt, folder / "not_a_folder");
    analytics.logEvent("a");
    analytics.logEvent("b");
    EXPECT_EQ(analytics.sent().size(), 2u);
    // Two failed writes, one log line: the second failure stays silent.
    EXPECT_EQ(rt.log().lines().size(), 1u);
    EXPECT_TRUE(rt.log().mentions("cannot write"));
    std::filesystem::remove_all(folder);
}

TEST(EventAnalytics, DependencyCheckYieldsItsStatusOnTheMainThread) {
    for (DependencyStatus status :
         {DependencyStatus::Available, DependencyStatus::ServiceMissing,
          DependencyStatus::UpdateRequired, DependencyStatus::OtherFailure}) {
        SCOPED_TRACE(std::string(statusName(status)));
        engine::Runtime rt;
        auto& analytics = rt.install<EventAnalytics>(rt);
        // Set before the check starts, since this is the status the check will yield.
        analytics.failDependencyCheck(status);
        std::optional<DependencyStatus> got;
        analytics.checkAndFixDependencies().continueOnMainThread(
            [&](DependencyStatus s) { got = s; });
        // With the worker known to be done, the empty result below shows that delivery waits for a
        // frame, not that the worker was slow.
        analytics.waitForBackgroundWork();
        EXPECT_FALSE(got);
        // The frame runs the continuation on this thread, while the captured got is still in
        // scope.
        rt.frame(0.016f);
        EXPECT_EQ(got, status);
    }
}

TEST(EventAnalytics, ContinuationAddedAfterTheCheckFinishedStillRuns) {
    engine::Runtime rt;
    auto& analytics = rt.install<EventAnalytics>(rt);
    DependencyCheck check = analytics.checkAndFixDependencies();
    analytics.waitForBackgroundWork();
    bool ran = false;
    // The status is already there, yet the continuation must be queued for the next frame and not
    // be lost.
    check.continueOnMainThread([&](DependencyStatus) { ran = true; });
    rt.frame(0.016f);
    EXPECT_TRUE(ran);
}

TEST(EventAnalytics, CollectionSwitchedOffDropsEvents) {
    engine::Runtime rt;
    auto& analytics = rt.install<EventAnalytics>(rt);
    analytics.setCollectionEnabled(false);
    analytics.logEvent("lost");
    // Switching back on does not bring back the dropped event; it stays counted in dropped().
    analytics.setCollectionEnabled(true);
    analytics.logEvent("kept");
    ASSERT_EQ(analytics.sent().size(), 1u);
    EXPECT_EQ(analytics.sent()[0].name, "kept");
    EXPECT_EQ(analytics.dropped(), 1u);
}

TEST(EventAnalytics, AGapLongerThanTheSessionTimeoutStartsANewSession) {
    engine::Runtime rt;
    auto& analytics = rt.install<EventAnalytics>(rt);
    analytics.setSessionTimeout(std::chrono::seconds(2));
    analytics.logEvent("a");
    // The time-out follows the runtime's clock, so no real waiting is needed. Event b comes 1.5 s
    // after a, within the 2 s, and c comes 2.5 s after b, which opens session 2.
    rt.advance(1.5, 0.25);
    analytics.logEvent("b");
    rt.advance(2.5, 0.25);
    analytics.logEvent("c");
    EXPECT_EQ(analytics.sent()[1].session, 1);
    EXPECT_EQ(analytics.sent()[2].session, 2);
}

TEST(EventAnalytics, ForwardsEachSentEventButNotTheDroppedOnes) {
    engine::Runtime rt;
    auto& analytics = rt.install<EventAnalytics>(rt);
    std::vector<std::string> forwarded;
    // Joining name and value in one string lets a single comparison check order, content and the
    // absence of the dropped event. The list is captured by reference, so it must outlive the last
    // logEvent.
    analytics.forwardTo([&](const SentEvent& e) {
        forwarded.push_back(e.parameter ? e.name + " " + e.parameter->value : e.name);
    });
    analytics.logEvent("first_open");
    analytics.setCollectionEnabled(false);
    analytics.logEvent("banner_ad_impression");
    analytics.setCollectionEnabled(true);
    analytics.logEvent("level_failed", "ID", "Level 4 CityLevelUnlock");
    EXPECT_EQ(forwarded,
              (std::vector<std::string>{"first_open", "level_failed Level 4 CityLevelUnlock"}));
}

}  // namespace
