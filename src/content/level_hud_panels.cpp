// The level HUD's panels (see level_hud_panels.h), in the order the HUD builder makes them,
// which is their drawing order (later on top): the readouts, the driving controls, the
// slow-down message, the turn choice, then the objective, tutorial, pause, win and loss panels.
#include "content/level_hud_panels.h"

#include <string>

#include "content/finger_layout.h"
#include "engine/ui_kit.h"
#include "level/LevelCompleteManager.h"
#include "level/TrainSwitchOnOFF.h"

namespace content {

namespace ui = engine::ui_kit;
using engine::SceneObject;
using ui::bar;
using ui::bind;
using ui::button;
using ui::label;
using ui::panel;
using ui::rect;

namespace {

// A panel against the right edge of the screen, its middle 90 units below the screen's middle,
// so that it stays clear of the top banner (162 units tall) and of the coin box under it
// whatever the screen's shape.
SceneObject& outcomePanel(SceneObject& parent, std::string name, glm::vec2 size, glm::vec4 colour) {
    constexpr float kRightMargin = 40.0f;
    SceneObject& o = panel(parent, std::move(name), size, colour);
    auto* r = o.get<engine::UiRect>();
    r->anchorMin = r->anchorMax = {1.0f, 0.5f};
    o.transform().setLocalPosition({-0.5f * size.x - kRightMargin, -90.0f, 0.0f});
    return o;
}

SceneObject& arrow(SceneObject& canvas, std::string name, glm::vec2 position) {
    SceneObject& o = rect(canvas, std::move(name), {160, 120}, {0.5f, 0.5f}, position);
    o.add<engine::Image>(
        engine::ImageDef{.colour = {1, 1, 1, 0.9f}, .sprite = "arrow", .raycastTarget = false});
    return o;
}

}  // namespace

HudReadouts buildHudReadouts(SceneObject& canvas, const LevelData& level) {
    constexpr float kBanner = kHudBanner;
    HudReadouts r;
    r.speedBar = &bar(canvas, "SpeedBar", {560, 40}, {0, 1}, {330, -kBanner - 70},
                      {0.2f, 0.85f, 0.35f, 1}, 80.0f);
    r.speedText = &label(canvas, "SpeedText", "0 km/h", {300, 60}, {0, 1}, {330, -kBanner - 130});
    r.heatBar = &bar(canvas, "HeatBar", {400, 28}, {0, 1}, {250, -kBanner - 185},
                     {0.95f, 0.35f, 0.15f, 1}, 1.0f);
    r.heatLabel =
        &label(canvas, "HeatLabel", "Heat", {120, 40}, {0, 1}, {510, -kBanner - 185}, 32.0f);
    // By touch the coin box stands under the row of pause and camera buttons.
    const bool touch = layoutMetrics(canvas).touch;
    SceneObject& coinBox =
        rect(canvas, "CoinBox", {260, 80}, {1, 1},
             touch ? glm::vec2{-300, -kBanner - 290} : glm::vec2{-300, -kBanner - 70});
    coinBox.add<engine::Image>(engine::ImageDef{.colour = {0, 0, 0, 0.45f}, .cornerRadius = 40});
    rect(coinBox, "CoinIcon", {60, 60}, {0, 0.5f}, {45, 0})
        .add<engine::Image>(engine::ImageDef{.sprite = "coin", .raycastTarget = false});
    r.coinText = &label(coinBox, "CoinText", "0", {160, 70}, {0.5f, 0.5f}, {30, 0});
    r.distanceText =
        &label(canvas, "DistanceText", "", {560, 60}, {0.5f, 1}, {0, -kBanner - 190}, 46.0f);
    if (level.countdown)
        r.timerText =
            &label(canvas, "TimerText", "", {240, 70}, {0.5f, 1}, {0, -kBanner - 120}, 56.0f);
    SceneObject& adTimer = rect(canvas, "AdTimer", {300, 60}, {0.5f, 1}, {0, -kBanner - 250});
    r.adTimerText = &adTimer.add<engine::Text>(engine::TextDef{.text = "", .fontSize = 36});
    adTimer.setActive(false);
    return r;
}

DrivingControls buildDrivingControls(SceneObject& canvas) {
    constexpr float kBanner = kHudBanner;
    DrivingControls c;
    if (!layoutMetrics(canvas).touch) {
        c.lever = &bar(canvas, "ThrottleLever", {360, 50}, {1, 0}, {-140, 380},
                       {0.95f, 0.75f, 0.15f, 1}, 1.0f);
        c.throttleUp = &button(canvas, "ThrottleUpButton", "+", {150, 130}, {1, 0}, {-300, 520});
        c.throttleDown =
            &button(canvas, "ThrottleDownButton", "-", {150, 130}, {1, 0}, {-300, 370});
        c.brake = &button(canvas, "BrakeButton", "BRAKE", {300, 150}, {1, 0}, {-220, 130},
                          {0.85f, 0.2f, 0.15f, 1});
        c.horn = &button(canvas, "HornButton", "HORN", {200, 110}, {0, 0}, {150, 130},
                         {0.5f, 0.5f, 0.55f, 1});
        c.camera =
            &button(canvas, "CameraButton", "CAM", {160, 110}, {1, 1}, {-120, -kBanner - 190});
        c.pause = &button(canvas, "PauseButton", "II", {110, 110}, {1, 1}, {-85, -kBanner - 70});
    } else {
        // By touch: +, - and BRAKE in the lower right corner under the right thumb, HORN in the
        // lower left under the left one; pause and CAM side by side in the top right corner, a
        // finger's width under the banner and well above the throttle.
        c.lever = &bar(canvas, "ThrottleLever", {360, 50}, {1, 0}, {-120, 385},
                       {0.95f, 0.75f, 0.15f, 1}, 1.0f);
        c.throttleUp = &button(canvas, "ThrottleUpButton", "+", {170, 160}, {1, 0}, {-310, 480});
        c.throttleDown =
            &button(canvas, "ThrottleDownButton", "-", {170, 160}, {1, 0}, {-310, 290});
        c.brake = &button(canvas, "BrakeButton", "BRAKE", {320, 160}, {1, 0}, {-230, 105},
                          {0.85f, 0.2f, 0.15f, 1});
        c.horn = &button(canvas, "HornButton", "HORN", {220, 160}, {0, 0}, {160, 105},
                         {0.5f, 0.5f, 0.55f, 1});
        c.camera =
            &button(canvas, "CameraButton", "CAM", {180, 150}, {1, 1}, {-310, -kBanner - 140});
        c.pause = &button(canvas, "PauseButton", "II", {150, 150}, {1, 1}, {-110, -kBanner - 140});
    }
    c.lever->object().transform().setLocalEuler({0, 0, 90});
    return c;
}

engine::Text& buildSlowDownMessage(SceneObject& canvas) {
    // Low enough that its pulse (to 1.5 times) stays clear of the countdown under the banner.
    auto& message = label(canvas, "SlowDownMassage", "Slow down!", {600, 120}, {0.5f, 0.5f},
                          {0, 60}, 60.0f, {1.0f, 0.85f, 0.1f, 1});
    message.object().transform().setLocalScale(glm::vec3(0.0f));
    message.object().setActive(false);
    return message;
}

std::vector<engine::Ref<SceneObject>> buildTurnChoice(engine::Scene& scene, SceneObject& canvas,
                                                      const LevelData& level,
                                                      const LevelWorld& world) {
    auto& turns = scene.create("TrainSwitchOnOFF").add<game::TrainSwitchOnOFF>();
    if (level.junctions.empty()) return {};
    const bool touch = layoutMetrics(canvas).touch;
    const glm::vec2 size = touch ? glm::vec2{300, 150} : glm::vec2{250, 120};
    auto& left = button(canvas, "LeftTurnButton", "Left line", size, {0, 0},
                        touch ? glm::vec2{175, 300} : glm::vec2{175, 340});
    auto& right = button(canvas, "RightTurnButton", "Right line", size, {0, 0},
                         touch ? glm::vec2{505, 300} : glm::vec2{445, 340});
    bind(left, turns, &game::TrainSwitchOnOFF::ONLeftTurnCubes);
    bind(right, turns, &game::TrainSwitchOnOFF::ONRihgtTurnCubes);
    turns.LeftText =
        &label(canvas, "LeftText", "Left line set", {420, 70}, {0.5f, 0.5f}, {0, 120}).object();
    turns.RightText =
        &label(canvas, "RightText", "Right line set", {420, 70}, {0.5f, 0.5f}, {0, 120}).object();
    SceneObject& leftArrow = arrow(canvas, "LeftArrow", {-300, 120});
    leftArrow.transform().setLocalEuler({0, 0, 180});
    SceneObject& rightArrow = arrow(canvas, "RightArrow", {300, 120});
    turns.LeftTurnCubes = {world.leftLever, engine::Ref<SceneObject>(leftArrow)};
    turns.RightTurnCubes = {world.rightLever, engine::Ref<SceneObject>(rightArrow)};
    return {&left.object(), &right.object()};
}

ObjectivePanel buildObjectivePanel(SceneObject& canvas) {
    ObjectivePanel o;
    // In the middle, clear of the banner and of the readouts under it (the lowest, the
    // distance to the platform, ends 382 units under the canvas's top edge at 16:9), and above
    // the tutorial, so that both can be read and closed. Narrow enough to keep clear of the
    // throttle buttons and the camera button beside it.
    o.panel = &panel(canvas, "ObjectivePanel", {1040, 310}, {0.1f, 0.14f, 0.24f, 0.92f});
    o.panel->transform().setLocalPosition({0, -25, 0});
    o.text = &label(*o.panel, "ObjectiveText", "", {960, 140}, {0.5f, 0.5f}, {0, 70}, 50.0f);
    o.ok = &button(*o.panel, "ObjectiveOkButton", "OK", {300, 100}, {0.5f, 0.5f}, {0, -80});
    o.panel->setActive(false);
    return o;
}

TutorialPanel buildTutorialPanel(SceneObject& canvas) {
    TutorialPanel t;
    t.panel = &panel(canvas, "TutorialPanel", {1000, 330}, {0.12f, 0.12f, 0.14f, 0.9f});
    t.panel->transform().setLocalPosition({0, -365, 0});
    t.panel->tag = "Tutorial";
    const char* pageTexts[] = {
        "Hold + to open the throttle, - to close it (W and S on a keyboard).",
        "Hold BRAKE (Space) to slow down: the brake slows the train evenly.",
        "Stop with the whole engine inside the platform to win."};
    for (int i = 0; i < 3; ++i) {
        SceneObject& page = label(*t.panel, "TutorialPage" + std::to_string(i), pageTexts[i],
                                  {900, 180}, {0.5f, 0.5f}, {0, 50}, 44.0f)
                                .object();
        page.setActive(false);
        t.pages.emplace_back(&page);
    }
    t.next = &button(*t.panel, "TutorialNextButton", "Next", {300, 90}, {0.5f, 0.5f}, {0, -95});
    return t;
}

PausePanel buildPausePanel(SceneObject& canvas) {
    PausePanel p;
    p.panel = &rect(canvas, "PausePanel", {0, 0}, {0.5f, 0.5f});
    p.panel->get<engine::UiRect>()->anchorMin = {0, 0};
    p.panel->get<engine::UiRect>()->anchorMax = {1, 1};
    p.panel->add<engine::Image>(engine::ImageDef{.colour = {0, 0, 0, 0.55f}});
    // By touch the frame is taller and its rows a finger apart.
    const bool touch = layoutMetrics(canvas).touch;
    const float row = touch ? 150.0f : 110.0f;
    const float step = touch ? 180.0f : 130.0f;
    const float top = touch ? 130.0f : 70.0f;
    p.frame = &panel(*p.panel, "Frame", {900, touch ? 720.0f : 640.0f}, {0.95f, 0.95f, 0.97f, 1});
    p.frame->transform().setLocalScale(glm::vec3(0.0f));
    label(*p.frame, "PausedText", "Paused", {600, 100}, {0.5f, 0.5f}, {0, top + 150}, 70.0f,
          {0.15f, 0.15f, 0.2f, 1});
    p.resume = &button(*p.frame, "ResumeButton", "Resume", {500, row}, {0.5f, 0.5f}, {0, top});
    p.home =
        &button(*p.frame, "PauseHomeButton", "Home", {500, row}, {0.5f, 0.5f}, {0, top - step});
    p.retry = &button(*p.frame, "PauseRetryButton", "Retry", {240, row}, {0.5f, 0.5f},
                      {-130, top - 2 * step});
    p.panel->setActive(false);
    return p;
}

// The win and loss panels open together with a medium-rectangle ad at the bottom left (at 16:9
// it takes the left 41% and the bottom 61% of the screen; at 4:3 the left 55%) and the banner
// along the top: they sit against the right edge, between the banner and the bottom, and are
// narrow enough for the room a 4:3 screen leaves right of the ad.
OutcomePanel buildWinPanel(LevelBuild& build, const LevelWorld& world, SceneObject& canvas) {
    OutcomePanel w;
    w.panel = &outcomePanel(canvas, "WinPanel", {800, 700}, {0.98f, 0.95f, 0.85f, 1});
    label(*w.panel, "WinTitle", "Level complete!", {740, 110}, {0.5f, 0.5f}, {0, 250}, 64.0f,
          {0.2f, 0.5f, 0.15f, 1});
    auto& stars = w.panel->add<game::LevelCompleteManager>();
    for (int i = 0; i < 3; ++i) {
        SceneObject& star = rect(*w.panel, "Star" + std::to_string(i), {150, 150}, {0.5f, 0.5f},
                                 {-200.0f + 200.0f * float(i), 100});
        star.add<engine::Image>(engine::ImageDef{
            .colour = {1.0f, 0.8f, 0.1f, 1}, .sprite = "star", .raycastTarget = false});
        star.transform().setLocalScale(glm::vec3(0.0f));
        stars.Stars.emplace_back(&star);
    }
    w.reward = &label(*w.panel, "RewardText", "0", {500, 90}, {0.5f, 0.5f}, {0, -50}, 64.0f,
                      {0.6f, 0.45f, 0.05f, 1});
    // By touch the buttons grow to a finger's height: they stand lower, clear of the best-stop
    // line under the stop's distance.
    const bool touch = layoutMetrics(canvas).touch;
    const float apart = touch ? 255.0f : 245.0f;
    const float row = touch ? -258.0f : -230.0f;
    w.home = &button(*w.panel, "WinHomeButton", "Home", {220, 110}, {0.5f, 0.5f}, {-apart, row});
    w.retry = &button(*w.panel, "WinRetryButton", "Retry", {220, 110}, {0.5f, 0.5f}, {0, row});
    w.next = &button(*w.panel, "WinNextButton", "Next", {220, 110}, {0.5f, 0.5f}, {apart, row},
                     {0.18f, 0.62f, 0.3f, 1});
    buildRouteAndStopReadouts(build, world, canvas, *w.panel);
    w.panel->setActive(false);
    return w;
}

OutcomePanel buildLossPanel(SceneObject& canvas) {
    OutcomePanel l;
    l.panel = &outcomePanel(canvas, "WaterFall", {800, 600}, {0.2f, 0.08f, 0.08f, 0.95f});
    label(*l.panel, "LossTitle", "Crashed!", {700, 120}, {0.5f, 0.5f}, {0, 150}, 80.0f);
    l.home = &button(*l.panel, "LossHomeButton", "Home", {320, 120}, {0.5f, 0.5f}, {-180, -150});
    l.retry = &button(*l.panel, "LossRetryButton", "Retry", {320, 120}, {0.5f, 0.5f}, {180, -150},
                      {0.18f, 0.62f, 0.3f, 1});
    l.panel->setActive(false);
    return l;
}

}  // namespace content
