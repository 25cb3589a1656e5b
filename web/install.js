// The published page's own files and its offline copy. A published page (tools/publish-web.mjs)
// names its build and its content-hashed file names in <meta name="train-build"> and <meta
// name="train-files">; the game's loader then fetches the WebAssembly and its data under those
// names, and the service worker (sw.js) keeps the whole build for the page to open without the
// network. The page as built for development (./run --web) has neither and registers nothing.
//
// When the page's configuration names analytics services, their script (analytics.js) follows
// once the game runs. The splash (index.html) fills its bar with the download the loader reports and goes once
// the game runs (or has stopped, so that its message shows).
"use strict";
(function () {
  const meta = (name) => document.querySelector(`meta[name="${name}"]`)?.content || "";
  let files = {};
  try {
    files = JSON.parse(meta("train-files") || "{}");
  } catch {
    files = {};
  }
  Module.locateFile = (path, prefix) => (files[path] ? files[path] : prefix + path);
  const splash = document.getElementById("splash");
  const bar = splash && splash.querySelector(".bar div");
  // The analytics script and the offline copy are fetched once the game runs, so that they
  // never slow the first download.
  let registered = false;
  const done = () => {
    if (splash) splash.classList.add("done");
    const config = window.trainConfig;
    if (!registered && config && (config.firebase || config.gameAnalytics)) {
      const script = document.createElement("script");
      script.src = files["analytics.js"] || "analytics.js";
      document.head.appendChild(script);
    }
    if (registered || !meta("train-build") || !("serviceWorker" in navigator)) return;
    registered = true;
    navigator.serviceWorker.register("sw.js").catch((error) => console.log(`Offline copy unavailable: ${error.message}`));
  };
  const setStatus = Module.setStatus;
  Module.setStatus = (text) => {
    const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
    if (bar && progress) bar.style.width = `${Math.max(4, (100 * Number(progress[1])) / Number(progress[2]))}%`;
    if (setStatus) setStatus(text);
  };
  const initialized = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    if (initialized) initialized();
    requestAnimationFrame(() => requestAnimationFrame(done));
  };
  const aborted = Module.onAbort;
  Module.onAbort = (what) => {
    done();
    if (aborted) aborted(what);
  };

})();
