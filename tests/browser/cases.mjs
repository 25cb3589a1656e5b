// The browser cases, in the order they run. Each gets `open` (a new page of its browser context
// with the game loaded, optionally with a script run before the page's own) and its context.
// A case with `continues` runs in the context the named case left behind (its storage kept).
import { readouts as hudReadouts } from "./game.mjs";
import { offlineCases } from "./offline.mjs";
import { webAdCases } from "./web_ads.mjs";
import { checkWinThenDecline, routeAnalytics } from "./web_analytics.mjs";

// The HUD's readouts in metres and metres per second.
async function readouts(game) {
  const r = await hudReadouts(game);
  return r && { speed: r.kmh / 3.6, distance: r.metres };
}

// Drives to a stop on the platform by touch, as a careful player does: finger 1 holds "+" up
// to cruising speed, then holds "-" (the lever back to idle) and stays there while finger 2
// holds BRAKE to slow to a walk before the platform and again to stop at its middle. The
// stopping zone is a few metres long and the page is slow under software GL, so the last
// metres are taken at walking pace; a train left short creeps on with a touch of "+", and one
// that a climb has slowed while coasting far from the platform is taken back up to speed.
export async function driveToTheStation(game) {
  const serviceBrake = 1.5;  // m/s^2 at full brake, the trains' rating
  const lag = 0.5;           // s between reading the HUD and the brake taking hold
  const walk = 2.5;          // m/s for the last metres
  await game.hold(1, "ThrottleUpButton");
  await game.until(async () => (await readouts(game))?.speed >= 9, "cruising speed", 30000);
  await game.shot("throttle-held");
  await game.lift(1);
  await game.hold(1, "ThrottleDownButton");
  let braking = false, braked = false;
  const brake = async (on) => {
    if (on === braking) return;
    braking = on;
    if (on) await game.hold(2, "BrakeButton");
    else await game.lift(2);
    if (on && !braked) await game.shot("braking");
    braked = braked || on;
  };
  const end = Date.now() + 240000;
  while (Date.now() < end) {
    if (await game.find("WinPanel")) return;
    try {
      await steer();
    } catch (error) {
      // The win panel hides the driving controls: it may open between its check above and a
      // press of BRAKE, which then finds no button to press.
      if (await game.find("WinPanel")) return;
      throw error;
    }
    await game.wait(20);
  }
  throw new Error("no stop at the platform in 4 minutes");

  async function steer() {
    const r = await readouts(game);
    if (r) {
      const stopping = (r.speed * r.speed) / (2 * serviceBrake) + r.speed * lag;
      if (r.distance < -4) throw new Error(`the train ran ${-r.distance} m past the platform's middle`);
      if (r.speed > walk && stopping + 30 >= r.distance) await brake(true);  // slow to a walk first
      else if (stopping + 1 >= r.distance) await brake(r.distance > -4);     // then stop at the middle
      else await brake(false);
      if (!braking && r.speed < 6 && stopping + 80 < r.distance) {
        // A climb has taken the speed off while coasting: back up to cruising speed.
        await game.lift(1);
        await game.hold(1, "ThrottleUpButton");
        await game.until(async () => !((await readouts(game))?.speed < 9), "cruising speed again", 30000);
        await game.lift(1);
        await game.hold(1, "ThrottleDownButton");
      } else if (r.speed < 0.3 && r.distance > 3) {
        await brake(false);
        await game.lift(1);
        await game.hold(1, "ThrottleUpButton");
        await game.wait(400);
        await game.lift(1);
        await game.hold(1, "ThrottleDownButton");
      }
    }
  }
}

// From a level's tile to the driving, as a first-time player taps through: the boarding
// scene and its advertisement, then the objective (its screenshot named `objectiveShot`) and
// the tutorial's pages.
export async function boardAndStart(game, tile, objectiveShot) {
  await game.tap(tile);
  await game.waitFor("BoardingCanvas", 30000);
  await game.wait(2000);
  await game.shot("boarding");
  await game.closeAd(60000);
  await game.waitFor("PauseButton", 60000);
  await game.shot(objectiveShot);
  await game.tap("ObjectivePanel/ObjectiveOkButton");
  for (let page = 0; page < 6 && (await game.find("TutorialPanel/TutorialNextButton")); ++page)
    await game.tap("TutorialPanel/TutorialNextButton");
}

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

// Run before the page's own scripts: the phone's vibration, kept in window.vibrations instead.
function recordVibrations() {
  window.vibrations = [];
  navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
}
const vibrations = (game) => game.page.evaluate(() => window.vibrations);

export const cases = [
  {
    name: "fresh-player-wins-city-level-1",
    keep: true,
    async run({ open, context }) {
      // The page runs with the analytics services configured (their requests caught and read),
      // so this one drive also shows what a win sends and that Decline sends nothing more, and
      // that the win, and nothing before it, makes the phone vibrate once.
      const sent = await routeAnalytics(context);
      const game = await open({ beforeLoad: recordVibrations });
      await game.shot("app-open-ad");
      await game.closeAd(8000);
      await game.waitFor("AcceptButton");
      await game.shot("consent");
      await game.tap("AcceptButton");
      await game.closeAd(3000);
      await game.waitFor("DailyCalendar", 30000);
      await game.shot("rewards");
      await game.tap("DailyCalendar/CloseButton");
      await game.shot("tutorial");
      await game.tap("Tutorial/SkipButton");
      await game.shot("menu");
      await game.tap("StartPanel/PlayButton");
      await game.shot("garage");
      await game.tap("GaragePanel/NextButton");
      await game.shot("modes");
      await game.tap("ModePanel/CityButton");
      await game.shot("levels");
      await boardAndStart(game, "CityLevelsPanel/Level0", "level");
      const coinsBefore = (await game.state("CoinValue")).pref || 0;
      const played = (await game.state("LevelNo")).pref || 0;
      assert((await vibrations(game)).length === 0, `vibrated before the win: ${JSON.stringify(await vibrations(game))}`);
      await driveToTheStation(game);
      await game.waitFor("WinPanel", 15000);
      assert((await vibrations(game)).length === 1, `the win vibrated ${JSON.stringify(await vibrations(game))}`);
      await game.wait(3000);
      await game.closeAd(3000);
      await game.shot("win");
      const coins = (await game.state("CoinValue")).pref;
      assert(coins > coinsBefore, `the win paid no coins (${coinsBefore} -> ${coins})`);
      assert((await game.state("UnlockLvlNumber")).pref >= 1, "the next level was not unlocked");
      await checkWinThenDecline(game, sent, played);
    },
  },
  {
    name: "reload-keeps-coins-and-the-unlocked-level",
    continues: "fresh-player-wins-city-level-1",
    async run({ context, open }) {
      for (const page of context.pages()) await page.close();
      const game = await open();
      const coins = (await game.state("CoinValue")).pref;
      const unlocked = (await game.state("UnlockLvlNumber")).pref;
      assert(coins > 0, `no coins after the reload (${coins})`);
      assert(unlocked >= 1, `the unlocked level is gone after the reload (${unlocked})`);
      assert((await game.state()).storage === true, "the browser's storage was not used");
      await game.closeAd(8000);
      assert(!(await game.find("AcceptButton")), "consent was asked again");
      await game.waitFor("StartPanel/PlayButton", 30000);
      // The menu may open with its popups again (today's reward was not claimed).
      const popups = ["DailyCalendar/CloseButton", "Tutorial/SkipButton"];
      for (let tries = 0; tries < 20; ++tries) {
        let shown = null;
        for (const close of popups) if (!shown && (await game.find(close))) shown = close;
        if (shown) await game.tap(shown, 3000).catch(() => {});  // it may close by itself meanwhile
        else if (tries > 10) break;
        await game.wait(200);
      }
      await game.shot("menu-after-reload");
      await game.tap("StartPanel/PlayButton");
      await game.tap("GaragePanel/NextButton");
      await game.tap("ModePanel/CityButton");
      await game.waitFor("CityLevelsPanel/Level1");
      assert(!(await game.find("CityLevelsPanel/Level1/Lock")), "level 2 shows its lock after the reload");
      await game.shot("levels-after-reload");
    },
  },
  {
    name: "portrait-shows-the-turn-overlay",
    context: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
    async run({ open }) {
      const game = await open();
      const covered = () => game.page.evaluate(() => {
        const turn = document.getElementById("turn");
        const top = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
        return getComputedStyle(turn).display !== "none" && turn.contains(top);
      });
      assert(await covered(), "the overlay does not cover the game in portrait");
      await game.shot("portrait");
      await game.page.setViewportSize({ width: 844, height: 390 });
      await game.until(async () => !(await covered()), "the game after turning to landscape", 3000);
      const size = await game.until(() => game.page.evaluate(() => {
        const c = document.getElementById("canvas");
        return c.width === 844 * 3 && c.height === 390 * 3 ? [c.width, c.height] : null;
      }), "the canvas at the device pixel ratio", 3000);
      assert(size, "canvas size");
      await game.shot("landscape");
    },
  },
  {
    name: "hidden-tab-pauses-a-running-level",
    async run({ open }) {
      const game = await open();
      await game.closeAd(8000);
      await game.page.evaluate(() => trainTest.load("CityLevel1"));
      await game.waitFor("PauseButton", 30000);
      await game.tap("ObjectivePanel/ObjectiveOkButton");
      while (await game.closeAd(4000));
      assert(!(await game.find("PausePanel")), "the level is paused before the tab is hidden");
      await game.shot("running");
      const brightness = await game.worldBrightness();
      assert(brightness > 0.25, `the level's world is not drawn (brightness ${brightness.toFixed(2)})`);
      // What the browser does when the player switches tabs: the page becomes hidden.
      const setHidden = (hidden) => game.page.evaluate((h) => {
        Object.defineProperty(document, "hidden", { value: h, configurable: true });
        Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
      await setHidden(true);
      assert((await game.state()).focused === false, "the game did not hear that the tab was hidden");
      assert((await game.log()).includes("Focus lost: level paused"), "the level did not pause");
      await setHidden(false);
      await game.wait(1000);
      // Looked at before anything that waits, since waiting closes the ads that come up.
      assert((await game.page.evaluate(() => trainTest.adClose())) === null, "the pause asked for an ad");
      assert(await game.find("PausePanel/Frame/ResumeButton"), "the level is not paused on return");
      await game.shot("paused-on-return");
      await game.tap("ResumeButton");
      await game.until(async () => !(await game.find("PausePanel")), "the level resuming", 3000);
    },
  },
  {
    name: "suspended-sound-resumes-on-a-tap-and-on-return",
    async run({ open }) {
      const game = await open();
      await game.closeAd(8000);
      const states = () => game.page.evaluate(() => trainTest.audio());
      await game.until(async () => (await states()).length > 0, "the game's audio context", 10000);
      const allRunning = async () => (await states()).every((s) => s === "running");
      // A locked phone or a call suspends the sound; the page's return to view resumes it.
      await game.page.evaluate(() => trainTest.suspendAudio());
      assert(!(await allRunning()), "the sound did not suspend");
      await game.page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
      await game.until(allRunning, "the sound resuming on return", 3000);
      // A tap alone resumes it too: the game cancels the touch's default, so no mouse event
      // follows it.
      await game.page.evaluate(() => trainTest.suspendAudio());
      assert(!(await allRunning()), "the sound did not suspend again");
      await game.page.touchscreen.tap(20, 20);
      await game.until(allRunning, "the sound resuming on a tap", 3000);
    },
  },
  {
    name: "refused-storage-runs-from-memory",
    async run({ open }) {
      // A private window that refuses the page its storage.
      const game = await open({
        beforeLoad: () => {
          Object.defineProperty(window, "localStorage", {
            get() { throw new DOMException("The storage is refused", "SecurityError"); },
          });
        },
      });
      assert((await game.state()).storage === false, "the game believes its progress reaches storage");
      await game.closeAd(8000);
      await game.tap("AcceptButton");
      await game.closeAd(3000);
      await game.waitFor("DailyCalendar", 30000);
      await game.shot("menu-from-memory");
      assert((await game.state("PrivacyPolicySet")).pref === 1, "the choice was not kept in memory");
      const lines = (await game.log()).split("\n").filter((l) => l.includes("progress is kept in memory"));
      assert(lines.length === 1, `the refusal was logged ${lines.length} times`);
      assert(lines[0].includes("SecurityError"), `the log line does not say why: ${lines[0]}`);
      assert(await game.find("ProgressNoticeCanvas/ProgressNotice"), "no notice tells the player that progress will not be kept");
    },
  },
  ...webAdCases,
  ...offlineCases,
];
