// The UI's tiles: a tile is drawn again when anything over it changed, and only then.
#include "render/ui_tiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using render::Box;
using render::PixelRect;
using render::UiBatch;
using render::UiTiles;

// The HUD of a small screen: a panel at the top left, a counter whose text changes at the top
// right, and a clipped list at the bottom.
void hud(UiBatch& batch, glm::vec4 counter, glm::vec2 listOffset) {
    batch.clear();
    batch.add({.box = {{0, 150}, {100, 200}}});
    batch.add({.box = {{200, 160}, {250, 190}}, .color = counter});
    batch.setClip(Box{{0, 0}, {256, 64}});
    batch.add({.box = {{10 + listOffset.x, 10}, {60 + listOffset.x, 40}}});
    batch.setClip(std::nullopt);
}

TEST(UiTiles, OnlyTheTilesUnderWhatChangedAreDrawnAgain) {
    UiTiles tiles;
    UiBatch batch;
    hud(batch, glm::vec4(1), {0, 0});
    tiles.update(batch, 256, 200);
    // A first frame draws every tile: four columns, four rows (the top one cut to 8 pixels).
    ASSERT_EQ(tiles.dirty().size(), 4u);
    EXPECT_EQ(tiles.dirty()[0], (PixelRect{0, 0, 256, 64}));
    EXPECT_EQ(tiles.dirty()[3], (PixelRect{0, 192, 256, 8}));

    const struct {
        const char* what;
        glm::vec4 counter;
        glm::vec2 listOffset;
        std::vector<PixelRect> dirty;
    } cases[] = {
        {"nothing changed", glm::vec4(1), {0, 0}, {}},
        {"the counter's colour", glm::vec4(0.5f), {0, 0}, {{192, 128, 64, 64}}},
        // Moved within its tile, and across into the next one: the tiles it left and reached.
        {"the list scrolled", glm::vec4(1), {2, 0}, {{0, 0, 64, 64}}},
        {"the list scrolled further", glm::vec4(1), {40, 0}, {{0, 0, 128, 64}}},
    };
    for (const auto& c : cases) {
        // The first frame's HUD, then the case's change.
        hud(batch, glm::vec4(1), {0, 0});
        tiles.update(batch, 256, 200);
        hud(batch, c.counter, c.listOffset);
        tiles.update(batch, 256, 200);
        EXPECT_EQ(tiles.dirty(), c.dirty) << c.what;
    }
}

TEST(UiTiles, WhatLeftTheScreenAndANewSizeAreDrawnAgainAndEmptyTilesAreNotCopied) {
    UiTiles tiles;
    UiBatch batch;
    batch.add({.box = {{70, 70}, {120, 120}}});
    tiles.update(batch, 256, 256);
    EXPECT_EQ(tiles.covered(), (std::vector<PixelRect>{{64, 64, 64, 64}}));

    batch.clear();
    tiles.update(batch, 256, 256);
    EXPECT_EQ(tiles.dirty(), (std::vector<PixelRect>{{64, 64, 64, 64}}));
    EXPECT_TRUE(tiles.covered().empty());

    tiles.update(batch, 256, 256);
    EXPECT_TRUE(tiles.dirty().empty());
    tiles.update(batch, 128, 64);
    EXPECT_EQ(tiles.dirty(), (std::vector<PixelRect>{{0, 0, 128, 64}}));
}

TEST(UiTiles, OnlyTheQuadsThatReachAChangedRunAreDrawnAgainUnderItsScissor) {
    // A backdrop over everything, a counter over it, and a list clipped below y = 40.
    auto frame = [](UiBatch& batch, glm::vec4 counter, float listX) {
        batch.clear();
        batch.add({.box = {{0, 0}, {256, 200}}});
        batch.add({.box = {{200, 160}, {250, 190}}, .color = counter});
        batch.setClip(Box{{0, 0}, {256, 40}});
        batch.add({.box = {{listX, 10}, {listX + 40, 60}}});
        batch.setClip(std::nullopt);
    };
    UiTiles tiles;
    UiBatch batch;
    frame(batch, glm::vec4(1), 10);
    tiles.update(batch, 256, 200);
    // The first frame draws every quad once per row of tiles it reaches.
    std::uint32_t first = 0;
    for (const render::UiRedraw& r : tiles.redraws()) {
        EXPECT_EQ(r.firstIndex, first);
        first += r.indexCount;
    }
    EXPECT_EQ(first, tiles.redrawIndices().size());

    frame(batch, glm::vec4(0.5f), 10);
    tiles.update(batch, 256, 200);
    // The counter's tile: the backdrop under it, then the counter, in one share.
    ASSERT_EQ(tiles.redraws().size(), 1u);
    EXPECT_EQ(tiles.redraws()[0].scissor, (PixelRect{192, 128, 64, 64}));
    EXPECT_EQ(tiles.redraws()[0].indexCount, 12u);
    const std::vector<std::uint32_t> counter(batch.indices().begin() + 6,
                                             batch.indices().begin() + 12);
    EXPECT_TRUE(std::equal(counter.begin(), counter.end(), tiles.redrawIndices().begin() + 6));

    frame(batch, glm::vec4(0.5f), 12);
    tiles.update(batch, 256, 200);
    // The list's tile: the backdrop under the run, the list under the run cut to its clip.
    ASSERT_EQ(tiles.redraws().size(), 2u);
    EXPECT_EQ(tiles.redraws()[0].scissor, (PixelRect{0, 0, 64, 64}));
    EXPECT_EQ(tiles.redraws()[0].range, 0u);
    EXPECT_EQ(tiles.redraws()[1].scissor, (PixelRect{0, 0, 64, 40}));
    EXPECT_EQ(tiles.redraws()[1].range, 1u);
    EXPECT_EQ(tiles.redraws()[1].indexCount, 6u);
}

}  // namespace
