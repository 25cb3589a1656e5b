// The page with analytics services configured: the event-analytics SDK's and the progression
// SDK's own requests are caught by routes and read (their configuration and installation
// answers, the tag script and the event endpoints are local answers; every other address off
// 127.0.0.1 is refused). The fresh player's case (cases.mjs) plays with them: a player who
// accepts and wins a City level sends the events of that win once each, with their parameters;
// after the settings card's switch declines, nothing more is sent.
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";


const tagScript = join(dirname(fileURLToPath(import.meta.url)), "analytics_tag_stub.js");

const config = {
  firebase: { apiKey: "test-api-key", authDomain: "train-game-test.firebaseapp.com", projectId: "train-game-test",
              appId: "1:000000000000:web:0000000000000000", measurementId: "G-TESTTEST00" },
  gameAnalytics: { gameKey: "00000000000000000000000000000000", secretKey: "0000000000000000000000000000000000000000" },
};

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

// Routes the analytics services to local answers; returns what they were sent.
export async function routeAnalytics(context) {
  const sent = { events: [], progression: [] };
  await context.route(/^https?:\/\/(?!127\.0\.0\.1[:/])/, (route) => route.abort());
  await context.route(/\/config\.json$/, (route) => route.fulfill({ json: config }));
  await context.route(/^https:\/\/firebase\.googleapis\.com\/.*\/webConfig/, (route) =>
    route.fulfill({ json: { projectId: config.firebase.projectId, appId: config.firebase.appId, measurementId: config.firebase.measurementId } }));
  await context.route(/^https:\/\/firebaseinstallations\.googleapis\.com\//, (route) =>
    route.fulfill({ json: { name: "projects/train-game-test/installations/fTestInstallation0000", fid: "fTestInstallation0000",
                            refreshToken: "refresh", authToken: { token: "token", expiresIn: "604800s" } } }));
  await context.route(/^https:\/\/www\.googletagmanager\.com\/gtag\/js/, (route) => route.fulfill({ path: tagScript, contentType: "text/javascript" }));
  await context.route(/^https:\/\/www\.google-analytics\.com\/g\/collect/, (route) => {
    const query = new URL(route.request().url()).searchParams;
    sent.events.push({ name: query.get("en"), id: query.get("ep.ID") });
    return route.fulfill({ status: 204 });
  });
  await context.route(/^https:\/\/api\.gameanalytics\.com\/remote_configs\/v1\/init/, (route) =>
    route.fulfill({ json: { server_ts: Math.floor(Date.now() / 1000), configs: [], configs_hash: "" } }));
  await context.route(/^https:\/\/api\.gameanalytics\.com\/v2\/[^/]+\/events/, (route) => {
    for (const event of JSON.parse(route.request().postData() || "[]")) sent.progression.push(event);
    return route.fulfill({ json: {} });
  });
  return sent;
}

const count = (list, match) => list.filter(match).length;

// After a win of the level `played` (its "LevelNo" before the run) on the win panel: the win's
// events were sent once each; then the player declines on the settings card, and nothing more
// is sent.
export async function checkWinThenDecline(game, sent, played) {
  const won = `Level ${played + 1}`;
  // The progression service sends in batches, a few seconds apart.
  await game.until(() => sent.progression.some((e) => e.category === "progression" && /^Complete:/.test(e.event_id)),
                   "the progression service's Complete event", 30000);
  const completes = count(sent.events, (e) => e.name === "level_complete");
  assert(completes === 1 && sent.events.some((e) => e.name === "level_complete" && e.id === `${won} CityLevelUnlock`),
         `level_complete: ${JSON.stringify(sent.events.filter((e) => e.name === "level_complete"))}`);
  const progression = (status, ...names) => count(sent.progression, (e) => e.category === "progression" && e.event_id === [status, ...names].join(":"));
  assert(progression("Start", `Level ${played}`) === 1, `progression Start: ${JSON.stringify(sent.progression.filter((e) => e.category === "progression"))}`);
  assert(progression("Complete", won, "Win") === 1, `progression Complete: ${JSON.stringify(sent.progression.filter((e) => e.category === "progression"))}`);
  const rewards = sent.progression.filter((e) => e.category === "resource");
  assert(rewards.length === 1 && rewards[0].event_id === "Source:Currency:Level Win Reward:Coins" && rewards[0].amount > 0,
         `resource events: ${JSON.stringify(rewards)}`);

  // Declined on the settings card: nothing more is sent, whatever the game reports.
  await game.tap("WinHomeButton");
  await game.tap("StartPanel/SettingsButton", 30000);
  // A tap while the card still scales in may miss; a player taps again.
  for (let tries = 0; tries < 3 && (await game.state("PrivacyConsent")).pref !== 0; ++tries) {
    await game.tap("SettingPanel/ConsentButton");
    await game.wait(500);
  }
  assert((await game.state("PrivacyConsent")).pref === 0, "the switch did not decline");
  for (let tries = 0; tries < 3 && (await game.find("SettingPanel")); ++tries) {
    await game.tap("SettingPanel/CloseButton");
    await game.wait(1000);
  }
  const before = { events: sent.events.length, progression: sent.progression.length };
  await game.wait(1000);
  await game.tap("StartPanel/FreeCoinsButton");
  await game.closeAd(8000);
  await game.wait(12000);
  const after = { events: sent.events.slice(before.events), progression: sent.progression.slice(before.progression) };
  assert(after.events.length === 0 && after.progression.length === 0, `sent after Decline: ${JSON.stringify(after)}`);
  assert((await game.log()).includes("Rewarded Call"), "nothing was reported after Decline, so nothing was tested");
}
