// The browser build in the two other engines a player meets: Gecko (Debian's firefox-esr,
// driven through WebDriver BiDi by puppeteer-core) and WebKit (WebKitGTK's MiniBrowser, driven
// through WebKitWebDriver, the W3C WebDriver). Both run under a virtual X display of their own
// (Xvfb with Mesa's software GL: neither has WebGL without a display), on a landscape window of
// 844x390 CSS pixels with the mouse as the finger, served from 127.0.0.1 with the browsers'
// background networking turned off.
//
// Each engine plays one smoke case, as short as it can be and on one page load where it can: the
// first frame is drawn (not a black or empty picture), consent is asked and accepted, the menu
// opens, a level's world is drawn, and a reload keeps the consent. Screenshots of each step go
// under build-web/browser-tests/<case>/.
import { spawn } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

const window = { width: 844, height: 390 };
const asRoot = process.getuid?.() === 0;

// Firefox's own traffic turned off (updates, telemetry, studies, captive-portal and connectivity
// probes, remote settings, safe browsing, DNS prefetch, media plug-in downloads), beyond what
// puppeteer-core already sets for a test profile. Whatever still tries goes to a proxy on
// 127.0.0.1 where nothing listens (the page itself, on 127.0.0.1, bypasses it), so nothing leaves
// the machine, not even a name lookup.
const firefoxPrefs = {
  "app.normandy.enabled": false,
  "app.update.auto": false,
  "app.update.enabled": false,
  "browser.ping-centre.telemetry": false,
  "browser.region.network.url": "",
  "browser.region.update.enabled": false,
  "browser.safebrowsing.provider.google4.updateURL": "",
  "browser.safebrowsing.provider.mozilla.updateURL": "",
  "browser.safebrowsing.update.enabled": false,
  "browser.search.geoip.url": "",
  "browser.topsites.contile.enabled": false,
  "captivedetect.canonicalURL": "",
  "datareporting.policy.dataSubmissionEnabled": false,
  "dom.push.connection.enabled": false,
  "extensions.blocklist.enabled": false,
  "media.gmp-gmpopenh264.enabled": false,
  "media.gmp-manager.url": "",
  "media.gmp-widevinecdm.enabled": false,
  "messaging-system.rsexperimentloader.enabled": false,
  "network.captive-portal-service.enabled": false,
  "network.connectivity-service.enabled": false,
  "network.dns.disablePrefetch": true,
  "network.dns.forceResolve": "127.0.0.1",
  "network.predictor.enabled": false,
  "network.prefetch-next": false,
  "network.trr.mode": 5,
  "toolkit.telemetry.enabled": false,
  "toolkit.telemetry.server": "",
  "toolkit.telemetry.unified": false,
  "network.proxy.type": 1,
  "network.proxy.http": "127.0.0.1",
  "network.proxy.http_port": 9,
  "network.proxy.ssl": "127.0.0.1",
  "network.proxy.ssl_port": 9,
  "network.proxy.socks_remote_dns": true,
  // The browser's console (WebGL's warnings among it) printed to its output, which the case reads.
  "devtools.console.stdout.content": true,
};

// A virtual X display for the browsers, on the first free display number.
async function startDisplay() {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "ignore", "pipe"],
  });
  const display = await new Promise((resolve, reject) => {
    let text = "";
    xvfb.stdio[3].on("data", (data) => {
      text += data;
      if (text.includes("\n")) resolve(`:${text.trim()}`);
    });
    xvfb.on("error", reject);
    xvfb.on("exit", (code) => reject(new Error(`Xvfb stopped (${code})`)));
  });
  return { display, stop: () => xvfb.kill() };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

// Gecko through WebDriver BiDi: a page of a fresh profile.
async function openGecko(display) {
  const browser = await puppeteer.launch({
    browser: "firefox",
    protocol: "webDriverBiDi",
    executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
    headless: true,
    defaultViewport: window,
    extraPrefsFirefox: firefoxPrefs,
    // As root (CI), the content sandbox cannot start; a player's browser keeps it.
    env: { ...process.env, DISPLAY: display, ...(asRoot ? { MOZ_DISABLE_CONTENT_SANDBOX: "1" } : {}) },
  });
  const page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport(window);
  // WebGL's warnings reach the browser's console only, which prints to its output.
  const warnings = [];
  for (const stream of [browser.process()?.stdout, browser.process()?.stderr])
    stream?.on("data", (data) => {
      for (const line of String(data).split("\n")) if (line.includes("WebGL warning")) warnings.push(line);
    });
  return {
    warnings,
    version: await browser.version(),
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    click: (x, y) => page.mouse.click(x, y),
    screenshot: async () => Buffer.from(await page.screenshot({ encoding: "base64" }), "base64"),
    close: () => browser.close(),
  };
}

// WebKit through WebKitWebDriver, which starts MiniBrowser in automation mode.
async function openWebKit(display) {
  const port = await freePort();
  const env = { ...process.env, DISPLAY: display, ...(asRoot ? { WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: "1" } : {}) };
  const driver = spawn(process.env.WEBKIT_WEBDRIVER || "WebKitWebDriver", [`--port=${port}`, "--host=local"], {
    env,
    stdio: ["ignore", "ignore", "pipe"],
  });
  const driverLog = [];
  driver.stderr.on("data", (data) => driverLog.push(String(data).trim()));
  driver.on("error", (error) => driverLog.push(error.message));
  try {
    return await webDriverSession(`http://127.0.0.1:${port}`, driver, driverLog);
  } catch (error) {
    driver.kill();
    throw error;
  }
}

async function webDriverSession(base, driver, driverLog) {
  const send = async (method, path, body) => {
    const response = await fetch(base + path, {
      method,
      headers: { "content-type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${path}: ${answer.value?.message || response.status}`);
    return answer.value;
  };
  for (let tries = 0; ; ++tries) {
    try {
      await send("GET", "/status");
      break;
    } catch (error) {
      if (tries > 100) throw new Error(`WebKitWebDriver did not answer: ${error.message} ${driverLog.join(" ")}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  const session = await send("POST", "/session", {
    capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { args: ["--automation"] } } },
  });
  const at = `/session/${session.sessionId}`;
  await send("POST", `${at}/window/rect`, { ...window });
  // The window's outer size holds the browser's frame; make the page itself 844x390.
  const inner = await send("POST", `${at}/execute/sync`, { script: "return [innerWidth, innerHeight]", args: [] });
  const rect = await send("GET", `${at}/window/rect`);
  await send("POST", `${at}/window/rect`, {
    width: rect.width + window.width - inner[0],
    height: rect.height + window.height - inner[1],
  });
  return {
    warnings: [],
    version: `WebKitGTK ${session.capabilities.browserVersion}`,
    goto: (url) => send("POST", `${at}/url`, { url }),
    reload: () => send("POST", `${at}/refresh`, {}),
    // The function runs as a promise in the page; its value comes back as JSON.
    evaluate: async (fn, arg) => {
      const script = `const done = arguments[1];
        Promise.resolve((${fn})(arguments[0])).then((v) => done({ v }), (e) => done({ e: String(e) }));`;
      const result = await send("POST", `${at}/execute/async`, { script, args: [arg ?? null] });
      if (result.e) throw new Error(result.e);
      return result.v ?? null;
    },
    click: (x, y) =>
      send("POST", `${at}/actions`, {
        actions: [{
          type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
          actions: [
            { type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
            { type: "pointerDown", button: 0 },
            { type: "pause", duration: 50 },
            { type: "pointerUp", button: 0 },
          ],
        }],
      }),
    screenshot: async () => Buffer.from(await send("GET", `${at}/screenshot`), "base64"),
    close: async () => {
      await send("DELETE", at).catch(() => {});
      driver.kill();
    },
  };
}

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

// The game's page in one of these browsers, through its test hook: what the Chromium cases'
// Game does, with the mouse as the finger.
class Page {
  constructor(browser, shots) {
    this.browser = browser;
    this.shots = shots;
    this.shotCount = 0;
    mkdirSync(shots, { recursive: true });
  }

  wait(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }
  find(path) { return this.browser.evaluate((p) => trainTest.find(p), path); }
  state(key) { return this.browser.evaluate((k) => trainTest.state(k), key || ""); }
  adClose() { return this.browser.evaluate(() => trainTest.adClose()); }

  async until(probe, what, ms) {
    const end = Date.now() + ms;
    for (;;) {
      const value = await probe();
      if (value) return value;
      if (Date.now() > end) throw new Error(`${what} did not come up in ${ms / 1000} s`);
      await this.wait(50);
    }
  }

  // Loads the page (or reloads it) and waits for the game's first frame; the milliseconds it took.
  async open(load) {
    const started = Date.now();
    await load();
    await this.until(() => this.browser.evaluate(() => !!(window.trainTest && trainTest.ready() && trainTest.state().frames > 0)),
                     "the first frame", 30000);
    const took = Date.now() - started;
    // The page's splash fades (0.3 s) once the game draws: judge what is under it.
    await this.until(() => this.browser.evaluate(() => !document.querySelector("#splash:not(.done)")), "the splash to go", 10000);
    await new Promise((resolve) => setTimeout(resolve, 500));
    return took;
  }

  // The element at `path` once it is on screen and stands still, closing the full-screen ads
  // that come up before it, as a player would.
  async waitFor(path, ms = 20000) {
    let last = null;
    return this.until(async () => {
      const ad = await this.adClose();
      if (ad) {
        if (!ad.waiting) await this.browser.click(ad.x + ad.width / 2, ad.y + ad.height / 2);
        last = null;
        return null;
      }
      const rect = await this.find(path);
      const settled = rect && last && Math.abs(rect.x - last.x) + Math.abs(rect.y - last.y) < 1;
      last = rect;
      return settled ? rect : null;
    }, path, ms);
  }

  async tap(path) {
    const r = await this.waitFor(path);
    await this.browser.click(r.x + r.width / 2, r.y + r.height / 2);
    await this.wait(150);
  }

  // Closes the full-screen ads that are up or come up within `ms`.
  async closeAds(ms) {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const ad = await this.adClose();
      if (ad && !ad.waiting) await this.browser.click(ad.x + ad.width / 2, ad.y + ad.height / 2);
      await this.wait(100);
    }
  }

  // A screenshot of the step, saved, and what it shows: the mean brightness of the middle band
  // between the HUD's rows (0 black, 1 white) and the share of the whole picture that differs
  // from the page's own background (0 when nothing was drawn).
  async shot(step) {
    const png = await this.browser.screenshot();
    this.shotCount += 1;
    writeFileSync(join(this.shots, `${String(this.shotCount).padStart(2, "0")}-${step}.png`), png);
    return this.browser.evaluate(async (data) => {
      const picture = new Image();
      picture.src = `data:image/png;base64,${data}`;
      await picture.decode();
      const canvas = document.createElement("canvas");
      canvas.width = picture.width;
      canvas.height = picture.height;
      const context = canvas.getContext("2d");
      context.drawImage(picture, 0, 0);
      const luma = (d, i) => (0.2126 * d[i] + 0.7152 * d[i + 1] + 0.0722 * d[i + 2]) / 255;
      const all = context.getImageData(0, 0, picture.width, picture.height).data;
      const page = luma([0x14, 0x1a, 0x29], 0);
      let drawn = 0;
      for (let i = 0; i < all.length; i += 4) if (Math.abs(luma(all, i) - page) > 0.08) drawn += 1;
      const band = context.getImageData(picture.width / 4, picture.height * 0.35, picture.width / 2, picture.height * 0.2).data;
      let sum = 0;
      for (let i = 0; i < band.length; i += 4) sum += luma(band, i);
      return { drawn: drawn / (all.length / 4), band: sum / (band.length / 4) };
    }, png.toString("base64"));
  }
}

// The smoke case: one page load through consent, the menu and a level, then one reload.
async function smoke(page, url) {
  const firstFrameMs = await page.open(() => page.browser.goto(`${url}?test`));
  const first = await page.shot("first-frame");
  assert(first.drawn > 0.05, `the first frame is empty (${(first.drawn * 100).toFixed(1)} % drawn)`);
  await page.tap("AcceptButton");
  await page.waitFor("StartPanel/PlayButton", 30000);
  await page.shot("menu");
  assert((await page.state("PrivacyPolicySet")).pref === 1, "the consent was not kept");
  await page.browser.evaluate(() => trainTest.load("CityLevel1"));
  await page.tap("ObjectivePanel/ObjectiveOkButton");
  await page.closeAds(2000);
  const level = await page.shot("level");
  assert(level.band > 0.25, `the level's world is not drawn (brightness ${level.band.toFixed(2)})`);
  const reloadMs = await page.open(() => page.browser.reload());
  await page.waitFor("StartPanel/PlayButton", 30000);
  assert(!(await page.find("AcceptButton")), "consent was asked again after the reload");
  assert((await page.state()).storage === true, "the browser's storage was not used");
  await page.shot("menu-after-reload");
  assert(!page.browser.warnings.length, `WebGL warned: ${page.browser.warnings.join("; ")}`);
  const size = await page.browser.evaluate(() => `${innerWidth}x${innerHeight} at ${devicePixelRatio}`);
  return `page ${size}, first frame ${firstFrameMs} ms, reload ${reloadMs} ms`;
}

const engines = [
  { name: "gecko-smoke", open: openGecko },
  { name: "webkit-smoke", open: openWebKit },
];

// Runs the engines' cases whose name holds `filter`; prints each outcome as the Chromium cases
// do and answers the counts for the one summary line.
export async function runEngineCases({ url, shots, filter }) {
  let passed = 0;
  let failed = 0;
  const chosen = engines.filter((e) => e.name.includes(filter));
  if (!chosen.length) return { passed, failed };
  let display, stop;
  try {
    ({ display, stop } = await startDisplay());
  } catch (error) {
    for (const engine of chosen) console.log(`FAIL ${engine.name}: no virtual display (${error.message})`);
    return { passed, failed: chosen.length };
  }
  for (const engine of chosen) {
    const started = Date.now();
    let browser = null;
    try {
      browser = await engine.open(display);
      const page = new Page(browser, join(shots, engine.name));
      const timings = await smoke(page, url);
      passed += 1;
      console.log(`PASS ${engine.name} (${((Date.now() - started) / 1000).toFixed(1)} s; ${browser.version}; ${timings})`);
    } catch (error) {
      failed += 1;
      console.log(`FAIL ${engine.name}: ${error.message}`);
      if (browser) {
        await browser.screenshot().then((png) => writeFileSync(join(shots, engine.name, "failure.png"), png)).catch(() => {});
        const log = await browser.evaluate(() => window.trainTest?.log(0) || "").catch(() => "");
        console.log(log.split("\n").slice(-30).map((line) => `  | ${line}`).join("\n"));
      }
    }
    await browser?.close().catch(() => {});
  }
  stop();
  return { passed, failed };
}
