// The mode choice and the two level lists. The mode panel shows City and Hill as tiles with
// their first level's picture, and under Hill its purchase (lock, coin, price) and its free
// unlock by an ad; Hill starts not interactable. A level list is a horizontal scroll view of
// ten tiles (caption, picture, lock, PLAY, a highlight with its star) with, over each, an ad
// entry: UNLOCK by an ad and the "YOU ARE HERE" badge, both hidden as built.
#include <fmt/format.h>

#include <memory>
#include <utility>

#include "content/finger_layout.h"
#include "content/level_pictures.h"
#include "content/menu_panels.h"
#include "content/menu_ui.h"
#include "menu/LvlButton.h"
#include "menu/ScrollRectEnsureVisible.h"

namespace content {

using namespace menu_ui;
using engine::Ref;
using engine::SceneObject;

namespace {

constexpr float kTileWidth = 300.0f, kTileGap = 40.0f;
constexpr glm::vec4 kLockedPlate{0.16f, 0.18f, 0.24f, 1.0f};  // the lock's own dark

// A level's picture for its tile, or none when its file does not load (the tile then keeps its
// plain panel; starting that level reports the broken file).
std::shared_ptr<const engine::Picture> levelPicture(LevelMode mode, int index, glm::ivec2 size) {
    const LevelResult loaded = loadLevel(levelFile(mode, index));
    if (const auto* level = std::get_if<LevelData>(&loaded))
        return drawLevelPicture(*level, size.x, size.y);
    return nullptr;
}

void showPicture(SceneObject& target, std::shared_ptr<const engine::Picture> picture) {
    if (!picture) return;
    auto& image = *target.get<engine::Image>();
    image.picture = std::move(picture);
    image.colour = glm::vec4(1.0f);
    image.raycastTarget = false;
}

// Tile k of the list and the ad entry over it.
void addLevelTile(LevelList& list, int k, glm::vec4 colour, LevelMode mode) {
    const glm::vec2 at{kTileGap + kTileWidth / 2 + static_cast<float>(k) * (kTileWidth + kTileGap),
                       0};
    SceneObject& tile = image(*list.entries, fmt::format("Level{}", k), {kTileWidth, 420}, at,
                              kPanel, "panel", 32, anchored({0, 0.5f}));
    tile.add<engine::Button>();
    // Children in this order: the label comes first, the highlight marker is the second
    // child of the fifth. The lock comes after PLAY, so that its plate, which says LOCKED,
    // covers PLAY on a locked tile and goes with the lock once the level is open.
    label(tile, "Label", "LEVEL", {280, 70}, {0, 160}, 44, kInk, true);
    showPicture(image(tile, "Picture", {220, 170}, {0, 35}, colour, "panel", 20),
                levelPicture(mode, k, {220, 170}));
    // PLAY stands just under the picture, above where a locked tile's UNLOCK comes.
    label(tile, "Play", "PLAY", {240, 50}, {0, -75}, 40, colour, true);
    SceneObject& lock = image(tile, "Lock", {120, 120}, {0, 35}, kGrey, "lock", 20);
    SceneObject& locked = image(lock, "Locked", {250, 50}, {0, -110}, kLockedPlate, "panel", 25);
    locked.get<engine::Image>()->raycastTarget = false;
    label(locked, "Text", "LOCKED", {240, 50}, {0, 0}, 36, kWhite, true);
    SceneObject& highlight = uiObject(tile, "Highlight", {kTileWidth, 420});
    image(highlight, "Glow", {kTileWidth + 20, 440}, {0, 0}, {1, 1, 1, 0}, "panel", 36)
        .get<engine::Image>()
        ->raycastTarget = false;
    SceneObject& marker = image(highlight, "Marker", {90, 90}, {0, 250}, kGold, "star", 0);
    marker.get<engine::Image>()->raycastTarget = false;
    marker.setActive(false);
    addBestStopCaption(tile, mode, k);

    SceneObject& adEntry = uiObject(*list.adEntries, fmt::format("AdEntry{}", k), {kTileWidth, 420},
                                    at, anchored({0, 0.5f}));
    // The ad mark stands left of the caption, which moves right to make room for it.
    auto& unlock = button(adEntry, "LevelADButton", "UNLOCK", {280, 90}, {0, -175}, kPurple);
    // By touch the caption is bigger, so the mark stands further out.
    const bool touch = layoutMetrics(adEntry).touch;
    SceneObject& mark = icon(unlock.object(), "ad", {touch ? -112.0f : -100.0f, 0});
    mark.get<engine::UiRect>()->size = {48, 48};
    SceneObject& caption = *unlock.object().child("Text");
    const glm::vec3 captionAt = caption.transform().localPosition();
    caption.transform().setLocalPosition({touch ? 30.0f : 24.0f, captionAt.y, captionAt.z});
    caption.get<engine::Text>()->fontSize = 34;
    unlock.object().add<game::LvlButton>();
    // A gold badge with the star beside its words, not behind them.
    SceneObject& train = image(adEntry, "Train", {300, 64}, {0, 245}, kGold, "panel", 30);
    train.get<engine::Image>()->raycastTarget = false;
    icon(train, "star", {-118, 0}).get<engine::UiRect>()->size = {44, 44};
    label(train, "Text", "YOU ARE HERE", {230, 60}, {22, 0}, 28, kInk, true);
    // Hidden as built: the menu's first frame shows the ones the stored progress asks for,
    // and a progress past the list leaves them all hidden.
    unlock.object().setActive(false);
    train.setActive(false);
}

}  // namespace

ModePanel buildModePanel(SceneObject& canvas) {
    ModePanel m;
    m.panel =
        &image(canvas, "ModePanel", {0, 0}, {0, 0}, {0.36f, 0.7f, 0.55f, 1}, "", 0, stretched());
    label(*m.panel, "Title", "CHOOSE A MODE", {700, 100}, {0, kTitleY}, 72, kWhite, true);
    m.city = &button(*m.panel, "CityButton", "CITY", {560, 360}, {-380, -30}, kBlue, "panel");
    m.hill = &button(*m.panel, "HillButton", "HILL", {560, 360}, {380, -30}, kGreen, "panel");
    m.hill->interactable = false;
    // Each mode tile shows its first level under its caption, which moves up to make room.
    for (auto [tile, mode] :
         {std::pair{m.city, LevelMode::City}, std::pair{m.hill, LevelMode::Hill}}) {
        SceneObject& caption = *tile->object().child("Text");
        caption.transform().setLocalPosition({0, 130, 0});
        showPicture(image(tile->object(), "Picture", {500, 240}, {0, -45}, kWhite, "panel", 20),
                    levelPicture(mode, 0, {500, 240}));
    }
    m.buyHill = &button(*m.panel, "BuyModeButton", "", {420, 120}, {280, -320}, kOrange);
    icon(m.buyHill->object(), "lock", {-160, 0});
    icon(m.buyHill->object(), "coin", {-90, 0});
    m.hillPrice = &label(m.buyHill->object(), "Price", "0", {260, 100}, {70, 0}, 48, kWhite, true);
    m.hillAd = &button(*m.panel, "HillModeADButton", "FREE", {260, 120}, {640, -320}, kPurple);
    icon(m.hillAd->object(), "ad", {-90, 0}).get<engine::UiRect>()->size = {48, 48};
    engine::Transform& hillAdText = m.hillAd->object().child("Text")->transform();
    hillAdText.setLocalPosition(
        {24.0f, hillAdText.localPosition().y, hillAdText.localPosition().z});
    m.panel->setActive(false);
    return m;
}

LevelList buildLevelListPanel(SceneObject& canvas, LevelMode mode) {
    const bool city = mode == LevelMode::City;
    const glm::vec4 tileColour = city ? kBlue : kGreen;
    LevelList list;
    list.panel = &image(canvas, city ? "CityLevelsPanel" : "HillLevelsPanel", {0, 0}, {0, 0},
                        city ? glm::vec4{0.27f, 0.42f, 0.75f, 1} : glm::vec4{0.3f, 0.58f, 0.36f, 1},
                        "", 0, stretched());
    label(*list.panel, "Title", city ? "CITY" : "HILL", {600, 100}, {0, kTitleY}, 72, kWhite, true);
    SceneObject& view = uiObject(*list.panel, "LevelScroll", {1640, 560}, {0, -115});
    view.add<engine::Image>(
        engine::ImageDef{.colour = {1, 1, 1, 0.15f}, .sprite = "panel", .cornerRadius = 32});
    view.add<engine::Mask>();
    const float contentWidth = kLevelsPerMode * (kTileWidth + kTileGap) + kTileGap;
    SceneObject& content =
        uiObject(view, "Content", {contentWidth, 560}, {0, 0},
                 {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}});
    view.add<engine::ScrollView>(
        engine::ScrollViewDef{.content = Ref<engine::UiRect>(content.get<engine::UiRect>()),
                              .horizontal = true,
                              .vertical = false,
                              .movement = engine::ScrollMovement::Clamped});
    list.entries = &uiObject(content, "Levels", {0, 0}, {0, 0}, stretched());
    list.adEntries = &uiObject(content, "AdButtons", {0, 0}, {0, 0}, stretched());
    for (int k = 0; k < kLevelsPerMode; ++k) addLevelTile(list, k, tileColour, mode);
    list.centring = &view.add<game::ScrollRectEnsureVisible>();
    list.panel->setActive(false);
    return list;
}

}  // namespace content
