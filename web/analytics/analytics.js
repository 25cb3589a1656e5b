// The page's analytics, bundled with its SDKs into analytics.js (esbuild) and loaded once the
// game draws (web/install.js). The game's two analytics services hand every event they send
// to window.trainAnalyticsQueue (src/app/web_analytics.cpp); this script sends the queued and
// all later ones: the named events through the event-analytics SDK (logEvent, with the "ID"
// parameter where there is one), progression and resource events through the progression SDK,
// with the game's currency and item types configured before it starts. A "consent" entry
// switches both SDKs' collection on or off.
import { initializeApp } from "firebase/app";
import { getAnalytics, logEvent, setAnalyticsCollectionEnabled } from "firebase/analytics";
import gameanalytics from "gameanalytics";

const config = window.trainConfig || {};
const ga = gameanalytics.GameAnalytics;
let analytics = null;
let progression = false;

if (config.firebase) {
  analytics = getAnalytics(initializeApp(config.firebase));
}
if (config.gameAnalytics && config.gameAnalytics.gameKey && config.gameAnalytics.secretKey) {
  ga.configureAvailableResourceCurrencies(["Currency"]);
  ga.configureAvailableResourceItemTypes(["Level Win Reward", "Character Purchasing", "Rewarded Video", "Daily Reward"]);
  ga.configureBuild(config.gameAnalytics.build || "web");
  ga.initialize(config.gameAnalytics.gameKey, config.gameAnalytics.secretKey);
  progression = true;
}

const statuses = { Start: gameanalytics.EGAProgressionStatus.Start, Complete: gameanalytics.EGAProgressionStatus.Complete,
                   Fail: gameanalytics.EGAProgressionStatus.Fail };
const flows = { Source: gameanalytics.EGAResourceFlowType.Source, Sink: gameanalytics.EGAResourceFlowType.Sink };

function take(entry) {
  const [kind, ...rest] = entry;
  if (kind === "consent") {
    if (analytics) setAnalyticsCollectionEnabled(analytics, rest[0]);
    if (progression) ga.setEnabledEventSubmission(rest[0]);
  } else if (kind === "event" && analytics) {
    const [name, parameter, value] = rest;
    logEvent(analytics, name, parameter ? { [parameter]: value } : undefined);
  } else if (kind === "progression" && progression) {
    // The service takes no empty first name: the game's names move up past its empty one.
    const [status, ...names] = rest;
    const given = names.filter((n) => n !== "");
    ga.addProgressionEvent(statuses[status], ...given);
  } else if (kind === "resource" && progression) {
    const [flow, currency, amount, itemType, itemId] = rest;
    ga.addResourceEvent(flows[flow], currency, amount, itemType, itemId);
  }
}

const waiting = window.trainAnalyticsQueue || [];
window.trainAnalyticsQueue = { push: take };
for (const entry of waiting) take(entry);
