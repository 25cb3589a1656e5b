// The garage: in 3D the hall with the trains in a row, a viewpoint in front of each and the
// camera rig that the carousel moves between them; on the canvas the garage panel (no
// background, the 3D garage shows through): the stats card with the three ratings, the arrows,
// SELECT or the SELECTED badge, BUY with the price, the ad unlock with the ads left under
// "WATCH", NEXT and HOME, and a row of dots, one per train.
#include <fmt/format.h>

#include "content/menu_panels.h"
#include "content/menu_ui.h"
#include "content/models.h"
#include "content/models_garage.h"
#include "engine/camera.h"

namespace content {

using namespace menu_ui;
using engine::SceneObject;

namespace {
constexpr float kTrainSpacing = 40.0f;  // metres between garage models
}

Garage buildGarage(engine::Scene& scene, int trains) {
    Garage garage;
    SceneObject& root = scene.create("Garage");
    // Models rest at local z = -152 (where TrainUIManager slides them back to); the root puts
    // that line at world z = 0.
    root.transform().setLocalPosition({0, 0, -kModelBackZ});
    buildGarageHall(
        root,
        {.bays = trains, .spacing = kTrainSpacing, .trainZ = kModelBackZ, .trainYaw = 145.0f});
    for (int i = 0; i < trains; ++i) {
        const float x = kTrainSpacing * static_cast<float>(i);
        SceneObject& model = root.createChild(fmt::format("Train{}", i));
        model.transform().setLocalPosition({x, 0, kModelBackZ});
        model.transform().setLocalEuler({0, 145, 0});
        buildTrain(model, i, false);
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

GaragePanel buildGaragePanel(SceneObject& canvas, int trains) {
    GaragePanel g;
    g.panel = &uiObject(canvas, "GaragePanel", {0, 0}, {0, 0}, stretched());
    SceneObject& stats =
        image(*g.panel, "Stats", {520, 470}, {-620, -90}, {1, 1, 1, 0.9f}, "panel", 32);
    label(stats, "Heading", "GARAGE", {480, 80}, {0, 175}, 56, kInk, true);
    const std::array<const char*, 3> ratingNames = {"SPEED", "BRAKE", "ACCELERATION"};
    for (std::size_t i = 0; i < 3; ++i) {
        const float y = 80.0f - static_cast<float>(i) * 110.0f;
        engine::Text& caption = label(stats, fmt::format("{}Label", ratingNames[i]), ratingNames[i],
                                      {300, 44}, {-80, y + 10}, 32, kInk, true);
        caption.alignment = engine::TextAlign::MiddleLeft;
        g.ratingLabels.emplace_back(caption.object());
        g.ratingBars[i] = &slider(
            stats, fmt::format("{}Slider", ratingNames[i]), {360, 26}, {-50, y - 30},
            engine::SliderDef{
                .minValue = 0, .maxValue = 100, .wholeNumbers = true, .interactable = false},
            kOrange);
        g.ratingTexts[i] = &label(stats, fmt::format("{}Value", ratingNames[i]), "0", {100, 50},
                                  {190, y - 30}, 36);
    }
    g.previous = &button(*g.panel, "PreviousTrain", "<", {130, 170}, {-260, 40}, kBlue);
    g.nextTrain = &button(*g.panel, "NextTrain", ">", {130, 170}, {800, 40}, kBlue);
    g.select = &button(*g.panel, "SelectButton", "SELECT", {380, 130}, {0, -330}, kGreen);
    g.selected = &image(*g.panel, "SelectedBadge", {380, 130}, {0, -330}, kGold, "panel", 28);
    label(*g.selected, "Text", "SELECTED", {360, 120}, {0, 0}, 46, kInk, true);
    // BUY and the ad unlock stand right of the stats card, a finger's width clear of it. The
    // ad unlock reads "WATCH" over the number of ads left, beside the ad mark.
    g.buy = &button(*g.panel, "BuyButton", "", {380, 130}, {-110, -340}, kOrange);
    icon(g.buy->object(), "coin", {-120, 0});
    g.price = &label(g.buy->object(), "Price", "0", {240, 110}, {50, 0}, 50, kWhite, true);
    g.trainAds = &button(*g.panel, "TrainAdsButton", "", {380, 130}, {330, -340}, kPurple);
    g.trainAdIcon = &icon(g.trainAds->object(), "ad", {-120, 0});
    label(g.trainAds->object(), "Watch", "WATCH", {240, 44}, {50, 30}, 30, kWhite, true);
    g.adsLeft =
        &label(g.trainAds->object(), "AdsLeft", "0", {240, 60}, {50, -22}, 50, kWhite, true);
    g.next = &button(*g.panel, "NextButton", "NEXT", {300, 130}, {-200, 110}, kGreen, "button",
                     anchored({1, 0}));
    g.home = &button(*g.panel, "HomeButton", "HOME", {240, 110}, {-140, kTopRowY}, kGrey, "button",
                     anchored({1, 1}));
    for (int i = 0; i < trains; ++i) {
        SceneObject& dot = image(*g.panel, fmt::format("Dot{}", i), {36, 36},
                                 {(static_cast<float>(i) - 2.5f) * 60.0f, -470}, kGold, "star", 18);
        dot.get<engine::Image>()->raycastTarget = false;
        g.dots.emplace_back(dot);
    }
    g.panel->setActive(false);
    return g;
}

}  // namespace content
