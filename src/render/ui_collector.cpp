// From UI draw items to quads: the looks of panels, buttons, icons and texts.
#include "render/ui_collector.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene_object.h"

namespace render {
namespace {

// Alpha passes through and only the upper end is clamped: a channel of 0.9 lightened by 1.18 comes
// to 1.062 and is held at 1.
glm::vec4 shade(glm::vec4 c, float f) {
    return {glm::min(glm::vec3(c) * f, glm::vec3(1.0f)), c.a};
}

// Maps brightness onto a narrow band of light greys: black gives 0.55, white 0.80. Colours of
// equal luma become the same grey, and alpha drops to 85 %.
glm::vec4 greyed(glm::vec4 c) {
    const float luma = glm::dot(glm::vec3(c), glm::vec3(0.3f, 0.59f, 0.11f));
    return {glm::vec3(0.55f + luma * 0.25f), c.a * 0.85f};
}

// An item with no object, or whose object has no Button, counts as enabled.
bool disabledButton(const engine::UiDrawItem& item) {
    if (!item.object) return false;
    const auto* button = item.object->get<engine::Button>();
    return button && !button->interactable;
}

// Tests for a leading word. Only the sprite is lowered, so `word` must be lower case. The word
// also has to end there: "cardBlue" and "card_2" match "card", "cardboard" does not.
bool isWord(std::string_view sprite, std::string_view word) {
    if (sprite.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(sprite[i])) != word[i]) return false;
    return sprite.size() == word.size() ||
           !std::isalpha(static_cast<unsigned char>(sprite[word.size()])) ||
           std::isupper(static_cast<unsigned char>(sprite[word.size()]));
}

// The lift, 3 % of the smaller side held to 2..10 pixels, sizes both shadow and border: a 400 by
// 200 panel gets 6. The shadow is added first so the panel covers it. With y growing upwards, it
// hangs 9 pixels below the bottom edge and starts 3 below the top one.
void addPanel(const Box& box, glm::vec4 colour, float radius, UiBatch& batch) {
    const float lift = std::clamp(std::min(box.size().x, box.size().y) * 0.03f, 2.0f, 10.0f);
    batch.add({.box = {box.min + glm::vec2(0, -lift * 1.5f), box.max + glm::vec2(0, -lift * 0.5f)},
               .color = {0, 0, 0, 0.22f * colour.a},
               .color2 = {0, 0, 0, 0.22f * colour.a},
               .radius = radius + lift});
    batch.add({.box = box,
               .color = shade(colour, 1.06f),
               .color2 = shade(colour, 0.86f),
               .radius = radius,
               .border = std::max(1.5f, lift * 0.4f),
               .flat = false});
}

// Stacks quads back to front: shadow, dark edge, body, gloss, so the add calls must keep their
// order. The lip is the strip of shadow and of dark edge left showing at the bottom, 8 pixels each
// for a height of 100.
void addButton(const Box& box, glm::vec4 colour, float radius, bool disabled, UiBatch& batch) {
    const float h = box.size().y;
    const float lip = std::clamp(h * 0.08f, 2.0f, 9.0f);
    if (disabled) {
        const glm::vec4 c = greyed(colour);
        batch.add({.box = box,
                   .color = c,
                   .color2 = shade(c, 0.75f),
                   .radius = radius,
                   .border = 2.0f,
                   .flat = true});
        return;
    }
    batch.add({.box = {box.min + glm::vec2(0, -lip), box.max + glm::vec2(0, -lip)},
               .color = {0, 0, 0, 0.25f * colour.a},
               .color2 = {0, 0, 0, 0.25f * colour.a},
               .radius = radius});
    batch.add({.box = box,
               .color = shade(colour, 0.62f),
               .color2 = shade(colour, 0.62f),
               .radius = radius});
    const Box body{box.min + glm::vec2(0, lip), box.max};
    batch.add({.box = body,
               .color = shade(colour, 1.18f),
               .color2 = shade(colour, 0.92f),
               .radius = radius});
    // For a box from (0, 0) to (200, 100) with radius 30, the body spans y 8 to 100 and the gloss
    // x 15 to 185, y 54 to 95.2.
    const Box gloss{{body.min.x + radius * 0.5f, body.center().y},
                    {body.max.x - radius * 0.5f, body.max.y - lip * 0.6f}};
    // A body no wider than the radius, or only a few pixels high, leaves the gloss no area.
    if (gloss.size().x > 0 && gloss.size().y > 0)
        batch.add({.box = gloss,
                   .color = {1, 1, 1, 0.22f * colour.a},
                   .color2 = {1, 1, 1, 0.04f * colour.a},
                   .radius = std::min(radius, gloss.size().y * 0.5f)});
}

TextStyle styleOf(const engine::UiDrawItem& item) {
    using A = engine::TextAlign;
    TextStyle s;
    s.size = item.fontSize;
    s.face = item.bold ? Face::Bold : Face::Regular;
    s.bestFit = true;
    s.minSize = std::min(item.fontSize, 10.0f);
    // The alignments count a 3 by 3 grid row by row from the top left, so the remainder is the
    // column and the quotient the row: 5 is right, middle.
    const int a = static_cast<int>(item.alignment);
    s.horizontal = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Center : HAlign::Right;
    s.vertical = a / 3 == 0 ? VAlign::Top : a / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
    static_assert(static_cast<int>(A::LowerRight) == 8);
    return s;
}

}  // namespace

// Multiplies channel by channel, so a tint can only darken: a disabled white coin, greyed to 0.8,
// gets the main colour (0.8, 0.624, 0.128) and still reads as gold.
IconColours iconColours(Shape shape, glm::vec4 c) {
    auto tint = [&](glm::vec3 main, glm::vec3 second) {
        return IconColours{{main * glm::vec3(c), c.a}, {second * glm::vec3(c), c.a}};
    };
    switch (shape) {
        case Shape::Coin:
            return tint({1.0f, 0.78f, 0.16f}, {0.86f, 0.52f, 0.04f});
        case Shape::Lock:
            return tint({0.28f, 0.30f, 0.36f}, {1.0f, 0.80f, 0.2f});
        case Shape::Star:
            return tint({1.0f, 0.82f, 0.18f}, {1.0f, 0.82f, 0.18f});
        case Shape::Ad:
            return tint({0.18f, 0.55f, 1.0f}, {1.0f, 1.0f, 1.0f});
        case Shape::Gift:
            return tint({0.95f, 0.3f, 0.35f}, {1.0f, 0.85f, 0.25f});
        case Shape::Train:
            return tint({0.95f, 0.35f, 0.2f}, {0.15f, 0.2f, 0.3f});
        case Shape::Hand:
            return tint({1.0f, 0.86f, 0.72f}, {1.0f, 0.86f, 0.72f});
        default:
            return tint({1, 1, 1}, {0.2f, 0.25f, 0.35f});
    }
}

// The first look that fits draws and returns, so the order of the tests decides: text, then
// picture, then sprite name.
void addUiItem(const engine::UiDrawItem& item, FontAtlas& fonts, UiBatch& batch) {
    if (item.size.x <= 0.0f || item.size.y <= 0.0f || item.colour.a <= 0.0f) return;
    // Clip and transform are set or cleared for every item that gets here, so none inherits those
    // of the item before.
    batch.setClip(item.clipped ? std::optional<Box>(Box{item.clip.min, item.clip.max})
                               : std::nullopt);
    // The matrices apply from the right: the centre moves to the origin, the item turns by the
    // angle in radians, and it moves back, which turns it in place.
    if (item.rotation != 0.0f) {
        glm::mat3 m(1.0f);
        m = glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(item.center, 1)) *
            glm::mat3(glm::vec3(std::cos(item.rotation), std::sin(item.rotation), 0),
                      glm::vec3(-std::sin(item.rotation), std::cos(item.rotation), 0),
                      glm::vec3(0, 0, 1)) *
            glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(-item.center, 1));
        batch.setTransform(m);
    } else {
        batch.resetTransform();
    }
    const Box box{item.center - item.size * 0.5f, item.center + item.size * 0.5f};

    if (item.kind == engine::UiDrawItem::Kind::Text) {
        if (item.text.empty() || item.fontSize <= 0.0f) return;
        const TextLayout layout = layoutText(fonts, item.text, styleOf(item), box);
        if (item.bold) {
            // Shifting a copy avoids a second layout and keeps the shadow aligned glyph for glyph;
            // at size 50 it falls 3 pixels.
            TextLayout shadow = layout;
            const glm::vec2 drop{0.0f, -std::max(1.0f, layout.size * 0.06f)};
            for (GlyphQuad& q : shadow.quads) {
                q.min += drop;
                q.max += drop;
            }
            batch.addText(shadow, {0, 0, 0, 0.35f * item.colour.a});
        }
        batch.addText(layout, item.colour);
        return;
    }

    if (item.picture && *item.picture) {
        batch.addPicture(box, *item.picture, item.colour, item.cornerRadius);
        return;
    }
    const std::string_view sprite = item.sprite;
    const float smaller = std::min(item.size.x, item.size.y);
    if (sprite.empty()) {
        batch.add(
            {.box = box, .color = item.colour, .color2 = item.colour, .radius = item.cornerRadius});
        return;
    }
    // These words are tested before shapeForSprite, so such a sprite never becomes an icon.
    // Without a radius of its own, a panel 200 on its smaller side gets 16.
    if (isWord(sprite, "panel") || isWord(sprite, "popup") || isWord(sprite, "card")) {
        addPanel(box, item.colour, item.cornerRadius > 0 ? item.cornerRadius : smaller * 0.08f,
                 batch);
        return;
    }
    if (isWord(sprite, "button")) {
        addButton(box, item.colour, item.cornerRadius > 0 ? item.cornerRadius : smaller * 0.3f,
                  disabledButton(item), batch);
        return;
    }
    const Shape shape = shapeForSprite(sprite);
    if (shape == Shape::Tile) {
        batch.add({.box = box,
                   .color = shade(item.colour, 1.05f),
                   .color2 = shade(item.colour, 0.9f),
                   .radius = item.cornerRadius});
        return;
    }
    const IconColours colours =
        iconColours(shape, disabledButton(item) ? greyed(item.colour) : item.colour);
    // A 120 by 40 image gets a 40 by 40 icon in its middle.
    const glm::vec2 half(smaller * 0.5f);
    batch.add({.box = {item.center - half, item.center + half},
               .shape = shape,
               .color = colours.main,
               .color2 = colours.second});
}

void addUi(const std::vector<engine::UiDrawItem>& items, FontAtlas& fonts, UiBatch& batch) {
    for (const engine::UiDrawItem& item : items) addUiItem(item, fonts, batch);
    // The last item's clip and rotation must not reach whatever is added to the batch next.
    batch.setClip(std::nullopt);
    batch.resetTransform();
}

}  // namespace render
