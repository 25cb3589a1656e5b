// Levels are data: one JSON file per level in assets/levels, read into a LevelData by
// loadLevel(). Everything is placed by distance along a named track, so a level's shape can
// change without moving what stands beside it. The loader checks every field and rejects a bad
// file with one error that names the file and the field; the game then returns to the menu
// instead of starting a broken level. Sizes are bounded (kMaxFileBytes and the others below),
// and the work of reading is linear in the file.
//
// A file, with every optional key shown:
//   { "mode": "City" | "Hill", "index": 0, "name": "Harbour Line",
//     "tracks":    [{"id": "main", "points": [[x, y, z], ...]}, ...],
//     "junctions": [{"track": "main", "left": "yard", "right": "east", "initial": "left"}],
//     "spawn":     {"track": "main", "at": 30},
//     "platform":  {"track": "east", "at": 900, "length": 140, "slack": 8},
//     "end":       {"track": "east", "at": 1150},        (default: the end of that track)
//     "diamonds":  [{"track": "main", "at": 200, "offset": 0}],
//     "slowMarkers": [{"track": "main", "at": 800}],
//     "obstacles": [{"track": "yard", "at": 150, "kind": "rocks"}],
//     "scenery":   {"seed": 7, "trees": 80, "buildings": 20, "hills": 6},
//     "landmarks": [{"track": "main", "at": 400, "kind": "bridge", "length": 40}],
//     "sky":       {"time": "morning" | "noon" | "evening", "haze": 0.5},   (default: noon, 0)
//     "countdown": {"seconds": 120, "adTimer": false},
//     "heatRate":  100,
//     "npcTrains": [{"id": "freight", "track": "cross", "at": 0, "speed": 60, "wagons": 4}],
//     "signals":   [{"track": "main", "at": 600, "triggerAt": 420, "offAt": 700,
//                    "npcTrain": "freight", "detectAt": 260, "removeAt": 520}],
//     "crossings": [{"track": "main", "at": 1000, "openAt": 880, "leftCars": 2,
//                    "rightCars": 1, "roadLength": 60}] }
// Distances are metres along the named track; "offset" is metres to the right of it. A junction
// splits a track at its last point into two tracks that both start there. A platform's "length"
// is the deck the passengers stand on; the zone the engine must stop inside is centred on it
// and is as long as the engine plus "slack" (default 8 m), so only a train that comes to rest
// near the middle wins there: one still rolling at more than about 20 km/h leaves the zone
// before the platform check has seen it inside twice.
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace content {

enum class LevelMode { City = 0, Hill = 1 };

struct TrackData {
    std::string id;
    std::vector<glm::vec3> points;
};

// A point along a track.
struct TrackPlace {
    std::string track;
    float at = 0.0f;
    float offset = 0.0f;
};

struct JunctionData {
    std::string track;        // the track that splits, at its last point
    std::string left, right;  // the two tracks that start there
    bool initialRight = false;
};

struct PlatformData {
    TrackPlace place;  // where the platform begins
    float length = 0.0f;
    float slack = 8.0f;  // metres of the stopping zone beyond the engine, both ends together
};

struct ObstacleData {
    TrackPlace place;
    std::string kind;  // "rocks", "buffer", "cows", "barrier"
};

struct SceneryData {
    int seed = 1;
    int trees = 0;
    int buildings = 0;
    int hills = 0;
};

// Something the line passes that the eye can follow, from `place.at` for `length` metres
// along its track: City "bridge" (a river under the line), "station" (passed through without
// stopping), "streets" (blocks either side); Hill "tunnel", "cutting" (banks rising beside the
// line) and "viaduct" (piers down to the ground). Landmarks are looks only: no collider, no
// trigger, nothing the train meets.
struct LandmarkData {
    TrackPlace place;
    std::string kind;
    float length = 60.0f;
};

// The light a level is driven in: the sun's time of day, and how thick the haze over the land
// is, from 0 (clear) to 1 (the far hills fade within a few hundred metres).
enum class TimeOfDay { Morning, Noon, Evening };
struct SkyData {
    TimeOfDay time = TimeOfDay::Noon;
    float haze = 0.0f;
};

struct CountdownData {
    float seconds = 10.0f;
    bool adTimer = false;
};

struct NpcTrainData {
    std::string id;
    TrackPlace place;  // its own track and where it waits
    float speedKmh = 60.0f;
    int wagons = 3;
};

// A signal protecting the line: the player's train entering `triggerAt` sets the red lamp
// blinking and starts the other train; once that train passes `detectAt` on its own track the
// signal clears (yellow, then green); it is removed after `removeAt`.
struct SignalData {
    TrackPlace place;  // the signal post
    float triggerAt = 0.0f;
    std::optional<float> offAt;
    std::string npcTrain;
    float detectAt = 0.0f;
    float removeAt = 0.0f;
};

// A road crossing: the player's train reaching `openAt` raises the barriers and the waiting
// road vehicles cross; when they have passed, the barriers lower and the signal clears.
struct CrossingData {
    TrackPlace place;  // where the road crosses the track
    float openAt = 0.0f;
    int leftCars = 0;
    int rightCars = 0;
    float roadLength = 60.0f;
};

struct LevelData {
    std::string file;
    LevelMode mode = LevelMode::City;
    int index = 0;
    std::string name;
    std::vector<TrackData> tracks;
    std::vector<JunctionData> junctions;
    TrackPlace spawn;
    PlatformData platform;
    TrackPlace end;
    std::vector<TrackPlace> diamonds;
    std::vector<TrackPlace> slowMarkers;
    std::vector<ObstacleData> obstacles;
    SceneryData scenery;
    std::vector<LandmarkData> landmarks;
    SkyData sky;
    std::optional<CountdownData> countdown;
    float heatRate = 100.0f;
    std::vector<NpcTrainData> npcTrains;
    std::vector<SignalData> signals;
    std::vector<CrossingData> crossings;

    const TrackData* track(std::string_view id) const;
    // The length of a track's polyline through its points (the spline is a little longer on
    // curves; checks here use it as the bound of every distance).
    float polylineLength(std::string_view id) const;
};

struct LevelError {
    std::string message;  // "<file>: <field>: <what is wrong>", control characters escaped
};

// What the loader takes, far beyond any level of the game (the largest is a few kB, with tens
// of points over a few km): a file past one of these is refused with the usual error, so that
// no file can make the game or its tools work without end.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;
inline constexpr std::size_t kMaxTracks = 64;
inline constexpr std::size_t kMaxPoints = 5000;  // all tracks together
inline constexpr double kMaxLength = 100000.0;   // metres, all tracks together
inline constexpr std::size_t kMaxJunctions = 64;
inline constexpr std::size_t kMaxObjects = 1000;  // per list (diamonds, obstacles, trains, ...)

using LevelResult = std::variant<LevelData, LevelError>;

// Parses one level; `file` names it in errors.
LevelResult parseLevel(std::string_view json, std::string_view file);
// Reads and parses one level file.
LevelResult loadLevel(const std::string& path);

// The folder of the shipped level files, and the file of one level.
std::string levelsFolder();
std::string levelFile(LevelMode mode, int index);

}  // namespace content
