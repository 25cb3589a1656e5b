// The published page (tools/publish-web.mjs) installed and offline: a first visit stores the
// player's answer and lets the service worker keep the build; with the network off and the
// server gone, a reload starts the game with that answer kept and its spoken lines; a new build
// published in the same place runs at the next visit, every file of it from that build alone.
import { spawn, spawnSync } from "node:child_process";
import { appendFileSync, cpSync, mkdirSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { Game } from "./game.mjs";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const built = join(repo, "build-web");
const work = join(built, "browser-tests", "offline-sites");

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

function publish(from, to) {
  const run = spawnSync(process.execPath, [join(repo, "tools", "publish-web.mjs"), "--from", from, to], { encoding: "utf8" });
  assert(run.status === 0, `publishing failed: ${run.stderr}`);
  return readFileSync(join(to, ".published-train-game"), "utf8").trim();
}

// Serves `folder` on 127.0.0.1 at `port` (0: any free one); resolves to the server and its port.
function serve(folder, port) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [join(repo, "tools", "serve-web.mjs"), folder, String(port)], { stdio: ["ignore", "pipe", "inherit"] });
    server.stdout.on("data", (data) => {
      const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(data));
      if (found) resolve({ server, port: Number(found[1]), url: found[0] });
    });
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

const stop = (server) => new Promise((resolve) => {
  server.once("exit", resolve);
  server.kill();
});

// The build the page in view runs, and every file it has loaded.
const running = (game) => game.page.evaluate(() => ({
  build: document.querySelector('meta[name="train-build"]')?.content,
  loaded: performance.getEntriesByType("resource").map((r) => new URL(r.name).pathname.slice(1)).filter((n) => n && !n.includes("/")),
}));

export const offlineCases = [
  {
    name: "published-page-plays-offline-and-takes-a-new-build",
    async run({ context }) {
      rmSync(work, { recursive: true, force: true });
      mkdirSync(work, { recursive: true });
      const site = join(work, "site");
      const first = publish(built, site);
      let { server, port, url } = await serve(site, 0);
      try {
        const page = await context.newPage();
        const game = new Game(page, join(built, "browser-tests", "published-page-plays-offline-and-takes-a-new-build"));
        await game.open(`${url}?test`);
        assert((await running(game)).build === first, "the published page does not name its build");
        await game.closeAd(8000);
        await game.tap("AcceptButton");
        await game.closeAd(3000);
        await game.waitFor("DailyCalendar", 30000);
        await game.until(() => page.evaluate(() => navigator.serviceWorker.controller !== null), "the service worker taking the page", 20000);
        await game.shot("first-visit");

        // The network off and the server gone: the reload comes from the offline copy.
        await context.setOffline(true);
        await stop(server);
        server = null;
        await page.reload();
        await page.waitForFunction(() => window.trainTest && trainTest.ready() && trainTest.state().frames > 0, null, { timeout: 20000 });
        assert((await game.state("PrivacyPolicySet")).pref === 1, "the stored answer is gone offline");
        await game.closeAd(8000);
        assert(!(await game.find("AcceptButton")), "consent was asked again offline");
        await game.waitFor("StartPanel/PlayButton", 30000);
        await game.until(async () => (await page.evaluate(() => trainTest.log())).includes("Web: the spoken lines are here"),
                         "the spoken lines from the offline copy", 10000);
        await game.shot("offline-menu");

        // A new build in the same place, the network back: the next visit runs it whole.
        const next = join(work, "next-build");
        mkdirSync(next);
        const pageFiles = readdirSync(join(repo, "web"), { withFileTypes: true }).filter((e) => e.isFile()).map((e) => e.name);
        for (const name of [...pageFiles, "train-game.js", "train-game.wasm", "train-game.data", "voice-objectives.data",
                            "voice-announcements.data", "analytics.js"])
          cpSync(join(built, name), join(next, name));
        appendFileSync(join(next, "page.css"), "\n/* the next build */\n");
        const second = publish(next, site);
        assert(second !== first, "the changed build got the same name");
        ({ server } = await serve(site, port));
        await context.setOffline(false);
        await page.goto(`${url}?test`);
        await page.waitForFunction(() => window.trainTest && trainTest.ready() && trainTest.state().frames > 0, null, { timeout: 20000 });
        const now = await running(game);
        assert(now.build === second, `the visit after the new build ran build ${now.build}, not ${second}`);
        const files = readFileSync(join(site, "sw.js"), "utf8");
        const strays = now.loaded.filter((n) => /\.[0-9a-f]{10}\./.test(n) && !files.includes(n));
        assert(strays.length === 0, `files of another build were loaded: ${strays.join(", ")}`);
        await game.shot("next-build");
      } finally {
        if (server) await stop(server);
      }
    },
  },
];
