// Making the surface pictures. Every picture is built from noise on a lattice that wraps at
// the picture's edge, so it tiles; shapes (bricks, planks, windows, stones) are laid out in
// whole numbers per picture for the same reason.
#include "render/surface_textures.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace render {
namespace {

// Paints each textured surface's square picture on the CPU. surfacePixels picks one painter by
// surface, calls it at the centre of every texel with u and v between 0 and 1, and turns the
// returned Texel into four bytes. The painters keep no state and draw on the hash-based helpers,
// so the same coordinates and seed give the same texel on every run. surfaceTileMetres gives the
// world size of one repeat; the counts of bricks, windows and panels in the painters get their
// real size from it, so the two have to change together.
constexpr int kSize = kSurfaceTextureSize;

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Unsigned products wrap modulo 2^32 by definition; with signed integers this overflow would
    // be undefined. The shifts fold high bits down, which matters because callers take the low
    // bits (& 0xffffu, % 5u).
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float random01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    return static_cast<float>(hash(x, y, seed) & 0xffffu) / 65535.0f;
}

// Smooth value noise with `cells` lattice cells across the picture, wrapping at its edge.
float noise(float u, float v, int cells, std::uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        // The double modulo also brings negative indices into range: with 4 cells, 4 becomes 0 and
        // -1 becomes 3. The corner right of the last cell therefore reads the first column's
        // value, which makes the edges meet.
        const auto wrap = [cells](int k) {
            return static_cast<std::uint32_t>(((k % cells) + cells) % cells);
        };
        return random01(wrap(i), wrap(j), seed);
    };
    // This curve has zero slope at 0 and 1, so neighbouring cells join without a crease; blending
    // with plain fx and fy would show the lattice.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), sx),
                    glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx), sy);
}

// Noise of several octaves, in [0, 1].
float fractal(float u, float v, int cells, std::uint32_t seed, int octaves = 3) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        // Doubling a whole cell count keeps it whole, so each octave wraps at the same edge. Three
        // octaves weigh 1, 0.5 and 0.25, and dividing by their sum of 1.75 keeps the result in
        // range. At least one octave is required, or the division is zero by zero.
        sum += amplitude * noise(u, v, cells << o, seed + static_cast<std::uint32_t>(o));
        weight += amplitude;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

// Distance to the nearest and second-nearest of jittered points, `cells` across, wrapping.
glm::vec2 cellular(float u, float v, int cells, std::uint32_t seed, std::uint32_t* nearestId) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    // Larger than any distance the 3 by 3 search can meet (under 2.9 cells), so the first point
    // tested replaces it.
    float first = 9, second = 9;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const auto wx = static_cast<std::uint32_t>(((cx + i) % cells + cells) % cells);
            const auto wy = static_cast<std::uint32_t>(((cy + j) % cells + cells) % cells);
            // The jitter comes from the wrapped cell, the position from the unwrapped one. At cx =
            // 23 of 24 cells, the neighbour on the right uses cell 0's jitter but still lies at 24
            // or beyond, so a shape cut by the edge continues on the other side.
            const glm::vec2 point(static_cast<float>(cx + i) + random01(wx, wy, seed),
                                  static_cast<float>(cy + j) + random01(wx, wy, seed + 7));
            const float d = glm::length(point - glm::vec2(x, y));
            if (d < first) {
                // The old nearest has to move to second before first is overwritten, or both would
                // end up equal.
                second = first;
                first = d;
                if (nearestId) *nearestId = hash(wx, wy, seed + 3);
            } else {
                second = std::min(second, d);
            }
        }
    return {first, second};
}

// One texel: rgb as a multiplier around 0.5, a the weight of its own colour.
using Texel = glm::vec4;

Texel grass(float u, float v) {
    const float patches = fractal(u, v, 4, 11);
    // u * kSize is the texel's column plus 0.5, so the cast yields the column itself and each
    // texel draws its own random value.
    const float blades =
        random01(static_cast<std::uint32_t>(u * kSize), static_cast<std::uint32_t>(v * kSize), 12);
    const float shade = 0.44f + 0.1f * patches + 0.06f * blades;
    // Drier patches lean a little yellow; strong ones would show the picture's repeat.
    const float dry = glm::smoothstep(0.55f, 0.85f, fractal(u, v, 2, 13, 2));
    return {shade * (1.0f + 0.08f * dry), shade * (1.0f + 0.02f * dry),
            shade * (1.0f - 0.08f * dry), 0};
}

Texel ballast(float u, float v) {
    std::uint32_t id = 0;
    const glm::vec2 d = cellular(u, v, 24, 21, &id);
    // The two distances are equal on the border between stones and part towards the inside, so a
    // difference of 0 gives the dark gap and 0.18 or more the full stone shade.
    const float edge = glm::smoothstep(0.0f, 0.18f, d.y - d.x);
    // The id's low byte sets the brightness and its next byte the warmth, so all texels of one
    // stone agree; the last term lightens the stone slightly towards its point.
    const float stone =
        0.35f + 0.3f * static_cast<float>(id & 0xffu) / 255.0f + 0.1f * (0.5f - d.x);
    const float shade = glm::mix(0.16f, stone, edge);
    const float warm = static_cast<float>((id >> 8) & 0xffu) / 255.0f * 0.06f;
    return {shade + warm, shade, shade - warm, 0};
}

Texel wood(float u, float v) {
    // Grain runs along u; a few knots and a darker crack.
    const float grain = fractal(u, v, 4, 31, 3);
    // v * 24 runs through 24 whole waves and grain itself wraps, so the phase matches at both
    // edges; a fractional wave count would leave a seam. The grain shifts the phase by up to 6
    // waves, which bends the bands.
    const float rings = 0.5f + 0.5f * std::sin((v * 24.0f + grain * 6.0f) * 6.2831853f);
    const float shade = 0.36f + 0.14f * rings + 0.12f * fractal(u, v, 6, 32);
    return {shade * 1.05f, shade, shade * 0.92f, 0};
}

Texel asphalt(float u, float v) {
    const float grit =
        random01(static_cast<std::uint32_t>(u * kSize), static_cast<std::uint32_t>(v * kSize), 41);
    const float wear = fractal(u, v, 4, 42);
    // Wear adds up to 0.12 and grit moves the shade 0.04 either way, so it stays between 0.36 and
    // 0.56.
    const float shade = 0.4f + 0.12f * wear + 0.08f * (grit - 0.5f);
    return {shade, shade, shade * 1.02f, 0};
}

Texel brick(float u, float v) {
    constexpr int kRows = 16, kColumns = 8;
    const float y = v * kRows;
    const int row = static_cast<int>(std::floor(y));
    // Odd rows shift by half a brick. The row count has to stay even, or the last row and the next
    // repeat's first row would have the same offset.
    const float x = u * kColumns + (row % 2 ? 0.5f : 0.0f);
    const int column = static_cast<int>(std::floor(x));
    const float fx = x - std::floor(x), fy = y - std::floor(y);
    // A brick covers 32 by 16 texels, so both limits come to 1.92 texels and draw joints two
    // texels wide.
    const bool mortar = fx < 0.06f || fy < 0.12f;
    if (mortar) return {0.62f, 0.62f, 0.6f, 0};
    // In a shifted row x runs up to 8.5, so column 8 is the other half of the brick cut by the
    // left edge; wrapping it to 0 gives both halves one tone.
    const auto wrapped = static_cast<std::uint32_t>(((column % kColumns) + kColumns) % kColumns);
    const float tone = 0.42f + 0.14f * random01(wrapped, static_cast<std::uint32_t>(row), 51);
    const float speckle = 0.05f * fractal(u, v, 32, 52, 1);
    return {tone + speckle, tone + speckle * 0.5f, tone, 0};
}

Texel concrete(float u, float v) {
    const float stain = fractal(u, v, 4, 61);
    const float pores =
        random01(static_cast<std::uint32_t>(u * kSize), static_cast<std::uint32_t>(v * kSize), 62);
    float shade = 0.44f + 0.1f * stain + 0.04f * pores;
    // Panel joints twice across.
    const float fu = std::fmod(u * 2.0f, 1.0f), fv = std::fmod(v * 2.0f, 1.0f);
    // The joint is one texel wide: the first centre has fu = 0.0039, the second 0.0117. Where two
    // joints cross, the shade is still darkened once.
    if (fu < 0.008f || fv < 0.008f) shade *= 0.7f;
    return {shade, shade, shade, 0};
}

// Two floors of two windows each: 6 m square, a window 1.4 m wide and 1.6 m high per 3 m.
Texel facade(float u, float v) {
    const float fx = std::fmod(u * 2.0f, 1.0f), fy = std::fmod(v * 2.0f, 1.0f);
    // Numbers the windows 0 to 3, so all texels of a window share one lit or unlit choice.
    const int bay = static_cast<int>(u * 2.0f) + 2 * static_cast<int>(v * 2.0f);
    const float wall = 0.46f + 0.06f * fractal(u, v, 8, 71);
    const bool frame = fx > 0.24f && fx < 0.76f && fy > 0.27f && fy < 0.83f;
    const bool glass = fx > 0.27f && fx < 0.73f && fy > 0.30f && fy < 0.80f;
    // The glass lies inside the frame's rectangle, so it has to be tested first; the frame test
    // then catches just the border around it.
    if (glass) {
        // A lighter reflection across the top, and some windows lit from inside.
        const float sky = glm::smoothstep(0.45f, 0.8f, fy);
        const bool lit = hash(static_cast<std::uint32_t>(bay), 0, 72) % 5u == 0;
        const glm::vec3 pane =
            lit ? glm::vec3(0.75f, 0.66f, 0.45f)
                : glm::mix(glm::vec3(0.14f, 0.2f, 0.28f), glm::vec3(0.45f, 0.55f, 0.66f), sky);
        const bool mullion = std::abs(fx - 0.5f) < 0.012f;
        return mullion ? Texel(0.85f, 0.85f, 0.85f, 1) : Texel(pane, 1);
    }
    if (frame) return {0.9f, 0.9f, 0.88f, 1};
    const bool sill = fx > 0.22f && fx < 0.78f && fy > 0.24f && fy <= 0.27f;
    return sill ? Texel(0.7f, 0.7f, 0.7f, 0) : Texel(wall, wall, wall, 0);
}

Texel roof(float u, float v) {
    constexpr int kRows = 10, kColumns = 12;
    const float y = v * kRows;
    const int row = static_cast<int>(std::floor(y));
    const float x = u * kColumns + (row % 2 ? 0.5f : 0.0f);
    const float fy = y - std::floor(y), fx = x - std::floor(x);
    // The wrapped column gives a tile cut by the picture's edge the same tone on both sides, as in
    // brick.
    const float tone =
        0.4f +
        0.1f * random01(static_cast<std::uint32_t>(
                            ((static_cast<int>(std::floor(x)) % kColumns) + kColumns) % kColumns),
                        static_cast<std::uint32_t>(row), 81);
    // Each tile darkens towards the lower edge where the next row overlaps it.
    const float shade = tone * (0.75f + 0.25f * fy) * (fx < 0.04f ? 0.8f : 1.0f);
    return {shade, shade, shade, 0};
}

Texel metal(float u, float v) {
    // Panel seams every 1.5 m (the picture covers 3 m), faint streaks of weather below them.
    const float fu = std::fmod(u * 2.0f, 1.0f);
    // The first octave has 2 cells across u and 16 across v, so the streaks are drawn out along u.
    float shade = 0.5f + 0.025f * (fractal(u * 0.5f, v * 4.0f, 4, 91, 2) - 0.5f);
    // Around u = 0.5 the texel centres give fu = 0.996, 0.004 and 0.012, which makes two dark
    // texels and one bright one beside them.
    if (fu < 0.006f || fu > 0.994f)
        shade = 0.32f;
    else if (fu < 0.012f)
        shade = 0.58f;
    return {shade, shade, shade, 0};
}

}  // namespace

float surfaceTileMetres(engine::Surface surface) {
    using engine::Surface;
    switch (surface) {
        case Surface::Grass:
            return 9.0f;
        case Surface::Ballast:
            return 2.0f;
        case Surface::Wood:
            return 2.5f;
        case Surface::Asphalt:
            return 4.0f;
        case Surface::Brick:
            return 2.0f;
        case Surface::Concrete:
            return 6.0f;
        case Surface::Facade:
            return 6.0f;
        case Surface::Roof:
            return 3.0f;
        case Surface::Metal:
            return 3.0f;
        // Surfaces without a picture get 1 rather than 0, so dividing a position by the result
        // stays defined.
        default:
            return 1.0f;
    }
}

std::vector<std::uint8_t> surfacePixels(engine::Surface surface) {
    using engine::Surface;
    Texel (*paint)(float, float) = nullptr;
    switch (surface) {
        case Surface::Grass:
            paint = grass;
            break;
        case Surface::Ballast:
            paint = ballast;
            break;
        case Surface::Wood:
            paint = wood;
            break;
        case Surface::Asphalt:
            paint = asphalt;
            break;
        case Surface::Brick:
            paint = brick;
            break;
        case Surface::Concrete:
            paint = concrete;
            break;
        case Surface::Facade:
            paint = facade;
            break;
        case Surface::Roof:
            paint = roof;
            break;
        case Surface::Metal:
            paint = metal;
            break;
        default:
            return {};
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The clamp has to come before the conversion below, since casting a float outside a
            // byte's range is undefined.
            const Texel t = glm::clamp(paint((static_cast<float>(x) + 0.5f) / kSize,
                                             (static_cast<float>(y) + 0.5f) / kSize),
                                       0.0f, 1.0f);
            std::uint8_t* p =
                &pixels[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4];
            // Adding 0.5 rounds to nearest: the neutral 0.5 is stored as 128, and 1.0 gives 255.5,
            // cut to 255.
            for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(t[c] * 255.0f + 0.5f);
        }
    return pixels;
}

}  // namespace render
