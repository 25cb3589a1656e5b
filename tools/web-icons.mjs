// Draws the page's icons (web/icon-192.png, web/icon-512.png, web/icon-maskable-512.png) from
// the game itself: the browser build is opened in headless chromium, played to the garage, and
// the train standing there is cut out of a screenshot onto the page's background colour. Run
// after a browser build when the garage's look changes; it needs `npm ci` in tests/browser.
//
// Usage: node tools/web-icons.mjs
import { spawn } from "node:child_process";
import { writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(join(repo, "tests", "browser", "package.json"));
const { chromium } = require("playwright-core");
const { Game } = await import("../tests/browser/game.mjs");

const server = spawn(process.execPath, [join(repo, "tools", "serve-web.mjs"), join(repo, "build-web"), "0"], { stdio: ["ignore", "pipe", "inherit"] });
const url = await new Promise((resolve) => server.stdout.on("data", (data) => {
  const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(data));
  if (found) resolve(found[0]);
}));
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
                                        args: ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox"] });
try {
  const page = await browser.newPage({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const game = new Game(page, join(repo, "build-web", "icon-steps"));
  await game.open(`${url}?test`);
  await game.closeAd(8000);
  await game.tap("AcceptButton");
  await game.closeAd(3000);
  await game.tap("DailyCalendar/CloseButton", 30000);
  await game.tap("Tutorial/SkipButton");
  await game.tap("StartPanel/PlayButton");
  await game.waitFor("GaragePanel/NextButton");
  await game.wait(2000);
  // The train stands in the middle of the garage, its nose to the right of the centre.
  const shot = await page.screenshot({ clip: { x: 452 - 105, y: 180 - 105, width: 210, height: 210 } });
  const icons = await page.evaluate(async (data) => {
    const picture = new Image();
    picture.src = `data:image/png;base64,${data}`;
    await picture.decode();
    const draw = async (size, inset) => {
      const canvas = new OffscreenCanvas(size, size);
      const context = canvas.getContext("2d");
      context.fillStyle = "#141a29";
      context.fillRect(0, 0, size, size);
      const margin = size * inset;
      context.save();
      context.beginPath();
      context.roundRect(margin, margin, size - 2 * margin, size - 2 * margin, (size - 2 * margin) * 0.18);
      context.clip();
      context.drawImage(picture, margin, margin, size - 2 * margin, size - 2 * margin);
      context.restore();
      const blob = await canvas.convertToBlob({ type: "image/png" });
      const bytes = new Uint8Array(await blob.arrayBuffer());
      let text = "";
      for (const b of bytes) text += String.fromCharCode(b);
      return btoa(text);
    };
    // A maskable icon keeps its picture inside the middle 80 %.
    return { "icon-192.png": await draw(192, 0.04), "icon-512.png": await draw(512, 0.04), "icon-maskable-512.png": await draw(512, 0.12) };
  }, shot.toString("base64"));
  for (const [name, data] of Object.entries(icons)) writeFileSync(join(repo, "web", name), Buffer.from(data, "base64"));
  console.log(`Wrote ${Object.keys(icons).join(", ")} into web/`);
} finally {
  await browser.close();
  server.kill();
}
