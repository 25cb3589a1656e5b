// Reading and checking level files. A Reader walks the JSON with the path of the field it is
// on, so every complaint reads "<file>: <field>: <what is wrong>"; the first complaint ends the
// parse. Unknown fields are errors too: a misspelt key must not silently drop a diamond.
#include "content/level_data.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/log.h"

#ifndef TRAIN_GAME_ASSETS
// The fallback is a relative path, so without a definition from the build the level files are
// looked for under the working directory. A definition passed in must be a string literal, since
// levelsFolder() builds a std::string from it.
#define TRAIN_GAME_ASSETS "assets"
#endif

namespace content {
namespace {

using Json = nlohmann::json;

// Thrown by Reader for the first complaint and turned into a LevelError in parseAsWritten. It does
// not derive from std::exception, so it needs its own catch there. An empty field means the top
// value, which is shown as "(top)".
struct Bad {
    std::string field, what;
};

class Reader {
  public:
    Reader(const Json& json, std::string path) : json_(json), path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    [[noreturn]] void fail(const std::string& what) const { throw Bad{path_, what}; }

    // A missing key is reported under the path of the key itself, not of the object around it. On
    // a value that is not an object, find() gives end() and the complaint is "is missing", so
    // callers run object() first to get the better message.
    Reader field(const char* key) const {
        auto it = json_.find(key);
        if (it == json_.end()) throw Bad{join(key), "is missing"};
        return Reader(*it, join(key));
    }
    bool has(const char* key) const { return json_.contains(key); }
    // There is no bounds check here: i must be below a size the caller has already checked through
    // array() or, in point(), by hand. Entry 2 of "tracks" gets the path "tracks[2]".
    Reader at(std::size_t i) const { return Reader(json_[i], fmt::format("{}[{}]", path_, i)); }

    void object(std::initializer_list<const char*> allowed) const {
        // Naming the vector type picks the other overload; passing the braces' list on as it is
        // would call this one again without end. The vector form exists for place(), which puts
        // its list together at run time.
        object(std::vector<const char*>(allowed));
    }
    void object(const std::vector<const char*>& allowed) const {
        if (!json_.is_object()) fail("must be an object");
        // The JSON object keeps its keys sorted, so with several unknown fields the alphabetically
        // first one is reported, not the first in the file.
        for (auto it = json_.begin(); it != json_.end(); ++it) {
            bool known = false;
            for (const char* key : allowed) known = known || it.key() == key;
            if (!known) throw Bad{join(it.key().c_str()), "is not a known field"};
        }
    }
    std::size_t array(std::size_t minSize = 0) const {
        // The type is checked before the size because size() also answers for other values: it
        // counts the members of an object and gives 1 for a number.
        if (!json_.is_array()) fail("must be an array");
        if (json_.size() < minSize) fail(fmt::format("needs at least {} entries", minSize));
        return json_.size();
    }
    std::string text() const {
        if (!json_.is_string()) fail("must be a text");
        return json_.get<std::string>();
    }
    // A text that names something (an id, the level's name): no control characters, so it
    // prints on one line and cannot be cut short at a NUL.
    std::string name() const {
        std::string t = text();
        // The cast matters where char is signed: the UTF-8 byte 0xC3 would read as -61, fall below
        // 0x20 and refuse every accented letter.
        for (const char c : t)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                fail("must not hold control characters");
        return t;
    }
    float number(float lo, float hi) const {
        if (!json_.is_number()) fail("must be a number");
        // The range is checked as a double, before narrowing, so a value such as 1e300 is refused
        // rather than cast to a float that cannot hold it. Since lo and hi are floats themselves,
        // rounding an accepted value to float cannot carry it outside them.
        const double v = json_.get<double>();
        if (!std::isfinite(v) || v < lo || v > hi)
            fail(fmt::format("must be from {} to {}", lo, hi));
        return static_cast<float>(v);
    }
    int integer(int lo, int hi) const {
        // A number written as 3.0 is a float to the JSON library and is refused here, even though
        // its value is whole.
        if (!json_.is_number_integer()) fail("must be a whole number");
        // The range check comes before the cast to int, so nothing is cut off unseen. A whole
        // number of 2^63 or more turns negative in this conversion and is then refused by lo,
        // which is 0 in every call of this file; a negative lo would need a check of its own.
        const auto v = json_.get<long long>();
        if (v < lo || v > hi) fail(fmt::format("must be from {} to {}", lo, hi));
        return static_cast<int>(v);
    }
    bool flag() const {
        if (!json_.is_boolean()) fail("must be true or false");
        return json_.get<bool>();
    }
    glm::vec3 point() const {
        // The size is checked first because at() does not check its index. Each coordinate then
        // goes through number(), so a bad one is reported by position, as in
        // "tracks[0].points[1][2]".
        if (!json_.is_array() || json_.size() != 3) fail("must be [x, y, z]");
        return {at(0).number(-1e5f, 1e5f), at(1).number(-1e5f, 1e5f), at(2).number(-1e5f, 1e5f)};
    }

  private:
    // The root Reader has an empty path, so its fields are plain "mode" rather than ".mode";
    // deeper ones are joined with a dot, as in "platform.at".
    std::string join(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
    // A reference into the parsed document, not a copy: the Json root in parseAsWritten must
    // outlive every Reader made from it.
    const Json& json_;
    std::string path_;
};

// Follows the keys and array positions of a JSON text without building anything and stops at
// its first error, remembering the path it was on ("platform.at", "tracks[0].points[1][2]").
class PathTracker : public nlohmann::json_sax<Json> {
  public:
    // Stays as it is when the error comes before any key or array position is known, for example
    // when the whole text is a single oversized number.
    std::string failedAt = "(top)";

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& name) override {
        // Keys occur only directly inside an object, so the innermost frame is that object's. The
        // key stays until the next one replaces it, which is how an error in its value can still
        // name it.
        frames_.back().key = name;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        std::string path;
        // Joins the open containers from the outside in. For "tracks[0].points[1][2]" there are
        // five frames: key "tracks", index 0, key "points", index 1, index 2. An object whose
        // first key has not been read adds nothing.
        for (const Frame& f : frames_) {
            if (f.array) {
                path += fmt::format("[{}]", f.index);
            } else if (!f.key.empty()) {
                path += path.empty() ? f.key : "." + f.key;
            }
        }
        if (!path.empty()) failedAt = path;
        return false;
    }

  private:
    // One container that is still open. Only arrays use index, the position of the value being
    // read; only objects use key.
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        std::string key;
    };
    bool open(bool array) {
        frames_.push_back({.array = array, .index = 0, .key = {}});
        return true;
    }
    bool close() {
        // The frame must go before value() is called: the closed container is itself a value of
        // the one around it, and it is the outer array's index that has to move on. Closing the
        // outermost container leaves no frames, which value() allows for.
        frames_.pop_back();
        return value();
    }
    // A value has ended: the next one of an array is at the following position.
    bool value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    std::vector<Frame> frames_;
};

// Called after Json::parse has already failed on a number out of range. The result of sax_parse is
// not needed, as parse_error has stored the path by then; the last argument turns off the check
// for text after the top value.
std::string overflowingField(std::string_view json) {
    PathTracker tracker;
    Json::sax_parse(json, &tracker, nlohmann::json::input_format_t::json, false);
    return tracker.failedAt;
}

// Fills a LevelData section by section, checking each against those read before it. A Bad thrown
// midway leaves the level half filled, and parseAsWritten then drops it.
class LevelReader {
  public:
    explicit LevelReader(LevelData& level) : level_(level) {}

    void read(const Reader& root) {
        // The order of the steps below is part of the checking. Tracks come first because every
        // place names a track and is bounded by its length; junctions, spawn and platform precede
        // checkReachable; npcTrains precede signals, which look trains up by id; signals precede
        // crossings, which need one to exist.
        root.object({"mode", "index", "name", "tracks", "junctions", "spawn", "platform", "end",
                     "diamonds", "slowMarkers", "obstacles", "scenery", "landmarks", "sky",
                     "countdown", "heatRate", "npcTrains", "signals", "crossings"});
        const std::string mode = root.field("mode").text();
        if (mode == "City") {
            level_.mode = LevelMode::City;
        } else if (mode == "Hill") {
            level_.mode = LevelMode::Hill;
        } else {
            root.field("mode").fail("must be \"City\" or \"Hill\"");
        }
        level_.index = root.field("index").integer(0, 99);
        level_.name = root.field("name").name();
        readTracks(root.field("tracks"));
        if (root.has("junctions")) readJunctions(root.field("junctions"));
        level_.spawn = place(root.field("spawn"), {});
        readPlatform(root.field("platform"));
        if (root.has("end")) {
            level_.end = place(root.field("end"), {});
        } else {
            // Without an "end" field the level ends where the platform's track ends, so the
            // platform must have been read by now.
            level_.end = {level_.platform.place.track, lengthOf(level_.platform.place.track), 0.0f};
        }
        checkReachable(root);
        level_.diamonds = places(root, "diamonds");
        level_.slowMarkers = places(root, "slowMarkers");
        if (root.has("obstacles")) readObstacles(root.field("obstacles"));
        if (root.has("scenery")) readScenery(root.field("scenery"));
        if (root.has("landmarks")) readLandmarks(root.field("landmarks"));
        if (root.has("sky")) readSky(root.field("sky"));
        if (root.has("countdown")) readCountdown(root.field("countdown"));
        if (root.has("heatRate")) level_.heatRate = root.field("heatRate").number(0, 10000);
        if (root.has("npcTrains")) readNpcTrains(root.field("npcTrains"));
        if (root.has("signals")) readSignals(root.field("signals"));
        if (root.has("crossings")) readCrossings(root, root.field("crossings"));
    }

  private:
    // Entry i of the file lands at position i in level_.tracks and in lengths_, and index_ maps
    // its id to i. The three must grow together, or lookups by name would pair a track with
    // another's length.
    void readTracks(const Reader& r) {
        const std::size_t n = r.array(1);
        if (n > kMaxTracks) r.fail(fmt::format("a level has at most {} tracks", kMaxTracks));
        std::size_t totalPoints = 0;
        double totalLength = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            Reader t = r.at(i);
            t.object({"id", "points"});
            TrackData track;
            track.id = t.field("id").name();
            if (track.id.empty()) t.field("id").fail("must not be empty");
            if (!index_.emplace(track.id, i).second) t.field("id").fail("is used by another track");
            Reader points = t.field("points");
            const std::size_t count = points.array(2);
            totalPoints += count;
            // The running total is checked before reserve(), so a track that breaks the limit is
            // refused before room is made for its points.
            if (totalPoints > kMaxPoints)
                points.fail(fmt::format("the tracks of a level have at most {} points together",
                                        kMaxPoints));
            track.points.reserve(count);
            float length = 0.0f;
            for (std::size_t k = 0; k < count; ++k) {
                const glm::vec3 p = points.at(k).point();
                if (!track.points.empty()) {
                    // The length is the sum of the straight steps. Points (0,0,0), (30,40,0) and
                    // (30,40,10) give steps of 50 and 10, so positions on this track run from 0 to
                    // 60.
                    const float step = glm::distance(p, track.points.back());
                    if (step < 0.5f) points.at(k).fail("is within 0.5 m of the point before it");
                    length += step;
                }
                track.points.push_back(p);
            }
            totalLength += length;
            if (totalLength > kMaxLength)
                points.fail(fmt::format("the tracks of a level run at most {:.0f} km together",
                                        kMaxLength / 1000.0));
            lengths_.push_back(length);
            level_.tracks.push_back(std::move(track));
        }
    }

    // The reference points into level_.tracks. It stays valid because the list no longer grows
    // once readTracks is done, so this must not be used to keep a track while tracks are still
    // being read.
    const TrackData& trackNamed(const Reader& r) const {
        const std::string id = r.text();
        auto it = index_.find(id);
        if (it == index_.end()) r.fail(fmt::format("names no track (\"{}\")", id));
        return level_.tracks[it->second];
    }

    // The polyline length of a track of the level, measured once as it was read.
    float lengthOf(const std::string& track) const {
        auto it = index_.find(track);
        return it == index_.end() ? 0.0f : lengths_[it->second];
    }

    // Both ends count: 0 is the first point of the track and its full length the last.
    float distanceOn(const Reader& r, const std::string& track) const {
        return r.number(0.0f, lengthOf(track));
    }

    // A list of at most kMaxObjects entries: its size.
    static std::size_t objects(const Reader& r) {
        // The limit holds for each list by itself, not for all the objects of a level together.
        const std::size_t n = r.array();
        if (n > kMaxObjects) r.fail(fmt::format("a level has at most {} of these", kMaxObjects));
        return n;
    }

    TrackPlace place(const Reader& r, std::initializer_list<const char*> extra) const {
        std::vector<const char*> allowed{"track", "at", "offset"};
        // The extra names are fields that the caller reads from the same object. They have to be
        // listed here, or object() would refuse them as unknown.
        allowed.insert(allowed.end(), extra.begin(), extra.end());
        r.object(allowed);
        TrackPlace p;
        // The track is read before "at" because its length is the upper bound for "at".
        p.track = trackNamed(r.field("track")).id;
        p.at = distanceOn(r.field("at"), p.track);
        if (r.has("offset")) p.offset = r.field("offset").number(-200, 200);
        return p;
    }

    std::vector<TrackPlace> places(const Reader& root, const char* key) const {
        std::vector<TrackPlace> out;
        if (!root.has(key)) return out;
        Reader list = root.field(key);
        const std::size_t n = objects(list);
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) out.push_back(place(list.at(i), {}));
        return out;
    }

    void readJunctions(const Reader& r) {
        const std::size_t n = r.array();
        if (n > kMaxJunctions)
            r.fail(fmt::format("a level has at most {} junctions", kMaxJunctions));
        // Ids of the tracks that already have a junction. One track can split only once, which is
        // also what lets checkReachable keep a single junction per track.
        std::set<std::string> split;
        for (std::size_t i = 0; i < n; ++i) {
            Reader j = r.at(i);
            j.object({"track", "left", "right", "initial"});
            JunctionData junction;
            const TrackData& from = trackNamed(j.field("track"));
            if (!split.insert(from.id).second) j.field("track").fail("already splits");
            junction.track = from.id;
            const TrackData& left = trackNamed(j.field("left"));
            const TrackData& right = trackNamed(j.field("right"));
            if (left.id == right.id) j.field("right").fail("must differ from \"left\"");
            for (const TrackData* branch : {&left, &right}) {
                if (branch->id == from.id) j.field("left").fail("a track cannot follow itself");
                // Only the meeting points are compared: the first point of the branch may lie up
                // to 0.5 m from the last point of the track it follows. The direction of the rails
                // plays no part.
                if (glm::distance(branch->points.front(), from.points.back()) > 0.5f)
                    j.field(branch == &left ? "left" : "right")
                        .fail(fmt::format("must start where \"{}\" ends", from.id));
            }
            junction.left = left.id;
            junction.right = right.id;
            if (j.has("initial")) {
                const std::string initial = j.field("initial").text();
                if (initial != "left" && initial != "right")
                    j.field("initial").fail("must be \"left\" or \"right\"");
                junction.initialRight = initial == "right";
            }
            level_.junctions.push_back(junction);
        }
    }

    void readPlatform(const Reader& r) {
        level_.platform.place = place(r, {"length", "slack"});
        level_.platform.length = r.field("length").number(20.0f, 1000.0f);
        if (r.has("slack")) level_.platform.slack = r.field("slack").number(1.0f, 100.0f);
        const float trackLength = lengthOf(level_.platform.place.track);
        // The platform covers the stretch from "at" to "at" plus "length". On a 500 m track a 60 m
        // platform may start at 440 (500 is not past the end) but not at 450 (510 is).
        if (level_.platform.place.at + level_.platform.length > trackLength)
            r.field("length").fail("runs past the end of its track");
    }

    // The train must be able to reach the platform: follow junction branches from the spawn.
    // Each track is visited once, so a cycle of junctions ends the walk like any other route.
    void checkReachable(const Reader& root) const {
        // The keys are views of strings held in level_, and the values point at its junctions, so
        // level_ must not change during the walk.
        std::unordered_map<std::string_view, const JunctionData*> splits;
        for (const auto& j : level_.junctions) splits.emplace(j.track, &j);
        std::vector<std::string_view> open{level_.spawn.track};
        std::set<std::string_view> seen;
        // Say A splits into B and C, and B into A and D. C is taken first and leads nowhere, then
        // D, then A again, which is skipped as seen, and last B would be the start of the same
        // round: the walk ends with each reachable track in seen.
        while (!open.empty()) {
            const std::string_view t = open.back();
            open.pop_back();
            if (!seen.insert(t).second) continue;
            if (auto it = splits.find(t); it != splits.end()) {
                open.push_back(it->second->left);
                open.push_back(it->second->right);
            }
        }
        if (!seen.count(std::string_view(level_.platform.place.track)))
            root.field("platform").field("track").fail("cannot be reached from the spawn");
        // The walk above treats tracks as wholes, so positions on a shared track are compared
        // here. A platform at 80 m with the spawn at 100 m is refused even if junctions lead back
        // to that track.
        if (level_.platform.place.track == level_.spawn.track &&
            level_.platform.place.at < level_.spawn.at)
            root.field("platform").field("at").fail("lies behind the spawn");
    }

    void readObstacles(const Reader& r) {
        const std::size_t n = objects(r);
        for (std::size_t i = 0; i < n; ++i) {
            Reader o = r.at(i);
            // Braces evaluate from left to right, so place() checks that the entry is an object
            // with known fields before "kind" is looked up.
            ObstacleData obstacle{place(o, {"kind"}), o.field("kind").text()};
            static const std::set<std::string> kinds{"rocks", "buffer", "cows", "barrier"};
            if (!kinds.count(obstacle.kind))
                o.field("kind").fail("must be \"rocks\", \"buffer\", \"cows\" or \"barrier\"");
            level_.obstacles.push_back(obstacle);
        }
    }

    void readScenery(const Reader& r) {
        r.object({"seed", "trees", "buildings", "hills"});
        // Every field is optional, and one that is absent keeps the default from LevelData.
        if (r.has("seed")) level_.scenery.seed = r.field("seed").integer(0, 1 << 30);
        if (r.has("trees")) level_.scenery.trees = r.field("trees").integer(0, 2000);
        if (r.has("buildings")) level_.scenery.buildings = r.field("buildings").integer(0, 500);
        if (r.has("hills")) level_.scenery.hills = r.field("hills").integer(0, 100);
    }

    void readLandmarks(const Reader& r) {
        const std::size_t n = objects(r);
        static const std::set<std::string> kinds{"bridge", "station", "streets",
                                                 "tunnel", "cutting", "viaduct"};
        for (std::size_t i = 0; i < n; ++i) {
            Reader l = r.at(i);
            LandmarkData landmark{place(l, {"kind", "length"}), l.field("kind").text()};
            if (!kinds.count(landmark.kind))
                l.field("kind").fail(
                    "must be \"bridge\", \"station\", \"streets\", \"tunnel\", \"cutting\" "
                    "or \"viaduct\"");
            if (l.has("length")) landmark.length = l.field("length").number(10.0f, 1000.0f);
            level_.landmarks.push_back(landmark);
        }
    }

    void readSky(const Reader& r) {
        r.object({"time", "haze"});
        if (r.has("time")) {
            const std::string time = r.field("time").text();
            if (time == "morning") {
                level_.sky.time = TimeOfDay::Morning;
            } else if (time == "noon") {
                level_.sky.time = TimeOfDay::Noon;
            } else if (time == "evening") {
                level_.sky.time = TimeOfDay::Evening;
            } else {
                r.field("time").fail("must be \"morning\", \"noon\" or \"evening\"");
            }
        }
        if (r.has("haze")) level_.sky.haze = r.field("haze").number(0.0f, 1.0f);
    }

    void readCountdown(const Reader& r) {
        r.object({"seconds", "adTimer"});
        CountdownData c;
        c.seconds = r.field("seconds").number(1.0f, 3600.0f);
        if (r.has("adTimer")) c.adTimer = r.field("adTimer").flag();
        level_.countdown = c;
    }

    void readNpcTrains(const Reader& r) {
        const std::size_t n = objects(r);
        std::set<std::string> ids;
        for (std::size_t i = 0; i < n; ++i) {
            Reader t = r.at(i);
            NpcTrainData npc;
            npc.place = place(t, {"id", "speed", "wagons"});
            npc.id = t.field("id").name();
            // Ids must be unique because npcNamed returns the first match, and a signal would
            // otherwise be tied to the wrong train.
            if (!ids.insert(npc.id).second) t.field("id").fail("is used by another train");
            if (t.has("speed")) npc.speedKmh = t.field("speed").number(5.0f, 200.0f);
            if (t.has("wagons")) npc.wagons = t.field("wagons").integer(0, 12);
            level_.npcTrains.push_back(npc);
        }
    }

    const NpcTrainData& npcNamed(const Reader& r) const {
        const std::string id = r.text();
        // Signals are read after the whole train list, so the reference returned stays valid. A
        // level without trains has an empty list, and any name is refused.
        for (const auto& npc : level_.npcTrains)
            if (npc.id == id) return npc;
        r.fail(fmt::format("names no train of \"npcTrains\" (\"{}\")", id));
    }

    void readSignals(const Reader& r) {
        const std::size_t n = r.array();
        if (n > 1) r.fail("a level has one signal (its one red-lamp controller)");
        for (std::size_t i = 0; i < n; ++i) {
            Reader s = r.at(i);
            SignalData signal;
            signal.place = place(s, {"triggerAt", "offAt", "npcTrain", "detectAt", "removeAt"});
            // A signal works on two tracks. On its own track triggerAt < at < offAt must hold, for
            // instance 200, 300 and 350; on the other train's track its start < detectAt <
            // removeAt. Each distance is bounded by the length of the track it belongs to.
            signal.triggerAt = distanceOn(s.field("triggerAt"), signal.place.track);
            if (signal.triggerAt >= signal.place.at)
                s.field("triggerAt").fail("must lie before the signal (\"at\")");
            if (s.has("offAt")) {
                signal.offAt = distanceOn(s.field("offAt"), signal.place.track);
                if (*signal.offAt <= signal.place.at)
                    s.field("offAt").fail("must lie after the signal (\"at\")");
            }
            const NpcTrainData& npc = npcNamed(s.field("npcTrain"));
            signal.npcTrain = npc.id;
            signal.detectAt = distanceOn(s.field("detectAt"), npc.place.track);
            signal.removeAt = distanceOn(s.field("removeAt"), npc.place.track);
            if (signal.detectAt <= npc.place.at)
                s.field("detectAt").fail("must lie ahead of the other train's start");
            if (signal.removeAt <= signal.detectAt)
                s.field("removeAt").fail("must lie after \"detectAt\"");
            level_.signals.push_back(signal);
        }
    }

    void readCrossings(const Reader& root, const Reader& r) {
        const std::size_t n = objects(r);
        // An empty list of crossings passes without a signal. The test relies on the signals
        // having been read already.
        if (n > 0 && level_.signals.empty())
            root.field("crossings")
                .fail(
                    "a level with crossings needs a signal: its red lamp is the crossing's warning "
                    "light, and without it the crossing cannot hold or clear the line");
        for (std::size_t i = 0; i < n; ++i) {
            Reader c = r.at(i);
            CrossingData crossing;
            crossing.place = place(c, {"openAt", "leftCars", "rightCars", "roadLength"});
            crossing.openAt = distanceOn(c.field("openAt"), crossing.place.track);
            if (crossing.openAt >= crossing.place.at)
                c.field("openAt").fail("must lie before the crossing (\"at\")");
            if (c.has("leftCars")) crossing.leftCars = c.field("leftCars").integer(0, 6);
            if (c.has("rightCars")) crossing.rightCars = c.field("rightCars").integer(0, 6);
            if (c.has("roadLength")) crossing.roadLength = c.field("roadLength").number(10, 400);
            level_.crossings.push_back(crossing);
        }
    }

    LevelData& level_;
    std::unordered_map<std::string, std::size_t> index_;  // track id -> position
    std::vector<float> lengths_;                          // polyline length per track
};

// parseLevel, its error not yet made printable.
LevelResult parseAsWritten(std::string_view json, std::string_view file) {
    // Checked before parsing, so an oversized text costs no parsing work. loadLevel has a similar
    // check for files, but text can also reach parseLevel directly.
    if (json.size() > kMaxFileBytes)
        return LevelError{fmt::format("{}: (top): is {} bytes; a level file has at most {}", file,
                                      json.size(), kMaxFileBytes)};
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::out_of_range&) {
        // A number beyond double range: valid JSON that cannot be held. Walk the text again
        // to learn whose number it was, so the error names the field like every other.
        return LevelError{
            fmt::format("{}: {}: is a number too large to read", file, overflowingField(json))};
    } catch (const Json::exception& e) {
        return LevelError{fmt::format("{}: not valid JSON ({})", file, e.what())};
    }
    LevelData level;
    level.file = std::string(file);
    try {
        LevelReader(level).read(Reader(root, ""));
    } catch (const Bad& bad) {
        return LevelError{
            fmt::format("{}: {}: {}", file, bad.field.empty() ? "(top)" : bad.field, bad.what)};
    } catch (const std::exception& e) {
        return LevelError{fmt::format("{}: cannot be read ({})", file, e.what())};
    }
    return level;
}

}  // namespace

// Searches in file order and returns null for an unknown id. The pointer leads into tracks and is
// good only until that list changes.
const TrackData* LevelData::track(std::string_view id) const {
    for (const auto& t : tracks)
        if (t.id == id) return &t;
    return nullptr;
}

// Measures afresh on each call, as the lengths kept while reading are gone with the LevelReader.
// An unknown id gives 0, and so does a track with fewer than two points.
float LevelData::polylineLength(std::string_view id) const {
    const TrackData* t = track(id);
    if (!t) return 0.0f;
    float length = 0.0f;
    for (std::size_t i = 1; i < t->points.size(); ++i)
        length += glm::distance(t->points[i - 1], t->points[i]);
    return length;
}

LevelResult parseLevel(std::string_view json, std::string_view file) {
    LevelResult result = parseAsWritten(json, file);
    // Messages can quote ids and keys straight from the level text, so the whole message is made
    // printable here in one place. A level that was read comes back unchanged.
    if (auto* error = std::get_if<LevelError>(&result))
        error->message = engine::printable(error->message);
    return result;
}

LevelResult loadLevel(const std::string& path) {
    const std::string shown = engine::printable(path);
    // A name with a NUL would open the file named by its part before the NUL.
    if (path.find('\0') != std::string::npos)
        return LevelError{fmt::format("{}: cannot be read (the name holds a NUL)", shown)};
    std::ifstream in(path, std::ios::binary);
    if (!in) return LevelError{fmt::format("{}: cannot be read", shown)};
    in.seekg(0, std::ios::end);
    // The size is taken first so that a file over the limit is not read into memory. A failed
    // tellg() gives -1, which passes this test and leaves the limit to the check in
    // parseAsWritten.
    const std::streamoff size = in.tellg();
    if (size > static_cast<std::streamoff>(kMaxFileBytes))
        return LevelError{fmt::format("{}: (top): is {} bytes; a level file has at most {}", shown,
                                      size, kMaxFileBytes)};
    in.seekg(0);
    std::ostringstream text;
    text << in.rdbuf();
    // The path goes on as given, not in its printable form, because it also becomes the level's
    // file; parseLevel makes its own error text printable.
    return parseLevel(text.str(), path);
}

std::string levelsFolder() {
    return std::string(TRAIN_GAME_ASSETS) + "/levels";
}

std::string levelFile(LevelMode mode, int index) {
    // The index is padded to two digits: City with 3 gives "city_03.json" in the levels folder.
    // From 100 on it would simply take three digits, beyond the 0 to 99 that a level's own "index"
    // may hold.
    return fmt::format("{}/{}_{:02}.json", levelsFolder(),
                       mode == LevelMode::City ? "city" : "hill", index);
}

}  // namespace content
