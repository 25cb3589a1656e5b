// The menu's cards, each on a dimmed layer over the panels and hidden as built: the settings
// (music and sound sliders, the graphics choice, the driving aids) and the exit question, which
// open with the medium rectangle at the bottom left and so stand at the right edge; the reward
// announcement; the multiplier bar; the lucky wheel and the card its prize shows.
#include <fmt/format.h>

#include "content/finger_layout.h"
#include "content/menu_aids.h"
#include "content/menu_consent.h"
#include "content/menu_panels.h"
#include "content/menu_ui.h"
#include "content/menu_wheel.h"
#include "engine/animator.h"
#include "engine/collider_2d.h"
#include "engine/rigidbody.h"
#include "menu/LuckySpin.h"

namespace content {

using namespace menu_ui;
using engine::Ref;
using engine::SceneObject;

namespace {

// The settings and exit cards come with the medium rectangle at the bottom left, which is as
// wide as 1050 canvas units on a 4:3 screen: they stand at the right edge, clear of it.
constexpr glm::vec2 kBesideAdCard{800, 800};
constexpr glm::vec2 kBesideAdPosition{-kBesideAdCard.x / 2 - 40, -80};

// The object a wheel reward creates: it pays its coins when it appears and shows a card the
// player closes.
engine::Prefab wheelReward(int coins) {
    return [coins](SceneObject& root) {
        root.name = fmt::format("WheelReward{}", coins);
        root.tag = "WheelReward";
        game::LuckySpin::PayCoins(root.runtime(), coins);
        root.add<engine::Canvas>(engine::CanvasDef{.sortingOrder = 30});
        // Centred under the wheel's pointer, low enough that the segment under it still shows.
        const Modal popup = modal(root, "Popup", {700, 480}, {0, -250});
        popup.layer.setActive(true);
        label(popup.card, "Message", fmt::format("You won {} coins!", coins), {640, 160}, {0, 90},
              56, kInk, true);
        image(popup.card, "Coin", {120, 120}, {0, -40}, kGold, "coin", 60);
        auto& ok = button(popup.card, "OkButton", "OK", {320, 120}, {0, -180}, kGreen);
        ok.onClick.add([root = Ref<SceneObject>(root)] {
            if (root) root->runtime().destroy(*root);
        });
    };
}

}  // namespace

SettingsCard buildSettingsCard(SceneObject& canvas) {
    // By touch the rows stand a finger apart: the privacy switch, the title and CLOSE in one
    // row, MUSIC and SOUND side by side.
    struct Layout {
        glm::vec2 card, cardAt, title, close, closeSize, consent, consentSize;
        glm::vec2 musicLabel, music, soundLabel, sound, sliderSize, graphics, option;
        float titleWidth, titleFont, options, optionStep, aids;
    };
    const Layout at = layoutMetrics(canvas).touch ? Layout{.card = {900, 870},
                                                           .cardAt = {-490, -105},
                                                           .title = {10, 340},
                                                           .close = {310, 340},
                                                           .closeSize = {220, 110},
                                                           .consent = {-310, 340},
                                                           .consentSize = {260, 110},
                                                           .musicLabel = {-360, 160},
                                                           .music = {-155, 160},
                                                           .soundLabel = {100, 160},
                                                           .sound = {305, 160},
                                                           .sliderSize = {190, 36},
                                                           .graphics = {0, 30},
                                                           .option = {260, 100},
                                                           .titleWidth = 370,
                                                           .titleFont = 60,
                                                           .options = -90,
                                                           .optionStep = 290,
                                                           .aids = -300}
                                                  : Layout{.card = kBesideAdCard,
                                                           .cardAt = kBesideAdPosition,
                                                           .title = {0, 320},
                                                           .close = {0, -320},
                                                           .closeSize = {300, 110},
                                                           .consent = {-275, -320},
                                                           .consentSize = {220, 90},
                                                           .musicLabel = {-280, 200},
                                                           .music = {110, 200},
                                                           .soundLabel = {-280, 90},
                                                           .sound = {110, 90},
                                                           .sliderSize = {440, 36},
                                                           .graphics = {0, -20},
                                                           .option = {240, 100},
                                                           .titleWidth = 500,
                                                           .titleFont = 70,
                                                           .options = -120,
                                                           .optionStep = 270,
                                                           .aids = -214};
    SettingsCard s;
    const Modal m = modal(canvas, "SettingPanel", at.card, at.cardAt, anchored({1, 0.5f}));
    s.panel = &m.layer;
    label(m.card, "Title", "SETTINGS", {at.titleWidth, 100}, at.title, at.titleFont, kInk, true);
    label(m.card, "MusicLabel", "MUSIC", {170, 60}, at.musicLabel, 40, kInk, true);
    s.music = &slider(m.card, "MusicSlider", at.sliderSize, at.music,
                      engine::SliderDef{.minValue = -80, .maxValue = 0, .value = 0}, kGreen);
    label(m.card, "SoundLabel", "SOUND", {170, 60}, at.soundLabel, 40, kInk, true);
    s.sound = &slider(m.card, "SoundSlider", at.sliderSize, at.sound,
                      engine::SliderDef{.minValue = -80, .maxValue = 0, .value = 0}, kGreen);
    label(m.card, "GraphicsLabel", "GRAPHICS", {400, 60}, at.graphics, 40, kInk, true);
    // The star of the chosen option stands on its top right corner, clear of the caption.
    const std::array<const char*, 3> qualities = {"LOW", "MEDIUM", "HIGH"};
    for (std::size_t i = 0; i < qualities.size(); ++i) {
        auto& b = button(m.card, fmt::format("{}Option", qualities[i]), qualities[i], at.option,
                         {(static_cast<float>(i) - 1.0f) * at.optionStep, at.options}, kBlue);
        b.object().child("Text")->get<engine::Text>()->fontSize = 40;
        SceneObject& tick =
            image(b.object(), "Marker", {50, 50}, {0.5f * at.option.x - 10, 0.5f * at.option.y - 5},
                  kGold, "star", 25);
        tick.get<engine::Image>()->raycastTarget = false;
        s.graphicsMarkers.emplace_back(tick);
        s.graphicsButtons.push_back(&b);
    }
    addDrivingAidSettings(m.card, at.aids);
    addConsentSetting(m.card, at.consent, at.consentSize);
    s.close = &button(m.card, "CloseButton", "CLOSE", at.closeSize, at.close, kGrey);
    return s;
}

ExitCard buildExitCard(SceneObject& canvas) {
    const Modal m =
        modal(canvas, "ExitPanel", {kBesideAdCard.x, 500}, kBesideAdPosition, anchored({1, 0.5f}));
    label(m.card, "Question", "Leave the game?", {700, 140}, {0, 110}, 64, kInk, true);
    return {.panel = &m.layer,
            .yes = &button(m.card, "YesButton", "YES", {300, 120}, {-170, -120}, kOrange),
            .no = &button(m.card, "NoButton", "NO", {300, 120}, {170, -120}, kGreen)};
}

RewardCard buildRewardCard(SceneObject& canvas) {
    RewardCard r;
    const Modal m = modal(canvas, "RewardSuccess", {900, 500});
    r.panel = &m.layer;
    r.message = &label(m.card, "Message", "", {820, 160}, {0, 90}, 60, kInk, true);
    image(m.card, "Coin", {110, 110}, {0, -40}, kGold, "coin", 55);
    r.ok = &button(m.card, "OkButton", "OK", {300, 120}, {0, -170}, kGreen);
    closeOnClick(*r.ok, m.layer);
    return r;
}

MultiplierBar buildMultiplierBar(SceneObject& canvas) {
    MultiplierBar b;
    // By touch the card is taller, so that CLOSE stands a finger under CLAIM.
    const bool touch = layoutMetrics(canvas).touch;
    const Modal m = modal(canvas, "RewardBarPanel", {1300, touch ? 760.0f : 700.0f});
    b.panel = &m.layer;
    label(m.card, "Title", "STOP THE NEEDLE", {1100, 100}, {0, 270}, 64, kInk, true);
    b.oldBar = &uiObject(m.card, "OldRewardBar", {1100, 300}, {0, 20});
    const std::array<int, 5> multipliers = {2, 3, 5, 3, 2};
    const std::array<glm::vec4, 5> zoneColours = {kBlue, kGreen, kGold, kGreen, kBlue};
    for (std::size_t i = 0; i < multipliers.size(); ++i) {
        SceneObject& zone =
            image(*b.oldBar, fmt::format("{}", multipliers[i]), {200, 110},
                  {(static_cast<float>(i) - 2.0f) * 210.0f, 40}, zoneColours[i], "panel", 14);
        label(zone, "Text", fmt::format("x{}", multipliers[i]), {200, 110}, {0, 0}, 52, kWhite,
              true);
        zone.add<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {200, 110}});
    }
    b.needle = &image(*b.oldBar, "Needle", {16, 170}, {0, 40}, kInk, "", 4);
    b.needle->add<engine::BoxCollider2D>(
        engine::BoxCollider2DDef{.size = {16, 170}, .isTrigger = true});
    b.needle->add<engine::Rigidbody2D>().isKinematic = true;
    engine::AnimationClip sweep{.loop = true};
    sweep.tracks.push_back(
        {.channel = engine::AnimationTrack::Channel::Position,
         .keys = {{0.0f, {-430, 40, 0}}, {1.2f, {430, 40, 0}}, {2.4f, {-430, 40, 0}}}});
    b.needle->add<engine::Animator>(engine::AnimatorDef{.states = {{"Sweep", sweep}}});
    // Low enough that the needle, which stands over the zones, stays clear of it.
    b.claim = &button(*b.oldBar, "ClaimButton", "CLAIM", {360, 120}, {0, -145}, kPurple);
    icon(b.claim->object(), "ad", {-140, 0});
    b.newBar = &uiObject(m.card, "NewRewardBar", {1100, 300}, {0, 20});
    b.coins = &label(*b.newBar, "Coins", "0", {600, 160}, {0, 40}, 110, kOrange, true);
    image(*b.newBar, "Coin", {120, 120}, {-300, 40}, kGold, "coin", 60);
    b.newBar->setActive(false);
    b.close =
        &button(m.card, "CloseButton", "CLOSE", {280, 100}, {0, touch ? -305.0f : -280.0f}, kGrey);
    closeOnClick(*b.close, m.layer);
    return b;
}

WheelCard buildWheelCard(SceneObject& canvas) {
    const Modal m = modal(canvas, "WheelPanel", {1000, 780});
    label(m.card, "Title", "LUCKY SPIN", {800, 90}, {0, 340}, 60, kInk, true);
    auto& spin = button(m.card, "SpinButton", "SPIN", {320, 110}, {-180, -300}, kGreen);
    auto& close = button(m.card, "CloseButton", "CLOSE", {280, 110}, {180, -300}, kGrey);
    closeOnClick(close, m.layer);
    return {.panel = &m.layer,
            .close = &close,
            .open = buildLuckyWheel(m.layer, m.card, spin, wheelReward)};
}

}  // namespace content
