// The scatter of a level's scenery and the footprints it keeps out of; see scenery_layout.h.
// The tracks are the level scene's own curves (rail::Track through the level's points), so a
// clearance measured here holds in the built scene. Each item draws its shape first and then
// tries up to 24 spots for it, in a fixed order of draws, so a level's seed always gives the
// same scenery on every build.
#include "content/scenery_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "engine/random.h"
#include "services/rail/track.h"

namespace content {
namespace {

// Share of scenery spots drawn in the band beside the line, and the band's width beyond an
// item's clearance; the rest are drawn anywhere over the level and kScatterReach beyond it.
constexpr float kBesideTheLine = 0.8f;
constexpr float kBandWidth = 45.0f;
constexpr float kScatterReach = 150.0f;
constexpr float kSampleSpacing = 8.0f;  // metres between the track samples clearances use
constexpr float kFootprintStep = 4.0f;  // metres between a footprint's line points
constexpr float kRiverReach = 450.0f;   // metres the river runs either side of its bridge
constexpr float kRiverBank = 3.0f;      // the width of its stone bank on either shore

using Tracks = std::map<std::string, rail::Track, std::less<>>;

Tracks tracksOf(const LevelData& level) {
    Tracks out;
    for (const TrackData& t : level.tracks) out.emplace(t.id, rail::Track(t.id, t.points));
    return out;
}

glm::vec2 flat(glm::vec3 p) {
    return {p.x, p.z};
}

// The point `at` metres along a track and `offset` to its right, as the level scene places it.
glm::vec2 pointOn(const rail::Track& track, float at, float offset) {
    const glm::vec3 right = glm::normalize(glm::cross(track.up(at), track.tangent(at)));
    return flat(track.position(at) + right * offset);
}

Footprint alongTrack(const rail::Track& track, float from, float to, float halfWidth) {
    Footprint f;
    f.halfWidth = halfWidth;
    from = std::clamp(from, 0.0f, track.length());
    to = std::clamp(to, from, track.length());
    for (float at = from; at < to; at += kFootprintStep) f.line.push_back(flat(track.position(at)));
    f.line.push_back(flat(track.position(to)));
    return f;
}

// How far each kind of landmark reaches from its line (see models_landmarks.cpp), and how far
// past its ends: a tunnel's hill is 68 m across and its headwalls stand at its mouths; a
// cutting's grassy tops reach 70 m out; streets run a road and a row of blocks 36 m out; a
// station's platforms, canopy and building lie within 20 m; a viaduct's piers and a bridge's
// girders within 5 m.
struct Reach {
    float halfWidth, pastEnds;
};
Reach reachOf(const std::string& kind) {
    if (kind == "tunnel") return {36.0f, 6.0f};
    if (kind == "cutting") return {72.0f, 0.0f};
    if (kind == "streets") return {38.0f, 0.0f};
    if (kind == "station") return {22.0f, 0.0f};
    if (kind == "viaduct") return {7.0f, 4.0f};
    return {6.0f, 2.0f};  // a bridge's girders; its river has a footprint of its own
}

// A point of a track's centre and how far its bank reaches either side of it (0: none).
struct Sample {
    glm::vec2 at;
    float bank = 0.0f;
};

// The track samples sorted into square cells, so that a spot is judged against the samples near
// it only: a level has hundreds of samples and its scenery thousands of tries. The cells are
// 32 m across, wider where the line spreads so far that there would be many times more cells
// than samples; what a spot is told never depends on their size, only what it costs.
class SampleGrid {
  public:
    // Up to this far the distance to the nearest track is exact (the level scene gives what
    // stands within kObstacleReach of the line a collider); beyond it, it is at least this.
    static constexpr float kNearby = 40.0f;

    explicit SampleGrid(std::vector<Sample> samples) : samples_(std::move(samples)) {
        if (samples_.empty()) return;
        glm::vec2 low = samples_.front().at, high = low;
        for (const Sample& s : samples_) {
            low = glm::min(low, s.at), high = glm::max(high, s.at);
            widestBank_ = std::max(widestBank_, s.bank);
        }
        const float most = 4.0f * static_cast<float>(samples_.size()) + 1024.0f;
        while (((high.x - low.x) / cell_ + 2.0f) * ((high.y - low.y) / cell_ + 2.0f) > most)
            cell_ *= 2.0f;
        first_ = cellOf(low), last_ = cellOf(high);
        // The samples of each cell lie together, cell after cell, row after row.
        const glm::ivec2 cells = last_ - first_ + 1;
        cellStart_.assign(static_cast<std::size_t>(cells.x) * cells.y + 1, 0);
        for (const Sample& s : samples_) ++cellStart_[slot(cellOf(s.at)) + 1];
        for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
        std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
        inCell_.resize(samples_.size());
        for (std::size_t i = 0; i < samples_.size(); ++i)
            inCell_[next[slot(cellOf(samples_[i].at))]++] = static_cast<std::uint32_t>(i);
    }
    const std::vector<Sample>& samples() const { return samples_; }

    // Metres from `p` to the nearest track centre (see kNearby), or nothing when an item of
    // `radius` there would come within `clearance` of a track or onto a bank.
    std::optional<float> clearOfTheLine(glm::vec2 p, float clearance, float radius) const {
        const float reach = std::max({clearance, widestBank_ + radius, kNearby});
        float best = reach;
        if (samples_.empty()) return best;
        const glm::ivec2 low = glm::max(cellOf(p - reach), first_),
                         high = glm::min(cellOf(p + reach), last_);
        for (int y = low.y; y <= high.y; ++y)
            for (int x = low.x; x <= high.x; ++x) {
                const std::size_t cell = slot({x, y});
                for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                    const Sample& s = samples_[inCell_[k]];
                    const float d = glm::length(s.at - p);
                    if (d < clearance || (s.bank > 0.0f && d < s.bank + radius))
                        return std::nullopt;
                    best = std::min(best, d);
                }
            }
        return best;
    }

  private:
    glm::ivec2 cellOf(glm::vec2 p) const { return glm::ivec2(glm::floor(p / cell_)); }
    std::size_t slot(glm::ivec2 c) const {
        return static_cast<std::size_t>(c.y - first_.y) * (last_.x - first_.x + 1) +
               static_cast<std::size_t>(c.x - first_.x);
    }

    std::vector<Sample> samples_;
    float cell_ = 32.0f;                    // metres
    glm::ivec2 first_{0}, last_{0};         // the cells the samples lie in, corner to corner
    std::vector<std::uint32_t> cellStart_;  // where each cell's samples start in inCell_
    std::vector<std::uint32_t> inCell_;     // the samples' indices, cell by cell
    float widestBank_ = 0.0f;
};

}  // namespace

float levelGroundHeight(const LevelData& level) {
    float low = 0.0f;
    for (const TrackData& t : level.tracks)
        for (const glm::vec3& p : t.points) low = std::min(low, p.y);
    return low - 0.2f;
}

namespace {

// The bank's top along one track (see bankTopOn), with what the track's landmarks, crossings and
// platform make of it gathered once, for the hundreds of points along the track it is asked at.
class BankTops {
  public:
    BankTops(const LevelData& level, std::string_view track) {
        for (const LandmarkData& l : level.landmarks) {
            if (l.place.track != track) continue;
            const float from = l.place.at, to = l.place.at + l.length;
            if (l.kind == "viaduct") bare_.emplace_back(from, to);
            // The river runs between the bridge's abutments, 4 m in from either end.
            if (l.kind == "bridge") bare_.emplace_back(from + 4.0f, to - 4.0f);
        }
        // A road crossing the line runs on the bank's top from end to end.
        for (const CrossingData& c : level.crossings)
            if (c.place.track == track)
                crossings_.emplace_back(c.place.at, std::max(6.0f, 0.5f * c.roadLength + 1.0f));
        const PlatformData& p = level.platform;
        if (p.place.track == track) platform_ = {p.place.at - 10.0f, p.place.at + p.length + 10.0f};
    }

    float at(float d) const {
        for (const auto& [from, to] : bare_)
            if (d > from && d < to) return 0.0f;
        for (const auto& [crossing, top] : crossings_)
            if (std::abs(d - crossing) < 8.0f) return top;
        if (platform_ && d > platform_->x && d < platform_->y) return 18.0f;
        return 6.0f;
    }

  private:
    std::vector<std::pair<float, float>> bare_;       // stretches with no bank, ends excluded
    std::vector<std::pair<float, float>> crossings_;  // where each crosses, and the top there
    std::optional<glm::vec2> platform_;               // from, to
};

}  // namespace

float bankTopOn(const LevelData& level, std::string_view track, float at) {
    return BankTops(level, track).at(at);
}

float Footprint::distance(glm::vec2 p) const {
    if (line.empty()) return 1e9f;
    // Far outside the line's box, the distance to the box is near enough and cheaper.
    glm::vec2 low = line.front(), high = line.front();
    for (const glm::vec2& q : line) low = glm::min(low, q), high = glm::max(high, q);
    const glm::vec2 outside = glm::max(glm::max(low - p, p - high), glm::vec2(0.0f));
    if (glm::length(outside) > halfWidth + 100.0f) return glm::length(outside) - halfWidth;
    float best = 1e9f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const glm::vec2 a = line[i], b = line[std::min(i + 1, line.size() - 1)];
        const glm::vec2 ab = b - a;
        const float h =
            std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - a - ab * h));
    }
    return best - halfWidth;
}

namespace {

std::vector<Footprint> footprintsOn(const LevelData& level, const Tracks& tracks) {
    std::vector<Footprint> out;
    for (const LandmarkData& l : level.landmarks) {
        const auto it = tracks.find(l.place.track);
        if (it == tracks.end()) continue;
        const rail::Track& track = it->second;
        const Reach reach = reachOf(l.kind);
        const float to = std::min(l.place.at + l.length, track.length());
        out.push_back(
            alongTrack(track, l.place.at - reach.pastEnds, to + reach.pastEnds, reach.halfWidth));
        if (l.kind == "bridge") {
            // The river crosses under the middle of the bridge, as wide as the bridge less its
            // abutments, with a bank on either shore.
            const float middle = 0.5f * (l.place.at + to);
            Footprint river;
            river.line = {pointOn(track, middle, -kRiverReach),
                          pointOn(track, middle, kRiverReach)};
            river.halfWidth = 0.5f * (to - l.place.at - 8.0f) + kRiverBank;
            out.push_back(std::move(river));
        }
    }
    const PlatformData& p = level.platform;
    if (const auto it = tracks.find(p.place.track); it != tracks.end())
        out.push_back(alongTrack(it->second, p.place.at - 4.0f, p.place.at + p.length + 4.0f,
                                 reachOf("station").halfWidth));
    return out;
}

// A footprint made ready for the thousands of spots a layout tries: its box and the boxes of runs
// of its line, worked out once, so that a spot far from most of the line measures itself against
// a few of its pieces only. It answers exactly as Footprint::distance would.
class FootprintCheck {
  public:
    explicit FootprintCheck(const Footprint& f) : footprint_(f) {
        const std::vector<glm::vec2>& line = f.line;
        if (line.empty()) return;
        low_ = high_ = line.front();
        for (const glm::vec2& q : line) low_ = glm::min(low_, q), high_ = glm::max(high_, q);
        for (std::size_t first = 0; first < line.size(); first += kRun) {
            const std::size_t last = std::min(first + kRun, line.size() - 1);
            Run run{first, std::min(first + kRun, line.size()), line[first], line[first]};
            for (std::size_t i = first; i <= last; ++i)
                run.low = glm::min(run.low, line[i]), run.high = glm::max(run.high, line[i]);
            runs_.push_back(run);
        }
    }

    // Whether `p` lies less than `reach` metres from the footprint's edge: distance(p) < reach.
    bool within(glm::vec2 p, float reach) const {
        const std::vector<glm::vec2>& line = footprint_.line;
        const float halfWidth = footprint_.halfWidth;
        if (line.empty()) return 1e9f < reach;
        const float outside = glm::length(boxOutside(low_, high_, p));
        if (outside > halfWidth + 100.0f) return outside - halfWidth < reach;
        // The nearest piece decides, and rounding never puts a piece's points nearer than its
        // box by anything like a metre, so a run whose box lies that much further is passed by.
        for (const Run& run : runs_) {
            if (glm::length(boxOutside(run.low, run.high, p)) - halfWidth > reach + 1.0f) continue;
            for (std::size_t i = run.first; i < run.end; ++i) {
                const glm::vec2 a = line[i], b = line[std::min(i + 1, line.size() - 1)];
                const glm::vec2 ab = b - a;
                const float h =
                    std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
                if (glm::length(p - a - ab * h) - halfWidth < reach) return true;
            }
        }
        return false;
    }

  private:
    static constexpr std::size_t kRun = 8;  // segments a run's box holds
    struct Run {
        std::size_t first, end;  // its segments, each from line[i] to the next point
        glm::vec2 low, high;
    };
    static glm::vec2 boxOutside(glm::vec2 low, glm::vec2 high, glm::vec2 p) {
        return glm::max(glm::max(low - p, p - high), glm::vec2(0.0f));
    }

    const Footprint& footprint_;
    glm::vec2 low_{0.0f}, high_{0.0f};
    std::vector<Run> runs_;
};

}  // namespace

std::vector<Footprint> landmarkFootprints(const LevelData& level) {
    return footprintsOn(level, tracksOf(level));
}

std::vector<SceneryItem> sceneryLayout(const LevelData& level, SceneryKind last) {
    const Tracks tracks = tracksOf(level);
    const std::vector<Footprint> footprints = footprintsOn(level, tracks);
    const std::vector<FootprintCheck> checks(footprints.begin(), footprints.end());
    const float groundY = levelGroundHeight(level);
    std::vector<Sample> samples;
    for (const auto& [id, track] : tracks) {
        const BankTops tops(level, id);
        const auto line = track.centreline(kSampleSpacing);
        for (std::size_t i = 0; i < line.size(); ++i) {
            // As the level scene builds it: a bank wherever the line stands 0.3 m up or more.
            const float drop = line[i].y - groundY;
            const float top = tops.at(kSampleSpacing * static_cast<float>(i));
            samples.push_back(
                {flat(line[i]), top > 0.0f && drop >= 0.3f ? top + drop / kBankSlope : 0.0f});
        }
    }
    glm::vec3 low(1e9f), high(-1e9f);
    for (const TrackData& t : level.tracks)
        for (const glm::vec3& p : t.points) low = glm::min(low, p), high = glm::max(high, p);
    low -= glm::vec3(kScatterReach, 0.0f, kScatterReach);
    high += glm::vec3(kScatterReach, 0.0f, kScatterReach);

    const SampleGrid grid(std::move(samples));
    const SceneryData& s = level.scenery;
    engine::Random random(static_cast<std::uint64_t>(s.seed));
    std::vector<SceneryItem> out;
    // Finds a spot at least `clearance` from every track's centre and the item's radius clear
    // of every bank and footprint, and keeps the item there; an item that finds none is left
    // out.
    auto place = [&](SceneryItem item, float clearance) {
        for (int attempt = 0; attempt < 24; ++attempt) {
            // One draw per statement: the order of a call's arguments is up to the compiler.
            glm::vec2 p;
            const std::vector<Sample>& line = grid.samples();
            if (!line.empty() && random.unit() < kBesideTheLine) {
                const Sample& near = line[random.below(static_cast<std::uint32_t>(line.size()))];
                const float angle = random.range(0.0f, 6.2831853f);
                // The band starts beyond the bank, where there is one.
                const float from = std::max(clearance, near.bank + item.radius);
                const float reach = from + kBandWidth * random.unit();
                p = near.at + reach * glm::vec2(std::cos(angle), std::sin(angle));
            } else {
                p.x = random.range(low.x, high.x);
                p.y = random.range(low.z, high.z);
            }
            const std::optional<float> nearest = grid.clearOfTheLine(p, clearance, item.radius);
            if (!nearest) continue;
            if (std::any_of(checks.begin(), checks.end(), [&](const FootprintCheck& f) {
                    return f.within(p, item.radius + 1.0f);
                }))
                continue;
            item.position = {p.x, groundY, p.y};
            item.nearestTrack = *nearest;
            out.push_back(item);
            return;
        }
    };
    for (int i = 0; i < s.hills; ++i) {
        SceneryItem hill;
        hill.kind = SceneryKind::Hill;
        hill.radius = 40.0f + 50.0f * random.unit();
        hill.size = {hill.radius, 25.0f + 45.0f * random.unit(), hill.radius};
        place(hill, hill.radius + 25.0f);
    }
    if (last == SceneryKind::Hill) return out;
    for (int i = 0; i < s.buildings; ++i) {
        SceneryItem b;
        b.kind = SceneryKind::Building;
        b.size.x = 10.0f + 14.0f * random.unit();
        b.size.y = 8.0f + 30.0f * random.unit();
        b.size.z = 10.0f + 14.0f * random.unit();
        b.style = static_cast<int>(random.below(4));
        b.turn = 360.0f * random.unit();
        // Its corners, however it is turned, lie within 0.71 of its longer side.
        b.radius = 0.75f * std::max(b.size.x, b.size.z);
        place(b, kTrackClearance + b.radius);
    }
    if (last == SceneryKind::Building) return out;
    for (int i = 0; i < s.trees; ++i) {
        SceneryItem t;
        t.kind = SceneryKind::Tree;
        t.tree.seed = random.next();
        t.tree.conifer =
            level.mode == LevelMode::Hill ? random.unit() < 0.7f : random.unit() < 0.3f;
        t.tree.height = 5.0f + 5.0f * random.unit();
        t.tree.crownRadius = 1.6f + 1.2f * random.unit();
        t.radius = 1.3f * t.tree.crownRadius;
        place(t, kTrackClearance);
    }
    if (last == SceneryKind::Tree) return out;
    for (int i = 0; i < s.trees / 6; ++i) {
        SceneryItem r;
        r.kind = SceneryKind::Rock;
        r.size = glm::vec3(1.0f + 2.0f * random.unit());
        r.radius = r.size.x;
        place(r, kTrackClearance);
    }
    return out;
}

}  // namespace content
