// Screenshots of every level as a player sees it in the browser: each City and Hill level
// driven by the game's own autopilot in Debian's chromium, headless, with software GL, on a
// phone held in landscape (844x390 CSS pixels at device scale factor 3, touch). Each level
// gets four pictures: the start (once the driving HUD is up and the objective is closed),
// mid-run (about halfway along the route by the distance to the platform), the arrival (the
// train coming to a stand on the platform, as the win's panel opens) and the platform (at the
// win, its panel settled); a level that crashes gets its loss panel instead of the last two.
// The page is the browser build served on 127.0.0.1 by tools/serve-web.mjs, opened with its
// test hook; the level is loaded by name, and between the pictures the run is fast-forwarded
// (more game steps per animation frame) so that 20 levels take minutes; each picture is taken
// at the normal pace. The pictures go to build-web/level-shots/ (city-01-start.png,
// city-01-mid.png, city-01-arrival.png, city-01-platform.png, ...); with --wide the page is
// 2340x1080 CSS pixels at scale 1 instead, into build-web/level-shots/2340x1080/. Prints a
// line per level. Slow (not a test): run by hand after building the page (./run --web builds
// it); it needs the browser tests' packages (npm ci in tests/browser).
//
// Usage: node tools/level-shots.mjs [--wide] [scene name]...   (e.g. CityLevel4 HillLevel10)
import { mkdirSync, readdirSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { Game, readouts, serve } from "../tests/browser/game.mjs";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..");
const site = join(repo, "build-web");
const { chromium } = createRequire(join(repo, "tests", "browser", "package.json"))("playwright-core");

const args = process.argv.slice(2);
const wide = args.includes("--wide");
const named = args.filter((a) => a !== "--wide");
const levels = [];
for (const mode of ["City", "Hill"])
  for (let i = 1; i <= 10; ++i) levels.push({ scene: `${mode}Level${i}`, file: `${mode.toLowerCase()}-${String(i).padStart(2, "0")}` });
const chosen = named.length ? levels.filter((l) => named.includes(l.scene)) : levels;
if (!chosen.length) {
  console.error(`level-shots: no level named ${named.join(", ")} (CityLevel1 .. HillLevel10)`);
  process.exit(1);
}
const shots = wide ? join(site, "level-shots", "2340x1080") : join(site, "level-shots");
// The chosen levels' pictures of an earlier run go first.
mkdirSync(shots, { recursive: true });
for (const name of readdirSync(shots))
  if (chosen.some((l) => name.startsWith(`${l.file}-`))) rmSync(join(shots, name));
const device = wide
  ? { viewport: { width: 2340, height: 1080 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true }
  : { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const fastSteps = 240;          // extra game steps of 1/60 s per animation frame between pictures
const closeSteps = 60;          // and within closeMetres of where the next picture is taken
const closeMetres = 300;
const normalPace = 700;         // ms at the normal pace before a picture
const approachMetres = 100;     // from here on the arrival runs at the normal pace
const levelMs = 6 * 60 * 1000;  // a level that takes longer than this is given up

async function picture(game, name) {
  await game.page.evaluate(() => trainTest.fastForward(0));
  await game.wait(normalPace);
  await game.page.screenshot({ path: join(shots, `${name}.png`) });
}

const over = async (game) => ((await game.find("WinPanel")) ? "won" : (await game.find("WaterFall")) ? "crashed" : null);

// Fast-forwards until the platform is `metres` away ("reached") or the level is over (its
// outcome), slower in the last stretch so that the mark is not overrun between two looks.
async function fastTo(game, metres, what, end) {
  let pace = -1;
  for (;;) {
    const ended = await over(game);
    if (ended) return ended;
    const r = await readouts(game);
    if (r && r.metres <= metres) return "reached";
    const steps = !r || r.metres - metres > closeMetres ? fastSteps : closeSteps;
    if (steps !== pace) await game.page.evaluate((n) => trainTest.fastForward(n), (pace = steps));
    if (Date.now() > end) throw new Error(`${what} did not come in ${levelMs / 60000} minutes`);
    await game.wait(100);
  }
}

async function shootLevel(game, level) {
  const end = Date.now() + levelMs;
  const started = Date.now();
  await game.page.evaluate((scene) => trainTest.load(scene), level.scene);
  await game.until(async () => (await game.state()).scene === level.scene && (await game.find("PauseButton")), `${level.scene}'s HUD`, 60000);
  // The objective and, on a first run, the tutorial's pages, closed as a player does (the
  // autopilot drives from the first frame, and its throttle may close a page first).
  for (const close of ["ObjectivePanel/ObjectiveOkButton", ...Array(6).fill("TutorialPanel/TutorialNextButton")])
    if (await game.find(close)) await game.tap(close, 3000).catch(() => {});
  const first = await game.until(() => readouts(game), `${level.scene}'s readouts`, 30000);
  await picture(game, `${level.file}-start`);

  let outcome = await fastTo(game, first.metres / 2, "halfway", end);
  if (outcome === "reached") {
    await picture(game, `${level.file}-mid`);
    outcome = await fastTo(game, approachMetres, "the approach", end);
  }
  await game.page.evaluate(() => trainTest.fastForward(0));
  // The train coming to a stand on the platform, as the outcome's panel opens over it.
  let stood = false;
  if (outcome === "reached")
    outcome = await game.until(async () => {
      const ended = await over(game);
      const r = ended ? null : await readouts(game);
      if (!stood && (ended === "won" || (r && r.kmh <= 3 && Math.abs(r.metres) <= 10))) {
        stood = true;
        await game.page.screenshot({ path: join(shots, `${level.file}-arrival.png`) });
      }
      return ended;
    }, "the stop", Math.max(end - Date.now(), 1000));
  // The outcome's panel scales in and its coins fly; the picture is taken once they settle.
  await game.waitFor(outcome === "won" ? "WinPanel" : "WaterFall", 20000);
  await game.wait(1500);
  await picture(game, `${level.file}-${outcome === "won" ? "platform" : "crash"}`);
  const line = outcome === "won" ? (await game.find("WinPanel/StopMarkText"))?.text : null;
  return `${level.scene.padEnd(12)} ${outcome.padEnd(8)} route ${String(first.metres).padStart(5)} m  ${((Date.now() - started) / 1000).toFixed(0).padStart(4)} s${line ? `  ${line}` : ""}`;
}

const { server, url } = await serve(site);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  // As the browser tests run it: no sandbox (root), and no name resolves but 127.0.0.1.
  args: ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", "--autoplay-policy=no-user-gesture-required",
         "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"],
});
let failed = 0;
try {
  const page = await (await browser.newContext(device)).newPage();
  const game = new Game(page, shots);
  await game.open(`${url}?test`);
  // The autopilot also watches the full-screen ads to their end, the app-open ad first.
  await page.evaluate(() => trainTest.autopilot());
  await game.tap("AcceptButton", 30000);
  await game.until(async () => (await game.state()).scene === "MainScean", "the menu", 30000);
  const began = Date.now();
  for (const level of chosen) {
    try {
      console.log(await shootLevel(game, level));
    } catch (error) {
      failed += 1;
      console.log(`${level.scene.padEnd(12)} FAILED   ${error.message}`);
      await page.screenshot({ path: join(shots, `${level.file}-failure.png`) }).catch(() => {});
    }
  }
  console.log(`${chosen.length} levels in ${((Date.now() - began) / 60000).toFixed(1)} minutes; pictures in ${shots}`);
} finally {
  await browser.close();
  server.kill();
}
process.exit(failed ? 1 : 0);
