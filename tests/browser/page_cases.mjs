// The page's own cases in chromium, beside the game's: what a player sees where the browser
// cannot run the game at all, and the spoken lines that come after the first frame: a scene
// that speaks is built only once they are here, or once they failed (and chimes play).
// Screenshots go where the game's cases put theirs.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const shots = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build-web", "browser-tests");

// How the spoken lines reach the page: late, or refused late (so that a level is asked for
// before either).
const late = (then) => async (route) => {
  await new Promise((resolve) => setTimeout(resolve, 3000));
  await then(route);
};
const voiceCases = [
  { name: "late", answer: late((route) => route.continue()), word: "Web: the spoken lines are here" },
  { name: "refused", answer: late((route) => route.abort()), word: "Web: the spoken lines did not load; chimes play instead" },
];

export const pageCases = [
  {
    name: "no-webgl2-says-what-is-missing",
    async run({ context, url }) {
      const page = await context.newPage();
      // A browser without WebGL2: the canvas offers no such context.
      await page.addInitScript(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return type === "webgl2" ? null : getContext.call(this, type, ...rest);
        };
      });
      await page.goto(`${url}?test`);
      await page.waitForFunction(() => document.body.classList.contains("no-webgl"), null, { timeout: 20000 });
      const shown = await page.evaluate(() => {
        const status = document.getElementById("status");
        const box = status.getBoundingClientRect();
        return {
          display: getComputedStyle(status).display,
          text: status.textContent + getComputedStyle(status, "::after").content,
          width: box.width,
        };
      });
      mkdirSync(join(shots, this.name), { recursive: true });
      await page.screenshot({ path: join(shots, this.name, "no-webgl2.png") });
      if (shown.display === "none" || shown.width === 0) throw new Error("the message is hidden");
      for (const words of ["WebGL2", "newer browser", "another device"])
        if (!shown.text.includes(words)) throw new Error(`the message does not say "${words}": ${shown.text}`);
    },
  },
  {
    name: "a-scene-that-speaks-waits-for-the-spoken-lines",
    async run({ context, url }) {
      for (const voices of voiceCases) {
        const page = await context.newPage();
        await page.route("**/voice-objectives.data", voices.answer);
        await page.goto(`${url}?test`);
        await page.waitForFunction(() => window.trainTest && trainTest.ready() && trainTest.state().frames > 0, null, { timeout: 20000 });
        const early = await page.evaluate(() => trainTest.log());
        if (early.includes(voices.word)) throw new Error(`${voices.name}: the lines' word came before the test could ask for a level`);
        await page.evaluate(() => trainTest.load("CityLevel1"));
        await page.waitForFunction(() => trainTest.state().scene === "CityLevel1", null, { timeout: 20000 });
        const log = await page.evaluate(() => trainTest.log());
        const word = log.indexOf(voices.word);
        const level = log.indexOf("first frame of CityLevel1");
        if (word < 0 || level < 0 || word > level)
          throw new Error(`${voices.name}: the level was built before the page's word on its spoken lines:\n${log.slice(-2000)}`);
        await page.close();
      }
    },
  },
];
