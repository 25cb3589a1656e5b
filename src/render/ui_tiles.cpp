// Hashing the UI's quads into screen tiles, finding the tiles that changed and the quads to
// draw again over them.
#include "render/ui_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace render {
namespace {

constexpr std::uint64_t kSeed = 1469598103934665603ull;

// Folds in one byte at a time, with unsigned overflow wrapping, so order counts: the same quads
// drawn in another order give another hash. It reads raw memory, so padding in a hashed type would
// count too.
std::uint64_t mix(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

}  // namespace

void UiTiles::update(const UiBatch& ui, int width, int height) {
    const bool resized = width != width_ || height != height_;
    width_ = width;
    height_ = height;
    // Rounds up so that a partly filled tile is kept: a width of 1080 gives 17 columns, the last
    // 56 pixels wide.
    columns_ = (width + kTile - 1) / kTile;
    rows_ = (height + kTile - 1) / kTile;
    const std::size_t tiles = static_cast<std::size_t>(columns_) * rows_;
    // Last frame's hashes become `previous_` and the older buffer is reused. After forget() both
    // are empty, so the size test below finds every tile dirty.
    std::swap(hashes_, previous_);
    hashes_.assign(tiles, kSeed);
    coveredTiles_.assign(tiles, false);

    const std::vector<UiVertex>& vertices = ui.vertices();
    spans_.clear();
    for (std::size_t r = 0; r < ui.ranges().size(); ++r) {
        const UiRange& range = ui.ranges()[r];
        // What the range draws with besides its vertices.
        std::uint64_t state = kSeed;
        if (range.clip) state = mix(state, &*range.clip, sizeof(Box));
        if (range.picture) {
            const void* picture = range.picture.get();
            const std::uint64_t version = range.picture->version();
            state = mix(state, &picture, sizeof picture);
            state = mix(state, &version, sizeof version);
        }
        // Each quad is four vertices and six indices, in order.
        const std::size_t first = ui.indices()[range.firstIndex] / 4 * 4;
        const std::size_t quads = range.indexCount / 6;
        for (std::size_t q = 0; q < quads; ++q) {
            const std::size_t v = first + q * 4;
            if (v + 4 > vertices.size()) break;
            glm::vec2 lo = vertices[v].position, hi = lo;
            for (std::size_t c = 1; c < 4; ++c) {
                lo = glm::min(lo, vertices[v + c].position);
                hi = glm::max(hi, vertices[v + c].position);
            }
            // The bounds shrink to what the clip lets through; a quad wholly outside it ends up
            // with hi <= lo and is skipped.
            if (range.clip) {
                lo = glm::max(lo, range.clip->min);
                hi = glm::min(hi, range.clip->max);
            }
            if (hi.x <= lo.x || hi.y <= lo.y) continue;
            // Spans are stored in drawing order, which planRedraws relies on to rebuild each run.
            spans_.push_back(
                {r, static_cast<std::uint32_t>(range.firstIndex + q * 6), lo - 1.0f, hi + 1.0f});
            // A pixel whose centre a quad's edge passes near is drawn: a pixel's margin.
            const int x0 = std::max(0, static_cast<int>(std::floor(lo.x - 1.0f)) / kTile);
            const int y0 = std::max(0, static_cast<int>(std::floor(lo.y - 1.0f)) / kTile);
            // With the margin, a right edge at 127.5 rounds up to 129 and reaches tile 2, though
            // the quad itself ends in tile 1.
            const int x1 = std::min(columns_ - 1, static_cast<int>(std::ceil(hi.x + 1.0f)) / kTile);
            const int y1 = std::min(rows_ - 1, static_cast<int>(std::ceil(hi.y + 1.0f)) / kTile);
            if (x1 < x0 || y1 < y0) continue;
            // The vertices are hashed once per quad, and only the 8-byte result is mixed into each
            // tile it reaches.
            const std::uint64_t quad = mix(state, &vertices[v], 4 * sizeof(UiVertex));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const std::size_t t = static_cast<std::size_t>(y) * columns_ + x;
                    hashes_[t] = mix(hashes_[t], &quad, sizeof quad);
                    coveredTiles_[t] = true;
                }
        }
    }

    dirtyTiles_.assign(tiles, false);
    // A tile whose UI has gone falls back to the seed and so differs from last time: it is dirty
    // though not covered. The resize test is needed as well, since widths 1080 and 1085 give the
    // same number of tiles.
    for (std::size_t t = 0; t < tiles; ++t)
        dirtyTiles_[t] = resized || previous_.size() != tiles || hashes_[t] != previous_[t];
    runs(dirtyTiles_, dirty_);
    runs(coveredTiles_, covered_);
    planRedraws(ui);
}

// Goes through all spans for each dirty run, so a quad that reaches two runs has its indices
// copied twice, once under each scissor.
void UiTiles::planRedraws(const UiBatch& ui) {
    redraws_.clear();
    redrawIndices_.clear();
    for (const PixelRect& run : dirty_) {
        const glm::vec2 runLo(run.x, run.y), runHi(run.x + run.width, run.y + run.height);
        const std::size_t runStart = redraws_.size();
        for (const Span& span : spans_) {
            if (span.hi.x <= runLo.x || span.lo.x >= runHi.x || span.hi.y <= runLo.y ||
                span.lo.y >= runHi.y)
                continue;
            // Consecutive quads of one range share an entry. The comparison with `runStart` stops
            // the first quad of a run from joining the previous run's entry, which has a different
            // scissor.
            if (redraws_.size() == runStart || redraws_.back().range != span.range) {
                // The run cut to the range's clip, in whole pixels as the scissor takes it.
                PixelRect scissor = run;
                if (const auto& clip = ui.ranges()[span.range].clip) {
                    const int x0 = std::max(run.x, static_cast<int>(std::floor(clip->min.x)));
                    const int y0 = std::max(run.y, static_cast<int>(std::floor(clip->min.y)));
                    const int x1 =
                        std::min(run.x + run.width, static_cast<int>(std::ceil(clip->max.x)));
                    const int y1 =
                        std::min(run.y + run.height, static_cast<int>(std::ceil(clip->max.y)));
                    scissor = {x0, y0, x1 - x0, y1 - y0};
                }
                // A span is a pixel wider than its clip on each side, so it can touch a run that
                // the clip itself does not reach.
                if (scissor.width <= 0 || scissor.height <= 0) continue;
                redraws_.push_back(
                    {scissor, span.range, static_cast<std::uint32_t>(redrawIndices_.size()), 0});
            }
            const auto& indices = ui.indices();
            // The copied indices still point into the batch's own vertices, so they must be drawn
            // with the batch they came from.
            redrawIndices_.insert(redrawIndices_.end(), indices.begin() + span.firstIndex,
                                  indices.begin() + span.firstIndex + 6);
            redraws_.back().indexCount += 6;
        }
    }
}

// Runs stay within a row and are cut at the screen's edge: at width 1080, tiles 15 and 16 give
// left 960 and width 120, not 128.
void UiTiles::runs(const std::vector<bool>& on, std::vector<PixelRect>& out) const {
    out.clear();
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < columns_;) {
            if (!on[static_cast<std::size_t>(y) * columns_ + x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < columns_ && on[static_cast<std::size_t>(y) * columns_ + x]) ++x;
            const int left = start * kTile, bottom = y * kTile;
            out.push_back({left, bottom, std::min(x * kTile, width_) - left,
                           std::min(bottom + kTile, height_) - bottom});
        }
}

}  // namespace render
