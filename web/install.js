// The game's download and the published page's offline copy. A published page
// (tools/publish-web.mjs) names its build and its content-hashed file names in <meta
// name="train-build"> and <meta name="train-files">; the game's loader, its WebAssembly and its
// data are fetched under those names, and the service worker (sw.js) keeps the whole build for
// the page to open without the network. The page as built for development (./run --web) has
// neither and registers nothing.
//
// The splash's picture comes first, so that on a slow link it shows at once; then the loader,
// the WebAssembly and the data are asked for together (the last two as preloads, which the
// loader's own requests then take up), rather than one after the other.
//
// When the page's configuration names analytics services, their script (analytics.js) follows
// once the game runs, and so do the spoken lines. The splash (index.html) fills its bar with
// the download the loader reports and goes once the game runs (or has stopped, so that its
// message shows).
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
  // The spoken lines, fetched once the game has drawn and put whole into its file system; the
  // game is told either way (a load of a scene that speaks waits for the word, and without the
  // lines chimes play). A fetch that has not finished after voiceWait ms counts as failed.
  const voices = ["voice-objectives.data", "voice-announcements.data"];
  const voiceWait = 30000;
  const fetchVoices = () => {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), voiceWait);
    Promise.all(voices.map((name) => fetch(files[name] || name, { signal: abort.signal }).then((response) => {
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      return response.arrayBuffer();
    }))).then((streams) => {
      Module.FS_createPath("/", "assets/voice", true, true);
      streams.forEach((bytes, i) => Module.FS_createDataFile("/assets/voice", voices[i], new Uint8Array(bytes), true, false, false));
      Module.ccall("train_voices", null, ["number"], [1]);
    }).catch((error) => {
      console.log(`The spoken lines did not load (${error.message})`);
      Module.ccall("train_voices", null, ["number"], [0]);
    }).finally(() => clearTimeout(timer));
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
    requestAnimationFrame(() => requestAnimationFrame(() => {
      done();
      fetchVoices();
    }));
  };
  let started = false;
  const start = () => {
    if (started) return;
    started = true;
    for (const name of ["train-game.wasm", "train-game.data"]) {
      const link = document.createElement("link");
      link.rel = "preload";
      link.as = "fetch";
      link.crossOrigin = "anonymous";
      link.href = files[name] || name;
      document.head.appendChild(link);
    }
    const script = document.createElement("script");
    script.src = files["train-game.js"] || "train-game.js";
    document.body.appendChild(script);
  };
  const picture = splash && splash.querySelector("img");
  if (!picture || picture.complete) {
    start();
  } else {
    picture.addEventListener("load", start);
    picture.addEventListener("error", start);
  }
  const aborted = Module.onAbort;
  Module.onAbort = (what) => {
    done();
    if (aborted) aborted(what);
  };

})();
