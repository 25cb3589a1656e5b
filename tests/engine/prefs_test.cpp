// The prefs store in memory and its write-through: any 32-bit value round-trips, a key never
// written reads as the fallback, a failing backend is logged once while the game runs on from
// memory, and attaching a backend loads what it holds.
#include "engine/prefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "engine/log.h"

namespace {

// A backend that can be told to fail, and counts what reached it.
class FakeBackend : public engine::PrefsBackend {
  public:
    using Stored = std::map<std::string, std::int32_t>;
    // Each FakeBackend gets its own map, built from initial, which may be empty. It sits behind a
    // shared pointer so that a test can still read it once the store owns the backend.
    explicit FakeBackend(Stored initial = {})
        : stored(std::make_shared<Stored>(std::move(initial))) {}
    std::vector<std::pair<std::string, std::int32_t>> loadAll() override {
        return {stored->begin(), stored->end()};
    }
    bool write(std::string_view key, std::int32_t value) override {
        // Counts the attempt before looking at the failure flag, so refused writes are counted
        // too. A refused write leaves the map as it was.
        ++*writes;
        if (*failing) return false;
        (*stored)[std::string(key)] = value;
        return true;
    }
    std::string lastError() const override { return "disk full"; }
    // A test copies these pointers before it hands the backend over, then uses them to switch
    // failure on or off and to see what arrived.
    std::shared_ptr<bool> failing = std::make_shared<bool>(false);
    std::shared_ptr<int> writes = std::make_shared<int>(0);
    std::shared_ptr<Stored> stored;
};

TEST(Prefs, ValueWrittenReadsBack) {
    engine::Log log;
    engine::Prefs prefs(log);
    EXPECT_EQ(prefs.getInt("CoinValue"), 0);
    EXPECT_FALSE(prefs.hasKey("CoinValue"));
    prefs.setInt("CoinValue", 300);
    EXPECT_EQ(prefs.getInt("CoinValue"), 300);
    EXPECT_TRUE(prefs.hasKey("CoinValue"));
    EXPECT_EQ(prefs.getInt("coinvalue", -5), -5);  // keys are case-sensitive
}

TEST(Prefs, AnyIntRoundTrips) {
    engine::Log log;
    engine::Prefs prefs(log);
    // All five values go to one key, so each replaces the last and the size ends at 1. The
    // fallback 12345 is not among them, so a value wrongly taken for missing would show.
    for (std::int32_t v : {0, 1, -1, INT_MIN, INT_MAX}) {
        prefs.setInt("v", v);
        EXPECT_EQ(prefs.getInt("v", 12345), v);
    }
    EXPECT_EQ(prefs.size(), 1u);
}

TEST(Prefs, FailingBackendIsLoggedOnceAndMemoryCarriesOn) {
    engine::Log log;
    engine::Prefs prefs(log);
    auto backend = std::make_unique<FakeBackend>();
    // Copied before the move below, which leaves backend null.
    auto failing = backend->failing;
    auto writes = backend->writes;
    prefs.attach(std::move(backend));
    *failing = true;
    prefs.setInt("LevelNo", 1);
    prefs.setInt("LevelNo", 2);
    prefs.setInt("CoinValue", 3);
    // A failure does not stop later attempts: three sets reach the backend three times, yet only
    // one line is logged.
    EXPECT_EQ(*writes, 3);
    EXPECT_EQ(prefs.getInt("LevelNo"), 2);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.mentions("disk full"));
}

TEST(Prefs, AttachLoadsStoredValuesOverMemoryAndKeepsTheRest) {
    engine::Log log;
    engine::Prefs prefs(log);
    prefs.setInt("Tutorial", 1);
    prefs.setInt("CoinValue", 5);
    // CoinValue is on both sides and the stored 900 replaces the 5 in memory; Tutorial is only in
    // memory and stays.
    prefs.attach(std::make_unique<FakeBackend>(
        std::map<std::string, std::int32_t>{{"CoinValue", 900}, {"OwnLevel0", 1}}));
    EXPECT_EQ(prefs.getInt("CoinValue"), 900);
    EXPECT_EQ(prefs.getInt("OwnLevel0"), 1);
    EXPECT_EQ(prefs.getInt("Tutorial"), 1);
}

TEST(Prefs, OutageEndsAtTheFirstWriteThatGetsThroughAndCarriesEveryValue) {
    engine::Log log;
    engine::Prefs prefs(log);
    auto backend = std::make_unique<FakeBackend>();
    auto failing = backend->failing;
    auto stored = backend->stored;
    prefs.attach(std::move(backend));
    EXPECT_TRUE(prefs.durable());

    *failing = true;
    prefs.setInt("LevelNo", 2);
    prefs.setInt("CoinValue", 3);
    EXPECT_FALSE(prefs.durable());
    *failing = false;
    // Only Mission is set after the backend recovers, yet all three values must arrive, so the two
    // refused earlier have to be written again.
    prefs.setInt("Mission", 1);
    EXPECT_TRUE(prefs.durable());
    EXPECT_EQ(*stored, (FakeBackend::Stored{{"CoinValue", 3}, {"LevelNo", 2}, {"Mission", 1}}));
    EXPECT_TRUE(log.contains("Prefs: saving again; the progress of this run is kept"));

    *failing = true;  // a second outage is reported again
    prefs.setInt("Mission", 2);
    int outages = 0;
    // Each match adds 1. The line about saving again has another beginning, so it is not counted,
    // and two outages give 2.
    for (const auto& line : log.lines())
        outages += line.starts_with("Prefs: cannot save (disk full)");
    EXPECT_EQ(outages, 2);
}

TEST(Prefs, BackendWithNowhereToSaveIsNotDurableFromTheStart) {
    engine::Log log;
    engine::Prefs prefs(log);
    EXPECT_TRUE(prefs.durable());  // memory by choice (tests, the autopilot)
    prefs.attach(std::make_unique<engine::UnavailableBackend>("no data folder"));
    EXPECT_FALSE(prefs.durable());
    prefs.setInt("LevelNo", 1);
    EXPECT_EQ(prefs.getInt("LevelNo"), 1);
    // Compares the whole log, so attaching and the later set together may produce this one line
    // and no more.
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "Prefs: cannot save (no data folder); progress is kept in memory for "
                  "this run"});
}

}  // namespace
