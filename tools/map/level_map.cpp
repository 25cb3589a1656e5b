// Drawing a level map; see level_map.h. A small software canvas (anti-aliased lines and discs,
// alpha-blended boxes, TrueType text through stb_truetype) and the map drawn on it in layers:
// ground, tracks and their ticks, the things along them, then every label last, each label put
// where it overlaps no label before it when such a place is near.
#include "map/level_map.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "content/level_scene.h"
#include "services/rail/track.h"

namespace level_map {
namespace {

// The ground before any light is on it; litGround tints this for the level being drawn.
constexpr Rgb kGround{238, 242, 230};
constexpr Rgb kInk{30, 30, 30};
constexpr Rgb kGreyInk{100, 100, 100};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kNpc{120, 90, 170};
constexpr Rgb kLandmarkInk{60, 80, 70};

// The colour each kind of landmark is drawn in, lying under the tracks.
Rgb landmarkColour(const std::string& kind) {
    // Kinds are matched by their exact text, and a kind not named here falls through to the last
    // colour, so it still shows on the map.
    if (kind == "bridge") return {70, 130, 190};  // the river under it
    if (kind == "streets") return {150, 150, 158};
    if (kind == "station") return {190, 110, 90};
    if (kind == "cutting") return {170, 140, 100};
    if (kind == "tunnel") return {80, 120, 70};
    return {175, 160, 140};  // a viaduct's stone
}

// The level's light on the map's ground: the sun's colour of its time of day, against noon's,
// and its haze, as the level scene lights the land.
Rgb litGround(const content::SkyData& sky) {
    // The light of a default sky is the yardstick: a level whose sun has the same colour gets a
    // ratio of one in each channel, which leaves the ground colour untouched.
    const engine::Environment noon = content::levelEnvironment({});
    const engine::Environment air = content::levelEnvironment(sky);
    // Only 60% of the difference from noon is applied. A channel at half of noon's strength gives
    // 1 + (0.5 - 1) * 0.6 = 0.7, so a dim evening still leaves a readable ground.
    const glm::vec3 tint = glm::mix(glm::vec3(1.0f), air.sunColor / noon.sunColor, 0.6f);
    // Haze pulls the ground towards the horizon's colour by at most 35%: a haze of 0.5 mixes in
    // 0.175 of it, and values above 1 count as 1.
    const glm::vec3 ground = glm::mix(glm::vec3(kGround.r, kGround.g, kGround.b) / 255.0f * tint,
                                      air.horizon, 0.35f * std::clamp(sky.haze, 0.0f, 1.0f));
    // The tint can push a channel above 1, so it is clamped before it is scaled; a float beyond
    // 255 has no defined conversion to a byte.
    const glm::vec3 c = glm::round(glm::clamp(ground, 0.0f, 1.0f) * 255.0f);
    return {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
            static_cast<std::uint8_t>(c.b)};
}

std::string skyText(const content::SkyData& sky) {
    const char* time = sky.time == content::TimeOfDay::Morning   ? "morning"
                       : sky.time == content::TimeOfDay::Evening ? "evening"
                                                                 : "noon";
    return sky.haze > 0.0f ? fmt::format("{}, haze {:.1f}", time, sky.haze) : time;
}
// Sizes are in pixels. The width is fixed, while drawMap works the height out from the shape of
// the tracks.
constexpr int kWidth = 1800;
constexpr float kMargin = 70.0f, kTitleHeight = 100.0f, kProfileHeight = 200.0f,
                kLegendHeight = 56.0f;

// ---- the canvas ------------------------------------------------------------------------------

struct Font {
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay in
    // place and unchanged for as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;

    // A file that cannot be opened leaves data empty, and the test for that comes first so that
    // nothing is parsed from an empty buffer. The map is then drawn without text, since the canvas
    // and the labels both check ok.
    explicit Font(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), {});
        ok = !data.empty() &&
             stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
    }
};

// Decodes UTF-8, which the labels need for characters such as the dash and the arrow. The dash E2
// 80 93 has length 3: the lead byte gives 2, the next byte makes it 0x80, and the last makes it
// 0x2013.
std::vector<int> codepoints(std::string_view text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three and
        // 0x07 for four.
        int code = length == 1 ? c : c & (0x3F >> (length - 1));
        // The size check ends a character that is cut off by the end of the text, so no byte past
        // the view is read.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            code = (code << 6) |
                   (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

struct Box {
    float x0, y0, x1, y1;
    // The comparisons are strict, so boxes that merely share an edge do not count as overlapping
    // and labels may sit flush against each other.
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class Canvas {
  public:
    // The font is held by reference and must outlive the canvas. Pixels are three bytes each, row
    // after row from the top, with no padding between rows.
    Canvas(int width, int height, const Font& font) : font_(font) {
        image_.width = width;
        image_.height = height;
        image_.rgb.resize(static_cast<std::size_t>(width * height * 3));
        fill({0, 0, static_cast<float>(width), static_cast<float>(height)}, kWhite);
    }
    // Moves the pixels out but leaves the size behind, so nothing may be drawn on the canvas after
    // this call.
    Image take() { return std::move(image_); }
    int width() const { return image_.width; }

    // Every drawing method writes its pixels through here, and this is where they are clipped, so
    // shapes may hang over the edge of the image. A channel at 200 blended towards 100 with alpha
    // 0.25 becomes 175.
    void blend(int x, int y, Rgb c, float alpha) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || alpha <= 0) return;
        alpha = std::min(alpha, 1.0f);
        std::uint8_t* p = &image_.rgb[static_cast<std::size_t>((y * image_.width + x) * 3)];
        p[0] = static_cast<std::uint8_t>(std::lround(p[0] + (c.r - p[0]) * alpha));
        p[1] = static_cast<std::uint8_t>(std::lround(p[1] + (c.g - p[1]) * alpha));
        p[2] = static_cast<std::uint8_t>(std::lround(p[2] + (c.b - p[2]) * alpha));
    }

    // Covers whole pixels, with no smoothing: a box from 10.2 to 12.5 fills columns 10, 11 and 12.
    void fill(Box b, Rgb c, float alpha = 1.0f) {
        for (int y = static_cast<int>(std::floor(b.y0)); y < static_cast<int>(std::ceil(b.y1)); ++y)
            for (int x = static_cast<int>(std::floor(b.x0)); x < static_cast<int>(std::ceil(b.x1));
                 ++x)
                blend(x, y, c, alpha);
    }

    // A segment of `width` pixels with round ends, its edge smoothed over one pixel.
    void line(glm::vec2 a, glm::vec2 b, float width, Rgb c, float alpha = 1.0f) {
        const float r = width / 2;
        // The area to visit reaches one pixel beyond the line's half width, because the smoothed
        // edge fades out half a pixel outside it.
        const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1));
        const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1));
        const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1));
        const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1));
        const glm::vec2 ab = b - a;
        const float length2 = glm::dot(ab, ab);
        // Clamping the loops to the image, rather than leaving it to blend, keeps a long line that
        // is mostly off the canvas from costing time.
        for (int y = std::max(y0, 0); y <= std::min(y1, image_.height - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, image_.width - 1); ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // The nearest point on the segment is held between its ends, which is what makes
                // the ends round. A segment of no length takes t = 0 and becomes a dot; disc
                // relies on that.
                const float t =
                    length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
                const float d = glm::length(p - (a + ab * t));
                // Coverage falls from one to zero across the edge. For a width of 4 it is full up
                // to 1.5 pixels from the middle, half at 2 and gone at 2.5.
                blend(x, y, c, alpha * std::clamp(r + 0.5f - d, 0.0f, 1.0f));
            }
    }

    void disc(glm::vec2 centre, float radius, Rgb c) { line(centre, centre, radius * 2, c); }

    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Rgb colour) {
        // Twice the signed area of the triangle p, q, r; its sign tells on which side of the line
        // from p to q the point r lies.
        auto edge = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        const float area = edge(a, b, c);
        // A triangle squashed to a line has nothing to fill, and its area is a divisor below.
        if (std::abs(area) < 1e-3f) return;
        const glm::vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Dividing by the whole area cancels the sign of the winding, so the corners may
                // be given in either order.
                if (edge(a, b, p) / area >= 0 && edge(b, c, p) / area >= 0 &&
                    edge(c, a, p) / area >= 0)
                    blend(x, y, colour, 1.0f);
            }
        // The fill takes a pixel whole or not at all; these thin lines smooth the edge.
        line(a, b, 1.5f, colour);
        line(b, c, 1.5f, colour);
        line(c, a, 1.5f, colour);
    }

    // Text with its top-left corner at `at`; returns its width. Nothing without a font.
    float text(glm::vec2 at, std::string_view text, float size, Rgb c) {
        if (!font_.ok) return 0;
        const float scale = stbtt_ScaleForPixelHeight(&font_.info, size);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&font_.info, &ascent, &descent, &gap);
        // stb_truetype places glyphs from the baseline, so the top-left corner that the caller
        // gives is moved down by the font's ascent.
        const float baseline = at.y + static_cast<float>(ascent) * scale;
        float x = at.x;
        const auto codes = codepoints(text);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&font_.info, codes[i], &advance, &bearing);
            int w = 0, h = 0, ox = 0, oy = 0;
            // The glyph is rendered at the fraction of a pixel where the pen stands and then
            // placed at the whole pixel, so letters are not spaced unevenly by rounding. The
            // bitmap belongs to this loop and is freed below.
            unsigned char* bitmap = stbtt_GetCodepointBitmapSubpixel(
                &font_.info, scale, scale, x - std::floor(x), 0, codes[i], &w, &h, &ox, &oy);
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col)
                    blend(static_cast<int>(std::floor(x)) + ox + col,
                          static_cast<int>(std::lround(baseline)) + oy + row, c,
                          bitmap[row * w + col] / 255.0f);
            stbtt_FreeBitmap(bitmap, nullptr);
            x += static_cast<float>(advance) * scale;
            // Kerning needs a following character, so the last one adds only its advance.
            if (i + 1 < codes.size())
                x += static_cast<float>(
                         stbtt_GetCodepointKernAdvance(&font_.info, codes[i], codes[i + 1])) *
                     scale;
        }
        return x - at.x;
    }

    // Sums the advances at the same scale as text but leaves kerning out, so the result can differ
    // by a little from the width that text returns. Without a font both give 0.
    float measure(std::string_view text, float size) const {
        if (!font_.ok) return 0;
        const float scale = stbtt_ScaleForPixelHeight(&font_.info, size);
        float width = 0;
        for (int code : codepoints(text)) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&font_.info, code, &advance, &bearing);
            width += static_cast<float>(advance) * scale;
        }
        return width;
    }

    bool hasFont() const { return font_.ok; }

  private:
    const Font& font_;
    Image image_;
};

// Labels wait until everything else is drawn, then go where they overlap no other label.
class Labels {
  public:
    // Areas to avoid and labels to draw are gathered in any order while the map is drawn; draw
    // then places the labels. The canvas is held by reference and must outlive this object.
    explicit Labels(Canvas& canvas) : canvas_(canvas) {}
    // Keeps the area from labels (a title, the legend).
    void reserve(Box box) { placed_.push_back(box); }
    // Keeps a marker visible: no label covers `radius` pixels around it.
    void keepClear(glm::vec2 p, float radius) {
        reserve({p.x - radius, p.y - radius, p.x + radius, p.y + radius});
    }
    // Only queues the label. The order of these calls is the order of priority, since earlier
    // labels get the first pick of the places near their anchors.
    void add(glm::vec2 anchor, std::string text, Rgb colour, float size = 17) {
        pending_.push_back({anchor, std::move(text), colour, size});
    }
    // Meant to be called once, after the last reserve, keepClear and add: the queue is not
    // emptied, and an area reserved later has no effect on labels already placed.
    void draw() {
        for (const auto& l : pending_) place(l);
    }

  private:
    struct Pending {
        glm::vec2 anchor;
        std::string text;
        Rgb colour;
        float size;
    };
    void place(const Pending& l) {
        // Without a font there would be only empty boxes, so no label is drawn at all.
        if (!canvas_.hasFont()) return;
        // The padding matches where the text goes in the box: 6 pixels from the left, which leaves
        // about 2 on the right, and 2 from the top.
        const float w = canvas_.measure(l.text, l.size) + 8, h = l.size + 6;
        std::optional<Box> chosen;
        // Tries the closest ring first, and within a ring the four diagonal places before those
        // straight above and below. The first free place wins, so a label moves outwards only when
        // all six nearer ones are taken.
        for (float reach : {10.0f, 28.0f, 50.0f, 80.0f, 120.0f}) {
            for (glm::vec2 dir : {glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, -1),
                                  glm::vec2(-1, 1), glm::vec2(0, -1.4f), glm::vec2(0, 1.4f)}) {
                // With an anchor at x = 100, a width of 50 and a reach of 10, the box starts at
                // 106 on the right, at 44 on the left so that it ends at 94, and at 75 when
                // centred.
                const float x0 = dir.x > 0   ? l.anchor.x + reach * 0.6f
                                 : dir.x < 0 ? l.anchor.x - reach * 0.6f - w
                                             : l.anchor.x - w / 2;
                const float y0 = dir.y < 0 ? l.anchor.y - reach * std::abs(dir.y) - h
                                           : l.anchor.y + reach * dir.y;
                const Box box{x0, y0, x0 + w, y0 + h};
                const bool inside =
                    box.x0 >= 2 && box.y0 >= 2 && box.x1 <= static_cast<float>(canvas_.width()) - 2;
                if (inside && std::none_of(placed_.begin(), placed_.end(),
                                           [&](const Box& b) { return b.overlaps(box); })) {
                    chosen = box;
                    break;
                }
            }
            if (chosen) break;
        }
        // When no place is free, the label goes close to the upper right of its anchor even if it
        // covers another, so no label is lost.
        const Box box = chosen.value_or(
            Box{l.anchor.x + 6, l.anchor.y - h - 6, l.anchor.x + 6 + w, l.anchor.y - 6});
        // From here on the box is an obstacle to the labels that follow.
        placed_.push_back(box);
        // The point of the box closest to the anchor. On the first ring a diagonal place is 6
        // across and 10 down or up, about 11.7 pixels away, and gets no leader line; the second
        // ring, at about 32.7, gets one.
        const glm::vec2 nearest(std::clamp(l.anchor.x, box.x0, box.x1),
                                std::clamp(l.anchor.y, box.y0, box.y1));
        if (glm::length(nearest - l.anchor) > 12)
            canvas_.line(l.anchor, nearest, 1.2f, l.colour, 0.7f);
        canvas_.fill(box, kWhite, 0.85f);
        for (const auto& [a, b] : {std::pair{glm::vec2(box.x0, box.y0), glm::vec2(box.x1, box.y0)},
                                   std::pair{glm::vec2(box.x1, box.y0), glm::vec2(box.x1, box.y1)},
                                   std::pair{glm::vec2(box.x1, box.y1), glm::vec2(box.x0, box.y1)},
                                   std::pair{glm::vec2(box.x0, box.y1), glm::vec2(box.x0, box.y0)}})
            canvas_.line(a, b, 1.2f, l.colour);
        canvas_.text({box.x0 + 6, box.y0 + 2}, l.text, l.size, kInk);
    }

    Canvas& canvas_;
    std::vector<Pending> pending_;
    std::vector<Box> placed_;
};

std::string metres(float m) {
    return fmt::format("{:.0f} m", m);
}

// ---- the level on the rails ------------------------------------------------------------------

struct Rails {
    // The transparent comparison lets a string_view look a track up without building a string, and
    // the sorted ids give the tracks the same drawing order on every run.
    std::map<std::string, rail::Track, std::less<>> tracks;

    explicit Rails(const content::LevelData& level) {
        for (const auto& t : level.tracks) tracks.emplace(t.id, rail::Track(t.id, t.points));
    }
    // The id must name a track of this level; the result of the search is used without a check.
    const rail::Track& at(std::string_view id) const { return tracks.find(id)->second; }
    glm::vec3 point(const content::TrackPlace& p) const {
        const rail::Track& t = at(p.track);
        // Positive offsets lie along up cross tangent, the driver's right-hand side. On a level
        // track heading for +x that is -z, which toPixel puts below the line when the route runs
        // to the right.
        const glm::vec3 tangent = t.tangent(p.at);
        return t.position(p.at) + glm::normalize(glm::cross(t.up(p.at), tangent)) * p.offset;
    }
};

// The unit direction, in world x and z, of a track at a place, and its right-hand side.
glm::vec2 flat(glm::vec3 v) {
    // Height is dropped before normalising, so a slope does not change the result. A direction
    // that is straight up or down has none on the map and falls back to +x.
    const glm::vec2 f(v.x, v.z);
    const float l = glm::length(f);
    return l > 1e-6f ? f / l : glm::vec2(1, 0);
}

}  // namespace

// There is no range check: x and y must lie inside the image.
Rgb Image::at(int x, int y) const {
    const std::uint8_t* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
    return {p[0], p[1], p[2]};
}

glm::vec2 Projection::toPixel(glm::vec3 world) const {
    // Height plays no part here: points above one another share a pixel.
    const glm::vec2 d = glm::vec2(world.x, world.z) - origin;
    // Looking down, with the route running to the right, the driver's right-hand side is down.
    const glm::vec2 down(along.y, -along.x);
    // With the origin at 0, along = (1, 0), centre (900, 400) and 2 pixels per metre, world x =
    // 10, z = 5 lands on (920, 390): 10 m along the route, and 5 m to the driver's left, which is
    // up.
    return centre + glm::vec2(glm::dot(d, along), glm::dot(d, down)) * pixelsPerMetre;
}

// Walks backwards from the platform's track, each time to the trunk of the first junction that
// leads into the current one, and turns the list round at the end. It holds at least the
// platform's track.
std::vector<std::string> routeTracks(const content::LevelData& level) {
    std::vector<std::string> route{level.platform.place.track};
    // The limit on the size ends the walk when junctions form a cycle that misses the spawn's
    // track.
    while (route.back() != level.spawn.track && route.size() <= level.tracks.size()) {
        const auto it = std::find_if(
            level.junctions.begin(), level.junctions.end(),
            [&](const auto& j) { return j.left == route.back() || j.right == route.back(); });
        // No junction leads here, so the route stays partial and begins at this track instead of
        // the spawn's.
        if (it == level.junctions.end()) break;
        route.push_back(it->track);
    }
    std::reverse(route.begin(), route.end());
    return route;
}

std::filesystem::path defaultFont() {
    return std::filesystem::path(TRAIN_GAME_ASSETS) / "fonts" / "DejaVuSans.ttf";
}

// The projection is settled first, since the image's height depends on it. Layers then go from the
// ground up, each also telling labels what to name and what to keep clear. The labels are drawn
// after the last of them, followed by the height profile and the legend in their own strips below
// the map.
Map drawMap(const content::LevelData& level, const std::filesystem::path& fontFile) {
    const Font font(fontFile);
    const Rails rails(level);
    const std::vector<std::string> route = routeTracks(level);
    const bool onRoute = !route.empty();

    // Turn the map so that the spawn lies left and the track end right.
    Projection proj;
    const glm::vec3 start = rails.point(level.spawn), finish = rails.point(level.end);
    // When the spawn and the track end lie within a metre of each other seen from above, the
    // direction between them means nothing, so the map is laid along +x.
    proj.along = glm::length(glm::vec2(finish.x - start.x, finish.z - start.z)) > 1
                     ? flat(finish - start)
                     : glm::vec2(1, 0);
    // The tracks are first projected at one pixel per metre to measure their extent once turned;
    // the real scale and centre follow from that.
    proj.pixelsPerMetre = 1;
    glm::vec2 low(1e9f), high(-1e9f);
    for (const auto& [id, track] : rails.tracks)
        for (const glm::vec3& p : track.centreline(2.0f)) {
            const glm::vec2 q = proj.toPixel(p);
            low = glm::min(low, q);
            high = glm::max(high, q);
        }
    // At least one metre each way, so that a perfectly straight track does not make the scale
    // divide by zero.
    const glm::vec2 span = glm::max(high - low, glm::vec2(1));
    const float mapWidth = kWidth - 2 * kMargin;
    // The tighter of the two limits decides. Tracks spanning 3320 by 200 m get min(1660 / 3320,
    // 900 / 200) = 0.5 pixels per metre; their 100 pixels of height are raised to 280 and the
    // whole image becomes 776 high.
    proj.pixelsPerMetre = std::min(mapWidth / span.x, 900.0f / span.y);
    const float mapHeight = std::max(span.y * proj.pixelsPerMetre, 280.0f);
    const int height =
        static_cast<int>(kTitleHeight + mapHeight + 2 * kMargin + kProfileHeight + kLegendHeight);
    // Centre the tracks in the map area.
    const glm::vec2 mid = (low + high) * 0.5f;
    // The middle of the tracks, once scaled, must land in the middle of the map area, so the
    // scaled middle is taken off that point.
    proj.centre = glm::vec2(kWidth / 2.0f, kTitleHeight + kMargin + mapHeight / 2) -
                  mid * proj.pixelsPerMetre;

    Canvas canvas(kWidth, height, font);
    Labels labels(canvas);
    const float mapTop = kTitleHeight, mapBottom = kTitleHeight + mapHeight + 2 * kMargin;
    canvas.fill({0, mapTop, static_cast<float>(kWidth), mapBottom}, litGround(level.sky));

    // Landmarks under the tracks: a band as wide as what the level scene builds beside the
    // line (at least a few pixels), and a bridge's river across the line under its middle.
    for (const content::LandmarkData& l : level.landmarks) {
        const rail::Track& track = rails.at(l.place.track);
        // A landmark that runs past its track is cut at the track's end, as no position exists
        // beyond it.
        const float from = l.place.at, to = std::min(l.place.at + l.length, track.length());
        const Rgb colour = landmarkColour(l.kind);
        const float half = l.kind == "cutting"   ? 40.0f
                           : l.kind == "tunnel"  ? 34.0f
                           : l.kind == "streets" ? 36.0f
                           : l.kind == "station" ? 16.0f
                                                 : 5.0f;
        // Steps of a metre follow the curves. The round ends of neighbouring segments overlap, so
        // pixels are blended several times and the band comes out denser than one layer at 0.55.
        for (float d = from; d < to; d += 1.0f)
            canvas.line(proj.toPixel(track.position(d)),
                        proj.toPixel(track.position(std::min(d + 1.0f, to))),
                        std::max(2.0f * half * proj.pixelsPerMetre, 12.0f), colour, 0.55f);
        if (l.kind == "bridge") {
            const float middle = 0.5f * (from + to);
            const glm::vec3 side =
                glm::normalize(glm::cross(track.up(middle), track.tangent(middle)));
            const glm::vec3 centre = track.position(middle);
            // As far out as the map's ground reaches, up to the 450 m the river runs.
            auto onGround = [&](glm::vec2 p) {
                return p.x >= 0 && p.x <= kWidth && p.y >= mapTop + 8 && p.y <= mapBottom - 8;
            };
            // Shortens the river by 10 m at a time until both ends are on the map's ground, but
            // never below 20 m, so a bridge near the edge still shows some water.
            float reach = 450.0f;
            while (reach > 20.0f && !(onGround(proj.toPixel(centre - side * reach)) &&
                                      onGround(proj.toPixel(centre + side * reach))))
                reach -= 10.0f;
            canvas.line(proj.toPixel(centre - side * reach), proj.toPixel(centre + side * reach),
                        std::max((to - from - 8.0f) * proj.pixelsPerMetre, 6.0f), colour, 0.8f);
        }
        const glm::vec2 at = proj.toPixel(track.position(0.5f * (from + to)));
        labels.keepClear(at, 6);
        labels.add(at, fmt::format("{} {}–{}", l.kind, metres(from), metres(to)), kLandmarkInk, 14);
    }

    // Tracks: the route last, so that it lies on top where branches start.
    const float ppm = proj.pixelsPerMetre;
    const float tickEvery = 100.0f;
    float labelEvery = 100.0f;
    // Takes the first spacing that leaves at least 80 pixels between numbers. At 0.3 pixels per
    // metre, 100 m gives 30 and 200 m gives 60, so every 500 m is labelled; if none is wide
    // enough, 2000 m stays.
    for (float k : {1.0f, 2.0f, 5.0f, 10.0f, 20.0f}) {
        labelEvery = 100.0f * k;
        if (labelEvery * ppm >= 80) break;
    }
    auto isRoute = [&](const std::string& id) {
        return std::find(route.begin(), route.end(), id) != route.end();
    };
    std::vector<const std::string*> order;
    for (const auto& [id, track] : rails.tracks) order.push_back(&id);
    // The pointers refer to the map's own keys, which stay put because rails does not change. The
    // partition is stable, so ids remain sorted within each group.
    std::stable_partition(order.begin(), order.end(),
                          [&](const std::string* id) { return !isRoute(*id); });
    for (const std::string* id : order) {
        const rail::Track& track = rails.at(*id);
        const bool main = onRoute && isRoute(*id);
        const auto points = track.centreline(1.0f);
        for (std::size_t i = 1; i < points.size(); ++i)
            canvas.line(proj.toPixel(points[i - 1]), proj.toPixel(points[i]), main ? 5.0f : 3.5f,
                        main ? kRoute : kOtherTrack);
        for (float d = tickEvery; d < track.length(); d += tickEvery) {
            const glm::vec2 p = proj.toPixel(track.position(d));
            const glm::vec2 t = flat(track.tangent(d));
            // The direction on the image comes from projecting a point one metre ahead. Its normal
            // (y, -x) points up for a track running to the right, so the ticks stand above it.
            const glm::vec2 screenT = proj.toPixel(track.position(d) + glm::vec3(t.x, 0, t.y)) - p;
            const glm::vec2 n = glm::length(screenT) > 0
                                    ? glm::vec2(screenT.y, -screenT.x) / glm::length(screenT)
                                    : glm::vec2(0, -1);
            // Accepts distances within half a metre of a multiple, so a rounding error in d cannot
            // miss one: with 500 m spacing, d = 500 leaves 0.5 and is major, while 400 leaves
            // 400.5.
            const bool major = std::fmod(d + 0.5f, labelEvery) < 1.0f;
            canvas.line(p, p + n * (major ? 12.0f : 7.0f), 1.5f, main ? kRoute : kOtherTrack);
            if (major && canvas.hasFont()) {
                const std::string text = fmt::format("{:.0f}", d);
                const float w = canvas.measure(text, 13);
                canvas.text(p + n * 26.0f - glm::vec2(w / 2, 7), text, 13, kGreyInk);
            }
        }
        // Placed 40 m in, away from the junction at the start, or at the middle of a track shorter
        // than 80 m.
        labels.add(proj.toPixel(track.position(std::min(40.0f, track.length() / 2))),
                   fmt::format("track \"{}\" ({})", *id, metres(track.length())),
                   main ? kRoute : kOtherTrack, 16);
    }

    // The platform: a band beside the track from its start over its length.
    {
        const content::TrackPlace& p = level.platform.place;
        const rail::Track& track = rails.at(p.track);
        const float band = std::max(18.0f, 10.0f * ppm);
        for (float d = p.at; d < p.at + level.platform.length; d += 1.0f) {
            const glm::vec2 a = proj.toPixel(track.position(d));
            canvas.line(
                a, proj.toPixel(track.position(std::min(d + 1.0f, p.at + level.platform.length))),
                band, kPlatform, 0.6f);
            // Reserving a square at every metre keeps the whole band free, also where the platform
            // curves.
            labels.keepClear(a, band / 2);
        }
        labels.add(
            proj.toPixel(track.position(p.at + level.platform.length / 2)),
            fmt::format("platform {}–{}", metres(p.at), metres(p.at + level.platform.length)),
            kPlatform);
    }
    // The spawn and the end of the line.
    canvas.disc(proj.toPixel(rails.point(level.spawn)), 8, kSpawn);
    labels.keepClear(proj.toPixel(rails.point(level.spawn)), 9);
    labels.add(proj.toPixel(rails.point(level.spawn)), "spawn " + metres(level.spawn.at), kSpawn);
    {
        const rail::Track& track = rails.at(level.end.track);
        const glm::vec2 p = proj.toPixel(track.position(level.end.at));
        // The tangent is projected like any other point, so the bar stands square to the track
        // however the map is turned.
        const glm::vec2 t = glm::normalize(
            proj.toPixel(track.position(level.end.at) + track.tangent(level.end.at)) - p);
        const glm::vec2 n(t.y, -t.x);
        canvas.line(p - n * 12.0f, p + n * 12.0f, 5, kInk);
        labels.keepClear(p, 12);
        labels.add(p, "track end " + metres(level.end.at), kInk);
    }
    // Junctions: where each branch leads, and the one set when the level starts.
    for (const auto& j : level.junctions) {
        const rail::Track& trunk = rails.at(j.track);
        // A junction sits at the end of its trunk, where the branches take over.
        const glm::vec2 p = proj.toPixel(trunk.position(trunk.length()));
        for (const auto* branch : {&j.left, &j.right}) {
            const rail::Track& b = rails.at(*branch);
            // The pointer tells the two branches apart even if both name the same track. The left
            // branch is the set one exactly when initialRight is false.
            const bool set = (branch == &j.right) == j.initialRight;
            // Some way along the branch, where the two have had room to part; a short branch uses
            // its end.
            const glm::vec2 q = proj.toPixel(b.position(std::min(60.0f, b.length())));
            labels.add(q,
                       fmt::format("{} → \"{}\"{}", branch == &j.left ? "left" : "right", *branch,
                                   set ? " (set)" : ""),
                       kJunction, 15);
        }
        canvas.line(p + glm::vec2(-9, 0), p + glm::vec2(0, -9), 4, kJunction);
        canvas.line(p + glm::vec2(0, -9), p + glm::vec2(9, 0), 4, kJunction);
        canvas.line(p + glm::vec2(9, 0), p + glm::vec2(0, 9), 4, kJunction);
        canvas.line(p + glm::vec2(0, 9), p + glm::vec2(-9, 0), 4, kJunction);
        labels.keepClear(p, 10);
        labels.add(
            p, fmt::format("junction at the end of \"{}\" ({})", j.track, metres(trunk.length())),
            kJunction);
    }
    // Signals, with the point that sets them off; crossings, with their road.
    // A bar across a track where a train sets something off.
    auto triggerBar = [&](const std::string& id, float at, Rgb colour) {
        // Draws the bar, keeps labels off it and returns its middle, so that a caller can hang a
        // label there.
        const rail::Track& track = rails.at(id);
        const glm::vec2 p = proj.toPixel(track.position(at));
        const glm::vec2 ahead = proj.toPixel(track.position(at) + track.tangent(at)) - p;
        const glm::vec2 n = glm::length(ahead) > 0
                                ? glm::vec2(ahead.y, -ahead.x) / glm::length(ahead)
                                : glm::vec2(0, 1);
        canvas.line(p - n * 11.0f, p + n * 11.0f, 4, colour);
        labels.keepClear(p, 11);
        return p;
    };
    for (const auto& s : level.signals) {
        const glm::vec2 p = proj.toPixel(rails.point(s.place));
        triggerBar(s.place.track, s.triggerAt, kSignal);
        const auto npc = std::find_if(level.npcTrains.begin(), level.npcTrains.end(),
                                      [&](const auto& n) { return n.id == s.npcTrain; });
        // A signal whose train is not in the level gets no clearing point; its own marker and
        // trigger are still drawn.
        if (npc != level.npcTrains.end())
            labels.add(
                triggerBar(npc->place.track, s.detectAt, kSignal),
                fmt::format("\"{}\" past {} clears the signal", s.npcTrain, metres(s.detectAt)),
                kSignal, 14);
        // The larger dark disc beneath the coloured one leaves a rim 3 pixels wide.
        canvas.disc(p, 10, kInk);
        canvas.disc(p, 7, kSignal);
        labels.keepClear(p, 10);
        labels.add(
            p, fmt::format("signal {} (set off at {})", metres(s.place.at), metres(s.triggerAt)),
            kSignal);
    }
    for (const auto& c : level.crossings) {
        const rail::Track& track = rails.at(c.place.track);
        const glm::vec3 centre = track.position(c.place.at);
        const glm::vec3 side =
            glm::normalize(glm::cross(track.up(c.place.at), track.tangent(c.place.at)));
        canvas.line(proj.toPixel(centre - side * (c.roadLength / 2)),
                    proj.toPixel(centre + side * (c.roadLength / 2)), std::max(8.0f, 7.0f * ppm),
                    kCrossing);
        // Three points along the road are enough to keep labels off it without blocking its whole
        // length: for a 40 m road, the middle and 16 m to each side.
        for (float f : {-0.4f, 0.0f, 0.4f})
            labels.keepClear(proj.toPixel(centre + side * (c.roadLength * f)), 6);
        triggerBar(c.place.track, c.openAt, kCrossing);
        labels.add(proj.toPixel(centre),
                   fmt::format("crossing {} (opens at {})", metres(c.place.at), metres(c.openAt)),
                   kCrossing);
    }
    for (const auto& d : level.diamonds) {
        const glm::vec2 p = proj.toPixel(rails.point(d));
        canvas.line(p + glm::vec2(0, -6), p + glm::vec2(0, 6), 6, kPickup);
        canvas.line(p + glm::vec2(-5, 0), p + glm::vec2(5, 0), 6, kPickup);
        labels.keepClear(p, 8);
        labels.add(p, metres(d.at), kPickup, 13);
    }
    for (const auto& m : level.slowMarkers) {
        const glm::vec2 p = proj.toPixel(rails.point(m));
        // Pixel y grows downwards, so the corner at -9 is the tip, pointing up.
        canvas.triangle(p + glm::vec2(-9, 7), p + glm::vec2(9, 7), p + glm::vec2(0, -9), kSlow);
        labels.keepClear(p, 9);
        labels.add(p, "slow down " + metres(m.at), kSlow);
    }
    for (const auto& o : level.obstacles) {
        const glm::vec2 p = proj.toPixel(rails.point(o.place));
        canvas.fill({p.x - 7, p.y - 7, p.x + 7, p.y + 7}, kObstacle);
        labels.keepClear(p, 8);
        labels.add(p, fmt::format("{} {}", o.kind, metres(o.place.at)), kObstacle);
    }
    for (const auto& n : level.npcTrains) {
        const glm::vec2 p = proj.toPixel(rails.point(n.place));
        canvas.fill({p.x - 10, p.y - 5, p.x + 10, p.y + 5}, kNpc);
        labels.keepClear(p, 10);
        labels.add(
            p, fmt::format("train \"{}\" {} ({:.0f} km/h)", n.id, metres(n.place.at), n.speedKmh),
            kNpc);
    }

    // The title, the scale bar and the compass.
    const float routeToPlatform = [&] {
        // Tracks before the platform's count in full, and the platform's only up to its far end.
        // With a spawn at 50 m on an 800 m track and a platform at 300 m that is 120 m long, this
        // gives 800 + 420 - 50 = 1170 m.
        float total = 0;
        for (const std::string& id : route)
            total += id == level.platform.place.track
                         ? level.platform.place.at + level.platform.length
                         : rails.at(id).length();
        return total - level.spawn.at;
    }();
    canvas.text({kMargin, 18},
                fmt::format("{} {} · {}", level.mode == content::LevelMode::City ? "City" : "Hill",
                            level.index, level.name),
                30, kInk);
    canvas.text(
        {kMargin, 60},
        fmt::format("{}   ·   {} from the spawn to the platform's far end   ·   metres along "
                    "each track   ·   {}",
                    std::filesystem::path(level.file).filename().string(), metres(routeToPlatform),
                    skyText(level.sky)),
        17, kGreyInk);
    // The title strip is out of bounds for labels; this works although it comes late, because no
    // label has been placed yet.
    labels.reserve({0, 0, static_cast<float>(kWidth), mapTop + 4});
    {
        float bar = 100.0f;
        // The longest bar of at most 240 pixels wins, as later matches replace earlier ones. At
        // 0.5 pixels per metre, 200 m takes 100 and fits, while 500 m takes 250 and does not.
        for (float m : {50.0f, 100.0f, 200.0f, 500.0f, 1000.0f})
            if (m * ppm <= 240) bar = m;
        const glm::vec2 a(kWidth - kMargin - bar * ppm, mapBottom - 24),
            b(kWidth - kMargin, mapBottom - 24);
        canvas.line(a, b, 4, kInk);
        canvas.line(a + glm::vec2(0, -6), a + glm::vec2(0, 6), 2, kInk);
        canvas.line(b + glm::vec2(0, -6), b + glm::vec2(0, 6), 2, kInk);
        canvas.text(a + glm::vec2(0, -30), metres(bar), 15, kInk);
        labels.reserve({a.x - 4, a.y - 34, b.x + 4, b.y + 10});
        // Where +x and +z point on this map.
        const glm::vec2 c(kWidth - kMargin - 300, mapBottom - 40);
        // Subtracting two projected points a metre apart cancels the map's centre and leaves only
        // the direction of the axis on the image.
        const glm::vec2 x = proj.toPixel(glm::vec3(proj.origin.x + 1, 0, proj.origin.y)) -
                            proj.toPixel(glm::vec3(proj.origin.x, 0, proj.origin.y));
        const glm::vec2 z = proj.toPixel(glm::vec3(proj.origin.x, 0, proj.origin.y + 1)) -
                            proj.toPixel(glm::vec3(proj.origin.x, 0, proj.origin.y));
        for (const auto& [dir, name] :
             {std::pair{glm::normalize(x), "+x"}, std::pair{glm::normalize(z), "+z"}}) {
            canvas.line(c, c + dir * 24.0f, 2, kGreyInk);
            canvas.disc(c + dir * 24.0f, 3, kGreyInk);
            canvas.text(c + dir * 36.0f - glm::vec2(8, 8), name, 13, kGreyInk);
        }
        labels.reserve({c.x - 50, c.y - 50, c.x + 50, c.y + 50});
    }
    // Has to follow the last reserve above and the last thing drawn on the map, or labels could be
    // hidden or could cover the scale bar and compass.
    labels.draw();

    // The route's height profile: height against metres from the start of the spawn's track.
    {
        const float top = mapBottom + 16, bottom = mapBottom + kProfileHeight - 30;
        const float left = kMargin + 50, right = kWidth - kMargin;
        std::vector<glm::vec2> profile;       // route metres, height
        std::map<std::string, float> offset;  // route metres where each route track starts
        float along = 0;
        for (const std::string& id : route) {
            offset[id] = along;
            const rail::Track& track = rails.at(id);
            // The profile stops at the end of the line on the platform's track, or at the end of
            // the track itself when that comes first.
            const float last = id == level.platform.place.track
                                   ? std::min(level.end.at, track.length())
                                   : track.length();
            for (float d = 0; d <= last; d += 2.0f)
                profile.emplace_back(along + d, track.position(d).y);
            // The next track starts where this one ended, so heights and marks share one running
            // distance.
            along += last;
        }
        if (profile.size() >= 2 && along > 0) {
            float lowY = 1e9f, highY = -1e9f;
            for (const auto& p : profile) {
                lowY = std::min(lowY, p.y);
                highY = std::max(highY, p.y);
            }
            // At least 10 m of height is shown, so a nearly flat line does not look mountainous
            // and a fully flat one does not divide by zero.
            const float rise = std::max(highY - lowY, 10.0f);
            // Maps route metres and height to pixels, with the lowest point on the bottom line.
            // The strip runs from x = 120 to 1730, so metre 500 of 1000 lands on 925.
            auto toProfile = [&](float x, float y) {
                return glm::vec2(left + (right - left) * x / along,
                                 bottom - (bottom - top) * (y - lowY) / rise);
            };
            canvas.text({kMargin, top - 4}, "height", 13, kGreyInk);
            canvas.text({kMargin, top + 12}, metres(lowY + rise), 13, kGreyInk);
            canvas.text({kMargin, bottom - 14}, metres(lowY), 13, kGreyInk);
            canvas.line({left, bottom}, {right, bottom}, 1, kGreyInk);
            // Things on a track off the route have no place in the profile and are skipped. Only x
            // of the converted point is used, so the height passed in does not matter.
            auto mark = [&](const content::TrackPlace& p, Rgb colour) {
                const auto it = offset.find(p.track);
                if (it == offset.end()) return;
                const float x = toProfile(it->second + p.at, 0).x;
                canvas.line({x, top}, {x, bottom}, 2, colour, 0.8f);
            };
            const auto platform = offset.find(level.platform.place.track);
            if (platform != offset.end()) {
                const float x0 = toProfile(platform->second + level.platform.place.at, 0).x;
                const float x1 =
                    toProfile(platform->second + level.platform.place.at + level.platform.length, 0)
                        .x;
                canvas.fill({x0, top, std::max(x1, x0 + 2), bottom}, kPlatform, 0.35f);
            }
            for (const auto& s : level.signals) mark(s.place, kSignal);
            for (const auto& c : level.crossings) mark(c.place, kCrossing);
            for (const auto& m : level.slowMarkers) mark(m, kSlow);
            mark(level.spawn, kSpawn);
            // Drawn after the marks so that the height line stays visible across them.
            for (std::size_t i = 1; i < profile.size(); ++i)
                canvas.line(toProfile(profile[i - 1].x, profile[i - 1].y),
                            toProfile(profile[i].x, profile[i].y), 2.5f, kRoute);
            // The spacing follows the map's own numbers: 500 m when those are 500 m or more apart,
            // otherwise 250 m.
            for (float d = 0; d <= along; d += labelEvery >= 500 ? 500.0f : 250.0f) {
                const std::string text = metres(d);
                canvas.text({toProfile(d, 0).x - canvas.measure(text, 13) / 2, bottom + 6}, text,
                            13, kGreyInk);
            }
        }
    }

    // The legend.
    {
        float x = kMargin;
        const float y = static_cast<float>(height) - kLegendHeight / 2;
        for (const auto& [colour, name] :
             {std::pair{kRoute, "route to the platform"}, std::pair{kOtherTrack, "other track"},
              std::pair{kPlatform, "platform"}, std::pair{kSpawn, "spawn"},
              std::pair{kSignal, "signal"}, std::pair{kCrossing, "crossing"},
              std::pair{kJunction, "junction"}, std::pair{kPickup, "pickup"},
              std::pair{kSlow, "slow down"}, std::pair{kObstacle, "obstacle"},
              std::pair{kNpc, "other train"}, std::pair{kLandmarkInk, "landmark"}}) {
            canvas.fill({x, y - 7, x + 14, y + 7}, colour);
            // Each entry starts after the measured text of the one before: 20 pixels for the
            // swatch and its gap, the text, then 24. Without a font the text is 0 wide and the
            // swatches stand 44 apart.
            x += 20 + canvas.text({x + 20, y - 10}, name, 15, kInk) + 24;
        }
    }
    // The projection goes out with the image so that a caller can find the pixel of a world
    // position. This is the last use of the canvas, whose pixels are moved out.
    return {canvas.take(), proj};
}

// An image without width is refused before the writer is called. The rows are packed, so the
// stride is the width times three bytes, and a result of 0 from stb means the file was not
// written.
bool writePng(const Image& image, const std::filesystem::path& file) {
    return image.width > 0 && stbi_write_png(file.string().c_str(), image.width, image.height, 3,
                                             image.rgb.data(), image.width * 3) != 0;
}

}  // namespace level_map
