// The page's own cases in chromium, beside the game's: what a player sees where the browser
// cannot run the game at all. Screenshots go where the game's cases put theirs.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const shots = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build-web", "browser-tests");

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
];
