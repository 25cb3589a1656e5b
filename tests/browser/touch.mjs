// The game by touch on the two landscape phones it is laid out for (844x390 CSS px at device
// scale 3, and 640x360 at scale 2): one walk per size through the consent, the calendar, the
// menu's panels and cards, the garage, the level list and a level, checking at each step that
// the controls a player reaches are at least 48x48 CSS px and 8 apart; in the level a tap just
// above the pause button pauses, turning the phone to portrait pauses as a hidden tab does and
// turning back shows the pause panel, and at a junction the turn's arrow shows. The bigger phone
// has a notch: its page reports strips of 47 CSS px at the sides and a home bar of 21 at the
// bottom as its safe area, and every control lies clear of the side strips while the world
// fills the screen. The first full-screen ad's close button is a finger's size too, clear of
// the screen's corner. The smaller phone's walk also reads the screen's pixels at the pause:
// the pause panel's buttons show their own colours over a stretched world and over a full-size
// one, frame after frame (the game's hooks alone would not see a UI that never reached the
// screen). A screenshot of every step lands under build-web/browser-tests/<case>/.
import { boardAndStart } from "./cases.mjs";

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

// Each control at `paths` that is shown, checked for a finger's size and room, and to lie
// clear of the screen's side strips (`game.sideStrips` CSS px).
async function fingerSized(game, where, paths) {
  const rects = [];
  const screenWidth = game.page.viewportSize().width;
  for (const path of paths) {
    const r = await game.find(path);
    if (!r || r.width === 0) continue;
    assert(r.width >= 47.5 && r.height >= 47.5, `${where}: ${path} is ${r.width}x${r.height} CSS px`);
    assert(r.x >= game.sideStrips - 0.5 && r.x + r.width <= screenWidth - game.sideStrips + 0.5,
           `${where}: ${path} lies in the notch's strip (x ${r.x} to ${r.x + r.width})`);
    rects.push([path, r]);
  }
  assert(rects.length > 0, `${where}: no control is shown`);
  for (const [i, [a, ra]] of rects.entries())
    for (const [b, rb] of rects.slice(i + 1)) {
      const dx = Math.max(0, ra.x - (rb.x + rb.width), rb.x - (ra.x + ra.width));
      const dy = Math.max(0, ra.y - (rb.y + rb.height), rb.y - (ra.y + ra.height));
      assert(Math.max(dx, dy) >= 7.5, `${where}: ${a} and ${b} are ${Math.max(dx, dy)} CSS px apart`);
    }
  await game.shot(where);
}

const steps = {
  consent: ["AcceptButton", "DeclineButton"],
  calendar: ["DailyCalendar/ClaimButton", "DailyCalendar/CloseButton"],
  tutorial: ["Tutorial/OkButton", "Tutorial/SkipButton"],
  menu: ["StartPanel/PlayButton", "StartPanel/FreeCoinsButton", "StartPanel/BonusButton", "StartPanel/SpinButton",
         "StartPanel/SettingsButton", "StartPanel/RateButton", "StartPanel/MoreGamesButton", "Canvas/BackButton"],
  settings: ["SettingPanel/Card/MusicSlider", "SettingPanel/Card/SoundSlider", "SettingPanel/Card/LOWOption",
             "SettingPanel/Card/MEDIUMOption", "SettingPanel/Card/HIGHOption", "SettingPanel/Card/BrakeMarkerButton",
             "SettingPanel/Card/SignalShapesButton", "SettingPanel/Card/CloseButton"],
  garage: ["GaragePanel/PreviousTrain", "GaragePanel/NextTrain", "GaragePanel/SelectButton", "GaragePanel/BuyButton",
           "GaragePanel/TrainAdsButton", "GaragePanel/NextButton", "GaragePanel/HomeButton"],
  modes: ["ModePanel/CityButton", "ModePanel/HillButton", "Canvas/BackButton"],
  level: ["ThrottleUpButton", "ThrottleDownButton", "BrakeButton", "HornButton", "CameraButton", "PauseButton"],
  pause: ["ResumeButton", "PauseHomeButton", "PauseRetryButton"],
  junction: ["LeftTurnButton", "RightTurnButton", "HornButton", "ThrottleDownButton", "BrakeButton"],
};

// The page's safe area as a notched phone reports it, set before the page's own scripts run.
function notch(sides, bottom) {
  return `document.addEventListener("DOMContentLoaded", () => {
    const style = document.createElement("style");
    style.textContent = "#safe-area { padding: 0 ${sides}px ${bottom}px ${sides}px !important; }";
    document.head.appendChild(style);
  });`;
}

// The full-screen ad's close button once it can be tapped: a finger's size, in from the corner.
async function adCloseSized(game) {
  const close = await game.until(async () => {
    const c = await game.page.evaluate(() => trainTest.adClose());
    return c && !c.waiting ? c : null;
  }, "the first ad's close button", 8000);
  const right = game.page.viewportSize().width - close.x - close.width;
  assert(close.width >= 47.5 && close.height >= 47.5, `the ad's close button is ${close.width}x${close.height} CSS px`);
  assert(close.y >= 7.5 && right >= 7.5, `the ad's close button is ${close.y} from the top and ${right} from the right`);
}

function walk(name, viewport, deviceScaleFactor, { strips = { sides: 0, bottom: 0 }, readsPixels = false } = {}) {
  return {
    name,
    context: { viewport, deviceScaleFactor, hasTouch: true, isMobile: true },
    async run({ open }) {
      const game = await open({ beforeLoad: notch(strips.sides, strips.bottom) });
      game.sideStrips = strips.sides;
      await adCloseSized(game);
      await game.shot("ad");
      await game.closeAd(8000);
      await game.waitFor("AcceptButton");
      await fingerSized(game, "consent", steps.consent);
      await game.tap("AcceptButton");
      await game.closeAd(3000);
      await game.waitFor("DailyCalendar/CloseButton", 30000);
      await fingerSized(game, "calendar", steps.calendar);
      await game.tap("DailyCalendar/CloseButton");
      await game.waitFor("Tutorial/SkipButton");
      await fingerSized(game, "tutorial", steps.tutorial);
      await game.tap("Tutorial/SkipButton");
      await game.waitFor("StartPanel/PlayButton");
      await fingerSized(game, "menu", steps.menu);
      await game.tap("StartPanel/SettingsButton");
      await game.waitFor("SettingPanel/Card/CloseButton");
      await fingerSized(game, "settings", steps.settings);
      await game.tap("SettingPanel/Card/CloseButton");
      await game.tap("StartPanel/PlayButton");
      await game.waitFor("GaragePanel/NextButton");
      await fingerSized(game, "garage", steps.garage);
      await game.tap("GaragePanel/NextTrain");
      await game.wait(1000);
      await fingerSized(game, "garage-locked-train", steps.garage);
      await game.tap("GaragePanel/PreviousTrain");
      await game.tap("GaragePanel/NextButton");
      await game.waitFor("ModePanel/CityButton");
      await fingerSized(game, "modes", steps.modes);
      await game.tap("ModePanel/CityButton");
      await game.waitFor("CityLevelsPanel/Level0");
      await game.shot("levels");
      await boardAndStart(game, "CityLevelsPanel/Level0", "objective");
      while (await game.closeAd(3000));
      await fingerSized(game, "level", steps.level);

      // A tap a little above the pause button, nearer the banner, still pauses. Where the walk
      // reads pixels, the pause panel comes up over a world drawn at the quality ladder's last
      // step (step 8: half the screen's size, stretched onto it), then stays over one drawn at
      // full size: the UI reaches the screen a different way in each, and the panel's buttons
      // must show their own colours in both.
      const stretched = readsPixels ? await game.holdQuality(8) : null;
      const pause = await game.waitFor("PauseButton");
      await game.page.touchscreen.tap(pause.x + pause.width / 2, pause.y + 4);
      await game.waitFor("PausePanel/Frame/ResumeButton", 20000);
      await fingerSized(game, "pause", steps.pause);
      if (readsPixels) {
        await game.uiOnScreen(`paused, the world at ${stretched}`, steps.pause);
        await game.uiOnScreen(`paused, the world at ${await game.holdQuality(0)}`, steps.pause);
        await game.holdQuality(-1);
      }
      await game.tap("ResumeButton");
      await game.until(async () => !(await game.find("PausePanel")), "the level resuming", 3000);

      // Turned to portrait mid-level: paused as a hidden tab is, and paused on return.
      await game.page.setViewportSize({ width: viewport.height, height: viewport.width });
      await game.until(async () => (await game.state()).focused === false, "the pause in portrait", 3000);
      assert((await game.log()).includes("Focus lost: level paused"), "the level did not pause in portrait");
      await game.shot("portrait");
      await game.page.setViewportSize(viewport);
      await game.wait(1000);
      assert(await game.find("PausePanel/Frame/ResumeButton"), "no pause panel after turning back");
      await game.shot("paused-after-portrait");

      await game.page.evaluate(() => trainTest.load("CityLevel4"));
      await game.waitFor("ObjectivePanel/ObjectiveOkButton", 60000);
      await game.tap("ObjectivePanel/ObjectiveOkButton");
      while (await game.closeAd(3000));
      await fingerSized(game, "junction", steps.junction);
      await game.tap("RightTurnButton");
      assert(await game.find("RightArrow"), "the junction's arrow is not shown");
      await game.shot("junction-arrow");
    },
  };
}

export const touchCases = [
  walk("touch-844x390-every-scene", { width: 844, height: 390 }, 3, { strips: { sides: 47, bottom: 21 } }),
  walk("touch-640x360-every-scene", { width: 640, height: 360 }, 2, { readsPixels: true }),
];
