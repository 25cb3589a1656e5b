// The page with an ad network configured: config.json and the publisher's script are routed to
// local answers (ad_network_stub.js follows the network's callback order), every other address
// off 127.0.0.1 is refused. One page is played through, and each step checks one behaviour:
// the game freezes and falls silent while a full-screen ad is up and resumes after it; a
// reward is paid only when the reward ad was watched; an ad break without an ad walks the unit
// tiers; the banner and the MREC lie where the menu and the HUD leave room at 844x390; the
// player's answer to the privacy question decides whether ads may be personalised.
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const stubScript = join(dirname(fileURLToPath(import.meta.url)), "ad_network_stub.js");

export const adNetworkConfig = {
  ads: {
    publisherId: "ca-pub-0000000000000000",
    units: {
      banner: ["1000000001", "1000000002", "1000000003"],
      mrec: ["2000000001", "2000000002", "2000000003"],
      interstitial: ["interstitial-high", "interstitial-medium", "interstitial-normal"],
      rewarded: ["rewarded-high", "rewarded-medium", "rewarded-normal"],
      appOpen: "app-open",
    },
  },
};

// Routes the page's configuration and the ad network's script to local answers.
export async function routeAdNetwork(context, config = adNetworkConfig) {
  await context.route(/^https?:\/\/(?!127\.0\.0\.1[:/])/, (route) => route.abort());
  await context.route(/^https:\/\/pagead2\.googlesyndication\.com\//, (route) =>
    route.fulfill({ path: stubScript, contentType: "text/javascript" }));
  await context.route(/\/config\.json$/, (route) => route.fulfill({ json: config }));
}

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

const stub = (game) => game.page.evaluate(() => ({ ...window.adStub, fill: undefined }));
const setStub = (game, changes) => game.page.evaluate((c) => {
  for (const [key, value] of Object.entries(c)) {
    if (key === "fill") Object.assign(window.adStub.fill, value);
    else window.adStub[key] = value;
  }
}, changes);

// The display units on screen, in CSS pixels.
const shownUnits = (game) => game.page.evaluate(() =>
  [...document.querySelectorAll("#ad-units .ad-unit")].filter((e) => !e.hidden && e.dataset.adStatus === "filled").map((e) => {
    const r = e.getBoundingClientRect();
    return { slot: e.dataset.adSlot, x: r.x, y: r.y, width: r.width, height: r.height };
  }));

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// Fails when `unit` covers any of the UI elements at `paths` that are on screen; at least one
// must be.
async function assertRoomFor(game, unit, paths) {
  let seen = 0;
  for (const path of paths) {
    const rect = await game.find(path);
    if (!rect || rect.width === 0) continue;
    seen += 1;
    assert(!overlaps(unit, rect), `the ad ${unit.slot} at ${JSON.stringify(unit)} covers ${path} at ${JSON.stringify(rect)}`);
  }
  assert(seen > 0, `none of ${paths.join(", ")} is on screen`);
}

// Waits for a full-screen ad of the stub and checks the game while it is up and after it.
async function frozenWhileUp(game, what) {
  await game.until(async () => (await stub(game)).onScreen, `${what}: the ad`, 30000);
  const during = await game.until(async () => {
    const s = await game.state();
    return s.adUp ? s : null;
  }, `${what}: the game hearing of the ad`, 3000);
  assert(during.timeScale === 0, `${what}: the game runs on under the ad (time scale ${during.timeScale})`);
  assert(during.gain === 0, `${what}: the game's sound plays under the ad (gain ${during.gain})`);
  await game.shot(`${what}-ad`);
  await game.until(async () => !(await stub(game)).onScreen, `${what}: the ad's end`, 10000);
  const after = await game.until(async () => {
    const s = await game.state();
    return !s.adUp ? s : null;
  }, `${what}: the game hearing of the ad's end`, 3000);
  assert(after.timeScale === 1, `${what}: the game stays frozen after the ad (time scale ${after.timeScale})`);
  assert(after.gain === 1, `${what}: the sound stays off after the ad (gain ${after.gain})`);
}

export const webAdCases = [
  {
    name: "web-ads-from-the-page-network",
    async run({ open, context }) {
      await routeAdNetwork(context);
      const game = await open();
      await game.tap("AcceptButton");
      await game.waitFor("DailyCalendar", 30000);
      await game.tap("DailyCalendar/CloseButton");
      await game.tap("Tutorial/SkipButton");
      const log = await game.log();
      assert(log.includes("Web: ads come from the page's ad network"), "the page's ad network is not used");
      assert((await stub(game)).breaks.some((b) => b.type === "start" && b.name === "app-open"), "no app-open break at launch");
      assert(log.includes("Failed to load the ad. (reason: No ad (notReady))"), "an app-open break without an ad is not a failed load");

      // The menu's adaptive banner: full width along the top, clear of the menu's buttons.
      const banner = await game.until(async () => (await shownUnits(game)).find((u) => u.slot === "1000000003"), "the menu's banner");
      assert(banner.y === 0 && banner.width === 844, `the banner is not a full-width strip at the top: ${JSON.stringify(banner)}`);
      await assertRoomFor(game, banner, ["StartPanel/PlayButton", "StartPanel/FreeCoinsButton", "StartPanel/SettingsButton"]);
      await game.shot("menu-banner");

      // A reward ad closed early pays nothing; one watched to its end pays the coins.
      const coins = async () => (await game.state("CoinValue")).pref || 0;
      const before = await coins();
      await setStub(game, { reward: "dismissed" });
      await game.tap("StartPanel/FreeCoinsButton");
      await frozenWhileUp(game, "dismissed-reward");
      await game.wait(500);
      assert((await coins()) === before, `a dismissed reward ad paid coins (${before} -> ${await coins()})`);
      await setStub(game, { reward: "viewed" });
      await game.tap("StartPanel/FreeCoinsButton");
      await frozenWhileUp(game, "viewed-reward");
      await game.until(async () => (await coins()) === before + 300, "the coins of a watched reward ad", 3000);
      await game.tap("RewardSuccess/OkButton");
      const rewardBreaks = (await stub(game)).breaks.filter((b) => b.type === "reward");
      assert(rewardBreaks.length >= 3 && rewardBreaks.every((b) => b.name === "rewarded-high"),
             `reward breaks: ${JSON.stringify(rewardBreaks)}`);

      // The settings card's MREC: 300x250 at the bottom-left corner, beside the card.
      await game.tap("StartPanel/SettingsButton");
      const mrec = await game.until(async () => (await shownUnits(game)).find((u) => u.slot === "2000000001"), "the settings card's MREC");
      assert(mrec.x === 0 && mrec.y + mrec.height === 390 && mrec.width === 300 && mrec.height === 250,
             `the MREC is not 300x250 in the bottom-left corner: ${JSON.stringify(mrec)}`);
      await assertRoomFor(game, mrec, ["SettingPanel/Title", "SettingPanel/MusicSlider", "SettingPanel/CloseButton"]);
      await game.shot("settings-mrec");

      // Accept asked for personalised ads; the card's switch takes that back and gives it again.
      const nonPersonalised = () => game.page.evaluate(() => window.adsbygoogle.requestNonPersonalizedAds);
      assert((await nonPersonalised()) === 0, "Accept did not ask for personalised ads");
      await game.tap("SettingPanel/ConsentButton");
      await game.until(async () => (await nonPersonalised()) === 1, "non-personalised ads after the switch", 3000);
      await game.tap("SettingPanel/ConsentButton");
      await game.until(async () => (await nonPersonalised()) === 0, "personalised ads after the switch back", 3000);
      await game.tap("SettingPanel/CloseButton");
      await game.until(async () => !(await shownUnits(game)).some((u) => u.slot === "2000000001"), "the MREC hiding with the card", 3000);
      await game.until(async () => !(await game.find("SettingPanel")), "the settings card closing", 3000);
      await game.wait(500);

      // The boarding scene's interstitial is a "next" break: the game waits under it, then the
      // level starts.
      // The card's closing may swallow the first tap on a slow page; a player taps again.
      for (let tries = 0; tries < 3 && !(await game.find("GaragePanel")); ++tries) {
        await game.tap("StartPanel/PlayButton");
        await game.wait(2000);
      }
      await game.tap("GaragePanel/NextButton");
      await game.tap("ModePanel/CityButton");
      await game.tap("CityLevelsPanel/Level0");
      await game.waitFor("BoardingCanvas", 30000);
      await frozenWhileUp(game, "boarding");
      assert((await stub(game)).breaks.some((b) => b.type === "next" && b.name === "interstitial-high"), "the boarding's break is not a \"next\" break");
      await game.waitFor("PauseButton", 60000);
      await game.tap("ObjectivePanel/ObjectiveOkButton");
      for (let page = 0; page < 6 && (await game.find("TutorialPanel/TutorialNextButton")); ++page)
        await game.tap("TutorialPanel/TutorialNextButton");

      // The level's banner leaves the HUD's controls free.
      const levelBanner = await game.until(async () => (await shownUnits(game)).find((u) => u.y === 0 && u.width === 844), "the level's banner", 10000);
      await assertRoomFor(game, levelBanner, ["PauseButton", "CameraButton", "HornButton", "BrakeButton", "ThrottleUpButton",
                                              "ThrottleDownButton", "LeftTurnButton", "RightTurnButton", "SpeedText", "DistanceText"]);
      await game.shot("level-banner");

      // Pause breaks that find no ad walk the interstitial's tiers, one pause after another. The
      // failure reaches both failure handlers the controller attached (at the load and at the
      // show), so each one moves the tier on twice: high, normal, medium.
      await setStub(game, { fill: { pause: false } });
      for (let pause = 0; pause < 3; ++pause) {
        await game.tap("PauseButton");
        await game.until(async () => (await stub(game)).breaks.filter((b) => b.type === "pause").length > pause, `pause break ${pause + 1}`, 5000);
        await game.wait(300);
        await game.tap("ResumeButton");
        await game.until(async () => !(await game.find("PausePanel")), "the level resuming", 3000);
      }
      const pauses = (await stub(game)).breaks.filter((b) => b.type === "pause").map((b) => b.name);
      assert(JSON.stringify(pauses) === JSON.stringify(["interstitial-high", "interstitial-normal", "interstitial-medium"]),
             `pause breaks without ads walked ${JSON.stringify(pauses)}`);
    },
  },
];
