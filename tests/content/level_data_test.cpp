// The level loader: every shipped level parses, and a bad file is rejected with an error that
// names the file and the field, on one line whatever the file holds. Files past the loader's
// limits are refused; one just under all of them loads.
#include "content/level_data.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/largest_level.h"

namespace {

using content::LevelData;
using content::LevelError;

// The smallest level the tests start from: one straight track of two 500 m stretches, 1000 m in
// all. Other tests search for pieces of this exact text and replace them, so a change of spacing
// or field order here breaks those searches.
const char* kMinimal = R"({
  "mode": "City", "index": 0, "name": "Test",
  "tracks": [{"id": "main", "points": [[0,0,0],[0,0,500],[0,0,1000]]}],
  "spawn": {"track": "main", "at": 30},
  "platform": {"track": "main", "at": 700, "length": 60}
})";

// Returns the loader's message, or an empty string when the text loads, so comparing it with an
// expected message also fails if a bad level is accepted. The path is only a label that the
// message begins with; the JSON itself is passed in as text.
std::string errorOf(const std::string& json) {
    auto result = content::parseLevel(json, "levels/test.json");
    // Points into result, so the message is copied out before result goes away.
    const auto* error = std::get_if<LevelError>(&result);
    return error ? error->message : "";
}

TEST(LevelData, MinimalLevelTakesDefaults) {
    auto result = content::parseLevel(kMinimal, "levels/test.json");
    // Must be an ASSERT: std::get on a result that holds an error would throw instead of reporting
    // the message.
    ASSERT_TRUE(std::holds_alternative<LevelData>(result)) << errorOf(kMinimal);
    const auto& level = std::get<LevelData>(result);
    EXPECT_EQ(level.end.track, "main");
    // The file gives no end, so it falls at the end of the main track: 500 + 500 = 1000 m.
    EXPECT_FLOAT_EQ(level.end.at, 1000.0f);
    EXPECT_FALSE(level.countdown);
    EXPECT_FLOAT_EQ(level.heatRate, 100.0f);
    EXPECT_FLOAT_EQ(level.platform.slack, 8.0f);
    EXPECT_EQ(level.sky.time, content::TimeOfDay::Noon);
    EXPECT_FLOAT_EQ(level.sky.haze, 0.0f);
}

TEST(LevelData, ReadsTheSkyAndTheLandmarks) {
    std::string json = kMinimal;
    // The last closing brace is the one of the whole level, so the text lands as further top-level
    // fields.
    json.insert(json.rfind('}'), R"(, "sky": {"time": "evening", "haze": 0.4},
        "landmarks": [{"track": "main", "at": 300, "kind": "bridge"},
                      {"track": "main", "at": 500, "kind": "station", "length": 90}])");
    auto result = content::parseLevel(json, "levels/test.json");
    ASSERT_TRUE(std::holds_alternative<LevelData>(result)) << errorOf(json);
    const auto& level = std::get<LevelData>(result);
    EXPECT_EQ(level.sky.time, content::TimeOfDay::Evening);
    EXPECT_FLOAT_EQ(level.sky.haze, 0.4f);
    ASSERT_EQ(level.landmarks.size(), 2u);
    EXPECT_EQ(level.landmarks[0].kind, "bridge");
    // The bridge gives no length and gets the default of 60 m; the station below keeps its own 90
    // m.
    EXPECT_FLOAT_EQ(level.landmarks[0].length, 60.0f);
    EXPECT_FLOAT_EQ(level.landmarks[1].place.at, 500.0f);
    EXPECT_FLOAT_EQ(level.landmarks[1].length, 90.0f);
}

TEST(LevelData, EveryShippedLevelLoads) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content::levelsFolder())) {
        auto result = content::loadLevel(entry.path().string());
        const auto* error = std::get_if<LevelError>(&result);
        EXPECT_EQ(error, nullptr) << (error ? error->message : "");
        ++count;
    }
    // An empty folder would otherwise pass without a single level having been loaded.
    EXPECT_GT(count, 0);
    // The loop above loads whatever files it finds and cannot notice a missing one, so the ten
    // levels of each mode are also looked up by name.
    for (auto mode : {content::LevelMode::City, content::LevelMode::Hill})
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(std::filesystem::exists(content::levelFile(mode, i))) << i;
}

// One edit to kMinimal: the first occurrence of from becomes to, and message is the whole error
// expected. An empty to removes the text, which is how the missing spawn is made.
struct BadCase {
    std::string from, to, message;
};

class LevelDataRejects : public testing::TestWithParam<BadCase> {};

TEST_P(LevelDataRejects, NamingFileAndField) {
    std::string json = kMinimal;
    const auto& c = GetParam();
    const auto at = json.find(c.from);
    // Stops the case if kMinimal no longer holds the text; replace() would throw on a position
    // that was not found.
    ASSERT_NE(at, std::string::npos) << c.from;
    // Only the first occurrence changes, so from has to be long enough to pick the right one: the
    // track name "main" occurs in both the spawn and the platform, and the spawn cases therefore
    // include "at": 30 as well.
    json.replace(at, c.from.size(), c.to);
    // The full text is compared, so rewording an error in the loader means changing its row in the
    // table too.
    EXPECT_EQ(errorOf(json), c.message);
}

// Each row breaks one rule and leaves the rest of the level valid. For example, a platform at 700
// with length 400 would end at 1100 on a 1000 m track, and a second point at 0.1 m is closer than
// 0.5 m to the first. In the rows with control characters, the doubled backslashes reach the JSON
// as escapes; the parser turns them into real characters, and the message must show them escaped
// again, so that it stays on one line.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelDataRejects,
    testing::Values(
        BadCase{"\"City\"", "\"Town\"", "levels/test.json: mode: must be \"City\" or \"Hill\""},
        BadCase{"\"at\": 700", "\"at\": 2000",
                "levels/test.json: platform.at: must be from 0 to 1000"},
        BadCase{"\"length\": 60", "\"length\": 400",
                "levels/test.json: platform.length: runs past the end of its track"},
        BadCase{"\"length\": 60", "\"length\": 60, \"slack\": 0",
                "levels/test.json: platform.slack: must be from 1 to 100"},
        BadCase{"\"track\": \"main\", \"at\": 30", "\"track\": \"east\", \"at\": 30",
                "levels/test.json: spawn.track: names no track (\"east\")"},
        BadCase{"[0,0,500]", "[0,0,0.1]",
                "levels/test.json: tracks[0].points[1]: is within 0.5 m of the point before it"},
        BadCase{"\"name\": \"Test\",", "\"name\": \"Test\", \"diamond\": [],",
                "levels/test.json: diamond: is not a known field"},
        BadCase{"\"index\": 0", "\"index\": \"0\"",
                "levels/test.json: index: must be a whole number"},
        BadCase{"\"at\": 700", "\"at\": 1e400",
                "levels/test.json: platform.at: is a number too large to read"},
        BadCase{"[0,0,500]", "[0,0,-1e400]",
                "levels/test.json: tracks[0].points[1][2]: is a number too large to read"},
        BadCase{"\"spawn\": {\"track\": \"main\", \"at\": 30},", "",
                "levels/test.json: spawn: is missing"},
        BadCase{"\"name\": \"Test\",",
                "\"name\": \"Test\", \"crossings\": [{\"track\": \"main\", \"at\": 500, "
                "\"openAt\": 300}],",
                "levels/test.json: crossings: a level with crossings needs a signal: its red lamp "
                "is the crossing's warning light, and without it the crossing cannot hold or "
                "clear the line"},
        BadCase{"\"name\": \"Test\",", "\"name\": \"Test\", \"bad\\nkey: FORGED\\r\\u001b[2J\": 1,",
                "levels/test.json: bad\\nkey: FORGED\\r\\x1b[2J: is not a known field"},
        BadCase{"\"track\": \"main\", \"at\": 30", "\"track\": \"ma\\nin\", \"at\": 30",
                "levels/test.json: spawn.track: names no track (\"ma\\nin\")"},
        BadCase{"\"id\": \"main\"", "\"id\": \"ma\\u0000in\"",
                "levels/test.json: tracks[0].id: must not hold control characters"},
        BadCase{"\"Test\"", "\"Te\\tst\"",
                "levels/test.json: name: must not hold control characters"},
        BadCase{"\"name\": \"Test\",", "\"name\": \"Test\", \"sky\": {\"time\": \"night\"},",
                "levels/test.json: sky.time: must be \"morning\", \"noon\" or \"evening\""},
        BadCase{"\"name\": \"Test\",", "\"name\": \"Test\", \"sky\": {\"haze\": 2},",
                "levels/test.json: sky.haze: must be from 0 to 1"},
        BadCase{"\"name\": \"Test\",",
                "\"name\": \"Test\", \"landmarks\": [{\"track\": \"main\", \"at\": 100, "
                "\"kind\": \"castle\"}],",
                "levels/test.json: landmarks[0].kind: must be \"bridge\", \"station\", "
                "\"streets\", \"tunnel\", \"cutting\" or \"viaduct\""},
        BadCase{"\"name\": \"Test\",",
                "\"name\": \"Test\", \"landmarks\": [{\"track\": \"main\", \"at\": 100, "
                "\"kind\": \"tunnel\", \"length\": 5}],",
                "levels/test.json: landmarks[0].length: must be from 10 to 1000"},
        BadCase{"\"name\": \"Test\",", "\"name\": \"Test\", \"sky\": {\"rain\": 1},",
                "levels/test.json: sky.rain: is not a known field"}));

// kMinimal with its tracks, junctions or a list of objects replaced.
std::string withTracks(const std::string& tracks, const std::string& more = "") {
    std::string json = kMinimal;
    // Must match the tracks in kMinimal letter for letter. The position found is not checked, so a
    // mismatch makes replace() throw.
    const std::string from = R"([{"id": "main", "points": [[0,0,0],[0,0,500],[0,0,1000]]}])";
    json.replace(json.find(from), from.size(), tracks);
    // The extra text is given without a leading comma; it is added here, and the text goes in
    // before the level's last closing brace.
    if (!more.empty()) json.insert(json.rfind('}'), ", " + more);
    return json;
}

// Builds a JSON array from n entries, with a comma before each but the first; n = 0 gives an empty
// array.
std::string repeated(int n, const std::function<std::string(int)>& entry) {
    std::string out = "[";
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + entry(i);
    return out + "]";
}

// The main track and `n` more, each from its end back towards its start.
std::string manyTracks(int n) {
    // The main track comes on top of the n others, so manyTracks(64) makes 65 tracks, one over the
    // limit, and manyTracks(0) makes just the main one. It has to stay because the spawn and the
    // platform name it. Track b3, for example, runs from (0, 0, 1000) to (3, 0, 1100).
    return repeated(n + 1, [](int i) {
        return i == 0 ? R"({"id": "main", "points": [[0,0,0],[0,0,500],[0,0,1000]]})"
                      : fmt::format(R"({{"id": "b{}", "points": [[0,0,1000],[{},0,1100]]}})", i, i);
    });
}

TEST(LevelData, FilesPastALimitAreRefusedNamingTheField) {
    // Each case goes past one limit and keeps clear of the others, so the message shows which
    // check refused it. The counts are one over: 65 tracks, 65 junctions, 1001 diamonds. The
    // oversized file is a valid level followed by 1,048,576 spaces, so it is too big by exactly
    // the length of kMinimal.
    const struct {
        const char* what;
        std::string json, message;
    } cases[] = {
        {"a file past the largest size", std::string(kMinimal) + std::string(1 << 20, ' '),
         fmt::format("levels/test.json: (top): is {} bytes; a level file has at most 1048576",
                     std::string(kMinimal).size() + (1 << 20))},
        {"too many points",
         withTracks(repeated(1,
                             [](int) {
                                 // 5001 points set 1 m apart make a track of only 5 km, so the
                                 // number of points is the limit passed and not the length.
                                 return R"({"id": "main", "points": )" +
                                        repeated(5001,
                                                 [](int k) { return fmt::format("[0,0,{}]", k); }) +
                                        "}";
                             })),
         "levels/test.json: tracks[0].points: the tracks of a level have at most 5000 points "
         "together"},
        {"a track thousands of km long (points alternating between the far corners)",
         withTracks(repeated(1,
                             [](int) {
                                 // 200 points are far below the limit for points. Each stretch
                                 // between the corners is about 283 km, so the first one alone is
                                 // already past the 100 km allowed.
                                 return R"({"id": "main", "points": )" +
                                        repeated(200,
                                                 [](int k) {
                                                     // Odd and even points take opposite corners, so no
                                                     // point lies within 0.5 m of the one before it,
                                                     // which would be refused with a different error.
                                                     return k % 2 ? "[1e5,0,1e5]" : "[-1e5,0,-1e5]";
                                                 }) +
                                        "}";
                             })),
         "levels/test.json: tracks[0].points: the tracks of a level run at most 100 km together"},
        {"too many tracks", withTracks(manyTracks(64)),
         "levels/test.json: tracks: a level has at most 64 tracks"},
        {"too many junctions",
         withTracks(
             manyTracks(2),
             R"("junctions": )" +
                 repeated(65,
                          [](int) { return R"({"track": "main", "left": "b1", "right": "b2"})"; })),
         "levels/test.json: junctions: a level has at most 64 junctions"},
        {"too many diamonds",
         withTracks(manyTracks(0),
                    R"("diamonds": )" +
                        repeated(1001, [](int) { return R"({"track": "main", "at": 10})"; })),
         "levels/test.json: diamonds: a level has at most 1000 of these"},
    };
    // The case's description is printed on failure, since several of the texts are far too long to
    // tell apart by eye.
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.json), c.message) << c.what;
}

TEST(LevelData, AFileJustUnderEveryLimitLoads) {
    const std::string json = test_levels::largestLevel();
    // Confirms that the padding reached exactly the largest size, and so that a file of that very
    // size is still accepted.
    ASSERT_EQ(json.size(), content::kMaxFileBytes);
    auto result = content::parseLevel(json, "largest.json");
    ASSERT_TRUE(std::holds_alternative<LevelData>(result)) << errorOf(json);
    const auto& level = std::get<LevelData>(result);
    // Loading is not enough: the counts show that nothing was dropped on the way to the limits.
    EXPECT_EQ(level.tracks.size(), content::kMaxTracks);
    EXPECT_EQ(level.junctions.size(), content::kMaxJunctions);
    EXPECT_EQ(level.crossings.size(), content::kMaxObjects);
}

TEST(LevelData, AFileNameWithANulIsRefusedNotCut) {
    const std::string real = content::levelFile(content::LevelMode::City, 0);
    // The NUL is added as a one-character string because a plain literal would end at it.
    // Functions that take C strings stop at the NUL and would open the real level before it, while
    // the name as a whole belongs to no file.
    auto result = content::loadLevel(real + std::string(1, '\0') + ".extra");
    const auto* error = std::get_if<LevelError>(&result);
    ASSERT_NE(error, nullptr) << "opened the file named by the part before the NUL";
    // The NUL is written out as \0, so the message shows the full name that was asked for.
    EXPECT_EQ(error->message, real + "\\0.extra: cannot be read (the name holds a NUL)");
}

TEST(LevelData, NumberBeyondDoubleRangeIsAnError) {
    // The largest double is about 1.8e308. The whole text is this one number, so there is no field
    // to name and the message says (top).
    EXPECT_EQ(errorOf("1e328"), "levels/test.json: (top): is a number too large to read");
}

TEST(LevelData, BrokenJsonNamesTheFile) {
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // message begins and leaves the rest of its wording open.
    EXPECT_EQ(errorOf("{").rfind("levels/test.json: not valid JSON", 0), 0u);
    // A file that does not exist gives the result's second alternative, the error, rather than an
    // exception.
    EXPECT_EQ(content::loadLevel("no/such/level.json").index(), 1u);
}

}  // namespace
