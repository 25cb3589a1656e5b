// The level's HUD and its game components. The canvas holds, drawn in this order (later on
// top): the driving readouts and controls (speed bar and km/h, heat gauge, coins, countdown,
// distance to the platform, throttle lever with its two buttons, brake, horn, camera and turn
// buttons, the slow-down message), then the panels: objective, tutorial, pause, win and loss.
// The components that run the HUD are bound here to the panels, the trains of the world part
// and the cameras of the camera builder: SignalManager (made first by the frame),
// INGameUIManager, CoinManager, TimerScript (only where the level has a countdown),
// InGameTutorialManager, TrainSwitchOnOFF, TrainDriver and OffTreeComponent. TrainDriver also
// takes Escape to the pause and, once the win or loss panel shows, hides the driving controls.

#include "content/level_aids.h"
#include "content/level_scene.h"
#include "content/sound_synth.h"
#include "content/spoken_objectives.h"
#include "engine/audio.h"
#include "engine/ui.h"
#include "engine/ui_kit.h"
#include "level/CoinManager.h"
#include "level/CollisionDetection.h"
#include "level/INGameUIManager.h"
#include "level/InGameTutorialManager.h"
#include "level/LevelCompleteManager.h"
#include "level/OffTreeComponent.h"
#include "level/PauseOnFocusLoss.h"
#include "level/SignalManager.h"
#include "level/TimerScript.h"
#include "level/TrainDriver.h"
#include "level/TrainSwitchOnOFF.h"

namespace content {

namespace ui = engine::ui_kit;
namespace {

using engine::SceneObject;

std::shared_ptr<const engine::AudioClip> clip(std::string name, std::vector<float> samples) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = std::move(name);
    c->sampleRate = synth::kSampleRate;
    c->samples = std::move(samples);
    return c;
}

using ui::bar;
using ui::bind;
using ui::button;
using ui::label;
using ui::panel;
using ui::rect;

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

}  // namespace

void buildLevelHud(LevelBuild& build, LevelWorld& world, game::SignalManager& starter) {
    engine::Scene& scene = build.scene;
    const LevelData& level = build.level;
    SceneObject& canvas = scene.create("HUD");
    canvas.add<engine::Canvas>();
    // The level shows an adaptive banner along the top of the screen (about 15% of its height):
    // everything anchored to the top edge sits below it.
    constexpr float kBanner = 170.0f;

    // ---- readouts ----
    buildReadoutPlate(canvas, kBanner);
    auto& speedBar = bar(canvas, "SpeedBar", {560, 40}, {0, 1}, {330, -kBanner - 70},
                         {0.2f, 0.85f, 0.35f, 1}, 80.0f);
    auto& speedText =
        label(canvas, "SpeedText", "0 km/h", {300, 60}, {0, 1}, {330, -kBanner - 130});
    auto& heatBar = bar(canvas, "HeatBar", {400, 28}, {0, 1}, {250, -kBanner - 185},
                        {0.95f, 0.35f, 0.15f, 1}, 1.0f);
    auto& heatLabel =
        label(canvas, "HeatLabel", "Heat", {120, 40}, {0, 1}, {510, -kBanner - 185}, 32.0f);
    SceneObject& coinBox = rect(canvas, "CoinBox", {260, 80}, {1, 1}, {-300, -kBanner - 70});
    coinBox.add<engine::Image>(engine::ImageDef{.colour = {0, 0, 0, 0.45f}, .cornerRadius = 40});
    rect(coinBox, "CoinIcon", {60, 60}, {0, 0.5f}, {45, 0})
        .add<engine::Image>(engine::ImageDef{.sprite = "coin", .raycastTarget = false});
    auto& coinText = label(coinBox, "CoinText", "0", {160, 70}, {0.5f, 0.5f}, {30, 0});
    auto& distanceText =
        label(canvas, "DistanceText", "", {560, 60}, {0.5f, 1}, {0, -kBanner - 190}, 46.0f);
    engine::Text* timerText = nullptr;
    if (level.countdown)
        timerText =
            &label(canvas, "TimerText", "", {240, 70}, {0.5f, 1}, {0, -kBanner - 120}, 56.0f);
    SceneObject& adTimer = rect(canvas, "AdTimer", {300, 60}, {0.5f, 1}, {0, -kBanner - 250});
    auto& adTimerText = adTimer.add<engine::Text>(engine::TextDef{.text = "", .fontSize = 36});
    adTimer.setActive(false);

    // ---- driving controls ----
    auto& lever = bar(canvas, "ThrottleLever", {360, 50}, {1, 0}, {-140, 380},
                      {0.95f, 0.75f, 0.15f, 1}, 1.0f);
    lever.object().transform().setLocalEuler({0, 0, 90});
    auto& throttleUp = button(canvas, "ThrottleUpButton", "+", {150, 130}, {1, 0}, {-300, 520});
    auto& throttleDown = button(canvas, "ThrottleDownButton", "-", {150, 130}, {1, 0}, {-300, 370});
    auto& brake = button(canvas, "BrakeButton", "BRAKE", {300, 150}, {1, 0}, {-220, 130},
                         {0.85f, 0.2f, 0.15f, 1});
    auto& horn = button(canvas, "HornButton", "HORN", {200, 110}, {0, 0}, {150, 130},
                        {0.5f, 0.5f, 0.55f, 1});
    auto& cameraButton =
        button(canvas, "CameraButton", "CAM", {160, 110}, {1, 1}, {-120, -kBanner - 190});
    auto& pauseButton =
        button(canvas, "PauseButton", "II", {110, 110}, {1, 1}, {-85, -kBanner - 70});
    keepUnderTopBanner(canvas, kBanner);

    // Low enough that its pulse (to 1.5 times) stays clear of the countdown under the banner.
    auto& slowMessage = label(canvas, "SlowDownMassage", "Slow down!", {600, 120}, {0.5f, 0.5f},
                              {0, 60}, 80.0f, {1.0f, 0.85f, 0.1f, 1});
    slowMessage.object().transform().setLocalScale(glm::vec3(0.0f));
    slowMessage.object().setActive(false);

    // The turn choice: one button per side, its label and its arrow; the lever of each side's
    // set lies in the world (see LevelWorld).
    auto& turns = scene.create("TrainSwitchOnOFF").add<game::TrainSwitchOnOFF>();
    std::vector<engine::Ref<SceneObject>> turnButtons;
    if (!level.junctions.empty()) {
        auto& left = button(canvas, "LeftTurnButton", "Left line", {250, 120}, {0, 0}, {175, 340});
        auto& right =
            button(canvas, "RightTurnButton", "Right line", {250, 120}, {0, 0}, {445, 340});
        turnButtons = {&left.object(), &right.object()};
        bind(left, turns, &game::TrainSwitchOnOFF::ONLeftTurnCubes);
        bind(right, turns, &game::TrainSwitchOnOFF::ONRihgtTurnCubes);
        turns.LeftText =
            &label(canvas, "LeftText", "Left line set", {420, 70}, {0.5f, 0.5f}, {0, 120}).object();
        turns.RightText =
            &label(canvas, "RightText", "Right line set", {420, 70}, {0.5f, 0.5f}, {0, 120})
                 .object();
        SceneObject& leftArrow = rect(canvas, "LeftArrow", {160, 120}, {0.5f, 0.5f}, {-300, 120});
        leftArrow.add<engine::Image>(
            engine::ImageDef{.colour = {1, 1, 1, 0.9f}, .sprite = "arrow", .raycastTarget = false});
        leftArrow.transform().setLocalEuler({0, 0, 180});
        SceneObject& rightArrow = rect(canvas, "RightArrow", {160, 120}, {0.5f, 0.5f}, {300, 120});
        rightArrow.add<engine::Image>(
            engine::ImageDef{.colour = {1, 1, 1, 0.9f}, .sprite = "arrow", .raycastTarget = false});
        turns.LeftTurnCubes = {world.leftLever, engine::Ref<SceneObject>(leftArrow)};
        turns.RightTurnCubes = {world.rightLever, engine::Ref<SceneObject>(rightArrow)};
    }

    // ---- panels ----
    // The objective sits above the tutorial so that both can be read and closed.
    SceneObject& objective =
        panel(canvas, "ObjectivePanel", {1200, 460}, {0.1f, 0.14f, 0.24f, 0.92f});
    objective.transform().setLocalPosition({0, 200, 0});
    auto& objectiveText =
        label(objective, "ObjectiveText", "", {1080, 280}, {0.5f, 0.5f}, {0, 60}, 50.0f);
    auto& objectiveOk =
        button(objective, "ObjectiveOkButton", "OK", {300, 100}, {0.5f, 0.5f}, {0, -150});
    engine::Ref<SceneObject> objectiveRef(objective);
    objective.setActive(false);

    SceneObject& tutorial =
        panel(canvas, "TutorialPanel", {1000, 400}, {0.12f, 0.12f, 0.14f, 0.9f});
    tutorial.transform().setLocalPosition({0, -300, 0});
    tutorial.tag = "Tutorial";
    std::vector<engine::Ref<SceneObject>> pages;
    const char* pageTexts[] = {
        "Hold + to open the throttle, - to close it (W and S on a keyboard).",
        "Hold BRAKE (Space) to slow down: the brake slows the train evenly.",
        "Stop with the whole engine inside the platform to win."};
    for (int i = 0; i < 3; ++i) {
        SceneObject& page = label(tutorial, "TutorialPage" + std::to_string(i), pageTexts[i],
                                  {900, 240}, {0.5f, 0.5f}, {0, 60}, 44.0f)
                                .object();
        page.setActive(false);
        pages.emplace_back(&page);
    }
    auto& tutorialNext =
        button(tutorial, "TutorialNextButton", "Next", {300, 90}, {0.5f, 0.5f}, {0, -130});

    SceneObject& pause = rect(canvas, "PausePanel", {0, 0}, {0.5f, 0.5f});
    pause.get<engine::UiRect>()->anchorMin = {0, 0};
    pause.get<engine::UiRect>()->anchorMax = {1, 1};
    pause.add<engine::Image>(engine::ImageDef{.colour = {0, 0, 0, 0.55f}});
    SceneObject& frame = panel(pause, "Frame", {900, 640}, {0.95f, 0.95f, 0.97f, 1});
    frame.transform().setLocalScale(glm::vec3(0.0f));
    label(frame, "PausedText", "Paused", {600, 100}, {0.5f, 0.5f}, {0, 220}, 70.0f,
          {0.15f, 0.15f, 0.2f, 1});
    auto& resume = button(frame, "ResumeButton", "Resume", {500, 110}, {0.5f, 0.5f}, {0, 70});
    auto& pauseHome = button(frame, "PauseHomeButton", "Home", {500, 110}, {0.5f, 0.5f}, {0, -60});
    auto& pauseRetry =
        button(frame, "PauseRetryButton", "Retry", {240, 110}, {0.5f, 0.5f}, {-130, -190});
    pause.setActive(false);

    // The win and loss panels open together with a medium-rectangle ad at the bottom left
    // (at 16:9 it takes the left 41% and the bottom 61% of the screen; at 4:3 the left 55%) and
    // the banner along the top: they sit against the right edge, between the banner and the
    // bottom, and are narrow enough for the room a 4:3 screen leaves right of the ad.
    SceneObject& win = outcomePanel(canvas, "WinPanel", {800, 700}, {0.98f, 0.95f, 0.85f, 1});
    label(win, "WinTitle", "Level complete!", {740, 110}, {0.5f, 0.5f}, {0, 250}, 64.0f,
          {0.2f, 0.5f, 0.15f, 1});
    auto& stars = win.add<game::LevelCompleteManager>();
    for (int i = 0; i < 3; ++i) {
        SceneObject& star = rect(win, "Star" + std::to_string(i), {150, 150}, {0.5f, 0.5f},
                                 {-200.0f + 200.0f * float(i), 100});
        star.add<engine::Image>(engine::ImageDef{
            .colour = {1.0f, 0.8f, 0.1f, 1}, .sprite = "star", .raycastTarget = false});
        star.transform().setLocalScale(glm::vec3(0.0f));
        stars.Stars.emplace_back(&star);
    }
    auto& reward = label(win, "RewardText", "0", {500, 90}, {0.5f, 0.5f}, {0, -50}, 64.0f,
                         {0.6f, 0.45f, 0.05f, 1});
    auto& winHome = button(win, "WinHomeButton", "Home", {220, 110}, {0.5f, 0.5f}, {-245, -230});
    auto& winRetry = button(win, "WinRetryButton", "Retry", {220, 110}, {0.5f, 0.5f}, {0, -230});
    auto& winNext = button(win, "WinNextButton", "Next", {220, 110}, {0.5f, 0.5f}, {245, -230},
                           {0.18f, 0.62f, 0.3f, 1});
    buildRouteAndStopReadouts(build, world, canvas, win);
    win.setActive(false);

    SceneObject& loss = outcomePanel(canvas, "WaterFall", {800, 600}, {0.2f, 0.08f, 0.08f, 0.95f});
    label(loss, "LossTitle", "Crashed!", {700, 120}, {0.5f, 0.5f}, {0, 150}, 80.0f);
    auto& lossHome = button(loss, "LossHomeButton", "Home", {320, 120}, {0.5f, 0.5f}, {-180, -150});
    auto& lossRetry = button(loss, "LossRetryButton", "Retry", {320, 120}, {0.5f, 0.5f},
                             {180, -150}, {0.18f, 0.62f, 0.3f, 1});
    loss.setActive(false);

    // ---- the components ----
    auto& hud = scene.create("INGameUIManager").add<game::INGameUIManager>();
    hud.PausePanel = &pause;
    buildPauseNext(frame, pauseRetry.object(), hud);
    hud.ObjectivePanel = objectiveRef;
    hud.objectText = &objectiveText;
    hud._Panel = frame.get<engine::UiRect>();
    hud.SpeedBar = &speedBar;
    hud.AdTimer = &adTimerText;
    for (int n = 0; n < game::kLevelsPerMode; ++n)
        hud.audioClips_Obj.push_back(objectiveVoiceOver(n));
    hud.CoinSound = clip("Coin", synth::coin());
    hud.winningClip = clip("Win", synth::win());
    hud.HeatSlider = &heatBar;
    hud.speedText = level.heatRate;
    hud.coin = &reward;
    // The voice-over and effect sounds play from the HUD's own source, not from the objective
    // panel, so closing the objective does not silence a diamond's sound.
    hud.audioSource_Obj = &hud.object().add<engine::AudioSource>();

    bind(pauseButton, hud, &game::INGameUIManager::Paused_Game);
    bind(resume, hud, &game::INGameUIManager::Resume_Game);
    for (engine::Button* b : {&pauseHome, &winHome, &lossHome})
        bind(*b, hud, &game::INGameUIManager::GoToHome);
    for (engine::Button* b : {&pauseRetry, &winRetry, &lossRetry})
        bind(*b, hud, &game::INGameUIManager::AgainTry);
    bind(winNext, hud, &game::INGameUIManager::nextLevel);
    hud.subscribe(objectiveOk.onClick, [objectiveRef] {
        if (objectiveRef) objectiveRef->setActive(false);
    });

    for (auto& handler : world.handlers) {
        handler->SlowDownMassage = &slowMessage.object();
        handler->Win_Panel = &win;
        handler->WaterFall = &loss;
        handler->NextButton = &winNext.object();
    }

    starter.Sign = world.sign;
    starter.Speed = 0.25f;
    starter.Camers = build.cameras;
    starter.Trains = world.trains;
    if (build.nextCamera) hud.subscribe(cameraButton.onClick, build.nextCamera);

    scene.create("CoinManager").add<game::CoinManager>().coin_text = &coinText;
    if (level.countdown) {
        auto& timer = scene.create("TimerScript").add<game::TimerScript>();
        timer.timeRemaining = level.countdown->seconds;
        timer.AdTimer = level.countdown->adTimer;
        timer.timeText = timerText;
    }
    auto& pagesManager = scene.create("InGameTutorialManager").add<game::InGameTutorialManager>();
    pagesManager.Obj = pages;
    pagesManager.TutorialPanel = &tutorial;
    bind(tutorialNext, pagesManager, &game::InGameTutorialManager::NextButton);

    SceneObject& driverObject = scene.create("TrainDriver");
    auto& driver = driverObject.add<game::TrainDriver>();
    driver.ThrottleLever = &lever;
    driver.ThrottleUp = &throttleUp;
    driver.ThrottleDown = &throttleDown;
    driver.BrakeButton = &brake;
    driver.SpeedBar = &speedBar;
    driver.SpeedText = &speedText;
    driver.DistanceText = &distanceText;
    driver.HornSource = &driverObject.add<engine::AudioSource>(
        engine::AudioSourceDef{.clip = clip("Horn", synth::horn())});
    driver.platformTrack = world.platformTrack;
    driver.platformFrom = world.platformFrom;
    driver.platformTo = world.platformTo;
    bind(horn, driver, &game::TrainDriver::Horn);
    driver.Hud = &hud;
    driver.OutcomePanels = {&win, &loss};
    // The pause button goes too (Escape does nothing then either), and the distance readout,
    // which would run under the panel.
    driver.HiddenAtOutcome = {&lever.object(),        &throttleUp.object(),
                              &throttleDown.object(), &brake.object(),
                              &horn.object(),         &cameraButton.object(),
                              &pauseButton.object(),  &distanceText.object(),
                              objectiveRef,           &tutorial};
    driver.HiddenAtOutcome.insert(driver.HiddenAtOutcome.end(), turnButtons.begin(),
                                  turnButtons.end());
    // The driving readouts and the slow-down message would stand under or beside the panels.
    driver.HiddenAtOutcome.insert(driver.HiddenAtOutcome.end(),
                                  {&speedBar.object(), &speedText.object(), &heatBar.object(),
                                   &heatLabel.object(), &slowMessage.object()});

    scene.create("OffTreeComponent").add<game::OffTreeComponent>();
    buildDrivingAids(build, driver);
    buildOutcomeNotes(build, world, driver, canvas, loss);
    auto& focusPause = scene.create("PauseOnFocusLoss").add<game::PauseOnFocusLoss>();
    focusPause.Hud = &hud;
    focusPause.Driver = &driver;
}

}  // namespace content
