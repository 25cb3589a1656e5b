// The level's HUD and its game components. The canvas holds, drawn in this order (later on
// top): the driving readouts and controls (speed bar and km/h, heat gauge, coins, countdown,
// distance to the platform, throttle lever with its two buttons, brake, horn, camera and turn
// buttons, the slow-down message), then the panels: objective, tutorial, pause, win and loss.
// Each comes from its builder (level_hud_panels.h), which holds its layout. The components
// that run the HUD are bound here to the panels, the trains of the world part and the cameras
// of the camera builder: SignalManager (made first by the frame), INGameUIManager, CoinManager,
// TimerScript (only where the level has a countdown), InGameTutorialManager, TrainSwitchOnOFF
// (made with the turn buttons), TrainDriver and OffTreeComponent. TrainDriver also takes
// Escape to the pause and, once the win or loss panel shows, hides the driving controls.

#include "content/finger_layout.h"
#include "content/level_aids.h"
#include "content/level_hud_panels.h"
#include "content/level_scene.h"
#include "content/level_sounds.h"
#include "content/sound_synth.h"
#include "content/spoken_objectives.h"
#include "engine/audio.h"
#include "engine/ui.h"
#include "engine/ui_kit.h"
#include "level/CoinManager.h"
#include "level/CollisionDetection.h"
#include "level/INGameUIManager.h"
#include "level/InGameTutorialManager.h"
#include "level/LookAheadStrip.h"
#include "level/OffTreeComponent.h"
#include "level/PauseOnFocusLoss.h"
#include "level/SignalManager.h"
#include "level/TimerScript.h"
#include "level/TrainDriver.h"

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

// Everything the panel builders made.
struct HudParts {
    HudReadouts readouts;
    DrivingControls controls;
    engine::Text* slowMessage = nullptr;
    std::vector<engine::Ref<SceneObject>> turnButtons;
    ObjectivePanel objective;
    TutorialPanel tutorial;
    PausePanel pause;
    OutcomePanel win, loss;
};

game::INGameUIManager& addHudManager(engine::Scene& scene, const LevelData& level,
                                     const HudParts& p) {
    auto& hud = scene.create("INGameUIManager").add<game::INGameUIManager>();
    hud.PausePanel = p.pause.panel;
    buildPauseNext(*p.pause.frame, p.pause.retry->object(), hud);
    hud.ObjectivePanel = p.objective.panel;
    hud.objectText = p.objective.text;
    hud._Panel = p.pause.frame->get<engine::UiRect>();
    hud.SpeedBar = p.readouts.speedBar;
    hud.AdTimer = p.readouts.adTimerText;
    for (int n = 0; n < game::kLevelsPerMode; ++n)
        hud.audioClips_Obj.push_back(objectiveVoiceOver(n));
    hud.CoinSound = clip("Coin", synth::coin());
    hud.winningClip = clip("Win", synth::win());
    hud.HeatSlider = p.readouts.heatBar;
    hud.speedText = level.heatRate;
    hud.coin = p.win.reward;
    // The voice-over and effect sounds play from the HUD's own source, not from the objective
    // panel, so closing the objective does not silence a diamond's sound.
    hud.audioSource_Obj =
        &hud.object().add<engine::AudioSource>(engine::AudioSourceDef{.outputGroup = "Sound"});

    ui::bind(*p.controls.pause, hud, &game::INGameUIManager::Paused_Game);
    ui::bind(*p.pause.resume, hud, &game::INGameUIManager::Resume_Game);
    for (engine::Button* b : {p.pause.home, p.win.home, p.loss.home})
        ui::bind(*b, hud, &game::INGameUIManager::GoToHome);
    for (engine::Button* b : {p.pause.retry, p.win.retry, p.loss.retry})
        ui::bind(*b, hud, &game::INGameUIManager::AgainTry);
    ui::bind(*p.win.next, hud, &game::INGameUIManager::nextLevel);
    hud.subscribe(p.objective.ok->onClick,
                  [objective = engine::Ref<SceneObject>(p.objective.panel)] {
                      if (objective) objective->setActive(false);
                  });
    return hud;
}

game::TrainDriver& addDriver(engine::Scene& scene, const LevelWorld& world, const HudParts& p,
                             game::INGameUIManager& hud) {
    const DrivingControls& c = p.controls;
    const HudReadouts& r = p.readouts;
    SceneObject& driverObject = scene.create("TrainDriver");
    auto& driver = driverObject.add<game::TrainDriver>();
    driver.ThrottleLever = c.lever;
    driver.ThrottleUp = c.throttleUp;
    driver.ThrottleDown = c.throttleDown;
    driver.BrakeButton = c.brake;
    driver.SpeedBar = r.speedBar;
    driver.SpeedText = r.speedText;
    driver.DistanceText = r.distanceText;
    driver.HornSource = &driverObject.add<engine::AudioSource>(
        engine::AudioSourceDef{.clip = hornClip(), .outputGroup = "Sound"});
    driver.platformTrack = world.platformTrack;
    driver.platformFrom = world.platformFrom;
    driver.platformTo = world.platformTo;
    ui::bind(*c.horn, driver, &game::TrainDriver::Horn);
    driver.Hud = &hud;
    driver.OutcomePanels = {p.win.panel, p.loss.panel};
    // The pause button goes too (Escape does nothing then either), and the distance readout,
    // which would run under the panel.
    driver.HiddenAtOutcome = {&c.lever->object(),        &c.throttleUp->object(),
                              &c.throttleDown->object(), &c.brake->object(),
                              &c.horn->object(),         &c.camera->object(),
                              &c.pause->object(),        &r.distanceText->object(),
                              p.objective.panel,         p.tutorial.panel};
    driver.HiddenAtOutcome.insert(driver.HiddenAtOutcome.end(), p.turnButtons.begin(),
                                  p.turnButtons.end());
    // The driving readouts and the slow-down message would stand under or beside the panels.
    driver.HiddenAtOutcome.insert(
        driver.HiddenAtOutcome.end(),
        {&r.speedBar->object(), &r.speedText->object(), &r.heatBar->object(),
         &r.heatLabel->object(), &p.slowMessage->object()});
    return driver;
}

}  // namespace

void buildLevelHud(LevelBuild& build, LevelWorld& world, game::SignalManager& starter) {
    engine::Scene& scene = build.scene;
    const LevelData& level = build.level;
    SceneObject& canvas = scene.create("HUD");
    canvas.add<engine::Canvas>();
    HudParts p;
    buildReadoutPlate(canvas, kHudBanner);
    p.readouts = buildHudReadouts(canvas, level);
    p.controls = buildDrivingControls(canvas);
    keepUnderTopBanner(canvas, kHudBanner);
    p.slowMessage = &buildSlowDownMessage(canvas);
    p.turnButtons = buildTurnChoice(scene, canvas, level, world);
    // The objective sits above the tutorial so that both can be read and closed.
    p.objective = buildObjectivePanel(canvas);
    p.tutorial = buildTutorialPanel(canvas);
    p.pause = buildPausePanel(canvas);
    p.win = buildWinPanel(build, world, canvas);
    p.loss = buildLossPanel(canvas);

    auto& hud = addHudManager(scene, level, p);
    for (auto& handler : world.handlers) {
        handler->SlowDownMassage = &p.slowMessage->object();
        handler->Win_Panel = p.win.panel;
        handler->WaterFall = p.loss.panel;
        handler->NextButton = &p.win.next->object();
    }
    starter.Sign = world.sign;
    starter.Speed = 0.25f;
    starter.Camers = build.cameras;
    starter.Trains = world.trains;
    if (build.nextCamera) hud.subscribe(p.controls.camera->onClick, build.nextCamera);

    scene.create("CoinManager").add<game::CoinManager>().coin_text = p.readouts.coinText;
    if (level.countdown) {
        auto& timer = scene.create("TimerScript").add<game::TimerScript>();
        timer.timeRemaining = level.countdown->seconds;
        timer.AdTimer = level.countdown->adTimer;
        timer.timeText = p.readouts.timerText;
    }
    auto& pages = scene.create("InGameTutorialManager").add<game::InGameTutorialManager>();
    pages.Obj = p.tutorial.pages;
    pages.TutorialPanel = p.tutorial.panel;
    ui::bind(*p.tutorial.next, pages, &game::InGameTutorialManager::NextButton);

    auto& driver = addDriver(scene, world, p, hud);
    scene.create("OffTreeComponent").add<game::OffTreeComponent>();
    buildDrivingAids(build, driver);
    buildOutcomeNotes(build, world, driver, canvas, *p.loss.panel);
    // Where the platform's line is named it goes with the driving readouts at the outcome,
    // where the medium rectangle would cover it.
    if (SceneObject* line = canvas.child("PlatformLineText"))
        driver.HiddenAtOutcome.emplace_back(line);
    growForFingers(canvas, layoutMetrics(canvas).hudText);
    if (auto* strip = scene.runtime().findObjectOf<game::LookAheadStrip>())
        growForFingers(*strip->object().parent(), layoutMetrics(canvas).text);
    auto& focusPause = scene.create("PauseOnFocusLoss").add<game::PauseOnFocusLoss>();
    focusPause.Hud = &hud;
    focusPause.Driver = &driver;
}

}  // namespace content
