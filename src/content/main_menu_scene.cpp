// The main menu's content: what "MainScean" holds and how its buttons are bound. Built in this
// order, which is also the order the components are created in: the scene loader, the garage
// (camera rig, six train models, their viewpoints), the menu canvas (the five panels of the
// chain, the back button and the coin balance, the settings, exit, reward, multiplier-bar and
// wheel cards), the tutorial canvas, the loading overlay and the click sound, and last the
// menu's components, each given its references (MenuKeys among them: Escape as the back key).
// Each panel comes from its own builder (menu_panels.h), which holds its layout.
//
// Buttons are bound last. A binding belongs to the component whose operation it calls and
// reaches that component alone, so it ends with that component; a button that drives several
// components gets one binding per component, in the order they act.
//
// The economy: a win pays 300 coins, so the second train (900) takes three wins, the Hill mode
// (1500) five; every locked train can also be opened by watching a few rewarded ads.
#include "content/main_menu_scene.h"

#include <array>
#include <functional>

#include "content/finger_layout.h"
#include "content/game.h"
#include "content/menu_panels.h"
#include "content/models.h"
#include "content/scene_sounds.h"
#include "engine/audio.h"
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

namespace content {
namespace {

using engine::Ref;
using engine::SceneObject;

// The garage catalog: names (also the owned-flag keys), prices, ratings, ads to open.
struct TrainEntry {
    const char* name;
    // The three ratings are shown on sliders that run from 0 to 100, so values have to stay in
    // that range.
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
constexpr int kHillModePrice = 1500;

// Everything the panel builders made.
struct MenuParts {
    Garage garage;
    StartPanel start;
    GaragePanel garagePanel;
    ModePanel modes;
    LevelList city, hill;
    TopRow top;
    SettingsCard settings;
    ExitCard exit;
    RewardCard reward;
    MultiplierBar bar;
    WheelCard wheel;
    TutorialCards tutorial;
};

// The menu's components, made from the parts.
struct MenuComponents {
    game::UIManager& ui;
    game::MoveCameraToNext& carousel;
    game::MissionSelect& lists;
    game::ModeBuyScript& modeBuy;
    game::RewardChecker& bar;
    game::MenuExtras& extras;
    game::AnimateImage& intro;
    game::TrainUIManager& slides;
    game::TutorialManager& guide;
};

// Runs `action(owner)` (an operation of the owner's class, or a function of the owner) on each
// click of `b` for as long as `owner` lives.
template <class C, class F>
void bind(engine::Button& b, C& owner, F action) {
    owner.subscribe(b.onClick, [&owner, action] { std::invoke(action, owner); });
}

Ref<engine::UiRect> rectOf(engine::Button* b) {
    return b->object().get<engine::UiRect>();
}

void exposeVolumes(engine::AudioMixer& mixer) {
    mixer.expose("MusicMixer", 0.0f);
    mixer.expose("SoundMixer", 0.0f);
    mixer.addGroup("Music", "MusicMixer");
    mixer.addGroup("Sound", "SoundMixer");
}

// ---- components -----------------------------------------------------------------------------

game::UIManager& addUIManager(engine::Scene& scene, const MenuParts& p) {
    auto& ui = scene.create("UIManager").add<game::UIManager>();
    ui.Panels = {p.start.panel, p.garagePanel.panel, p.modes.panel, p.city.panel, p.hill.panel};
    ui.CityLevelAdButtons = p.city.adEntries;
    ui.HillLevelAdButtons = p.hill.adEntries;
    ui.HillLevels = p.hill.entries;
    ui.HillModeADButton = p.modes.hillAd->object();
    ui.HillModeButton = p.modes.hill;
    ui.BackButton = p.top.back->object();
    ui.ExitPanel = p.exit.panel;
    ui.BuyModeButton = p.modes.buyHill->object();
    ui.SelectButton = p.garagePanel.select->object();
    ui.NextButton = p.garagePanel.next->object();
    ui.SelectedButton = p.garagePanel.selected;
    ui.buyButton = p.garagePanel.buy;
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
    ui.TrainAdsButton = p.garagePanel.trainAds->object();
    ui.SpeedText = p.garagePanel.ratingTexts[0];
    ui.BreakText = p.garagePanel.ratingTexts[1];
    ui.AccelerationText = p.garagePanel.ratingTexts[2];
    ui.TrainPrice = p.garagePanel.price;
    ui.TrainAds = p.garagePanel.adsLeft;
    ui.SpeedSlider = p.garagePanel.ratingBars[0];
    ui.BreakSlider = p.garagePanel.ratingBars[1];
    ui.AccelerationSlider = p.garagePanel.ratingBars[2];
    ui.Players = p.garage.models;
    ui.SpeedText3d = p.garagePanel.ratingLabels;
    ui.SettingPanel = p.settings.panel;
    ui.Graphics = p.settings.graphicsMarkers;
    ui.MusicMixer = &scene.runtime().audio().mixer();
    ui.MusicSlider = p.settings.music;
    ui.SoundSlider = p.settings.sound;
    ui.RewardSuc = p.reward.panel;
    ui.CoinValueText = p.reward.message;
    ui.ShineMove = p.start.shine->get<engine::UiRect>();
    ui.ShineDistination = p.start.shineEnd;
    ui.Tutorial = p.tutorial.tutorial;
    return ui;
}

game::MoveCameraToNext& addCarousel(engine::Scene& scene, const MenuParts& p) {
    auto& carousel = scene.create("MoveCameraToNext").add<game::MoveCameraToNext>();
    carousel.Move_Object = p.garage.view;
    carousel.Trains_Points = p.garage.points;
    carousel.RightButton = p.garagePanel.previous->object();
    carousel.LeftButton = p.garagePanel.nextTrain->object();
    carousel.Players = p.garage.models;
    return carousel;
}

game::MissionSelect& addLevelLists(engine::Scene& scene, const MenuParts& p) {
    auto& lists = scene.create("MissionSelect").add<game::MissionSelect>();
    lists.bparent = p.city.entries;
    lists.bHillparent = p.hill.entries;
    return lists;
}

game::ModeBuyScript& addModeBuy(engine::Scene& scene, const MenuParts& p) {
    auto& modeBuy = scene.create("ModeBuyScript").add<game::ModeBuyScript>();
    modeBuy.ModePrice = kHillModePrice;
    modeBuy.CoinText = p.modes.hillPrice;
    modeBuy.BuyButton = p.modes.buyHill;
    modeBuy.AdButton = p.modes.hillAd;
    modeBuy.ModeButon = p.modes.hill;
    return modeBuy;
}

game::RewardChecker& addMultiplierBar(const MenuParts& p) {
    auto& bar = p.bar.needle->add<game::RewardChecker>();
    bar.OldRewardBar = p.bar.oldBar;
    bar.NewRewardBar = p.bar.newBar;
    bar.CoinText = p.bar.coins;
    bar.RewardSucc = p.reward.panel;
    bar.coinValue = p.reward.message;
    return bar;
}

game::AnimateImage& addIntro(engine::Scene& scene, const MenuParts& p) {
    auto& intro = scene.create("AnimateImage").add<game::AnimateImage>();
    // PLAY only pulses: popping in as well would start its pulse from a small scale, and the
    // menu's main action would then keep shrinking below the other buttons.
    intro.ZeroToOrignalButtons = {rectOf(p.start.freeCoins), rectOf(p.start.bonus),
                                  rectOf(p.start.spin), rectOf(p.start.settings)};
    intro.MoveButtons = {p.start.titleCard->get<engine::UiRect>()};
    intro.ScaleButtons = {rectOf(p.start.play)};
    intro.UnlockAllImages = {p.top.coinBadge->get<engine::UiRect>()};
    intro.RotatesImages = {rectOf(p.start.spin)};
    intro.UnlockTrainImages = {p.garagePanel.trainAdIcon->get<engine::UiRect>()};
    intro.Players = p.garage.models;
    intro.SpeedText3d = p.garagePanel.ratingLabels;
    intro.Graphics = p.settings.graphicsMarkers;
    return intro;
}

game::MenuKeys& addMenuKeys(engine::Scene& scene, const MenuParts& p) {
    // Escape closes these from the top down; the tutorial is drawn above the menu's canvas,
    // and a later popup of the canvas above an earlier one.
    auto& keys = scene.create("MenuKeys").add<game::MenuKeys>();
    keys.Popups = {{p.tutorial.tutorial, p.tutorial.skip},
                   {p.wheel.panel, p.wheel.close},
                   {p.bar.panel, p.bar.close},
                   {p.reward.panel, p.reward.ok},
                   {p.exit.panel, p.exit.no},
                   {p.settings.panel, p.settings.close}};
    return keys;
}

game::TutorialManager& addTutorialManager(const TutorialCards& t) {
    auto& guide = t.tutorial->add<game::TutorialManager>();
    guide.Obj = t.steps;
    guide.No = 0;
    guide.OkButton = t.ok->object();
    guide.Tutorial = t.tutorial;
    guide.SkipButton = t.skip->object();
    return guide;
}

MenuComponents addComponents(engine::Scene& scene, const MenuParts& p) {
    auto& ui = addUIManager(scene, p);
    auto& carousel = addCarousel(scene, p);
    auto& lists = addLevelLists(scene, p);
    auto& modeBuy = addModeBuy(scene, p);
    auto& bar = addMultiplierBar(p);
    auto& extras = scene.create("MenuExtras").add<game::MenuExtras>();
    scene.create("CoinManager").add<game::CoinManager>().coin_text = p.top.balance;
    auto& intro = addIntro(scene, p);
    auto& blink = scene.create("SelectedImageAnimate").add<game::SelectedImageAnimate>();
    blink.images = p.garagePanel.dots;
    blink.time = 0.5f;
    auto& slides = scene.create("TrainUIManager").add<game::TrainUIManager>();
    slides.Trains = p.garage.models;
    slides.MaxValue = kModelBackZ + 4.0f;
    addMenuKeys(scene, p);
    auto& guide = addTutorialManager(p.tutorial);
    return {ui, carousel, lists, modeBuy, bar, extras, intro, slides, guide};
}

// ---- bindings -------------------------------------------------------------------------------

void bindStartPanel(const MenuParts& p, const MenuComponents& c) {
    const StartPanel& s = p.start;
    bind(*s.play, c.ui, [](game::UIManager& ui) { ui.Next_Button(false); });
    bind(*s.play, c.slides, &game::TrainUIManager::MoveTrain);
    bind(*s.freeCoins, c.ui, &game::UIManager::RewardedVideo);
    bind(*s.bonus, c.ui, [bar = Ref<SceneObject>(p.bar.panel)](game::UIManager&) {
        if (bar) bar->setActive(true);
    });
    bind(*s.spin, c.ui, [open = p.wheel.open](game::UIManager&) { open(); });
    bind(*s.settings, c.ui, &game::UIManager::SettingPanelOn);
    bind(*s.rate, c.extras, &game::MenuExtras::RateUs);
    bind(*s.moreGames, c.extras, &game::MenuExtras::MoreGames);
}

void bindGaragePanel(const GaragePanel& g, const MenuComponents& c) {
    // Each arrow moves the view, then slides the model that was shown back and the new one
    // forward.
    const auto slideOn = [](game::TrainUIManager& slides) {
        slides.MoveBackTrain();
        slides.MoveTrain();
    };
    bind(*g.nextTrain, c.carousel, &game::MoveCameraToNext::Move_To_Next);
    bind(*g.nextTrain, c.slides, slideOn);
    bind(*g.previous, c.carousel, &game::MoveCameraToNext::Move_To_Back);
    bind(*g.previous, c.slides, slideOn);
    bind(*g.select, c.ui, &game::UIManager::ChosePlayer);
    bind(*g.buy, c.ui, &game::UIManager::Buy);
    bind(*g.trainAds, c.ui, &game::UIManager::PlayerUnlockRewardedVideo);
    bind(*g.next, c.ui, [](game::UIManager& ui) { ui.Next_Button(false); });
    bind(*g.home, c.intro, &game::AnimateImage::BacktoZero);
    bind(*g.home, c.slides, &game::TrainUIManager::MoveBackAllTrain);
    bind(*g.home, c.ui, &game::UIManager::Back_Button);
}

void bindModePanel(const ModePanel& m, const MenuComponents& c) {
    bind(*m.city, c.ui, [](game::UIManager& ui) { ui.Next_Button(false); });
    bind(*m.hill, c.ui, [](game::UIManager& ui) { ui.Next_Button(true); });
    bind(*m.buyHill, c.modeBuy, &game::ModeBuyScript::BuyModeButton);
    bind(*m.hillAd, c.ui, &game::UIManager::HillLvlAdModeUnlock);
}

// A level tile picks its level, centres it in the list and starts it; its ad entry remembers
// the level and asks for the ad that opens it.
void bindLevelList(const LevelList& list, bool hillMode, const MenuComponents& c) {
    for (int k = 0; k < kLevelsPerMode; ++k) {
        SceneObject& tile = list.entries->childAt(static_cast<std::size_t>(k));
        auto& play = *tile.get<engine::Button>();
        bind(play, c.lists, [k](game::MissionSelect& lists) { lists.Mission(k); });
        bind(play, *list.centring,
             [item = Ref<engine::UiRect>(tile.get<engine::UiRect>())](
                 game::ScrollRectEnsureVisible& centring) {
                 if (item) centring.CenterOnItem(*item);
             });
        bind(play, c.ui, [k](game::UIManager& ui) { ui.SelectLevel(k); });

        SceneObject& adButton =
            *list.adEntries->childAt(static_cast<std::size_t>(k)).child("LevelADButton");
        auto& unlock = *adButton.get<engine::Button>();
        if (hillMode) {
            bind(unlock, *adButton.get<game::LvlButton>(),
                 [k](game::LvlButton& remember) { remember.HillLevelNumber(k); });
            bind(unlock, c.ui, &game::UIManager::HillLvlAdButtonUnlock);
        } else {
            bind(unlock, *adButton.get<game::LvlButton>(),
                 [k](game::LvlButton& remember) { remember.LevelNumber(k); });
            bind(unlock, c.ui, &game::UIManager::CityLvlAdButtonUnlock);
        }
    }
}

void bindCards(const MenuParts& p, const MenuComponents& c) {
    bind(*p.top.back, c.ui, &game::UIManager::Back_Button);
    for (std::size_t i = 0; i < p.settings.graphicsButtons.size(); ++i)
        bind(*p.settings.graphicsButtons[i], c.ui,
             [i](game::UIManager& ui) { ui.toggleOnOFF(static_cast<int>(i)); });
    // Leaving the settings is a pause in play that an interstitial may fill.
    bind(*p.settings.close, c.ui, [](game::UIManager& ui) {
        ui.SettingPanelOff();
        ui.ShowInter();
    });
    bind(*p.exit.yes, c.ui, &game::UIManager::GameExit);
    bind(*p.exit.no, c.ui, &game::UIManager::ExitPanelOff);
    bind(*p.bar.claim, c.bar, [](game::RewardChecker& bar) {
        bar.stopanim();
        bar.RewardedVideo();
    });
}

void bindTutorial(const TutorialCards& t, const MenuComponents& c) {
    bind(*t.ok, c.guide, &game::TutorialManager::MoveToNext);
    bind(*t.gotIt, c.guide, &game::TutorialManager::MoveToNext);
    bind(*t.skip, c.guide, &game::TutorialManager::SkipTutorial);
    bind(*t.letsGo, c.guide, &game::TutorialManager::SkipTutorial);
}

}  // namespace

// Needs just the runtime and touches no scene; buildMainMenu has no install call of its own for
// these services.
void installMenuServices(engine::Runtime& rt) {
    rt.install<store_page::StorePage>(rt);
    rt.install<rate_prompt::RatePrompt>(rt);
    rt.install<daily_calendar::DailyCalendar>(rt);
}

void buildMainMenu(engine::Scene& scene) {
    engine::Runtime& rt = scene.runtime();
    addSceneLoader(scene);
    MenuParts p;
    p.garage = buildGarage(scene, kTrainModelCount);
    exposeVolumes(rt.audio().mixer());
    addMenuMusic(scene);

    SceneObject& canvas = scene.create("Canvas");
    canvas.add<engine::Canvas>();
    p.start = buildStartPanel(canvas);
    p.garagePanel = buildGaragePanel(canvas, kTrainModelCount);
    p.modes = buildModePanel(canvas);
    p.city = buildLevelListPanel(canvas, LevelMode::City);
    p.hill = buildLevelListPanel(canvas, LevelMode::Hill);
    p.top = buildTopRow(canvas);
    p.settings = buildSettingsCard(canvas);
    p.exit = buildExitCard(canvas);
    p.reward = buildRewardCard(canvas);
    p.bar = buildMultiplierBar(canvas);
    p.wheel = buildWheelCard(canvas);
    p.tutorial = buildTutorial(scene);
    addLoadingOverlay(scene);

    const MenuComponents c = addComponents(scene, p);
    bindStartPanel(p, c);
    bindGaragePanel(p.garagePanel, c);
    bindModePanel(p.modes, c);
    bindLevelList(p.city, false, c);
    bindLevelList(p.hill, true, c);
    bindCards(p, c);
    bindTutorial(p.tutorial, c);

    for (SceneObject* root : {&canvas, p.tutorial.canvas})
        growForFingers(*root, layoutMetrics(canvas).text);
    // Every button of the menu ticks.
    if (game::MyAudioManager* clicks = game::MyAudioManager::of(rt))
        for (SceneObject* root : {&canvas, p.tutorial.canvas})
            for (engine::Button* b : root->getAllInChildren<engine::Button>(true))
                bind(*b, *clicks, &game::MyAudioManager::ClickButton);
}

}  // namespace content
