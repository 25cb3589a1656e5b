// Drawing a level's picture: a small software rasteriser of discs, squares and thick lines with
// soft edges, over the level's own data. Scenery follows the level scene's scatter (the same
// seed, the same draws in the same order, the same clearance from the line), so the dots stand
// where the level's hills, buildings and trees stand.
#include "content/level_pictures.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "content/level_scene.h"
#include "engine/runtime.h"
#include "engine/ui_kit.h"
#include "level/BestStop.h"

namespace content {
namespace {

constexpr float kMargin = 0.1f;          // of the picture, on every side
constexpr float kTrackClearance = 9.0f;  // metres kept free of scenery, as in the level scene
constexpr float kSceneryReach = 150.0f;  // metres beyond the tracks that scenery is scattered over
// As the level scene scatters it: most spots in a band beside the line.
constexpr float kBesideTheLine = 0.7f;
constexpr float kBandWidth = 55.0f;

const glm::vec3 kBallast{0.42f, 0.38f, 0.34f};
const glm::vec3 kRail{0.86f, 0.86f, 0.88f};
const glm::vec3 kPlatform{1.0f, 0.82f, 0.2f};
const glm::vec3 kSignal{0.92f, 0.12f, 0.1f};
const glm::vec3 kRoad{0.22f, 0.22f, 0.25f};
const glm::vec3 kRoadLine{0.95f, 0.95f, 0.95f};
const glm::vec3 kJunction{1.0f, 1.0f, 1.0f};
const glm::vec3 kSpawn{0.2f, 0.55f, 1.0f};
const glm::vec3 kTree{0.16f, 0.34f, 0.14f};
const glm::vec3 kBuilding{0.72f, 0.70f, 0.68f};
const glm::vec3 kRoof{0.55f, 0.32f, 0.26f};

// Coverage of a pixel at signed distance `d` (pixels, negative inside) from an edge.
float coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

void disc(engine::Picture& picture, glm::vec2 c, float radius, glm::vec3 colour,
          float alpha = 1.0f) {
    const int x0 = static_cast<int>(std::floor(c.x - radius - 1)),
              x1 = static_cast<int>(std::ceil(c.x + radius + 1));
    const int y0 = static_cast<int>(std::floor(c.y - radius - 1)),
              y1 = static_cast<int>(std::ceil(c.y + radius + 1));
    for (int y = std::max(y0, 0); y <= std::min(y1, picture.height() - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, picture.width() - 1); ++x) {
            const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - c) - radius;
            if (d < 0.5f) picture.blendPixel(x, y, colour, alpha * coverage(d));
        }
}

void square(engine::Picture& picture, glm::vec2 c, float half, glm::vec3 colour) {
    for (int y = std::max(static_cast<int>(c.y - half - 1), 0);
         y <= std::min(static_cast<int>(c.y + half + 1), picture.height() - 1); ++y)
        for (int x = std::max(static_cast<int>(c.x - half - 1), 0);
             x <= std::min(static_cast<int>(c.x + half + 1), picture.width() - 1); ++x) {
            const glm::vec2 q = glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - c) - glm::vec2(half);
            const float d = std::max(q.x, q.y);
            if (d < 0.5f) picture.blendPixel(x, y, colour, coverage(d));
        }
}

// A line of `width` pixels with round ends.
void line(engine::Picture& picture, glm::vec2 a, glm::vec2 b, float width, glm::vec3 colour) {
    const float r = width * 0.5f;
    const glm::vec2 lo = glm::floor(glm::min(a, b) - r - 1.0f),
                    hi = glm::ceil(glm::max(a, b) + r + 1.0f);
    const glm::vec2 ab = b - a;
    const float length2 = std::max(glm::dot(ab, ab), 1e-6f);
    for (int y = std::max(static_cast<int>(lo.y), 0);
         y <= std::min(static_cast<int>(hi.y), picture.height() - 1); ++y)
        for (int x = std::max(static_cast<int>(lo.x), 0);
             x <= std::min(static_cast<int>(hi.x), picture.width() - 1); ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            const float h = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
            const float d = glm::length(p - a - ab * h) - r;
            if (d < 0.5f) picture.blendPixel(x, y, colour, coverage(d));
        }
}

// The track between `from` and `to` metres along it, as pixels: its ends and the points it
// turns at in between.
std::vector<glm::vec2> stretch(const LevelData& level, const LevelPictureView& view,
                               const std::string& track, float from, float to, float offset) {
    std::vector<glm::vec2> out{view.toPixel(pointAlong(level, {track, from, offset}))};
    if (const TrackData* t = level.track(track)) {
        float at = 0.0f;
        for (std::size_t i = 1; i + 1 < t->points.size(); ++i) {
            at += glm::length(t->points[i] - t->points[i - 1]);
            if (at > from && at < to)
                out.push_back(view.toPixel(pointAlong(level, {track, at, offset})));
        }
    }
    out.push_back(view.toPixel(pointAlong(level, {track, to, offset})));
    return out;
}

void polyline(engine::Picture& picture, const std::vector<glm::vec2>& points, float width,
              glm::vec3 colour) {
    for (std::size_t i = 1; i < points.size(); ++i)
        line(picture, points[i - 1], points[i], width, colour);
}

float distanceToTracks(const LevelData& level, glm::vec3 p) {
    float best = 1e9f;
    const glm::vec2 q(p.x, p.z);
    for (const TrackData& t : level.tracks)
        for (std::size_t i = 1; i < t.points.size(); ++i) {
            const glm::vec2 a(t.points[i - 1].x, t.points[i - 1].z),
                b(t.points[i].x, t.points[i].z);
            const glm::vec2 ab = b - a;
            const float h =
                std::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
            best = std::min(best, glm::length(q - a - ab * h));
        }
    return best;
}

// The level scene's scatter, draw for draw, painting each item where it lands.
void scenery(engine::Picture& picture, const LevelData& level, const LevelPictureView& view) {
    glm::vec3 low(1e9f), high(-1e9f);
    for (const TrackData& t : level.tracks)
        for (const glm::vec3& p : t.points) low = glm::min(low, p), high = glm::max(high, p);
    low -= glm::vec3(kSceneryReach, 0.0f, kSceneryReach);
    high += glm::vec3(kSceneryReach, 0.0f, kSceneryReach);
    const SceneryData& s = level.scenery;
    std::mt19937 random(static_cast<std::uint32_t>(s.seed));
    std::uniform_real_distribution<float> x(low.x, high.x), z(low.z, high.z), unit(0.0f, 1.0f);
    // Samples along the tracks every 8 m, for the band beside the line that most items stand in.
    std::vector<glm::vec3> samples;
    for (const TrackData& t : level.tracks)
        for (std::size_t i = 1; i < t.points.size(); ++i) {
            const glm::vec3 a = t.points[i - 1], b = t.points[i];
            const int steps = std::max(1, static_cast<int>(glm::length(b - a) / 8.0f));
            for (int k = 0; k < steps; ++k)
                samples.push_back(a +
                                  (b - a) * (static_cast<float>(k) / static_cast<float>(steps)));
        }
    auto spot = [&](float clearance, glm::vec3& out) {
        for (int attempt = 0; attempt < 24; ++attempt) {
            glm::vec3 p;
            if (!samples.empty() && unit(random) < kBesideTheLine) {
                const glm::vec3 near = samples[random() % samples.size()];
                const float angle = 6.2831853f * unit(random);
                const float reach = clearance + kBandWidth * unit(random);
                p = {near.x + reach * std::cos(angle), 0.0f, near.z + reach * std::sin(angle)};
            } else {
                const float px = x(random);
                p = {px, 0.0f, z(random)};
            }
            if (distanceToTracks(level, p) >= clearance) {
                out = p;
                return true;
            }
        }
        return false;
    };
    const float ppm = view.pixelsPerMetre;
    // Dots stay visible however far the view is zoomed out.
    const float dot = view.size.y * 0.009f;
    const glm::vec3 hill = glm::vec3(levelGroundColour(level.mode)) * 0.82f;
    glm::vec3 p;
    for (int i = 0; i < s.hills; ++i) {
        const float radius = 40.0f + 50.0f * unit(random);
        if (!spot(radius + 25.0f, p)) continue;
        unit(random);  // the hill's height
        disc(picture, view.toPixel(p), radius * ppm, hill, 0.7f);
    }
    for (int i = 0; i < s.buildings; ++i) {
        const glm::vec3 size(10.0f + 14.0f * unit(random), 8.0f + 30.0f * unit(random),
                             10.0f + 14.0f * unit(random));
        if (!spot(kTrackClearance + 0.75f * std::max(size.x, size.z), p)) continue;
        const int style = static_cast<int>(random() % 4u);
        unit(random);  // its turn
        const float half = std::max(0.5f * 0.5f * (size.x + size.z) * ppm, 1.6f * dot);
        square(picture, view.toPixel(p), half, style % 2 ? kRoof : kBuilding);
    }
    for (int i = 0; i < s.trees; ++i) {
        if (!spot(kTrackClearance, p)) continue;
        random();      // the tree's own seed
        unit(random);  // conifer or not
        unit(random);  // height
        const float crown = 1.6f + 1.2f * unit(random);
        disc(picture, view.toPixel(p), std::max(crown * ppm, dot), kTree);
    }
}

}  // namespace

LevelPictureView levelPictureView(const LevelData& level, int width, int height) {
    LevelPictureView view;
    view.size = {static_cast<float>(width), static_cast<float>(height)};
    const glm::vec3 from = pointAlong(level, level.spawn);
    const glm::vec3 to = pointAlong(
        level,
        {level.platform.place.track, level.platform.place.at + 0.5f * level.platform.length});
    const glm::vec2 way(to.x - from.x, to.z - from.z);
    if (glm::length(way) > 1.0f) view.along = glm::normalize(way);
    // The tracks' extent in the turned frame, measured with a view of unit scale about the origin.
    LevelPictureView unit = view;
    unit.size = glm::vec2(0.0f);
    unit.pixelsPerMetre = 1.0f;
    glm::vec2 low(1e9f), high(-1e9f);
    for (const TrackData& t : level.tracks)
        for (const glm::vec3& p : t.points) {
            const glm::vec2 q = unit.toPixel(p);
            low = glm::min(low, q), high = glm::max(high, q);
        }
    if (low.x > high.x) return view;
    const glm::vec2 extent = glm::max(high - low, glm::vec2(1.0f));
    const glm::vec2 room = view.size * (1.0f - 2.0f * kMargin);
    view.pixelsPerMetre = std::min(room.x / extent.x, room.y / extent.y);
    // Back from the turned frame (y flipped) to the world's x, z.
    const glm::vec2 mid = 0.5f * (low + high);
    const glm::vec2 right(view.along.y, -view.along.x);
    view.centre = view.along * mid.x - right * mid.y;
    return view;
}

glm::vec3 pointAlong(const LevelData& level, const TrackPlace& place) {
    const TrackData* track = level.track(place.track);
    if (!track || track->points.empty()) return {};
    const auto& pts = track->points;
    float left = std::max(place.at, 0.0f);
    glm::vec3 point = pts.back(), direction(0, 0, 1);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const glm::vec3 step = pts[i] - pts[i - 1];
        const float length = glm::length(step);
        if (length <= 0.0f) continue;
        direction = step / length;
        if (left <= length || i + 1 == pts.size()) {
            point = pts[i - 1] + direction * std::min(left, length);
            break;
        }
        left -= length;
    }
    // Right of the direction of travel, as the level scene places things beside a track.
    const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), direction);
    const float flat = glm::length(right);
    return flat > 0.0f ? point + right / flat * place.offset : point;
}

std::shared_ptr<engine::Picture> drawLevelPicture(const LevelData& level, int width, int height) {
    const glm::u8vec4 ground(glm::round(levelGroundColour(level.mode) * 255.0f));
    auto picture = std::make_shared<engine::Picture>(width, height, ground);
    const LevelPictureView view = levelPictureView(level, width, height);
    const float ppm = view.pixelsPerMetre;
    const float bed = std::max(3.0f, height * 0.028f);
    scenery(*picture, level, view);

    for (const CrossingData& c : level.crossings) {
        const glm::vec3 along = pointAlong(level, c.place);
        const glm::vec3 ahead = pointAlong(level, {c.place.track, c.place.at + 1.0f, 0.0f});
        const glm::vec2 d =
            glm::normalize(glm::vec2(ahead.x - along.x, ahead.z - along.z) + glm::vec2(1e-6f, 0));
        const glm::vec2 across(-d.y, d.x);
        const glm::vec2 centre = view.toPixel(along);
        const glm::vec2 half = across * std::max(0.5f * c.roadLength * ppm, bed * 3.0f);
        line(*picture, centre - half, centre + half, bed * 1.6f, kRoad);
        line(*picture, centre - half, centre + half, 1.0f, kRoadLine);
    }
    for (const TrackData& t : level.tracks) {
        const float length = level.polylineLength(t.id);
        polyline(*picture, stretch(level, view, t.id, 0.0f, length, 0.0f), bed, kBallast);
    }
    for (const TrackData& t : level.tracks) {
        const float length = level.polylineLength(t.id);
        polyline(*picture, stretch(level, view, t.id, 0.0f, length, 0.0f), 1.0f, kRail);
    }
    // The platform deck stands right of its track, where the level scene builds it, and at
    // least clear of the track's bed in the picture.
    const PlatformData& platform = level.platform;
    const float deckOffset = std::max(1.9f, 1.6f * bed / std::max(ppm, 1e-3f));
    polyline(*picture,
             stretch(level, view, platform.place.track, platform.place.at,
                     platform.place.at + platform.length, deckOffset),
             bed * 1.6f, kPlatform);
    for (const JunctionData& j : level.junctions) {
        const TrackData* t = level.track(j.track);
        if (t && !t->points.empty())
            disc(*picture, view.toPixel(t->points.back()), bed * 0.9f, kJunction);
    }
    for (const SignalData& s : level.signals) {
        const glm::vec2 at = view.toPixel(pointAlong(level, s.place));
        disc(*picture, at, bed * 1.1f, {0.1f, 0.1f, 0.1f});
        disc(*picture, at, bed * 0.75f, kSignal);
    }
    disc(*picture, view.toPixel(pointAlong(level, level.spawn)), bed * 0.9f, kSpawn);
    return picture;
}

void addBestStopCaption(engine::SceneObject& tile, LevelMode mode, int index) {
    const std::optional<float> best =
        game::bestStop(tile.runtime().prefs(), static_cast<int>(mode), index);
    if (!best) return;
    engine::ui_kit::label(tile, "BestStop", "Best " + game::stopMetres(*best), {260, 40},
                          {0.5f, 0.5f}, {0, -135}, 30.0f, {0.12f, 0.14f, 0.2f, 1});
}

}  // namespace content
