// The menu's first panel: the title card (dropped into its slot by the intro), PLAY with its
// shine, the four round buttons (free coins by an ad, the multiplier bar, the wheel, the
// settings) and the row of RATE US and MORE GAMES; and the row drawn over every panel: BACK in
// the top left corner and the coin balance in the top right.
#include "content/finger_layout.h"
#include "content/menu_panels.h"
#include "content/menu_ui.h"

namespace content {

using namespace menu_ui;
using engine::SceneObject;

StartPanel buildStartPanel(SceneObject& canvas) {
    StartPanel s;
    s.panel = &image(canvas, "StartPanel", {0, 0}, {0, 0}, {0.33f, 0.67f, 0.93f, 0.3f}, "", 0,
                     stretched());
    // By touch everything stands a little higher, so that PLAY, which pulses, keeps a finger's
    // room from the row under it.
    const bool touch = layoutMetrics(canvas).touch;
    // The intro drops the title to local y = 0 of its slot, under the top row.
    SceneObject& titleSlot =
        uiObject(*s.panel, "TitleSlot", {1000, 150}, {0, touch ? 130.0f : 110.0f});
    s.titleCard = &image(titleSlot, "Title", {1000, 150}, {0, 700}, kPanel, "panel", 48);
    label(*s.titleCard, "Text", "ALL ABOARD!", {940, 140}, {0, 0}, 92, kInk, true);
    s.play =
        &button(*s.panel, "PlayButton", "PLAY", {520, 170}, {0, touch ? -50.0f : -75.0f}, kGreen);
    s.play->object().child("Text")->get<engine::Text>()->fontSize = 64;
    s.play->object().add<engine::ClipMask>();
    s.shine = &image(s.play->object(), "Shine", {60, 200}, {-300, 0}, {1, 1, 1, 0.45f}, "", 0);
    s.shine->get<engine::Image>()->raycastTarget = false;
    s.shineEnd = &uiObject(s.play->object(), "ShineEnd", {1, 1}, {300, 0});
    // By touch the rows stand a finger apart: 45 units between buttons (room for their pulse),
    // the rows lower.
    const float column = touch ? 345.0f : 320.0f;
    const float roundY = touch ? -275.0f : -260.0f;
    const float rowY = touch ? -465.0f : -420.0f;
    s.freeCoins =
        &button(*s.panel, "FreeCoinsButton", "+300", {300, 130}, {-1.5f * column, roundY}, kPurple);
    icon(s.freeCoins->object(), "ad", {-110, 40});
    s.bonus =
        &button(*s.panel, "BonusButton", "BONUS", {300, 130}, {-0.5f * column, roundY}, kOrange);
    s.spin = &button(*s.panel, "SpinButton", "SPIN", {300, 130}, {0.5f * column, roundY}, kBlue);
    s.settings =
        &button(*s.panel, "SettingsButton", "SETTINGS", {300, 130}, {1.5f * column, roundY}, kGrey);
    s.rate = &button(*s.panel, "RateButton", "RATE US", {300, 110}, {-175, rowY}, kGold);
    s.moreGames = &button(*s.panel, "MoreGamesButton", "MORE GAMES", {touch ? 380.0f : 320.0f, 110},
                          {touch ? 205.0f : 170.0f, rowY}, kBlue);
    return s;
}

TopRow buildTopRow(SceneObject& canvas) {
    TopRow t;
    t.back = &button(canvas, "BackButton", "BACK", {220, 110}, {140, kTopRowY}, kGrey, "button",
                     anchored({0, 1}));
    // Far enough in from the corner that the garage's HOME fits between it and the edge.
    SceneObject& balance = image(canvas, "CoinCounter", {330, 100}, {-460, kTopRowY},
                                 {0, 0, 0, 0.45f}, "panel", 50, anchored({1, 1}));
    balance.get<engine::Image>()->raycastTarget = false;
    t.coinBadge = &image(balance, "Coin", {80, 80}, {-115, 0}, kGold, "coin", 40);
    t.coinBadge->get<engine::Image>()->raycastTarget = false;
    t.balance = &label(balance, "Coins", "0", {220, 90}, {40, 0}, 50, kWhite, true);
    return t;
}

}  // namespace content
