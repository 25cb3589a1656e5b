// Ad views and the loading screen as UI quads.
#include "render/overlays.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// SDK rectangles run down from the top; ours up from the bottom.
Box toBox(const ads_sdk::Rect& r, glm::ivec2 screen) {
    // Example: on a screen 1080 high, a rectangle with y = 980 and height = 100 gets its top edge
    // at 1080 - 980 = 100 and its bottom edge at 0, so it sits on the lower border. x needs no
    // change.
    const float top = static_cast<float>(screen.y - r.y);
    return {{static_cast<float>(r.x), top - static_cast<float>(r.height)},
            {static_cast<float>(r.x + r.width), top}};
}

// The box is in the batch's current coordinates: this helper touches neither clip nor transform,
// which is why addAdViews and addLoadingScreen reset both before anything is laid out.
void text(FontAtlas& fonts, UiBatch& batch, std::string_view s, Box box, float size, Face face,
          glm::vec4 color, HAlign align = HAlign::Center) {
    TextStyle style{.size = size, .face = face, .horizontal = align, .bestFit = true};
    batch.addText(layoutText(fonts, s, style, box), color);
}

// Quads go in from back to front: frame, shine, badge, play mark, caption. Everything but a few
// fixed pixel margins scales with the box, so one routine serves both thin strips and box-shaped
// views.
void addBanner(const ads_sdk::ViewInfo& view, glm::ivec2 screen, double time, FontAtlas& fonts,
               UiBatch& batch) {
    const Box box = toBox(view.rect, screen);
    const glm::vec2 size = box.size();
    // The shorter side sets the scale of the details. A 320x50 strip has unit 50, whose 2 % border
    // of 1 pixel is raised to 1.5; a 300x250 view has unit 250 and a border of 5.
    const float unit = std::min(size.x, size.y);
    batch.add({.box = box,
               .color = {0.98f, 0.98f, 1.0f, 1.0f},
               .color2 = {0.36f, 0.44f, 0.62f, 1.0f},
               .radius = 4.0f,
               .border = std::max(1.5f, unit * 0.02f),
               .flat = true});
    // A slow shine across the creative, so a live banner reads as one.
    const float sweep = static_cast<float>(std::fmod(time * 0.35, 1.0));
    // The sweep runs from 0 to 1 in 1 / 0.35, about 2.9 seconds, then starts again at the left
    // edge. The remainder is taken in double before the cast, so the motion stays smooth when time
    // has grown large.
    const float shineX = box.min.x + size.x * sweep;
    // The shine reaches 0.4 units to either side of its centre. Both ends are clamped to the
    // banner, so at sweep 0 only its right half shows and nothing spills outside the frame.
    batch.add({.box = {{std::max(box.min.x, shineX - unit * 0.4f), box.min.y + 2},
                       {std::min(box.max.x, shineX + unit * 0.4f), box.max.y - 2}},
               .color = {0.85f, 0.9f, 1.0f, 0.35f},
               .color2 = {0.85f, 0.9f, 1.0f, 0.0f}});
    // Width of the "Ad" tag; its height is 0.6 of this. Unit 50 gives 21 by 12.6 pixels; unit 250
    // would give 105 and is capped at 64 by 38.4.
    const float badge = std::min(unit * 0.42f, 64.0f);
    const Box tag{{box.min.x + 4, box.max.y - 4 - badge * 0.6f},
                  {box.min.x + 4 + badge, box.max.y - 4}};
    batch.add({.box = tag,
               .color = {1.0f, 0.75f, 0.1f, 1.0f},
               .color2 = {0.95f, 0.55f, 0.05f, 1.0f},
               .radius = badge * 0.15f});
    text(fonts, batch, "Ad", tag, badge * 0.42f, Face::Bold, {0.2f, 0.12f, 0.0f, 1.0f});
    // A strip puts its caption beside the play mark; a box-shaped view (a medium rectangle)
    // puts it underneath, so the caption keeps whole words on one line.
    if (size.x >= size.y * 2.0f) {
        // Strip layout, from left to right: badge, play mark, caption. For 320x50 the badge is 21
        // wide and the mark 30, so the mark's centre lies 21 + 8 + 15 = 44 pixels from the left
        // edge.
        const float icon = unit * 0.6f;
        const glm::vec2 iconCenter{box.min.x + badge + 8 + icon * 0.5f, box.center().y};
        batch.add({.box = {iconCenter - icon * 0.5f, iconCenter + icon * 0.5f},
                   .shape = Shape::Ad,
                   .color = {0.2f, 0.45f, 0.9f, 1.0f},
                   .color2 = {1, 1, 1, 1}});
        // The mark ends half an icon from its centre, so starting at 0.6 leaves a gap of a tenth
        // of an icon. In the 320x50 case the caption runs from 62 to 315.
        const Box caption{{iconCenter.x + icon * 0.6f, box.min.y + unit * 0.1f},
                          {box.max.x - unit * 0.1f, box.max.y - unit * 0.1f}};
        text(fonts, batch, view.label, caption, std::min(unit * 0.38f, 44.0f), Face::Bold,
             {0.15f, 0.2f, 0.35f, 1.0f});
        return;
    }
    // Box layout: in a 300x250 view the mark is 112.5 pixels and centred 145 above the bottom, so
    // it ends near 89, clear of the caption band that lies between 15 and 70.
    const float icon = unit * 0.45f;
    const glm::vec2 iconCenter{box.center().x, box.min.y + size.y * 0.58f};
    batch.add({.box = {iconCenter - icon * 0.5f, iconCenter + icon * 0.5f},
               .shape = Shape::Ad,
               .color = {0.2f, 0.45f, 0.9f, 1.0f},
               .color2 = {1, 1, 1, 1}});
    const Box caption{{box.min.x + unit * 0.06f, box.min.y + size.y * 0.06f},
                      {box.max.x - unit * 0.06f, box.min.y + size.y * 0.28f}};
    text(fonts, batch, view.label, caption, std::min(unit * 0.12f, 44.0f), Face::Bold,
         {0.15f, 0.2f, 0.35f, 1.0f});
}

// Draws backdrop, card, play mark, label, countdown pill and, when the SDK offers it, the close
// button. Sizes are in units of a 1080-high screen and hang off the view's centre; the close
// button alone keeps the SDK's own rectangle.
void addFullScreen(const ads_sdk::ViewInfo& view, glm::ivec2 screen, double time, FontAtlas& fonts,
                   UiBatch& batch) {
    const Box all = toBox(view.rect, screen);
    batch.add(
        {.box = all, .color = {0.10f, 0.14f, 0.28f, 1.0f}, .color2 = {0.03f, 0.04f, 0.10f, 1.0f}});
    const float unit = static_cast<float>(screen.y) / 1080.0f;
    const glm::vec2 c = all.center();
    // The width is limited by the view so that the card fits a portrait screen: at 1080x1920 the
    // unit is 1.78 and 620 units would be 1102 pixels, so 42 % of the width, about 454, is taken
    // as the half width instead.
    const glm::vec2 half{std::min(620.0f * unit, all.size().x * 0.42f), 330.0f * unit};
    const Box card{c - half, c + half};
    // The card's shadow: the same box 10 units lower, added before the card so that only its lower
    // edge stays visible.
    batch.add({.box = {card.min + glm::vec2(0, -10 * unit), card.max + glm::vec2(0, -10 * unit)},
               .color = {0, 0, 0, 0.35f},
               .color2 = {0, 0, 0, 0.35f},
               .radius = 40 * unit});
    batch.add({.box = card,
               .color = {0.30f, 0.62f, 1.0f, 1.0f},
               .color2 = {0.16f, 0.30f, 0.78f, 1.0f},
               .radius = 40 * unit});
    // A pulsing play mark in the middle of the creative.
    const float pulse = 1.0f + 0.06f * static_cast<float>(std::sin(time * 4.0));
    // The pulse swings between 0.94 and 1.06 about every 1.6 seconds, so the mark measures between
    // 179 and 201 units.
    const float icon = 190.0f * unit * pulse;
    const glm::vec2 iconCenter{c.x, c.y + 60 * unit};
    batch.add({.box = {iconCenter - icon * 0.5f, iconCenter + icon * 0.5f},
               .shape = Shape::Ad,
               .color = {1, 1, 1, 1},
               .color2 = {0.25f, 0.5f, 0.95f, 1.0f}});
    text(fonts, batch, view.label,
         {{card.min.x + 40 * unit, c.y - 120 * unit}, {card.max.x - 40 * unit, c.y - 40 * unit}},
         64 * unit, Face::Bold, {1, 1, 1, 1});
    // The same test that makes countdownCaption say the reward is earned, so the green pill and
    // the check mark appear together with that text. Other formats keep the dark pill after their
    // countdown ends.
    const bool earned = view.format == ads_sdk::Format::Rewarded && view.countdown <= 0;
    // The pill is 600 by 90 units; the radius of 45 is half its height, which makes the ends
    // round.
    const Box pill{{c.x - 300 * unit, c.y - 250 * unit}, {c.x + 300 * unit, c.y - 160 * unit}};
    batch.add({.box = pill,
               .color = earned ? glm::vec4(0.3f, 0.85f, 0.35f, 1.0f)
                               : glm::vec4(0.05f, 0.08f, 0.2f, 0.75f),
               .color2 = earned ? glm::vec4(0.15f, 0.6f, 0.2f, 1.0f)
                                : glm::vec4(0.05f, 0.08f, 0.2f, 0.75f),
               .radius = 45 * unit});
    Box captionBox = pill;
    if (earned) {
        // The check mark starts 30 units in and is 56 wide, ending at 86. The caption's box then
        // starts at 40 + 56 = 96, leaving 10 units between them.
        const float s = 56 * unit;
        const glm::vec2 p{pill.min.x + 30 * unit + s * 0.5f, pill.center().y};
        batch.add(
            {.box = {p - s * 0.5f, p + s * 0.5f}, .shape = Shape::Check, .color = {1, 1, 1, 1}});
        captionBox.min.x += 40 * unit + s;
    }
    text(fonts, batch, countdownCaption(view), captionBox, 44 * unit, Face::Bold, {1, 1, 1, 1});
    if (view.closeButton) {
        const Box close = toBox(view.closeRect, screen);
        batch.add({.box = close,
                   .shape = Shape::Disc,
                   .color = {0, 0, 0, 0.55f},
                   .color2 = {0, 0, 0, 0.55f}});
        // Half extents, not a full size: 0.28 to each side makes the cross 56 % of the disc
        // across.
        const glm::vec2 h = close.size() * 0.28f;
        batch.add({.box = {close.center() - h, close.center() + h},
                   .shape = Shape::Cross,
                   .color = {1, 1, 1, 1}});
    }
}

}  // namespace

// A countdown of zero or less counts as finished. For a rewarded ad this must agree with the
// `earned` test in addFullScreen.
std::string countdownCaption(const ads_sdk::ViewInfo& view) {
    if (view.format == ads_sdk::Format::Rewarded)
        return view.countdown > 0 ? fmt::format("Reward in {} s", view.countdown)
                                  : "Reward earned!";
    return view.countdown > 0 ? fmt::format("Ad closes in {} s", view.countdown)
                              : "You can close the ad";
}

void addAdViews(const std::vector<ads_sdk::ViewInfo>& views, glm::ivec2 screen, double time,
                FontAtlas& fonts, UiBatch& batch) {
    // The batch may still carry the clip and transform of the UI added before; left in place they
    // would cut or move the ads.
    batch.setClip(std::nullopt);
    batch.resetTransform();
    // Views are added in list order, so a later one covers an earlier one where they overlap. A
    // view without area is skipped, as its sizes are all derived from its sides.
    for (const ads_sdk::ViewInfo& view : views) {
        if (view.rect.width <= 0 || view.rect.height <= 0) continue;
        if (view.fullScreen)
            addFullScreen(view, screen, time, fonts, batch);
        else
            addBanner(view, screen, time, fonts, batch);
    }
}

// Must be added after the ad views to cover them. The background is opaque and fills the screen;
// the rest is placed by fractions of the screen height and sized in units of a 1080-high screen.
void addLoadingScreen(const scene_loader::LoadingScreen& loading, glm::ivec2 screen, double time,
                      FontAtlas& fonts, UiBatch& batch) {
    if (!loading.shown) return;
    batch.setClip(std::nullopt);
    batch.resetTransform();
    const glm::vec2 size(screen);
    const float unit = size.y / 1080.0f;
    batch.add({.box = {{0, 0}, size},
               .color = {0.16f, 0.42f, 0.78f, 1.0f},
               .color2 = {0.05f, 0.13f, 0.32f, 1.0f}});
    const float cx = size.x * 0.5f;
    // A train front bobbing over the title.
    const float bob = 8.0f * unit * static_cast<float>(std::sin(time * 5.0));
    // The train moves 8 units up and down about every 1.3 seconds.
    const float icon = 170 * unit;
    batch.add({.box = {{cx - icon * 0.5f, size.y * 0.58f + bob},
                       {cx + icon * 0.5f, size.y * 0.58f + icon + bob}},
               .shape = Shape::Train,
               .color = {1.0f, 0.8f, 0.15f, 1.0f},
               .color2 = {0.1f, 0.15f, 0.3f, 1.0f}});
    text(fonts, batch, "Loading", {{0, size.y * 0.44f}, {size.x, size.y * 0.56f}}, 84 * unit,
         Face::Bold, {1, 1, 1, 1});
    // At 1920x1080 the bar is 1000 wide, as 60 % would be 1152; at 1080x1920 it is 648, as 1000
    // units would be 1778.
    const float barWidth = std::min(size.x * 0.6f, 1000 * unit);
    const Box bar{{cx - barWidth * 0.5f, size.y * 0.33f},
                  {cx + barWidth * 0.5f, size.y * 0.33f + 44 * unit}};
    batch.add({.box = bar,
               .color = {0.02f, 0.06f, 0.16f, 0.8f},
               .color2 = {1, 1, 1, 0.9f},
               .radius = 22 * unit,
               .border = 3 * unit,
               .flat = true});
    // Clamped once for both the fill and the percentage, so progress outside 0 to 1 neither
    // overruns the bar nor shows as more than 100 %.
    const float p = std::clamp(loading.progress, 0.0f, 1.0f);
    const float inset = 7 * unit;
    // In a 1000-unit bar the fill has 986 to cover, so half progress gives 493. Up to one pixel is
    // not drawn; above that the width is at least 30 units, the fill's height, so that its ends of
    // radius 15 stay round.
    const float fillWidth = (bar.size().x - 2 * inset) * p;
    if (fillWidth > 1.0f)
        batch.add({.box = {bar.min + inset,
                           {bar.min.x + inset + std::max(fillWidth, 30 * unit), bar.max.y - inset}},
                   .color = {1.0f, 0.85f, 0.25f, 1.0f},
                   .color2 = {0.95f, 0.55f, 0.1f, 1.0f},
                   .radius = 15 * unit});
    // Rounded to the nearest whole number, so 100% already shows from 99.5 % on.
    text(fonts, batch, fmt::format("{}%", static_cast<int>(std::lround(p * 100))),
         {{bar.min.x, bar.min.y - 70 * unit}, {bar.max.x, bar.min.y - 10 * unit}}, 40 * unit,
         Face::Bold, {1, 1, 1, 0.9f});
    if (!loading.tip.empty())
        text(fonts, batch, loading.tip,
             {{size.x * 0.1f, size.y * 0.08f}, {size.x * 0.9f, size.y * 0.2f}}, 42 * unit,
             Face::Regular, {0.9f, 0.95f, 1.0f, 1.0f});
}

}  // namespace render
