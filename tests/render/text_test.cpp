// The font atlas and text layout, on the bundled fonts, without a GL context.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "render/font_atlas.h"
#include "render/text_layout.h"

namespace {

// Loads the regular and bold DejaVu faces into a CPU-side atlas, then lays out strings against it
// and measures the resulting quads. The fixture gives each of its tests a freshly loaded atlas, so
// glyphs and upload state do not carry over. Tests of load failures and of the first upload build
// a bare atlas instead. Layout results are judged by bounds with some slack, because exact glyph
// sizes come from the fonts.
const std::string kFonts = std::string(TRAIN_GAME_ASSETS) + "/fonts/";

class Text : public ::testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so the tests may ask for glyphs without
    // checking the load again.
    void SetUp() override {
        ASSERT_TRUE(atlas.load(render::Face::Regular, kFonts + "DejaVuSans.ttf")) << atlas.error();
        ASSERT_TRUE(atlas.load(render::Face::Bold, kFonts + "DejaVuSans-Bold.ttf"))
            << atlas.error();
    }
    render::FontAtlas atlas;
};

TEST_F(Text, GlyphsOfBothFacesAreInTheAtlas) {
    const render::Glyph* a = atlas.glyph(render::Face::Regular, U'A');
    const render::Glyph* boldA = atlas.glyph(render::Face::Bold, U'A');
    ASSERT_TRUE(a && boldA);
    EXPECT_TRUE(a->visible);
    EXPECT_GT(a->advance, 10.0f);
    EXPECT_GT(boldA->advance, a->advance);
    // Different cells show that the face is part of a glyph's key, not just its code point.
    EXPECT_NE(a->uvMin, boldA->uvMin);
    // A space has a glyph, since layout needs its advance, but no picture to draw.
    EXPECT_FALSE(atlas.glyph(render::Face::Regular, U' ')->visible);
}

TEST_F(Text, GlyphsMadeLaterMarkTheAtlasForUpload) {
    atlas.glyph(render::Face::Regular, U'A');
    atlas.markUploaded();
    // Asking again for a glyph that is already there must not mark the atlas, or frames with
    // unchanged text would upload again.
    atlas.glyph(render::Face::Regular, U'A');
    EXPECT_FALSE(atlas.dirty());
    const render::Glyph* e = atlas.glyph(render::Face::Regular, U'\u00e9');
    ASSERT_TRUE(e);
    EXPECT_TRUE(atlas.dirty());
    // Only the rows of the new glyph go up again, and they hold all of it.
    const auto [first, end] = atlas.dirtyRows();
    EXPECT_LT(end - first, render::FontAtlas::kHeight / 4);
    EXPECT_LE(first, e->uvMax.y * render::FontAtlas::kHeight);
    EXPECT_GE(end, e->uvMin.y * render::FontAtlas::kHeight);
}

TEST(FontAtlas, AFreshAtlasIsWhollyDirtySoTheFirstUploadFillsTheTexture) {
    render::FontAtlas atlas;
    EXPECT_EQ(atlas.dirtyRows(), std::make_pair(0, render::FontAtlas::kHeight));
    atlas.markUploaded();
    EXPECT_FALSE(atlas.dirty());
}

TEST(FontAtlas, MissingFileIsReportedAndLeavesTheFaceOut) {
    render::FontAtlas atlas;
    EXPECT_FALSE(atlas.load(render::Face::Regular, kFonts + "missing.ttf"));
    EXPECT_NE(atlas.error().find("missing.ttf"), std::string::npos);
    EXPECT_FALSE(atlas.loaded(render::Face::Regular));
    // A face that did not load gives a null glyph, so callers have to check the pointer.
    EXPECT_EQ(atlas.glyph(render::Face::Regular, U'A'), nullptr);
}

TEST(FontAtlas, AFileThatIsNoFontIsRefused) {
    render::FontAtlas atlas;
    EXPECT_FALSE(
        atlas.load(render::Face::Regular, std::string(TRAIN_GAME_ASSETS) + "/levels/city_00.json"));
    EXPECT_FALSE(atlas.loaded(render::Face::Regular));
}

TEST_F(Text, OneLineIsCentredInItsBox) {
    const render::Box box{{100, 100}, {500, 200}};
    const auto layout = render::layoutText(atlas, "Play", {.size = 40}, box);
    // Four letters make four quads. Stopping here on any other count also keeps the bounds below
    // from being taken over no quads.
    ASSERT_EQ(layout.quads.size(), 4u);
    EXPECT_EQ(layout.lines, 1);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& q : layout.quads) {
        lo = glm::min(lo, q.min);
        hi = glm::max(hi, q.max);
    }
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 300.0f, 4.0f);
    // The box's middle is (100 + 200) / 2 = 150. The slack is wider than across because the y
    // reaches below the baseline while P and l stand above it.
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 150.0f, 8.0f);
}

TEST_F(Text, LongTextWrapsAtSpacesWithinTheWidth) {
    const render::Box box{{0, 0}, {300, 400}};
    const auto layout =
        render::layoutText(atlas, "Stop the whole train inside the platform", {.size = 36}, box);
    EXPECT_GE(layout.lines, 2);
    EXPECT_LE(layout.extent.x, 300.0f);
    for (const auto& q : layout.quads) EXPECT_LE(q.max.x, 300.0f + render::FontAtlas::kPadding);
}

TEST_F(Text, NewlinesBreakLinesAndAWordWiderThanTheBoxBreaksBetweenLetters) {
    // At 1000 wide both words fit on one line, so the second line can come from the newline alone.
    EXPECT_EQ(render::layoutText(atlas, "one\ntwo", {.size = 30}, {{0, 0}, {1000, 500}}).lines, 2);
    const auto narrow = render::layoutText(atlas, "Hurdel", {.size = 40}, {{0, 0}, {60, 500}});
    EXPECT_GE(narrow.lines, 2);
    // Six letters, six quads: breaking inside the word neither loses a letter nor adds a hyphen.
    EXPECT_EQ(narrow.quads.size(), 6u);
}

TEST_F(Text, BestFitShrinksUntilTheTextFits) {
    const render::Box box{{0, 0}, {200, 50}};
    const auto fitted = render::layoutText(atlas, "Congratulations",
                                           {.size = 60, .wrap = false, .bestFit = true}, box);
    EXPECT_LT(fitted.size, 60.0f);
    EXPECT_LE(fitted.extent.x, 200.5f);
    // The same text without bestFit keeps its size and overflows, which proves the shrinking above
    // was needed.
    const auto unfitted =
        render::layoutText(atlas, "Congratulations", {.size = 60, .wrap = false}, box);
    EXPECT_EQ(unfitted.size, 60.0f);
    EXPECT_GT(unfitted.extent.x, 200.0f);
}

TEST_F(Text, AlignmentPlacesTheTextAtTheBoxEdges) {
    const render::Box box{{0, 0}, {800, 400}};
    struct Case {
        render::HAlign h;
        render::VAlign v;
        bool nearLeft, nearBottom;
    };
    // Two opposite corners exercise both ends of both axes. Since y grows upwards, Bottom is
    // tested on the lowest y and Top on the highest.
    for (const Case& c : {Case{render::HAlign::Left, render::VAlign::Bottom, true, true},
                          Case{render::HAlign::Right, render::VAlign::Top, false, false}}) {
        const auto layout = render::layoutText(
            atlas, "Coins", {.size = 40, .horizontal = c.h, .vertical = c.v}, box);
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& q : layout.quads) {
            lo = glm::min(lo, q.min);
            hi = glm::max(hi, q.max);
        }
        if (c.nearLeft)
            EXPECT_LT(lo.x, 20.0f);
        else
            EXPECT_GT(hi.x, 780.0f);
        if (c.nearBottom)
            EXPECT_LT(lo.y, 30.0f);
        else
            EXPECT_GT(hi.y, 370.0f);
    }
}

TEST(Utf8, MalformedBytesReadAsReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // Every byte that fits no valid sequence yields its own U+FFFD: two for the overlong pair,
    // three for the surrogate. The literal after \xff is split because a hex escape would swallow
    // the b as another digit.
    const Case cases[] = {
        {"Coin", U"Coin"},
        {"caf\xc3\xa9", U"caf\u00e9"},
        {"\xe2\x82\xac", U"\u20ac"},
        {"a\xff"
         "b",
         U"a\ufffdb"},
        {"\xc3", U"\ufffd"},                      // cut short at the end
        {"\xc0\xaf", U"\ufffd\ufffd"},            // an overlong form
        {"\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},  // a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(render::decodeUtf8(c.bytes), c.expected) << c.bytes;
}

}  // namespace
