// The main menu's content: what "MainScean" holds and how its buttons are bound. Built in this
// order, which is also the order the components are created in: the scene loader, the garage
// (camera rig, six train models, their viewpoints), the menu canvas (the five panels of the
// chain, the back button and the coin balance, the settings, exit, reward, multiplier-bar and
// wheel panels), the tutorial canvas, the loading overlay and the click sound, and last the
// components, each given its references (MenuKeys among them: Escape as the back key). Buttons are
// bound last, to the component whose operation they call, so a binding ends with its component.
//
// Layout is for the 1920x1080 reference canvas, centred on the screen (origin in the middle);
// corner buttons are anchored to their corners so they follow a wider or taller phone screen.
// The economy: a win pays 300 coins, so the second train (900) takes three wins, the Hill mode
// (1500) five; every locked train can also be opened by watching a few rewarded ads.
#include "content/main_menu_scene.h"

#include <fmt/format.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/game.h"
#include "content/level_pictures.h"
#include "content/menu_aids.h"
#include "content/menu_consent.h"
#include "content/menu_wheel.h"
#include "content/models.h"
#include "content/models_garage.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/collider_2d.h"
#include "engine/mesh_renderer.h"
#include "engine/rigidbody.h"
#include "engine/ui.h"
#include "level/CoinManager.h"
#include "menu/AnimateImage.h"
#include "menu/LvlButton.h"
#include "menu/MenuExtras.h"
#include "menu/MenuKeys.h"
#include "menu/MissionSelect.h"
#include "menu/ModeBuyScript.h"
#include "menu/MoveCameraToNext.h"
#include "menu/RewardChecker.h"
#include "menu/ScrollRectEnsureVisible.h"
#include "menu/SelectedImageAnimate.h"
#include "menu/TrainUIManager.h"
#include "menu/TutorialManager.h"
#include "menu/UIManager.h"
#include "services/daily_calendar/daily_calendar.h"
#include "services/rate_prompt/rate_prompt.h"
#include "services/store_page/store_page.h"
#include "shell/MyAudioManager.h"
#include "shell/coin_credit.h"

namespace content {
namespace {

using engine::Ref;
using engine::SceneObject;

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kInk{0.12f, 0.14f, 0.2f, 1};
constexpr glm::vec4 kPanel{0.97f, 0.96f, 0.92f, 1};
constexpr glm::vec4 kGreen{0.2f, 0.66f, 0.33f, 1};
constexpr glm::vec4 kBlue{0.16f, 0.47f, 0.85f, 1};
constexpr glm::vec4 kOrange{0.96f, 0.56f, 0.14f, 1};
constexpr glm::vec4 kPurple{0.55f, 0.3f, 0.8f, 1};
constexpr glm::vec4 kGrey{0.5f, 0.52f, 0.58f, 1};
constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1};

// The garage catalog: names (also the owned-flag keys), prices, ratings, ads to open.
struct TrainEntry {
    const char* name;
    int price, speed, brake, acceleration, ads;
};
constexpr std::array<TrainEntry, kTrainModelCount> kTrains = {{
    {"TrainOwned_Express", 0, 60, 50, 55, 0},
    {"TrainOwned_Commuter", 900, 65, 60, 60, 2},
    {"TrainOwned_Freight", 1800, 55, 75, 50, 3},
    {"TrainOwned_Mountain", 3000, 70, 70, 75, 4},
    {"TrainOwned_Bullet", 4500, 90, 70, 85, 5},
    {"TrainOwned_Steam", 6000, 80, 85, 80, 6},
}};
constexpr float kTrainSpacing = 40.0f;  // metres between garage models
constexpr float kModelBackZ = -152.0f;  // where TrainUIManager slides models back to
constexpr int kLevelsPerMode = 10;

// The top banner covers about 15 % of the screen's height: 163 canvas units at 16:9 and 217 on
// a 4:3 screen, whose canvas is taller. The row of corner buttons and the coin balance sits
// just below the deeper of the two, so nothing a player presses is ever under it.
constexpr float kTopRowY = -295.0f;  // centre of the top row, from the top edge
constexpr float kTitleY = 245.0f;    // titles of the panels, level with the top row at 16:9
// The settings and exit cards come with the medium rectangle at the bottom left, which is as
// wide as 1050 canvas units on a 4:3 screen: they stand at the right edge, clear of it.
constexpr glm::vec2 kBesideAdCard{800, 800};
constexpr glm::vec2 kBesideAdPosition{-kBesideAdCard.x / 2 - 40, -80};

// ---- UI pieces ------------------------------------------------------------------------------

SceneObject& uiObject(SceneObject& parent, std::string name, glm::vec2 size,
                      glm::vec2 position = {0, 0}, engine::UiRectDef def = {}) {
    SceneObject& o = parent.createChild(std::move(name));
    def.size = size;
    o.add<engine::UiRect>(def);
    o.transform().setLocalPosition({position, 0.0f});
    return o;
}

engine::UiRectDef anchored(glm::vec2 anchor) {
    return {.anchorMin = anchor, .anchorMax = anchor};
}

engine::UiRectDef stretched() {
    return {.anchorMin = {0, 0}, .anchorMax = {1, 1}};
}

SceneObject& image(SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 position,
                   glm::vec4 colour, std::string sprite = "panel", float corner = 24.0f,
                   engine::UiRectDef def = {}) {
    SceneObject& o = uiObject(parent, std::move(name), size, position, def);
    o.add<engine::Image>(
        engine::ImageDef{.colour = colour, .sprite = std::move(sprite), .cornerRadius = corner});
    return o;
}

engine::Text& label(SceneObject& parent, std::string name, std::string text, glm::vec2 size,
                    glm::vec2 position, float fontSize, glm::vec4 colour = kInk,
                    bool bold = false) {
    SceneObject& o = uiObject(parent, std::move(name), size, position);
    return o.add<engine::Text>(engine::TextDef{
        .text = std::move(text), .fontSize = fontSize, .colour = colour, .bold = bold});
}

engine::Button& button(SceneObject& parent, std::string name, std::string caption, glm::vec2 size,
                       glm::vec2 position, glm::vec4 colour, std::string sprite = "button",
                       engine::UiRectDef def = {}) {
    SceneObject& o =
        image(parent, std::move(name), size, position, colour, std::move(sprite), 28.0f, def);
    auto& b = o.add<engine::Button>();
    if (!caption.empty()) {
        SceneObject& text = uiObject(o, "Text", {0, 0}, {0, 0}, stretched());
        text.add<engine::Text>(engine::TextDef{
            .text = std::move(caption), .fontSize = 46, .colour = kWhite, .bold = true});
    }
    return b;
}

// A small picture on a button that lets clicks through to it.
SceneObject& icon(SceneObject& parent, std::string sprite, glm::vec2 position) {
    SceneObject& o = image(parent, sprite + "Icon", {64, 64}, position, kWhite, sprite, 0);
    o.get<engine::Image>()->raycastTarget = false;
    return o;
}

// A slider with a track, a fill and no handle; `interactable` false for read-only bars.
engine::Slider& slider(SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 position,
                       engine::SliderDef def, glm::vec4 fillColour) {
    SceneObject& track =
        image(parent, std::move(name), size, position, {0.82f, 0.83f, 0.86f, 1}, "", size.y / 2);
    SceneObject& fill = track.createChild("Fill");
    auto& fillRect = fill.add<engine::UiRect>(engine::UiRectDef{
        .anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {0, 0}});
    fill.add<engine::Image>(
        engine::ImageDef{.colour = fillColour, .cornerRadius = size.y / 2, .raycastTarget = false});
    def.fillRect = Ref<engine::UiRect>(fillRect);
    return track.add<engine::Slider>(def);
}

// Runs `handler` on each click of `b` for as long as `owner` lives.
template <class F>
void bind(engine::Behaviour& owner, engine::Button& b, F&& handler) {
    owner.subscribe(b.onClick, std::forward<F>(handler));
}

// A full-screen dimmed layer holding a card a little below the centre, clear of the top
// banner; starts hidden.
SceneObject& modal(SceneObject& canvas, std::string name, glm::vec2 cardSize, SceneObject*& card,
                   glm::vec2 cardPosition = {0, -60}, engine::UiRectDef cardDef = {}) {
    SceneObject& layer =
        image(canvas, std::move(name), {0, 0}, {0, 0}, {0, 0, 0, 0.55f}, "", 0, stretched());
    card = &image(layer, "Card", cardSize, cardPosition, kPanel, "panel", 40, cardDef);
    layer.setActive(false);
    return layer;
}

void closeOnClick(engine::Button& b, SceneObject& target) {
    b.onClick.add([target = Ref<SceneObject>(target)] {
        if (target) target->setActive(false);
    });
}

// ---- garage -------------------------------------------------------------------------------

struct Garage {
    SceneObject* view = nullptr;
    std::vector<Ref<SceneObject>> points, models;
};

Garage buildGarage(engine::Scene& scene) {
    Garage garage;
    SceneObject& root = scene.create("Garage");
    // Models rest at local z = -152 (where TrainUIManager slides them back to); the root puts
    // that line at world z = 0.
    root.transform().setLocalPosition({0, 0, -kModelBackZ});
    buildGarageHall(root, {.bays = static_cast<int>(kTrains.size()),
                           .spacing = kTrainSpacing,
                           .trainZ = kModelBackZ,
                           .trainYaw = 145.0f});
    for (std::size_t i = 0; i < kTrains.size(); ++i) {
        const float x = kTrainSpacing * static_cast<float>(i);
        SceneObject& model = root.createChild(fmt::format("Train{}", i));
        model.transform().setLocalPosition({x, 0, kModelBackZ});
        model.transform().setLocalEuler({0, 145, 0});
        buildTrain(model, static_cast<int>(i), false);
        garage.models.emplace_back(model);
        SceneObject& point = scene.create(fmt::format("ViewPoint{}", i));
        point.transform().setLocalPosition({x, 0, 0});
        garage.points.emplace_back(point);
    }
    SceneObject& view = scene.create("GarageView");
    SceneObject& camera = view.createChild("Main Camera");
    camera.tag = "MainCamera";
    // Looking a little to the left of the train puts it right of the stats panel.
    camera.transform().setLocalPosition({-4.0f, 5.0f, -16.0f});
    camera.transform().lookAt({-2.0f, 1.8f, 0});
    camera.add<engine::Camera>();
    garage.view = &view;
    return garage;
}

// ---- reward popup of the wheel ---------------------------------------------------------------

// The object a wheel reward creates: it pays its coins when it appears and shows a card the
// player closes.
engine::Prefab wheelReward(int coins) {
    return [coins](SceneObject& root) {
        root.name = fmt::format("WheelReward{}", coins);
        root.tag = "WheelReward";
        engine::Prefs& prefs = root.runtime().prefs();
        game::creditCoins(prefs, coins);
        root.add<engine::Canvas>(engine::CanvasDef{.sortingOrder = 30});
        SceneObject* card = nullptr;
        // Beside the wheel, so that the segment under the pointer still shows.
        SceneObject& layer = modal(root, "Popup", {700, 480}, card, {560, -60});
        layer.setActive(true);
        label(*card, "Message", fmt::format("You won {} coins!", coins), {640, 160}, {0, 90}, 56,
              kInk, true);
        image(*card, "Coin", {120, 120}, {0, -40}, kGold, "coin", 60);
        auto& ok = button(*card, "OkButton", "OK", {320, 120}, {0, -180}, kGreen);
        ok.onClick.add([root = Ref<SceneObject>(root)] {
            if (root) root->runtime().destroy(*root);
        });
    };
}

// ---- level lists ------------------------------------------------------------------------------

struct LevelList {
    SceneObject* entries = nullptr;    // level entry k: button, label, "Lock", highlight
    SceneObject* adEntries = nullptr;  // ad entry k: "LevelADButton", "Train"
    game::ScrollRectEnsureVisible* centring = nullptr;
};

constexpr float kTileWidth = 300.0f, kTileGap = 40.0f;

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

LevelList buildLevelList(SceneObject& panel, const char* title, glm::vec4 colour, LevelMode mode) {
    label(panel, "Title", title, {600, 100}, {0, kTitleY}, 72, kWhite, true);
    SceneObject& view = uiObject(panel, "LevelScroll", {1640, 560}, {0, -115});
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
    LevelList list;
    list.entries = &uiObject(content, "Levels", {0, 0}, {0, 0}, stretched());
    list.adEntries = &uiObject(content, "AdButtons", {0, 0}, {0, 0}, stretched());
    for (int k = 0; k < kLevelsPerMode; ++k) {
        const glm::vec2 at{
            kTileGap + kTileWidth / 2 + static_cast<float>(k) * (kTileWidth + kTileGap), 0};
        SceneObject& tile = image(*list.entries, fmt::format("Level{}", k), {kTileWidth, 420}, at,
                                  kPanel, "panel", 32, anchored({0, 0.5f}));
        tile.add<engine::Button>();
        // Children in this order: the label comes first, the highlight marker is the second
        // child of the fifth.
        label(tile, "Label", "LEVEL", {280, 70}, {0, 160}, 44, kInk, true);
        showPicture(image(tile, "Picture", {220, 170}, {0, 35}, colour, "panel", 20),
                    levelPicture(mode, k, {220, 170}));
        image(tile, "Lock", {120, 120}, {0, 35}, kGrey, "lock", 20);
        label(tile, "Play", "PLAY", {240, 50}, {0, -90}, 40, colour, true);
        SceneObject& highlight = uiObject(tile, "Highlight", {kTileWidth, 420});
        image(highlight, "Glow", {kTileWidth + 20, 440}, {0, 0}, {1, 1, 1, 0}, "panel", 36)
            .get<engine::Image>()
            ->raycastTarget = false;
        SceneObject& marker = image(highlight, "Marker", {90, 90}, {0, 250}, kGold, "star", 0);
        marker.get<engine::Image>()->raycastTarget = false;
        marker.setActive(false);

        SceneObject& adEntry = uiObject(*list.adEntries, fmt::format("AdEntry{}", k),
                                        {kTileWidth, 420}, at, anchored({0, 0.5f}));
        // The ad mark stands left of the caption, which moves right to make room for it.
        auto& unlock = button(adEntry, "LevelADButton", "UNLOCK", {280, 90}, {0, -175}, kPurple);
        icon(unlock.object(), "ad", {-100, 0}).get<engine::UiRect>()->size = {48, 48};
        engine::SceneObject& caption = *unlock.object().child("Text");
        const glm::vec3 captionAt = caption.transform().localPosition();
        caption.transform().setLocalPosition({24.0f, captionAt.y, captionAt.z});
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
    list.centring = &view.add<game::ScrollRectEnsureVisible>();
    return list;
}

}  // namespace

void installMenuServices(engine::Runtime& rt) {
    rt.install<store_page::StorePage>(rt);
    rt.install<rate_prompt::RatePrompt>(rt);
    rt.install<daily_calendar::DailyCalendar>(rt);
}

void buildMainMenu(engine::Scene& scene) {
    engine::Runtime& rt = scene.runtime();
    addSceneLoader(scene);
    Garage garage = buildGarage(scene);

    engine::AudioMixer& mixer = rt.audio().mixer();
    mixer.expose("MusicMixer", 0.0f);
    mixer.expose("SoundMixer", 0.0f);
    mixer.addGroup("Music", "MusicMixer");
    mixer.addGroup("Sound", "SoundMixer");

    SceneObject& canvas = scene.create("Canvas");
    canvas.add<engine::Canvas>();

    // ---- panel 0: start ----
    SceneObject& start = image(canvas, "StartPanel", {0, 0}, {0, 0}, {0.33f, 0.67f, 0.93f, 0.3f},
                               "", 0, stretched());
    // The intro drops the title to local y = 0 of its slot, under the top row.
    SceneObject& titleSlot = uiObject(start, "TitleSlot", {1000, 150}, {0, 110});
    SceneObject& titleCard = image(titleSlot, "Title", {1000, 150}, {0, 700}, kPanel, "panel", 48);
    label(titleCard, "Text", "ALL ABOARD!", {940, 140}, {0, 0}, 92, kInk, true);
    auto& play = button(start, "PlayButton", "PLAY", {520, 170}, {0, -75}, kGreen);
    play.object().child("Text")->get<engine::Text>()->fontSize = 64;
    play.object().add<engine::ClipMask>();
    SceneObject& shine =
        image(play.object(), "Shine", {60, 200}, {-300, 0}, {1, 1, 1, 0.45f}, "", 0);
    shine.get<engine::Image>()->raycastTarget = false;
    SceneObject& shineEnd = uiObject(play.object(), "ShineEnd", {1, 1}, {300, 0});
    auto& freeCoins = button(start, "FreeCoinsButton", "+300", {300, 130}, {-480, -260}, kPurple);
    icon(freeCoins.object(), "ad", {-110, 40});
    auto& bonus = button(start, "BonusButton", "BONUS", {300, 130}, {-160, -260}, kOrange);
    auto& spin = button(start, "SpinButton", "SPIN", {300, 130}, {160, -260}, kBlue);
    auto& settings = button(start, "SettingsButton", "SETTINGS", {300, 130}, {480, -260}, kGrey);
    auto& rate = button(start, "RateButton", "RATE US", {300, 110}, {-170, -420}, kGold);
    auto& moreGames =
        button(start, "MoreGamesButton", "MORE GAMES", {320, 110}, {170, -420}, kBlue);

    // ---- panel 1: garage (no background, the 3D garage shows through) ----
    SceneObject& garagePanel = uiObject(canvas, "GaragePanel", {0, 0}, {0, 0}, stretched());
    SceneObject& stats =
        image(garagePanel, "Stats", {520, 470}, {-620, -90}, {1, 1, 1, 0.9f}, "panel", 32);
    label(stats, "Heading", "GARAGE", {480, 80}, {0, 175}, 56, kInk, true);
    std::array<engine::Slider*, 3> ratingBars{};
    std::array<engine::Text*, 3> ratingTexts{};
    std::vector<Ref<SceneObject>> ratingLabels;
    const std::array<const char*, 3> ratingNames = {"SPEED", "BRAKE", "ACCELERATION"};
    for (std::size_t i = 0; i < 3; ++i) {
        const float y = 80.0f - static_cast<float>(i) * 110.0f;
        engine::Text& caption = label(stats, fmt::format("{}Label", ratingNames[i]), ratingNames[i],
                                      {300, 44}, {-80, y + 10}, 32, kInk, true);
        caption.alignment = engine::TextAlign::MiddleLeft;
        ratingLabels.emplace_back(caption.object());
        ratingBars[i] = &slider(
            stats, fmt::format("{}Slider", ratingNames[i]), {360, 26}, {-50, y - 30},
            engine::SliderDef{
                .minValue = 0, .maxValue = 100, .wholeNumbers = true, .interactable = false},
            kOrange);
        ratingTexts[i] = &label(stats, fmt::format("{}Value", ratingNames[i]), "0", {100, 50},
                                {190, y - 30}, 36);
    }
    auto& previous = button(garagePanel, "PreviousTrain", "<", {130, 170}, {-260, 40}, kBlue);
    auto& nextTrain = button(garagePanel, "NextTrain", ">", {130, 170}, {800, 40}, kBlue);
    auto& select = button(garagePanel, "SelectButton", "SELECT", {380, 130}, {0, -330}, kGreen);
    SceneObject& selected =
        image(garagePanel, "SelectedBadge", {380, 130}, {0, -330}, kGold, "panel", 28);
    label(selected, "Text", "SELECTED", {360, 120}, {0, 0}, 46, kInk, true);
    auto& buy = button(garagePanel, "BuyButton", "", {380, 130}, {-220, -330}, kOrange);
    icon(buy.object(), "coin", {-120, 0});
    engine::Text& price = label(buy.object(), "Price", "0", {240, 110}, {50, 0}, 50, kWhite, true);
    auto& trainAds = button(garagePanel, "TrainAdsButton", "", {380, 130}, {220, -330}, kPurple);
    SceneObject& trainAdIcon = icon(trainAds.object(), "ad", {-120, 0});
    engine::Text& adsLeft =
        label(trainAds.object(), "AdsLeft", "0", {240, 110}, {50, 0}, 50, kWhite, true);
    auto& garageNext = button(garagePanel, "NextButton", "NEXT", {300, 130}, {-200, 110}, kGreen,
                              "button", anchored({1, 0}));
    auto& garageHome = button(garagePanel, "HomeButton", "HOME", {240, 110}, {-140, kTopRowY},
                              kGrey, "button", anchored({1, 1}));
    std::vector<Ref<SceneObject>> dots;
    for (std::size_t i = 0; i < kTrains.size(); ++i) {
        SceneObject& dot = image(garagePanel, fmt::format("Dot{}", i), {36, 36},
                                 {(static_cast<float>(i) - 2.5f) * 60.0f, -470}, kGold, "star", 18);
        dot.get<engine::Image>()->raycastTarget = false;
        dots.emplace_back(dot);
    }
    garagePanel.setActive(false);

    // ---- panel 2: mode choice ----
    SceneObject& modePanel =
        image(canvas, "ModePanel", {0, 0}, {0, 0}, {0.36f, 0.7f, 0.55f, 1}, "", 0, stretched());
    label(modePanel, "Title", "CHOOSE A MODE", {700, 100}, {0, kTitleY}, 72, kWhite, true);
    auto& city = button(modePanel, "CityButton", "CITY", {560, 360}, {-380, -30}, kBlue, "panel");
    auto& hill = button(modePanel, "HillButton", "HILL", {560, 360}, {380, -30}, kGreen, "panel");
    hill.interactable = false;
    // Each mode tile shows its first level under its caption, which moves up to make room.
    for (auto [tile, mode] :
         {std::pair{&city, LevelMode::City}, std::pair{&hill, LevelMode::Hill}}) {
        SceneObject& caption = *tile->object().child("Text");
        caption.transform().setLocalPosition({0, 130, 0});
        showPicture(image(tile->object(), "Picture", {500, 240}, {0, -45}, kWhite, "panel", 20),
                    levelPicture(mode, 0, {500, 240}));
    }
    auto& buyHill = button(modePanel, "BuyModeButton", "", {420, 120}, {280, -320}, kOrange);
    icon(buyHill.object(), "lock", {-160, 0});
    icon(buyHill.object(), "coin", {-90, 0});
    engine::Text& hillPrice =
        label(buyHill.object(), "Price", "0", {260, 100}, {70, 0}, 48, kWhite, true);
    auto& hillAd = button(modePanel, "HillModeADButton", "FREE", {260, 120}, {640, -320}, kPurple);
    icon(hillAd.object(), "ad", {-90, 0}).get<engine::UiRect>()->size = {48, 48};
    engine::Transform& hillAdText = hillAd.object().child("Text")->transform();
    hillAdText.setLocalPosition(
        {24.0f, hillAdText.localPosition().y, hillAdText.localPosition().z});
    modePanel.setActive(false);

    // ---- panels 3 and 4: level lists ----
    SceneObject& cityPanel = image(canvas, "CityLevelsPanel", {0, 0}, {0, 0},
                                   {0.27f, 0.42f, 0.75f, 1}, "", 0, stretched());
    LevelList cityList = buildLevelList(cityPanel, "CITY", kBlue, LevelMode::City);
    cityPanel.setActive(false);
    SceneObject& hillPanel = image(canvas, "HillLevelsPanel", {0, 0}, {0, 0},
                                   {0.3f, 0.58f, 0.36f, 1}, "", 0, stretched());
    LevelList hillList = buildLevelList(hillPanel, "HILL", kGreen, LevelMode::Hill);
    hillPanel.setActive(false);

    // ---- always there: back button and coin balance ----
    auto& back = button(canvas, "BackButton", "BACK", {220, 110}, {140, kTopRowY}, kGrey, "button",
                        anchored({0, 1}));
    SceneObject& balance = image(canvas, "CoinCounter", {330, 100}, {-420, kTopRowY},
                                 {0, 0, 0, 0.45f}, "panel", 50, anchored({1, 1}));
    balance.get<engine::Image>()->raycastTarget = false;
    SceneObject& coinBadge = image(balance, "Coin", {80, 80}, {-115, 0}, kGold, "coin", 40);
    coinBadge.get<engine::Image>()->raycastTarget = false;
    engine::Text& balanceText = label(balance, "Coins", "0", {220, 90}, {40, 0}, 50, kWhite, true);

    // ---- settings ----
    SceneObject* card = nullptr;
    SceneObject& settingsPanel =
        modal(canvas, "SettingPanel", kBesideAdCard, card, kBesideAdPosition, anchored({1, 0.5f}));
    label(*card, "Title", "SETTINGS", {700, 100}, {0, 320}, 70, kInk, true);
    label(*card, "MusicLabel", "MUSIC", {240, 60}, {-250, 200}, 40, kInk, true);
    auto& music = slider(*card, "MusicSlider", {440, 36}, {100, 200},
                         engine::SliderDef{.minValue = -80, .maxValue = 0, .value = 0}, kGreen);
    label(*card, "SoundLabel", "SOUND", {240, 60}, {-250, 90}, 40, kInk, true);
    auto& sound = slider(*card, "SoundSlider", {440, 36}, {100, 90},
                         engine::SliderDef{.minValue = -80, .maxValue = 0, .value = 0}, kGreen);
    label(*card, "GraphicsLabel", "GRAPHICS", {400, 60}, {0, -20}, 40, kInk, true);
    std::vector<Ref<SceneObject>> graphicsMarkers;
    std::vector<engine::Button*> graphicsButtons;
    const std::array<const char*, 3> qualities = {"LOW", "MEDIUM", "HIGH"};
    for (std::size_t i = 0; i < qualities.size(); ++i) {
        auto& option = button(*card, fmt::format("{}Option", qualities[i]), qualities[i],
                              {230, 100}, {(static_cast<float>(i) - 1.0f) * 250.0f, -120}, kBlue);
        SceneObject& tick = image(option.object(), "Marker", {50, 50}, {85, 40}, kGold, "star", 25);
        tick.get<engine::Image>()->raycastTarget = false;
        graphicsMarkers.emplace_back(tick);
        graphicsButtons.push_back(&option);
    }
    addDrivingAidSettings(*card);
    addConsentSetting(*card);
    auto& closeSettings = button(*card, "CloseButton", "CLOSE", {300, 110}, {0, -320}, kGrey);

    // ---- exit question ----
    SceneObject& exitPanel = modal(canvas, "ExitPanel", {kBesideAdCard.x, 500}, card,
                                   kBesideAdPosition, anchored({1, 0.5f}));
    label(*card, "Question", "Leave the game?", {700, 140}, {0, 110}, 64, kInk, true);
    auto& yes = button(*card, "YesButton", "YES", {300, 120}, {-170, -120}, kOrange);
    auto& no = button(*card, "NoButton", "NO", {300, 120}, {170, -120}, kGreen);

    // ---- reward success ----
    SceneObject& rewardPanel = modal(canvas, "RewardSuccess", {900, 500}, card);
    engine::Text& rewardMessage = label(*card, "Message", "", {820, 160}, {0, 90}, 60, kInk, true);
    image(*card, "Coin", {110, 110}, {0, -40}, kGold, "coin", 55);
    auto& rewardOk = button(*card, "OkButton", "OK", {300, 120}, {0, -170}, kGreen);
    closeOnClick(rewardOk, rewardPanel);

    // ---- multiplier bar ----
    SceneObject& barPanel = modal(canvas, "RewardBarPanel", {1300, 700}, card);
    label(*card, "Title", "STOP THE NEEDLE", {1100, 100}, {0, 270}, 64, kInk, true);
    SceneObject& oldBar = uiObject(*card, "OldRewardBar", {1100, 300}, {0, 20});
    const std::array<int, 5> multipliers = {2, 3, 5, 3, 2};
    const std::array<glm::vec4, 5> zoneColours = {kBlue, kGreen, kGold, kGreen, kBlue};
    for (std::size_t i = 0; i < multipliers.size(); ++i) {
        SceneObject& zone =
            image(oldBar, fmt::format("{}", multipliers[i]), {200, 110},
                  {(static_cast<float>(i) - 2.0f) * 210.0f, 40}, zoneColours[i], "panel", 14);
        label(zone, "Text", fmt::format("x{}", multipliers[i]), {200, 110}, {0, 0}, 52, kWhite,
              true);
        zone.add<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {200, 110}});
    }
    SceneObject& needle = image(oldBar, "Needle", {16, 170}, {0, 40}, kInk, "", 4);
    needle.add<engine::BoxCollider2D>(
        engine::BoxCollider2DDef{.size = {16, 170}, .isTrigger = true});
    needle.add<engine::Rigidbody2D>().isKinematic = true;
    engine::AnimationClip sweep{.loop = true};
    sweep.tracks.push_back(
        {.channel = engine::AnimationTrack::Channel::Position,
         .keys = {{0.0f, {-430, 40, 0}}, {1.2f, {430, 40, 0}}, {2.4f, {-430, 40, 0}}}});
    needle.add<engine::Animator>(engine::AnimatorDef{.states = {{"Sweep", sweep}}});
    auto& claim = button(oldBar, "ClaimButton", "CLAIM", {360, 120}, {0, -100}, kPurple);
    icon(claim.object(), "ad", {-140, 0});
    SceneObject& newBar = uiObject(*card, "NewRewardBar", {1100, 300}, {0, 20});
    engine::Text& barCoins = label(newBar, "Coins", "0", {600, 160}, {0, 40}, 110, kOrange, true);
    image(newBar, "Coin", {120, 120}, {-300, 40}, kGold, "coin", 60);
    newBar.setActive(false);
    auto& closeBar = button(*card, "CloseButton", "CLOSE", {280, 100}, {0, -280}, kGrey);
    closeOnClick(closeBar, barPanel);

    // ---- lucky wheel ----
    SceneObject& wheelPanel = modal(canvas, "WheelPanel", {1000, 780}, card);
    label(*card, "Title", "LUCKY SPIN", {800, 90}, {0, 340}, 60, kInk, true);
    auto& spinNow = button(*card, "SpinButton", "SPIN", {320, 110}, {-180, -300}, kGreen);
    auto& closeWheel = button(*card, "CloseButton", "CLOSE", {280, 110}, {180, -300}, kGrey);
    closeOnClick(closeWheel, wheelPanel);
    const auto openWheel = buildLuckyWheel(wheelPanel, *card, spinNow, wheelReward);

    // ---- tutorial (its own canvas, above the menu) ----
    SceneObject& tutorialCanvas = scene.create("TutorialCanvas");
    tutorialCanvas.add<engine::Canvas>(engine::CanvasDef{.sortingOrder = 20});
    SceneObject& tutorial =
        image(tutorialCanvas, "Tutorial", {0, 0}, {0, 0}, {0, 0, 0, 0.6f}, "", 0, stretched());
    const std::array<const char*, 5> steps = {
        "Welcome aboard! Drive trains, win levels and earn coins.",
        "In the garage, pick your train. Coins or ads open new ones.",
        "Choose City or Hill, then a level to drive.",
        "Stop with the whole train inside the platform to win.",
        "That's all. Have a good trip!",
    };
    std::vector<Ref<SceneObject>> stepObjects;
    engine::Button* gotIt = nullptr;
    engine::Button* letsGo = nullptr;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SceneObject& step =
            image(tutorial, fmt::format("Step{}", i), {1100, 460}, {0, 40}, kPanel, "panel", 40);
        label(step, "Text", steps[i], {1000, 240}, {0, 60}, 54, kInk);
        if (i == 2) gotIt = &button(step, "GotItButton", "GOT IT", {300, 110}, {0, -140}, kGreen);
        if (i == 4)
            letsGo = &button(step, "StartButton", "LET'S GO", {320, 110}, {0, -140}, kGreen);
        step.setActive(false);
        stepObjects.emplace_back(step);
    }
    // In the bottom right corner of the step cards (which all stand where Step0 does).
    auto& ok = button(tutorial, "OkButton", "OK", {260, 110}, {400, -120}, kGreen);
    auto& skip = button(tutorial, "SkipButton", "SKIP", {220, 100}, {-140, kTopRowY}, kGrey,
                        "button", anchored({1, 1}));

    addLoadingOverlay(scene);
    addClickSound(scene);

    // ---- components ----
    SceneObject& menu = scene.create("UIManager");
    auto& ui = menu.add<game::UIManager>();
    ui.Panels = {start, garagePanel, modePanel, cityPanel, hillPanel};
    ui.CityLevelAdButtons = cityList.adEntries;
    ui.HillLevelAdButtons = hillList.adEntries;
    ui.HillLevels = hillList.entries;
    ui.HillModeADButton = hillAd.object();
    ui.HillModeButton = hill;
    ui.BackButton = back.object();
    ui.ExitPanel = exitPanel;
    ui.BuyModeButton = buyHill.object();
    ui.SelectButton = select.object();
    ui.NextButton = garageNext.object();
    ui.SelectedButton = selected;
    ui.buyButton = buy;
    for (std::size_t i = 0; i < kTrains.size(); ++i) {
        const TrainEntry& t = kTrains[i];
        ui._Trains.push_back(game::TrainPlayers{.name = t.name,
                                                .index = static_cast<int>(i),
                                                .price = t.price,
                                                .Selected = i == 0,
                                                .TrainSpeed = t.speed,
                                                .TrainBreak = t.brake,
                                                .TrainAcceleration = t.acceleration,
                                                .AdsNo = t.ads});
    }
    ui.TrainAdsButton = trainAds.object();
    ui.SpeedText = ratingTexts[0];
    ui.BreakText = ratingTexts[1];
    ui.AccelerationText = ratingTexts[2];
    ui.TrainPrice = price;
    ui.TrainAds = adsLeft;
    ui.SpeedSlider = ratingBars[0];
    ui.BreakSlider = ratingBars[1];
    ui.AccelerationSlider = ratingBars[2];
    ui.Players = garage.models;
    ui.SpeedText3d = ratingLabels;
    ui.SettingPanel = settingsPanel;
    ui.Graphics = graphicsMarkers;
    ui.MusicMixer = &mixer;
    ui.MusicSlider = music;
    ui.SoundSlider = sound;
    ui.RewardSuc = rewardPanel;
    ui.CoinValueText = rewardMessage;
    ui.ShineMove = shine.get<engine::UiRect>();
    ui.ShineDistination = shineEnd;
    ui.Tutorial = tutorial;

    auto& carousel = scene.create("MoveCameraToNext").add<game::MoveCameraToNext>();
    carousel.Move_Object = garage.view;
    carousel.Trains_Points = garage.points;
    carousel.RightButton = previous.object();
    carousel.LeftButton = nextTrain.object();
    carousel.Players = garage.models;

    auto& lists = scene.create("MissionSelect").add<game::MissionSelect>();
    lists.bparent = cityList.entries;
    lists.bHillparent = hillList.entries;

    auto& modeBuy = scene.create("ModeBuyScript").add<game::ModeBuyScript>();
    modeBuy.ModePrice = 1500;
    modeBuy.CoinText = hillPrice;
    modeBuy.BuyButton = buyHill;
    modeBuy.AdButton = hillAd;
    modeBuy.ModeButon = hill;

    auto& bar = needle.add<game::RewardChecker>();
    bar.OldRewardBar = oldBar;
    bar.NewRewardBar = newBar;
    bar.CoinText = barCoins;
    bar.RewardSucc = rewardPanel;
    bar.coinValue = rewardMessage;

    auto& extras = scene.create("MenuExtras").add<game::MenuExtras>();
    scene.create("CoinManager").add<game::CoinManager>().coin_text = balanceText;

    auto& intro = scene.create("AnimateImage").add<game::AnimateImage>();
    // PLAY only pulses: popping in as well would start its pulse from a small scale, and the
    // menu's main action would then keep shrinking below the other buttons.
    intro.ZeroToOrignalButtons = {
        freeCoins.object().get<engine::UiRect>(), bonus.object().get<engine::UiRect>(),
        spin.object().get<engine::UiRect>(), settings.object().get<engine::UiRect>()};
    intro.MoveButtons = {titleCard.get<engine::UiRect>()};
    intro.ScaleButtons = {play.object().get<engine::UiRect>()};
    intro.UnlockAllImages = {coinBadge.get<engine::UiRect>()};
    intro.RotatesImages = {spin.object().get<engine::UiRect>()};
    intro.UnlockTrainImages = {trainAdIcon.get<engine::UiRect>()};
    intro.Players = garage.models;
    intro.SpeedText3d = ratingLabels;
    intro.Graphics = graphicsMarkers;

    auto& blink = scene.create("SelectedImageAnimate").add<game::SelectedImageAnimate>();
    blink.images = dots;
    blink.time = 0.5f;

    auto& slides = scene.create("TrainUIManager").add<game::TrainUIManager>();
    slides.Trains = garage.models;
    slides.MaxValue = kModelBackZ + 4.0f;

    // Escape closes these from the top down; the tutorial is drawn above the menu's canvas,
    // and a later popup of the canvas above an earlier one.
    auto& keys = scene.create("MenuKeys").add<game::MenuKeys>();
    keys.Popups = {{tutorial, skip},     {wheelPanel, closeWheel},
                   {barPanel, closeBar}, {rewardPanel, rewardOk},
                   {exitPanel, no},      {settingsPanel, closeSettings}};

    auto& guide = tutorial.add<game::TutorialManager>();
    guide.Obj = stepObjects;
    guide.No = 0;
    guide.OkButton = ok.object();
    guide.Tutorial = tutorial;
    guide.SkipButton = skip.object();

    // ---- bindings ----
    bind(ui, play, [&ui, &slides] {
        ui.Next_Button(false);
        slides.MoveTrain();
    });
    bind(ui, freeCoins, [&ui] { ui.RewardedVideo(); });
    bind(ui, bonus, [bar = Ref<SceneObject>(barPanel)] {
        if (bar) bar->setActive(true);
    });
    bind(ui, spin, [openWheel] { openWheel(); });
    bind(ui, settings, [&ui] { ui.SettingPanelOn(); });
    bind(extras, rate, [&extras] { extras.RateUs(); });
    bind(extras, moreGames, [&extras] { extras.MoreGames(); });

    bind(carousel, nextTrain, [&carousel, &slides] {
        carousel.Move_To_Next();
        slides.MoveBackTrain();
        slides.MoveTrain();
    });
    bind(carousel, previous, [&carousel, &slides] {
        carousel.Move_To_Back();
        slides.MoveBackTrain();
        slides.MoveTrain();
    });
    bind(ui, select, [&ui] { ui.ChosePlayer(); });
    bind(ui, buy, [&ui] { ui.Buy(); });
    bind(ui, trainAds, [&ui] { ui.PlayerUnlockRewardedVideo(); });
    bind(ui, garageNext, [&ui] { ui.Next_Button(false); });
    bind(intro, garageHome, [&ui, &intro, &slides] {
        intro.BacktoZero();
        slides.MoveBackAllTrain();
        ui.Back_Button();
    });

    bind(ui, city, [&ui] { ui.Next_Button(false); });
    bind(ui, hill, [&ui] { ui.Next_Button(true); });
    bind(modeBuy, buyHill, [&modeBuy] { modeBuy.BuyModeButton(); });
    bind(ui, hillAd, [&ui] { ui.HillLvlAdModeUnlock(); });

    const auto bindList = [&ui, &lists](LevelList& list, bool hillMode) {
        for (int k = 0; k < kLevelsPerMode; ++k) {
            SceneObject& tile = list.entries->childAt(static_cast<std::size_t>(k));
            auto& centring = *list.centring;
            bind(lists, *tile.get<engine::Button>(), [&ui, &lists, &centring, &tile, k] {
                lists.Mission(k);
                centring.CenterOnItem(*tile.get<engine::UiRect>());
                ui.SelectLevel(k);
            });
            SceneObject& adButton =
                *list.adEntries->childAt(static_cast<std::size_t>(k)).child("LevelADButton");
            auto& remember = *adButton.get<game::LvlButton>();
            bind(ui, *adButton.get<engine::Button>(), [&ui, &remember, hillMode, k] {
                if (hillMode) {
                    remember.HillLevelNumber(k);
                    ui.HillLvlAdButtonUnlock();
                } else {
                    remember.LevelNumber(k);
                    ui.CityLvlAdButtonUnlock();
                }
            });
        }
    };
    bindList(cityList, false);
    bindList(hillList, true);

    bind(ui, back, [&ui] { ui.Back_Button(); });
    for (std::size_t i = 0; i < graphicsButtons.size(); ++i)
        bind(ui, *graphicsButtons[i], [&ui, i] { ui.toggleOnOFF(static_cast<int>(i)); });
    // Leaving the settings is a pause in play that an interstitial may fill.
    bind(ui, closeSettings, [&ui] {
        ui.SettingPanelOff();
        ui.ShowInter();
    });
    bind(ui, yes, [&ui] { ui.GameExit(); });
    bind(ui, no, [&ui] { ui.ExitPanelOff(); });

    bind(bar, claim, [&bar] {
        bar.stopanim();
        bar.RewardedVideo();
    });

    bind(guide, ok, [&guide] { guide.MoveToNext(); });
    bind(guide, *gotIt, [&guide] { guide.MoveToNext(); });
    bind(guide, skip, [&guide] { guide.SkipTutorial(); });
    bind(guide, *letsGo, [&guide] { guide.SkipTutorial(); });

    // Every button of the menu ticks.
    auto& clicks = *rt.findObjectOf<game::MyAudioManager>();
    for (SceneObject* root : {&canvas, &tutorialCanvas})
        for (engine::Button* b : root->getAllInChildren<engine::Button>(true))
            bind(clicks, *b, [&clicks] { clicks.ClickButton(); });
}

}  // namespace content
