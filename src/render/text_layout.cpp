// Line breaking, alignment and best fit over the glyph atlas.
#include "render/text_layout.h"

#include <algorithm>

namespace render {
namespace {

// Turns a string into positioned glyph quads. layoutText decodes the text, has breakLines split it
// into Line ranges measured in base-size pixels, and under best fit repeats that at smaller sizes
// until the block fits. It then walks the lines from the top down, moving a pen by the same
// advanceOf that measured them. A Line holds only indices, so it is meaningful just for the
// decoded string it was made from.
struct Line {
    std::size_t begin = 0, end = 0;  // code points [begin, end), trailing spaces excluded
    float width = 0.0f;              // base-size pixels
};

float advanceOf(FontAtlas& atlas, Face face, const std::u32string& text, std::size_t i) {
    const Glyph* g = atlas.glyph(face, text[i]);
    float a = g ? g->advance : 0.0f;
    // Kerning belongs to the pair, so it is added to the left code point; the last one has no
    // partner.
    if (i + 1 < text.size()) a += atlas.kerning(face, text[i], text[i + 1]);
    return a;
}

// Breaks into lines no wider than maxWidth (base-size pixels; <= 0 means no limit).
std::vector<Line> breakLines(FontAtlas& atlas, Face face, const std::u32string& text,
                             float maxWidth) {
    std::vector<Line> lines;
    Line line;
    float width = 0.0f;
    std::size_t lastSpace = std::u32string::npos;
    float widthAtSpace = 0.0f;
    auto finish = [&](std::size_t end, float w) {
        line.end = end;
        line.width = w;
        lines.push_back(line);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            finish(i, width);
            line = Line{i + 1};
            width = 0.0f;
            lastSpace = std::u32string::npos;
            continue;
        }
        const float a = advanceOf(atlas, face, text, i);
        // A space may hang over the limit without causing a break. The i > line.begin test lets a
        // line keep at least one code point, so a glyph wider than the limit does not produce an
        // empty line before it.
        if (maxWidth > 0.0f && width + a > maxWidth && c != U' ' && i > line.begin) {
            if (lastSpace != std::u32string::npos) {
                finish(lastSpace, widthAtSpace);
                line = Line{lastSpace + 1};
                width = 0.0f;
                // Measures again the part of the word already passed, which moves to the new line.
                // With 10-pixel glyphs and a limit of 45, "ab cd" overflows at d: the first line
                // is "ab" with width 20, and the new one starts with c at width 10 before d is
                // added.
                for (std::size_t k = line.begin; k < i; ++k)
                    width += advanceOf(atlas, face, text, k);
            } else {
                finish(i, width);
                line = Line{i};
                width = 0.0f;
            }
            lastSpace = std::u32string::npos;
        }
        if (c == U' ') {
            lastSpace = i;
            // Taken before the space's own advance is added, so a line broken here does not count
            // it.
            widthAtSpace = width;
        }
        width += a;
    }
    // Runs for empty text too, which yields one empty line, as does the part after a final
    // newline.
    std::size_t end = text.size();
    while (end > line.begin && text[end - 1] == U' ') {
        --end;
        width -= advanceOf(atlas, face, text, end);
    }
    finish(end, width);
    return lines;
}

}  // namespace

TextLayout layoutText(FontAtlas& atlas, std::string_view utf8, const TextStyle& style, Box box) {
    const std::u32string text = decodeUtf8(utf8);
    const glm::vec2 boxSize = box.size();
    float size = std::max(style.size, 1.0f);
    std::vector<Line> lines;
    float scale = 1.0f, pitch = 0.0f;
    for (;;) {
        scale = size / FontAtlas::kBaseSize;
        pitch = atlas.lineHeight(style.face) * style.lineSpacing * scale;
        // Glyph metrics are in base-size pixels, so the box width is divided by the scale instead
        // of scaling every glyph. Breaks depend on the size, so each pass has to break the text
        // again.
        lines = breakLines(atlas, style.face, text, style.wrap ? boxSize.x / scale : 0.0f);
        if (!style.bestFit || size <= style.minSize) break;
        float widest = 0.0f;
        for (const Line& l : lines) widest = std::max(widest, l.width * scale);
        if (widest <= boxSize.x + 0.5f && pitch * lines.size() <= boxSize.y + 0.5f) break;
        // Shrinks by 8% a step, 36 to 33.12 to 30.47, and lands exactly on minSize, where the test
        // above ends the loop even if the text still overflows.
        size = std::max(style.minSize, size * 0.92f);
    }

    TextLayout out;
    out.size = size;
    out.lines = static_cast<int>(lines.size());
    const float height = pitch * static_cast<float>(lines.size());
    float top = box.max.y;
    if (style.vertical == VAlign::Middle) top = box.center().y + height * 0.5f;
    if (style.vertical == VAlign::Bottom) top = box.min.y + height;
    // The first baseline sits one ascent below the top, centred in its line's pitch.
    const float ascent = atlas.ascent(style.face) * scale;
    // At a line spacing of 1 the middle term is 0; at 1.5 a quarter of the line height goes above
    // the line and a quarter below.
    float baseline = top - (pitch - atlas.lineHeight(style.face) * scale) * 0.5f - ascent;
    for (const Line& line : lines) {
        const float width = line.width * scale;
        out.extent.x = std::max(out.extent.x, width);
        float x = box.min.x;
        if (style.horizontal == HAlign::Center) x = box.center().x - width * 0.5f;
        if (style.horizontal == HAlign::Right) x = box.max.x - width;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph* g = atlas.glyph(style.face, text[i]);
            if (!g) continue;
            // Glyphs with nothing to draw add no quad but still move the pen.
            if (g->visible)
                out.quads.push_back({{x + g->min.x * scale, baseline + g->min.y * scale},
                                     {x + g->max.x * scale, baseline + g->max.y * scale},
                                     g->uvMin,
                                     g->uvMax});
            x += advanceOf(atlas, style.face, text, i) * scale;
        }
        baseline -= pitch;
    }
    out.extent.y = height;
    return out;
}

}  // namespace render
