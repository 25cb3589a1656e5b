// The events along a level's route: a small level whose every event lies at a known place is
// read back in driving order (through its junction, with the gradient changes of its climb),
// and every shipped level keeps its longest stretch without an event under 25 s at the
// starter train's top speed.
#include "map/route_events.h"

#include <gtest/gtest.h>

#include "content/level_data.h"
#include "services/rail/track.h"
#include "services/rail/train_ratings.h"

namespace {

// 600 m north with a climb of 1 in 50 from 200 m to 400 m, then the junction; the platform is
// on "east". The slow-down marker on "yard" is off the route, and so is the crossing's road
// track.
const char* kLevel = R"({
  "mode": "Hill", "index": 4, "name": "Events Test",
  "tracks": [{"id": "main", "points": [[0,0,0],[0,0,100],[0,0,200],[0,4,400],[0,4,500],[0,4,600]]},
             {"id": "east", "points": [[0,4,600],[0,4,800],[0,4,1000]]},
             {"id": "yard", "points": [[0,4,600],[-40,4,800]]},
             {"id": "cross", "points": [[-150,0,100],[150,0,100]]}],
  "junctions": [{"track": "main", "left": "yard", "right": "east", "initial": "right"}],
  "spawn": {"track": "main", "at": 30},
  "platform": {"track": "east", "at": 250, "length": 80},
  "slowMarkers": [{"track": "east", "at": 100}, {"track": "yard", "at": 50}],
  "npcTrains": [{"id": "freight", "track": "cross", "at": 20}],
  "signals": [{"track": "main", "at": 150, "triggerAt": 80, "npcTrain": "freight", "detectAt": 100,
               "removeAt": 250}]
})";

TEST(RouteEvents, ComeInDrivingOrderFromTheSpawnToThePlatform) {
    const auto level = std::get<content::LevelData>(content::parseLevel(kLevel, "events.json"));
    const float mainLength = rail::Track("main", level.tracks[0].points).length();
    const auto events = level_map::routeEvents(level);
    std::vector<std::string> kinds;
    for (const auto& e : events) kinds.push_back(e.what);
    // The climb's ends are curved, so each is counted once or more where its rise changes.
    ASSERT_GE(kinds.size(), 7u);
    EXPECT_EQ(kinds.front(), "signal lit");
    EXPECT_NEAR(events[0].at, 50.0f, 0.01f);
    EXPECT_EQ(kinds[1], "signal");
    EXPECT_NEAR(events[1].at, 120.0f, 0.01f);
    EXPECT_EQ(kinds[2], "gradient");
    EXPECT_GT(events[2].at, 120.0f);
    EXPECT_LT(events[2].at, 300.0f);
    EXPECT_EQ(kinds[kinds.size() - 3], "junction");
    EXPECT_NEAR(events[kinds.size() - 3].at, mainLength - 30.0f, 0.01f);
    EXPECT_EQ(kinds[kinds.size() - 2], "slow-down");
    EXPECT_NEAR(events[kinds.size() - 2].at, mainLength - 30.0f + 100.0f, 0.01f);
    EXPECT_EQ(kinds.back(), "platform");
    EXPECT_NEAR(events.back().at, mainLength - 30.0f + 250.0f, 0.01f);
    for (std::size_t i = 1; i < events.size(); ++i) EXPECT_LE(events[i - 1].at, events[i].at);

    const auto quiet = level_map::longestQuietStretch(level, 72.0f);
    EXPECT_NEAR(quiet.seconds, (quiet.to - quiet.from) / 20.0f, 1e-3f);
    EXPECT_NEAR(quiet.to, mainLength - 30.0f, 0.01f) << "from the climb to the junction is longest";
}

TEST(RouteEvents, NoShippedLevelHasAStretchOfMoreThan25SecondsWithoutOne) {
    const float kmh = rail::trainRatings(0).topSpeedKmh;
    for (auto mode : {content::LevelMode::City, content::LevelMode::Hill})
        for (int index = 0; index < 10; ++index) {
            const std::string file = content::levelFile(mode, index);
            const auto level = std::get<content::LevelData>(content::loadLevel(file));
            const auto quiet = level_map::longestQuietStretch(level, kmh);
            EXPECT_LT(quiet.seconds, 25.0f)
                << file << ": nothing happens from " << quiet.from << " m to " << quiet.to << " m";
        }
}

}  // namespace
