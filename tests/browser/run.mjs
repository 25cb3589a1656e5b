// The browser tests: the browser build served on 127.0.0.1, driven by Playwright in Debian's
// chromium, headless, on a phone held in landscape (844x390 CSS pixels at device scale factor
// 3, touch). Each case gets a fresh browser context (its own storage) unless it says so, taps
// UI elements by name through the page's test hook, and saves a screenshot of each step under
// build-web/browser-tests/<case>/. Then the smoke cases of Gecko and WebKit (engines.mjs). Prints
// each case's outcome, then "N passed, N failed" for all three engines; exits non-zero when a
// case failed.
//
// Usage: node tests/browser/run.mjs [case name filter]
import { rmSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { cases as phoneCases } from "./cases.mjs";
import { runEngineCases } from "./engines.mjs";
import { Game, serve } from "./game.mjs";
import { pageCases } from "./page_cases.mjs";
import { touchCases } from "./touch.mjs";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const site = join(repo, "build-web");
const shots = join(site, "browser-tests");
const filter = process.argv[2] || "";
const cases = [...phoneCases, ...touchCases, ...pageCases];


export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

const { server, url } = await serve(site);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  // --no-sandbox: CI runs as root, where chromium's sandbox cannot start. No name but 127.0.0.1
  // resolves: whatever chromium still fetches of its own accord (sign-in, component and
  // extension updates) fails before it leaves the machine.
  args: ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", "--autoplay-policy=no-user-gesture-required",
         "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"],
});
rmSync(shots, { recursive: true, force: true });

let passed = 0;
let failed = 0;
const kept = new Map();  // case name -> the context it left behind
// A filter keeps the cases it names and those they continue.
const chosen = cases.filter((c) => c.name.includes(filter));
const wanted = cases.filter((c) => chosen.includes(c) || chosen.some((d) => d.continues === c.name));
for (const testCase of wanted) {
  const started = Date.now();
  const context = kept.get(testCase.continues) || (await browser.newContext(testCase.context || phone));
  const log = [];
  const open = async (options = {}) => {
    const page = await context.newPage();
    if (options.beforeLoad) await page.addInitScript(options.beforeLoad);
    page.on("console", (m) => log.push(m.text()));
    page.on("pageerror", (e) => log.push(`page error: ${e.message}`));
    const game = new Game(page, join(shots, testCase.name));
    game.loadMs = await game.open(`${url}?test`);
    return game;
  };
  try {
    await testCase.run({ open, context, url, log });
    passed += 1;
    console.log(`PASS ${testCase.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failed += 1;
    console.log(`FAIL ${testCase.name}: ${error.message}`);
    for (const [i, page] of context.pages().entries())
      await page.screenshot({ path: join(shots, testCase.name, `failure-${i + 1}.png`) }).catch(() => {});
    console.log(log.slice(-30).map((line) => `  | ${line}`).join("\n"));
  }
  if (testCase.keep) kept.set(testCase.name, context);
  else await context.close();
}
await browser.close();
const engines = await runEngineCases({ url, shots, filter });
passed += engines.passed;
failed += engines.failed;
server.kill();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
