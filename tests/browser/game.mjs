// The game's page as a test drives it: the page opened with its test hook ("?test"), UI
// elements found by name and tapped at the middle of their rectangle with real touch input,
// fingers held down through the browser's touch emulation (several at once), full-screen ads
// closed with their close button, the game's state and log read back, and a screenshot saved
// for each step. Beside it: the HUD's readouts as a player reads them, and the page served from
// a build folder on 127.0.0.1.
import { spawn } from "node:child_process";
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");

// Speed and distance as the HUD shows them to the player: "36 km/h", "Platform 120 m",
// "At platform", "4 m past platform" (negative metres); null while the HUD is not up.
export async function readouts(game) {
  const speed = await game.find("SpeedText");
  const distance = await game.find("DistanceText");
  if (!speed || !distance) return null;
  const kmh = Number(/-?\d+/.exec(speed.text)?.[0] ?? NaN);
  const metres = distance.text.startsWith("At platform") ? 0 : Number(/\d+/.exec(distance.text)?.[0] ?? NaN);
  if (Number.isNaN(kmh) || Number.isNaN(metres)) return null;
  return { kmh, metres: distance.text.includes("past") ? -metres : metres };
}

// The page server (tools/serve-web.mjs) on `site`, at a free port of 127.0.0.1.
export function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [join(repo, "tools", "serve-web.mjs"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    server.stdout.on("data", (data) => {
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(data));
      if (found) resolve({ server, url: found[0] });
    });
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

export class Game {
  constructor(page, shots) {
    this.page = page;
    this.shots = shots;
    this.shotCount = 0;
    this.fingers = new Map();  // id -> {x, y}
    mkdirSync(shots, { recursive: true });
  }

  async open(url) {
    this.cdp = await this.page.context().newCDPSession(this.page);
    const started = Date.now();
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.trainTest && trainTest.ready() && trainTest.state().frames > 0,
                                    null, { timeout: 20000 });
    return Date.now() - started;
  }

  find(path) { return this.page.evaluate((p) => trainTest.find(p), path); }
  state(prefKey) { return this.page.evaluate((k) => trainTest.state(k), prefKey || ""); }
  log() { return this.page.evaluate(() => trainTest.log(0)); }
  wait(ms) { return this.page.waitForTimeout(ms); }

  // Polls until `probe` answers something truthy; fails with `what` after `ms`.
  async until(probe, what, ms = 10000) {
    const end = Date.now() + ms;
    for (;;) {
      const value = await probe();
      if (value) return value;
      if (Date.now() > end) throw new Error(`${what} did not come up in ${ms / 1000} s`);
      await this.wait(50);
    }
  }

  // The element at `path` once it is on screen and its middle stands still (panels scale in;
  // a button that pulses keeps its middle).
  async waitFor(path, ms = 10000) {
    let last = null;
    const middle = (r) => [r.x + r.width / 2, r.y + r.height / 2];
    return this.until(async () => {
      // A player waiting for something closes the full-screen ads that come up before it.
      const ad = await this.page.evaluate(() => trainTest.adClose());
      if (ad) {
        if (!ad.waiting) await this.page.touchscreen.tap(ad.x + ad.width / 2, ad.y + ad.height / 2);
        last = null;
        return null;
      }
      const rect = await this.find(path);
      const settled = rect && last && Math.hypot(middle(rect)[0] - middle(last)[0], middle(rect)[1] - middle(last)[1]) < 1;
      last = rect;
      return settled ? rect : null;
    }, path, ms);
  }

  async tap(path, ms) {
    const r = await this.waitFor(path, ms);
    await this.page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
    await this.wait(150);
  }

  // Closes the full-screen ad that is on screen, or comes up within `ms`, once it can be
  // closed; false when none came.
  async closeAd(ms = 6000) {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const close = await this.page.evaluate(() => trainTest.adClose());
      if (close && !close.waiting) {
        await this.page.touchscreen.tap(close.x + close.width / 2, close.y + close.height / 2);
        await this.until(async () => (await this.page.evaluate(() => trainTest.adClose())) === null, "the ad's end", 5000);
        return true;
      }
      await this.wait(100);
    }
    return false;
  }

  // Puts finger `id` down on the middle of the element at `path` and keeps it there.
  async hold(id, path) {
    const r = await this.waitFor(path);
    this.fingers.set(id, { x: r.x + r.width / 2, y: r.y + r.height / 2, id });
    await this.sendTouch("touchStart");
  }

  async lift(id) {
    this.fingers.delete(id);
    await this.sendTouch(this.fingers.size ? "touchMove" : "touchEnd");
  }

  sendTouch(type) {
    const touchPoints = [...this.fingers.values()].map((f) => ({ x: f.x, y: f.y, id: f.id, radiusX: 4, radiusY: 4, force: 1 }));
    return this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  }

  // How bright the world is in the middle of the screen, between the HUD's rows (0 black, 1
  // white), read from a screenshot: a world that failed to draw leaves it black.
  async worldBrightness() {
    const png = await this.page.screenshot();
    return this.page.evaluate(async (data) => {
      const picture = new Image();
      picture.src = `data:image/png;base64,${data}`;
      await picture.decode();
      const canvas = new OffscreenCanvas(picture.width, picture.height);
      const context = canvas.getContext("2d");
      context.drawImage(picture, 0, 0);
      const band = context.getImageData(picture.width / 4, picture.height * 0.35, picture.width / 2, picture.height * 0.2).data;
      let sum = 0;
      for (let i = 0; i < band.length; i += 4) sum += 0.2126 * band[i] + 0.7152 * band[i + 1] + 0.0722 * band[i + 2];
      return sum / (band.length / 4) / 255;
    }, png.toString("base64"));
  }

  async shot(step) {
    this.shotCount += 1;
    const name = `${String(this.shotCount).padStart(2, "0")}-${step}.png`;
    await this.page.screenshot({ path: join(this.shots, name) });
  }
}
