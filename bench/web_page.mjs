// The browser build's targets, measured in Debian's chromium, headless, with software GL:
//   - transfer: what the page loads (wasm, js, data) as served, gzip-compressed: at most 1 MB;
//   - cold start: the first frame within 2 s of opening the page, the menu within 3 s of
//     the tap on Accept;
//   - a City level at 1280x720: 30 frames per second or more, the game step under 1 ms;
//   - a City level on a phone (844x390 at device scale 3: 2532x1170 pixels): its frame time
//     over the page's floor in the same run (frames that only clear, trainTest.bare), at most
//     4x, and its frame rate with the CPU slowed 4x (CDP's CPU throttling) as a slow phone
//     runs it (a figure, no target); this browser runs without the 60 Hz frame limit;
//   - the published page (tools/publish-web.mjs into build-web/bench-site): its transfer on a
//     first visit at most 1 MB gzip, and at most 1.3 MB with the analytics SDKs' script; on a 1.6 Mbit/s link with 150 ms latency its splash within
//     1 s and the first frame within 5 s; the first frame within 2 s on a plain link; a repeat
//     visit with the network off (and the server gone) at the menu within 2 s.
// Prints each figure against its target, and what each file of the published page weighs as
// gzip and brotli (the host sends the smaller it is given), those the first frame waits for
// first. Run by hand after building the page (./run --web
// builds it): node bench/web_page.mjs. It needs the browser tests' packages (npm ci in
// tests/browser).
import { spawn, spawnSync } from "node:child_process";
import { readFileSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..");
const site = join(repo, "build-web");
const { chromium } = createRequire(join(repo, "tests", "browser", "package.json"))("playwright-core");

const report = (what, value, unit, target, ok) =>
  console.log(`${what.padEnd(34)} ${value.toFixed(unit === "KB" ? 0 : 2).padStart(8)} ${unit.padEnd(4)} target ${target} ${ok ? "ok" : "MISSED"}`);
const figure = (what, value, unit) => console.log(`${what.padEnd(34)} ${value.toFixed(unit === "KB" ? 0 : 2).padStart(8)} ${unit}`);

let transfer = 0;
for (const file of ["train-game.wasm", "train-game.js", "train-game.data", "voice-objectives.data", "voice-announcements.data"]) transfer += statSync(join(site, `${file}.gz`)).size;
report("transfer (gzip)", transfer / 1024, "KB", "<= 1024 KB", transfer <= 1024 * 1024);

const server = spawn(process.execPath, [join(repo, "tools", "serve-web.mjs"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
const url = await new Promise((resolve) => server.stdout.on("data", (d) => {
  const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
  if (m) resolve(`${m[0]}?test`);
}));
let browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
  args: ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox"] });

async function until(page, probe, ms = 30000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await page.evaluate(probe)) return true;
    await page.waitForTimeout(10);
  }
  throw new Error(`timed out: ${probe}`);
}

// Opens `url` in `page`: the seconds to its first frame.
async function firstFrameOf(page, url) {
  const opened = Date.now();
  await page.goto(url);
  await until(page, () => window.trainTest && trainTest.ready() && trainTest.state().frames > 0);
  return (Date.now() - opened) / 1000;
}

// Answers the consent question as a player would, closing the app-open ad that comes over it
// first: the moment of the tap on Accept.
async function acceptConsent(page) {
  await until(page, () => { const c = trainTest.adClose(); return c && !c.waiting; });
  const close = await page.evaluate(() => trainTest.adClose());
  await page.touchscreen.tap(close.x + close.width / 2, close.y + close.height / 2);
  await until(page, () => trainTest.find("AcceptButton") !== null && trainTest.adClose() === null);
  await page.waitForTimeout(500);
  const accept = await page.evaluate(() => trainTest.find("AcceptButton"));
  const tapped = Date.now();
  await page.touchscreen.tap(accept.x + accept.width / 2, accept.y + accept.height / 2);
  return tapped;
}

{
  const page = await (await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true })).newPage();
  const firstFrame = await firstFrameOf(page, url);
  report("cold start: first frame", firstFrame, "s", "<= 2 s", firstFrame <= 2);
  const tapped = await acceptConsent(page);
  await until(page, () => trainTest.state().scene === "MainScean" && trainTest.find("StartPanel") !== null);
  const menu = (Date.now() - tapped) / 1000;
  report("cold start: menu after consent", menu, "s", "<= 3 s", menu <= 3);
  await page.context().close();
}

{
  const page = await (await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 })).newPage();
  await page.goto(url);
  await until(page, () => window.trainTest && trainTest.ready() && trainTest.state().frames > 0);
  await page.evaluate(() => trainTest.load("CityLevel1"));
  await until(page, () => trainTest.find("PauseButton") !== null);
  await page.waitForTimeout(3000);
  const before = await page.evaluate(() => trainTest.state());
  const started = Date.now();
  await page.waitForTimeout(5000);
  const after = await page.evaluate(() => trainTest.state());
  const seconds = (Date.now() - started) / 1000;
  const frames = after.frames - before.frames;
  report("City level 1 at 1280x720", frames / seconds, "fps", ">= 30 fps", frames / seconds >= 30);
  const stepMs = ((after.gameSeconds - before.gameSeconds) / frames) * 1000;
  report("game step per frame", stepMs, "ms", "< 1 ms", stepMs < 1);
}
// The phone's level against the page's floor, frame rates counted over `ms`.
{
  const uncapped = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
    args: ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", "--disable-frame-rate-limit", "--disable-gpu-vsync"] });
  const page = await (await uncapped.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true })).newPage();
  const rate = async (ms) => {
    const before = await page.evaluate(() => trainTest.state().frames);
    const started = Date.now();
    await page.waitForTimeout(ms);
    return ((await page.evaluate(() => trainTest.state().frames)) - before) / ((Date.now() - started) / 1000);
  };
  await page.goto(url);
  await until(page, () => window.trainTest && trainTest.ready() && trainTest.state().frames > 0);
  await page.evaluate(() => trainTest.load("CityLevel1"));
  await until(page, () => trainTest.find("PauseButton") !== null);
  await page.waitForTimeout(3000);
  const level = await rate(5000);
  await page.evaluate(() => trainTest.bare(true));
  await page.waitForTimeout(500);
  const bare = await rate(3000);
  await page.evaluate(() => trainTest.bare(false));
  figure("City level 1 on the phone", level, "fps");
  figure("  the page's bare frame", bare, "fps");
  report("  level frame / bare frame", bare / level, "x", "<= 4x", bare / level <= 4);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await page.waitForTimeout(2000);
  figure("  the level, CPU slowed 4x", await rate(5000), "fps");
  await uncapped.close();
}
server.kill();

// ---- the published page ----
const published = join(site, "bench-site");
spawnSync(process.execPath, [join(repo, "tools", "publish-web.mjs"), published], { stdio: "inherit" });
const offline = JSON.parse(/const files = (\[.*\]);/.exec(readFileSync(join(published, "sw.js"), "utf8"))[1]);
let pageTransfer = 0;
for (const file of ["index.html", ...offline]) pageTransfer += statSync(join(published, `${file}.gz`)).size;
report("published page: transfer (gzip)", pageTransfer / 1024, "KB", "<= 1024 KB", pageTransfer <= 1024 * 1024);
const located = JSON.parse(/name="train-files" content="([^"]*)"/.exec(readFileSync(join(published, "index.html"), "utf8"))[1].replace(/&quot;/g, '"'));
const withSdks = pageTransfer + statSync(join(published, `${located["analytics.js"]}.gz`)).size;
report("published page with the SDKs (gzip)", withSdks / 1024, "KB", "<= 1331 KB", withSdks <= 1331 * 1024);
const firstNeeds = (name) => !/^(voice-|analytics\.|icon-(?!192\.)|manifest\.|sw\.js)/.test(name);
const weighed = ["index.html", ...offline, located["analytics.js"]].map((name) => ({ name,
  raw: statSync(join(published, name)).size, gzip: statSync(join(published, `${name}.gz`)).size,
  br: statSync(join(published, `${name}.br`)).size }));
weighed.sort((a, b) => firstNeeds(b.name) - firstNeeds(a.name) || b.br - a.br);
let beforeFirstFrame = 0;
for (const file of weighed) {
  if (firstNeeds(file.name)) beforeFirstFrame += Math.min(file.gzip, file.br);
  console.log(`  ${file.name.padEnd(36)} ${(file.raw / 1024).toFixed(0).padStart(6)} KB raw ${(file.gzip / 1024).toFixed(0).padStart(5)} gzip ` +
              `${(file.br / 1024).toFixed(0).padStart(5)} br  ${firstNeeds(file.name) ? "before the first frame" : "after it"}`);
}
figure("published page: first frame's (br)", beforeFirstFrame / 1024, "KB");

const serveSite = (port) => new Promise((resolve) => {
  const child = spawn(process.execPath, [join(repo, "tools", "serve-web.mjs"), published, String(port)], { stdio: ["ignore", "pipe", "inherit"] });
  child.stdout.on("data", (d) => {
    const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(d));
    if (m) resolve({ child, url: `${m[0]}?test` });
  });
});
// The published page's visits get a browser of their own: one that has just drawn levels keeps
// its GPU process busy for a while, which slowed the start of these pages by a second or more.
await browser.close();
browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
  args: ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox"] });
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const site2 = await serveSite(0);
{
  const page = await (await browser.newContext(phone)).newPage();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 });
  const opened = Date.now();
  await page.goto(site2.url, { waitUntil: "commit" });
  await until(page, () => { const s = document.getElementById("splash"); return s && s.querySelector("img").complete && getComputedStyle(s).display !== "none"; });
  const splash = (Date.now() - opened) / 1000;
  report("slow link: splash", splash, "s", "<= 1 s", splash <= 1);
  await until(page, () => window.trainTest && trainTest.ready() && trainTest.state().frames > 0, 60000);
  const frame = (Date.now() - opened) / 1000;
  report("slow link: first frame", frame, "s", "<= 5 s", frame <= 5);
  await page.context().close();
}
{
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const frame = await firstFrameOf(page, site2.url);
  report("published page: first frame", frame, "s", "<= 2 s", frame <= 2);
  await acceptConsent(page);
  await until(page, () => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  site2.child.kill();
  const reloaded = Date.now();
  await page.reload();
  await until(page, () => window.trainTest && trainTest.ready() && trainTest.state().scene === "MainScean" && trainTest.find("StartPanel") !== null);
  const menu = (Date.now() - reloaded) / 1000;
  report("offline repeat visit: menu", menu, "s", "<= 2 s", menu <= 2);
}
await browser.close();
