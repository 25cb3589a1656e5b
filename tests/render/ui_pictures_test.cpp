// Run-time UI pictures on their way to the screen: an Image with a picture becomes a picture
// quad in a range that carries it (clipped by its mask like any image), and the renderer's
// texture copies are uploaded once, refreshed on a new version and freed when the picture goes.
#include "render/ui_pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime.h"
#include "engine/ui.h"
#include "render/font_atlas.h"
#include "render/ui_collector.h"

namespace {

using engine::Picture;
using render::Box;
using render::Shape;

// Records the texture calls instead of making them.
struct FakeUploads {
    int created = 0, updated = 0;
    std::vector<unsigned> destroyed;
    render::PictureUploads uploads() {
        return {.create = [this](const Picture&) { return static_cast<unsigned>(++created); },
                .update = [this](unsigned, const Picture&) { ++updated; },
                .destroy = [this](unsigned texture) { destroyed.push_back(texture); }};
    }
};

TEST(Picture, WritesInsideAndDropsWritesOutside) {
    Picture picture(4, 3, {10, 20, 30, 255});
    const auto version = picture.version();
    picture.setPixel(3, 2, {255, 0, 0, 255});
    picture.setPixel(4, 0, {0, 255, 0, 255});
    picture.setPixel(-1, 1, {0, 255, 0, 255});
    EXPECT_EQ(picture.pixel(3, 2), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.pixel(0, 0), glm::u8vec4(10, 20, 30, 255));
    EXPECT_EQ(picture.pixel(4, 0), glm::u8vec4(0, 0, 0, 0));
    EXPECT_NE(picture.version(), version);
    // Row 2 is the top row; its last pixel ends the block.
    EXPECT_EQ(picture.rgba()[(2 * 4 + 3) * 4], 255);
    picture.blendPixel(0, 0, {1, 1, 1}, 0.5f);
    EXPECT_NEAR(picture.pixel(0, 0).r, (10 + 255) / 2, 1);
}

TEST(PictureTextures, UploadsOnceRefreshesOnANewVersionAndFreesWhenThePictureGoes) {
    FakeUploads gl;
    auto kept = std::make_shared<Picture>(8, 8);
    auto dropped = std::make_shared<Picture>(8, 8);
    {
        render::PictureTextures textures(gl.uploads());
        const unsigned first = textures.texture(kept);
        const unsigned second = textures.texture(dropped);
        for (int frame = 0; frame < 5; ++frame) {
            EXPECT_EQ(textures.texture(kept), first);
            textures.releaseUnused();
        }
        EXPECT_EQ(gl.created, 2);
        EXPECT_EQ(gl.updated, 0);

        kept->setPixel(1, 1, {1, 2, 3, 4});
        EXPECT_EQ(textures.texture(kept), first);
        EXPECT_EQ(textures.texture(kept), first);
        EXPECT_EQ(gl.updated, 1);

        dropped.reset();
        textures.releaseUnused();
        EXPECT_EQ(gl.destroyed, std::vector<unsigned>{second});
        EXPECT_EQ(textures.size(), 1u);
        EXPECT_EQ(textures.texture(nullptr), 0u);
    }
    // The renderer going frees what it still held.
    EXPECT_EQ(gl.destroyed.size(), 2u);
    EXPECT_EQ(gl.created, 2);
}

TEST(UiBatch, EachPictureGetsARangeWhileOtherQuadsJoinWhateverRangeIsOpen) {
    auto a = std::make_shared<Picture>(2, 2), b = std::make_shared<Picture>(2, 2);
    render::UiBatch batch;
    batch.add({.box = {{0, 0}, {10, 10}}});
    batch.addPicture({{0, 0}, {10, 10}}, a, glm::vec4(1.0f), 4.0f);
    batch.add({.box = {{0, 0}, {10, 10}}});
    batch.addPicture({{20, 0}, {30, 10}}, a, glm::vec4(1.0f), 4.0f);
    batch.addPicture({{40, 0}, {50, 10}}, b, glm::vec4(1.0f), 4.0f);
    ASSERT_EQ(batch.ranges().size(), 2u);
    EXPECT_EQ(batch.ranges()[0].picture, a);
    EXPECT_EQ(batch.ranges()[0].indexCount, 24u);
    EXPECT_EQ(batch.ranges()[1].picture, b);
    const render::UiVertex& corner = batch.vertices()[4 + 2];
    EXPECT_EQ(corner.uv, glm::vec2(1, 1));
    EXPECT_EQ(corner.params.y, static_cast<float>(Shape::Picture));
}

TEST(UiPictures, AnImageWithAPictureDrawsItClippedByItsMask) {
    engine::Runtime rt;
    engine::SceneObject& canvas = rt.createObject("Canvas");
    canvas.add<engine::Canvas>();
    engine::SceneObject& window = rt.createObject("Window", &canvas);
    window.add<engine::UiRect>(engine::UiRectDef{.size = {200, 200}});
    window.add<engine::Image>();
    window.add<engine::Mask>();
    engine::SceneObject& tile = rt.createObject("Tile", &window);
    tile.add<engine::UiRect>(engine::UiRectDef{.size = {300, 100}});
    auto picture = std::make_shared<Picture>(30, 10);
    tile.add<engine::Image>(
        engine::ImageDef{.sprite = "panel", .cornerRadius = 12, .picture = picture});
    rt.frame(1.0f / 60.0f);

    render::FontAtlas fonts;
    render::UiBatch batch;
    render::addUi(rt.ui().drawList(), fonts, batch);
    ASSERT_EQ(batch.ranges().size(), 2u);
    const render::UiRange& range = batch.ranges()[1];
    EXPECT_EQ(range.picture, picture);
    ASSERT_TRUE(range.clip);
    EXPECT_EQ(range.clip->min, glm::vec2(860, 440));
    EXPECT_EQ(range.clip->max, glm::vec2(1060, 640));
    // One quad over the whole rect, not the panel's shadow and body.
    EXPECT_EQ(range.indexCount, 6u);
    EXPECT_EQ(batch.vertices().back().params.y, static_cast<float>(Shape::Picture));
}

}  // namespace
