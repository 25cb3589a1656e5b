// Drawing a level's picture: a small software rasteriser of discs, squares and thick lines with
// soft edges, over the level's own data. Scenery is the level scene's own (sceneryLayout), so the
// dots stand where the level's hills, buildings and trees stand; the landmarks are drawn as
// they lie on the ground, and the whole picture is lit by the level's time of day and haze.
#include "content/level_pictures.h"

#include <algorithm>
#include <cmath>

#include "content/level_scene.h"
#include "content/scenery_layout.h"
#include "engine/runtime.h"
#include "engine/ui_kit.h"
#include "level/BestStop.h"

namespace content {
namespace {

constexpr float kMargin = 0.1f;  // of the picture, on every side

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
const glm::vec3 kWater{0.22f, 0.42f, 0.55f};
const glm::vec3 kRiverBank{0.6f, 0.58f, 0.55f};
const glm::vec3 kStone{0.66f, 0.62f, 0.56f};
const glm::vec3 kBrick{0.72f, 0.4f, 0.3f};
const glm::vec3 kEarth{0.52f, 0.45f, 0.34f};
const glm::vec3 kShadow{0.25f, 0.3f, 0.22f};
const glm::vec3 kSteel{0.25f, 0.36f, 0.48f};
const glm::vec3 kTunnelHill{0.27f, 0.42f, 0.2f};
const glm::vec3 kPortal{0.45f, 0.43f, 0.4f};

// The level's light, which every colour laid on its picture takes: the sun's colour of its
// time of day against noon's (noon leaves colours as they are), and its haze. It is an affine
// map of each channel, so lighting each colour as it is laid gives the same picture as lighting
// the finished one.
struct Light {
    glm::vec3 tint{1.0f};
    glm::vec3 hazeColour{0.0f};
    float haze = 0.0f;

    glm::vec3 operator()(glm::vec3 colour) const {
        return glm::mix(colour * tint, hazeColour, haze);
    }
};

Light lightOf(const SkyData& sky) {
    const engine::Environment noon = levelEnvironment({});
    const engine::Environment air = levelEnvironment(sky);
    return {.tint = glm::mix(glm::vec3(1.0f), air.sunColor / noon.sunColor, 0.6f),
            .hazeColour = air.horizon,
            .haze = 0.35f * std::clamp(sky.haze, 0.0f, 1.0f)};
}

// A colour in the level's light, and the pixel it leaves where it covers one wholly.
struct Paint {
    glm::vec3 lit;
    glm::u8vec4 solid;
};

// The picture being drawn, in the level's light. A shape is lit once, not at every pixel, and
// where it covers a pixel wholly it writes the pixel blending would leave, without blending.
struct Canvas {
    engine::Picture& picture;
    Light light;

    Paint paint(glm::vec3 colour) const {
        const glm::vec3 lit = light(colour);
        return {lit, glm::u8vec4(glm::vec4(glm::clamp(lit, 0.0f, 1.0f), 1.0f) * 255.0f + 0.5f)};
    }
    void blend(int x, int y, const Paint& paint, float alpha) {
        if (alpha >= 1.0f)
            picture.setPixel(x, y, paint.solid);
        else
            picture.blendPixel(x, y, paint.lit, alpha);
    }
    int width() const { return picture.width(); }
    int height() const { return picture.height(); }
};

// Coverage of a pixel at signed distance `d` (pixels, negative inside) from an edge.
float coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// The columns of row `y` from `x0` to `x1` (within the picture) whose centres may lie in
// [`from`, `to`] (pixels): a pixel more on either side, so that rounding never loses one.
glm::ivec2 columns(const Canvas& picture, float from, float to, int x0, int x1) {
    return {std::max({x0, static_cast<int>(std::floor(from - 0.5f)) - 1, 0}),
            std::min({x1, static_cast<int>(std::ceil(to - 0.5f)) + 1, picture.width() - 1})};
}

// The columns whose centres surely lie in [`from`, `to`] (pixels); empty when none do.
glm::ivec2 columnsWithin(float from, float to) {
    return {static_cast<int>(std::ceil(from - 0.5f)), static_cast<int>(std::floor(to - 0.5f))};
}

// Lays a shape's row `y` over the columns of `span`: those of `inside` the shape covers wholly,
// at `alpha`, and every other one as far as `edge(x)` (its signed distance, in pixels) covers it.
// Over a wide inside, the pixel under a faint shape is mostly the one before it again, and the
// blend it took is reused.
template <class Edge>
void row(Canvas& picture, int y, glm::ivec2 span, glm::ivec2 inside, const Paint& paint,
         float alpha, Edge edge) {
    glm::u8vec4 under{0}, blended{0};
    bool seen = false;
    for (int x = span.x; x <= span.y; ++x) {
        if (x < inside.x || x > inside.y) {
            const float d = edge(x);
            if (d < 0.5f) picture.blend(x, y, paint, alpha * coverage(d));
        } else if (alpha >= 1.0f) {
            picture.picture.setPixel(x, y, paint.solid);
        } else if (const glm::u8vec4 old = picture.picture.pixel(x, y); seen && old == under) {
            picture.picture.setPixel(x, y, blended);
        } else {
            picture.blend(x, y, paint, alpha);
            under = old, blended = picture.picture.pixel(x, y), seen = true;
        }
    }
}

void disc(Canvas& picture, glm::vec2 c, float radius, glm::vec3 colour, float alpha = 1.0f) {
    const Paint paint = picture.paint(colour);
    const int x0 = static_cast<int>(std::floor(c.x - radius - 1)),
              x1 = static_cast<int>(std::ceil(c.x + radius + 1));
    const int y0 = static_cast<int>(std::floor(c.y - radius - 1)),
              y1 = static_cast<int>(std::ceil(c.y + radius + 1));
    // Only centres nearer than radius + 0.5 are touched, each row's chord of that circle, and
    // those nearer than radius - 0.5 are covered wholly (a twentieth of a pixel spare each way).
    const float reach = radius + 0.55f, core = radius - 0.55f;
    for (int y = std::max(y0, 0); y <= std::min(y1, picture.height() - 1); ++y) {
        const float dy = y + 0.5f - c.y;
        if (dy * dy >= reach * reach) continue;
        const float half = std::sqrt(reach * reach - dy * dy);
        glm::ivec2 inside{1, 0};
        if (core > 0.0f && dy * dy < core * core) {
            const float chord = std::sqrt(core * core - dy * dy);
            inside = columnsWithin(c.x - chord, c.x + chord);
        }
        row(picture, y, columns(picture, c.x - half, c.x + half, x0, x1), inside, paint, alpha,
            [&](int x) { return glm::length(glm::vec2(x + 0.5f, y + 0.5f) - c) - radius; });
    }
}

void square(Canvas& picture, glm::vec2 c, float half, glm::vec3 colour) {
    const Paint paint = picture.paint(colour);
    for (int y = std::max(static_cast<int>(c.y - half - 1), 0);
         y <= std::min(static_cast<int>(c.y + half + 1), picture.height() - 1); ++y)
        for (int x = std::max(static_cast<int>(c.x - half - 1), 0);
             x <= std::min(static_cast<int>(c.x + half + 1), picture.width() - 1); ++x) {
            const glm::vec2 q = glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - c) - glm::vec2(half);
            const float d = std::max(q.x, q.y);
            if (d < 0.5f) picture.blend(x, y, paint, coverage(d));
        }
}

// Narrows [`low`, `high`] to the X at which `c` * X lies in [`from`, `to`]; where `c` is near
// nothing, keeps it only if that holds for every X in it, and empties it otherwise.
void narrow(float c, float from, float to, float& low, float& high) {
    if (std::abs(c) > 1e-3f) {
        const float e0 = from / c, e1 = to / c;
        low = std::max(low, std::min(e0, e1)), high = std::min(high, std::max(e0, e1));
    } else if (const float most = 1e-3f * std::max(std::abs(low), std::abs(high));
               from > -most || to < most) {
        high = low - 1.0f;
    }
}

// A line of `width` pixels with round ends.
void line(Canvas& picture, glm::vec2 a, glm::vec2 b, float width, glm::vec3 colour) {
    const Paint paint = picture.paint(colour);
    const float r = width * 0.5f;
    const glm::vec2 lo = glm::floor(glm::min(a, b) - r - 1.0f),
                    hi = glm::ceil(glm::max(a, b) + r + 1.0f);
    const glm::vec2 ab = b - a;
    const float length2 = std::max(glm::dot(ab, ab), 1e-6f);
    const int x0 = static_cast<int>(lo.x), x1 = static_cast<int>(hi.x);
    // Only centres nearer the line than r + 0.5 are touched: in each row, where it crosses the
    // band that far either side of the line (all of the box's row for a line nearly level).
    // Those nearer than r - 0.5 between its ends are covered wholly.
    const float reach = r + 0.55f, core = r - 0.55f;
    const float length = std::sqrt(length2);
    const glm::vec2 u = ab / length;
    const bool steep = std::abs(u.y) > 1e-3f;
    for (int y = std::max(static_cast<int>(lo.y), 0);
         y <= std::min(static_cast<int>(hi.y), picture.height() - 1); ++y) {
        // Across the row, X = x + 0.5 - a.x; u x (p - a) = u.x dy - u.y X, u . (p - a) =
        // u.x X + u.y dy.
        const float dy = y + 0.5f - a.y;
        glm::ivec2 span{std::max(x0, 0), std::min(x1, picture.width() - 1)};
        if (steep) {
            const float e0 = a.x + (u.x * dy - reach) / u.y, e1 = a.x + (u.x * dy + reach) / u.y;
            span = columns(picture, std::min(e0, e1), std::max(e0, e1), x0, x1);
        }
        glm::ivec2 inside{1, 0};
        if (core > 0.0f) {
            float low = static_cast<float>(span.x) - a.x,
                  high = static_cast<float>(span.y + 1) - a.x;
            narrow(u.y, u.x * dy - core, u.x * dy + core, low, high);
            narrow(u.x, -u.y * dy, length - u.y * dy, low, high);
            if (low <= high) inside = columnsWithin(a.x + low, a.x + high);
        }
        row(picture, y, span, inside, paint, 1.0f, [&](int x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            const float h = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
            return glm::length(p - a - ab * h) - r;
        });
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

void polyline(Canvas& picture, const std::vector<glm::vec2>& points, float width,
              glm::vec3 colour) {
    for (std::size_t i = 1; i < points.size(); ++i)
        line(picture, points[i - 1], points[i], width, colour);
}

// The level scene's scenery, each item painted where it stands. The picture shows no rocks, so
// the layout stops before them.
void scenery(Canvas& picture, const LevelData& level, const LevelPictureView& view) {
    const float ppm = view.pixelsPerMetre;
    // Dots stay visible however far the view is zoomed out.
    const float dot = view.size.y * 0.009f;
    const glm::vec3 hill = glm::vec3(levelGroundColour(level.mode)) * 0.82f;
    for (const SceneryItem& item : sceneryLayout(level, SceneryKind::Tree)) {
        const glm::vec2 at = view.toPixel(item.position);
        if (item.kind == SceneryKind::Hill)
            disc(picture, at, item.size.x * ppm, hill, 0.7f);
        else if (item.kind == SceneryKind::Building)
            square(picture, at,
                   std::max(0.5f * 0.5f * (item.size.x + item.size.z) * ppm, 1.6f * dot),
                   item.style % 2 ? kRoof : kBuilding);
        else
            disc(picture, at, std::max(item.tree.crownRadius * ppm, dot), kTree);
    }
}

// A band `width` metres wide from `from` to `to` metres along a track, `offset` to its right.
void band(Canvas& picture, const LevelData& level, const LevelPictureView& view,
          const std::string& track, float from, float to, float offset, float width,
          glm::vec3 colour, float least = 1.0f) {
    polyline(picture, stretch(level, view, track, from, to, offset),
             std::max(width * view.pixelsPerMetre, least), colour);
}

// What the landmarks put on the ground beside the line, under the tracks: the river across the
// line, the streets' roads and blocks, a station's platforms and building, a cutting's banks
// and a viaduct's deck.
void landmarksUnder(Canvas& picture, const LevelData& level, const LevelPictureView& view,
                    float bed) {
    const float ppm = view.pixelsPerMetre;
    for (const LandmarkData& l : level.landmarks) {
        const std::string& track = l.place.track;
        const float from = l.place.at, to = l.place.at + l.length;
        if (l.kind == "bridge") {
            const float middle = 0.5f * (from + to);
            const glm::vec2 a = view.toPixel(pointAlong(level, {track, middle, -450.0f}));
            const glm::vec2 b = view.toPixel(pointAlong(level, {track, middle, 450.0f}));
            const float width = std::max((l.length - 8.0f) * ppm, bed * 1.4f);
            line(picture, a, b, width + std::max(6.0f * ppm, 2.0f), kRiverBank);
            line(picture, a, b, width, kWater);
        } else if (l.kind == "streets") {
            for (float side : {-1.0f, 1.0f})
                band(picture, level, view, track, from, to, side * 15.5f, 7.0f, kRoad, 1.5f);
            for (float at = from + 8.0f; at < to - 8.0f; at += 22.0f)
                for (float side : {-1.0f, 1.0f})
                    square(picture, view.toPixel(pointAlong(level, {track, at, side * 29.0f})),
                           std::max(7.0f * ppm, 1.2f), side > 0 ? kBuilding : kRoof);
        } else if (l.kind == "station") {
            for (float side : {-1.0f, 1.0f})
                band(picture, level, view, track, from, to, side * 3.5f, 3.0f, kStone, 1.5f);
            square(picture, view.toPixel(pointAlong(level, {track, 0.5f * (from + to), -12.0f})),
                   std::max(9.0f * ppm, 2.0f), kBrick);
        } else if (l.kind == "cutting") {
            for (float side : {-1.0f, 1.0f})
                band(picture, level, view, track, from, to, side * 15.0f, 16.0f, kEarth, 2.0f);
        } else if (l.kind == "viaduct") {
            band(picture, level, view, track, from, to, 0.0f, 9.0f, kShadow, bed * 1.5f);
            band(picture, level, view, track, from, to, 0.0f, 8.4f, kStone, bed * 1.3f);
        }
    }
}

// What lies over the line: a bridge's girders either side of it, and a tunnel's hill, which
// hides the track between its two portals.
void landmarksOver(Canvas& picture, const LevelData& level, const LevelPictureView& view,
                   float bed) {
    const float ppm = view.pixelsPerMetre;
    for (const LandmarkData& l : level.landmarks) {
        const std::string& track = l.place.track;
        const float from = l.place.at, to = l.place.at + l.length;
        if (l.kind == "bridge") {
            const float girder = std::max(0.5f * bed + 1.0f, 4.4f * ppm);
            for (float side : {-1.0f, 1.0f})
                polyline(picture, stretch(level, view, track, from, to, side * girder / ppm),
                         std::max(1.0f, 0.5f * ppm), kSteel);
        } else if (l.kind == "tunnel") {
            band(picture, level, view, track, from, to, 0.0f, 68.0f, kTunnelHill, bed * 2.2f);
            for (float at : {from, to}) {
                const glm::vec2 p = view.toPixel(pointAlong(level, {track, at}));
                disc(picture, p, std::max(0.6f * bed, 6.5f * ppm), kPortal);
            }
        }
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
    const Light light = lightOf(level.sky);
    const glm::vec3 ground = light(glm::vec3(levelGroundColour(level.mode)));
    auto drawn = std::make_shared<engine::Picture>(
        width, height, glm::u8vec4(glm::vec4(glm::round(ground * 255.0f), 255.0f)));
    Canvas picture{*drawn, light};
    const LevelPictureView view = levelPictureView(level, width, height);
    const float ppm = view.pixelsPerMetre;
    const float bed = std::max(3.0f, height * 0.028f);
    scenery(picture, level, view);
    landmarksUnder(picture, level, view, bed);

    for (const CrossingData& c : level.crossings) {
        const glm::vec3 along = pointAlong(level, c.place);
        const glm::vec3 ahead = pointAlong(level, {c.place.track, c.place.at + 1.0f, 0.0f});
        const glm::vec2 d =
            glm::normalize(glm::vec2(ahead.x - along.x, ahead.z - along.z) + glm::vec2(1e-6f, 0));
        const glm::vec2 across(-d.y, d.x);
        const glm::vec2 centre = view.toPixel(along);
        const glm::vec2 half = across * std::max(0.5f * c.roadLength * ppm, bed * 3.0f);
        line(picture, centre - half, centre + half, bed * 1.6f, kRoad);
        line(picture, centre - half, centre + half, 1.0f, kRoadLine);
    }
    std::vector<std::vector<glm::vec2>> tracks;
    for (const TrackData& t : level.tracks)
        tracks.push_back(stretch(level, view, t.id, 0.0f, level.polylineLength(t.id), 0.0f));
    for (const auto& track : tracks) polyline(picture, track, bed, kBallast);
    for (const auto& track : tracks) polyline(picture, track, 1.0f, kRail);
    // The platform deck stands right of its track, where the level scene builds it, and at
    // least clear of the track's bed in the picture.
    const PlatformData& platform = level.platform;
    const float deckOffset = std::max(1.9f, 1.6f * bed / std::max(ppm, 1e-3f));
    polyline(picture,
             stretch(level, view, platform.place.track, platform.place.at,
                     platform.place.at + platform.length, deckOffset),
             bed * 1.6f, kPlatform);
    for (const JunctionData& j : level.junctions) {
        const TrackData* t = level.track(j.track);
        if (t && !t->points.empty())
            disc(picture, view.toPixel(t->points.back()), bed * 0.9f, kJunction);
    }
    for (const SignalData& s : level.signals) {
        const glm::vec2 at = view.toPixel(pointAlong(level, s.place));
        disc(picture, at, bed * 1.1f, {0.1f, 0.1f, 0.1f});
        disc(picture, at, bed * 0.75f, kSignal);
    }
    landmarksOver(picture, level, view, bed);
    disc(picture, view.toPixel(pointAlong(level, level.spawn)), bed * 0.9f, kSpawn);
    return drawn;
}

void addBestStopCaption(engine::SceneObject& tile, LevelMode mode, int index) {
    const std::optional<float> best =
        game::bestStop(tile.runtime().prefs(), static_cast<int>(mode), index);
    if (!best) return;
    engine::ui_kit::label(tile, "BestStop", "Best " + game::stopMetres(*best), {260, 40},
                          {0.5f, 0.5f}, {0, -135}, 30.0f, {0.12f, 0.14f, 0.2f, 1});
}

}  // namespace content
