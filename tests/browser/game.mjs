// The game's page as a test drives it: the page opened with its test hook ("?test"), UI
// elements found by name and tapped at the middle of their rectangle with real touch input,
// fingers held down through the browser's touch emulation (several at once), full-screen ads
// closed with their close button, the game's state and log read back, the world's quality held
// at a step, the screen's own pixels read where buttons lie, and a screenshot saved for each
// step. Beside it: the HUD's readouts as a player reads them, and the page served from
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

  // The mean colour ([red, green, blue] from 0 to 1) of each of `rects` (CSS pixels) as the
  // screen shows it, read from one screenshot of the box round them.
  async screenColours(rects) {
    const x = Math.floor(Math.min(...rects.map((r) => r.x)));
    const y = Math.floor(Math.min(...rects.map((r) => r.y)));
    const clip = { x, y, width: Math.ceil(Math.max(...rects.map((r) => r.x + r.width))) - x,
                   height: Math.ceil(Math.max(...rects.map((r) => r.y + r.height))) - y };
    const png = await this.page.screenshot({ clip });
    return this.page.evaluate(async ({ data, rects, clip }) => {
      const picture = new Image();
      picture.src = `data:image/png;base64,${data}`;
      await picture.decode();
      const canvas = new OffscreenCanvas(picture.width, picture.height);
      const context = canvas.getContext("2d", { willReadFrequently: true });
      context.drawImage(picture, 0, 0);
      const k = picture.width / clip.width;
      return rects.map((r) => {
        const pixels = context.getImageData(Math.round((r.x - clip.x) * k), Math.round((r.y - clip.y) * k),
                                            Math.max(1, Math.round(r.width * k)), Math.max(1, Math.round(r.height * k))).data;
        const sum = [0, 0, 0];
        for (let i = 0; i < pixels.length; i += 4) for (let c = 0; c < 3; ++c) sum[c] += pixels[i + c];
        return sum.map((s) => s / (pixels.length / 4) / 255);
      });
    }, { data: png.toString("base64"), rects, clip });
  }

  // How bright the world is in the middle of the screen, between the HUD's rows (0 black, 1
  // white), read from a screenshot: a world that failed to draw leaves it black.
  async worldBrightness() {
    const { width, height } = this.page.viewportSize();
    const [[r, g, b]] = await this.screenColours([{ x: width / 4, y: height * 0.35, width: width / 2, height: height * 0.2 }]);
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  }

  // Holds the world's quality at `step` of its ladder (0 the best, -1 the frame rate's) and waits
  // for the frame that draws at it; answers how the renderer's log line names it ("50 % of the
  // screen, 640x360, without multisampling").
  async holdQuality(step) {
    const from = (await this.log()).split("\n").length - 1;
    await this.page.evaluate((s) => trainTest.holdQuality(s), step);
    const said = "Renderer: the world is drawn at ";
    return this.until(async () => {
      const line = (await this.page.evaluate((f) => trainTest.log(f), from)).split("\n").findLast((l) => l.startsWith(said));
      return line?.slice(said.length);
    }, `the world's quality held at step ${step}`);
  }

  // Fails unless each button at `paths` shows its own colour on screen, not what lies under it,
  // in each of `frames` screenshots a frame or more apart: a UI drawn but lost on its way to the
  // screen leaves the world there. Each is read in a patch of its face left of its caption and
  // below its gloss.
  async uiOnScreen(where, paths, frames = 3) {
    const buttons = [];
    for (const path of paths) {
      const r = await this.find(path);
      if (!r?.colour) throw new Error(`${where}: ${path} is not shown, or has no colour of its own`);
      buttons.push({ path, colour: r.colour.slice(0, 3),
                     patch: { x: r.x + r.width * 0.07, y: r.y + r.height * 0.55, width: r.width * 0.13, height: r.height * 0.2 } });
    }
    const rgb = (c) => `rgb(${c.map((v) => Math.round(v * 255)).join(", ")})`;
    for (let frame = 1; frame <= frames; ++frame) {
      const drawn = (await this.state()).frames;
      await this.until(async () => (await this.state()).frames > drawn, "the next frame", 5000);
      const shown = await this.screenColours(buttons.map((b) => b.patch));
      for (const [i, b] of buttons.entries()) {
        const off = Math.max(...shown[i].map((v, c) => Math.abs(v - b.colour[c])));
        if (off > 0.12)
          throw new Error(`${where}, screenshot ${frame} of ${frames}: ${b.path} shows ${rgb(shown[i])} where its colour is ${rgb(b.colour)}: the UI does not reach the screen`);
      }
    }
  }

  async shot(step) {
    this.shotCount += 1;
    const name = `${String(this.shotCount).padStart(2, "0")}-${step}.png`;
    await this.page.screenshot({ path: join(this.shots, name) });
  }
}
