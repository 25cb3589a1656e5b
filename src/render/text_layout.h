// Text layout: turns a UTF-8 string, a style and a box into glyph quads in screen pixels
// (origin bottom left, y up). Lines break at spaces to fit the box width (a word wider than
// the box breaks between letters), explicit newlines are kept, and best fit shrinks the size
// until the text fits the box. The result is plain data that the UI batch draws.
#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "render/font_atlas.h"

namespace render {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 36.0f;  // em height, pixels
    Face face = Face::Regular;
    HAlign horizontal = HAlign::Center;
    VAlign vertical = VAlign::Middle;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 10.0f;  // best fit stops shrinking here
    float lineSpacing = 1.0f;
};

struct Box {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
};

struct GlyphQuad {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    glm::vec2 extent{0.0f};  // width of the widest line and height of all lines, pixels
    float size = 0.0f;       // the size used (smaller than asked under best fit)
    int lines = 0;
};

TextLayout layoutText(FontAtlas& atlas, std::string_view utf8, const TextStyle& style, Box box);

}  // namespace render
