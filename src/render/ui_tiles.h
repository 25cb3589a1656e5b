// Which parts of the screen's UI changed since the last frame, and what to draw again there.
// The UI is kept drawn in a texture of its own and only the tiles whose quads changed are drawn
// again; the rest of a frame's UI is a copy from that texture. The screen is cut into square
// tiles; each tile keeps a hash of every quad that reaches it (its vertices, in drawing order,
// with its range's clip and picture), so a tile is drawn again when anything drawn over it
// moved, changed or went away, and nowhere else. What is drawn again is only the quads that
// reach a changed run of tiles, each range's share under the run's scissor, so a software
// rasteriser touches no pixel outside the runs. CPU data only: tests feed it batches.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "render/ui_batch.h"

namespace render {

// A rectangle of whole pixels, origin bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// A share of one UI range to draw again: indices [firstIndex, firstIndex + indexCount) of
// UiTiles::redrawIndices(), under `scissor` (a changed run cut to the range's clip).
struct UiRedraw {
    PixelRect scissor;
    std::size_t range = 0;  // into the batch's ranges, for its picture
    std::uint32_t firstIndex = 0, indexCount = 0;
};

class UiTiles {
  public:
    static constexpr int kTile = 64;

    // Compares `ui` with the batch of the last call; a new screen size makes every tile dirty.
    void update(const UiBatch& ui, int width, int height);
    // Makes every tile dirty at the next update (the texture the tiles are kept in was lost).
    void forget() {
        previous_.clear();
        hashes_.clear();
    }
    // The tiles to draw again, as runs of neighbouring tiles along a row.
    const std::vector<PixelRect>& dirty() const { return dirty_; }
    // The tiles that hold any UI, as runs along a row: what the copy onto the screen covers.
    const std::vector<PixelRect>& covered() const { return covered_; }
    // What to draw again, in drawing order within each run: the batch's quads that reach it.
    const std::vector<UiRedraw>& redraws() const { return redraws_; }
    const std::vector<std::uint32_t>& redrawIndices() const { return redrawIndices_; }

  private:
    // A quad of the batch: its range, its first index and the pixels it reaches.
    struct Span {
        std::size_t range;
        std::uint32_t firstIndex;
        glm::vec2 lo, hi;
    };
    void runs(const std::vector<bool>& on, std::vector<PixelRect>& out) const;
    void planRedraws(const UiBatch& ui);

    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<std::uint64_t> hashes_, previous_;
    std::vector<bool> dirtyTiles_, coveredTiles_;
    std::vector<PixelRect> dirty_, covered_;
    std::vector<Span> spans_;
    std::vector<UiRedraw> redraws_;
    std::vector<std::uint32_t> redrawIndices_;
};

}  // namespace render
