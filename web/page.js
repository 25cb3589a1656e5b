// The page's loader. It tells the game's WebAssembly where the canvas is and reports loading
// and failures in the status line; on the first tap it asks for full screen and a landscape
// lock where the browser allows them (both may be refused; the game plays on either way).
// It adds #safe-area, an empty box whose padding the game reads as the window's safe area.
// It keeps the game's sound running: browsers hold an audio context suspended until a gesture
// and suspend or interrupt it when the phone is locked or a call takes over, so every tap,
// click or key, and the page's return to view, resumes the contexts the game made.
// With "?test" in the address it exposes window.trainTest, the test hook: the game's UI
// elements by name with their rectangles in CSS pixels, the ad's close button, the game's
// state and its log, frames that only clear the canvas (the floor the game's frame is
// measured against), the autopilot, and a fast-forward of the game's steps.
"use strict";
(function () {
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  const safeArea = document.createElement("div");
  safeArea.id = "safe-area";
  document.body.appendChild(safeArea);

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    setStatus: (text) => { status.textContent = text ? "Loading…" : ""; },
    onRuntimeInitialized: () => { status.textContent = ""; },
    onAbort: () => { status.textContent = "The game stopped; reload the page to play again"; },
  };

  // The game's audio contexts, noted as the game makes them (this script runs before the
  // game's own). The game cancels the default action of touches, so no mouse event follows a
  // tap: the touch's own end resumes the sound too.
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    const NotedAudioContext = class extends NativeAudioContext {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
        this.addEventListener("statechange", () => { if (!document.hidden) resumeAudio(); });
      }
    };
    window.AudioContext = NotedAudioContext;
    if (window.webkitAudioContext) window.webkitAudioContext = NotedAudioContext;
  }
  function resumeAudio() {
    for (const context of audioContexts)
      if (context.state !== "running" && context.state !== "closed") context.resume().catch(() => {});
  }
  for (const type of ["touchend", "click", "mousedown", "keydown"])
    window.addEventListener(type, resumeAudio, { passive: true, capture: true });
  document.addEventListener("visibilitychange", () => { if (!document.hidden) resumeAudio(); });
  window.addEventListener("pageshow", resumeAudio);
  window.addEventListener("focus", resumeAudio);

  let asked = false;
  function askForFullScreen() {
    if (asked) return;
    asked = true;
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return;
    Promise.resolve(request.call(root, { navigationUI: "hide" }))
      .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock("landscape") : null)
      .catch(() => {});
  }
  // The game takes touches on the canvas itself; this only listens.
  window.addEventListener("touchend", askForFullScreen, { passive: true });
  window.addEventListener("mouseup", askForFullScreen, { passive: true });

  if (new URLSearchParams(location.search).has("test")) {
    const call = (name, types, args) => {
      const text = Module.ccall(name, "string", types, args);
      return text ? JSON.parse(text) : null;
    };
    window.trainTest = {
      ready: () => typeof Module.ccall === "function" && Module.calledRun === true,
      find: (path) => call("train_find", ["string"], [path]),
      adClose: () => call("train_ad_close", [], []),
      state: (prefKey) => call("train_state", ["string"], [prefKey || ""]),
      log: (from) => Module.ccall("train_log", "string", ["number"], [from || 0]),
      load: (scene) => Module.ccall("train_load", null, ["string"], [scene]),
      // Frames that only clear the canvas (true) or the game's own again (false).
      bare: (on) => Module.ccall("train_bare", null, ["number"], [on ? 1 : 0]),
      autopilot: () => Module.ccall("train_autopilot", null, [], []),
      fastForward: (steps) => Module.ccall("train_fast_forward", null, ["number"], [steps]),
      // The world's quality held at a step of its ladder (0 the best), or -1: the frame rate's.
      holdQuality: (step) => Module.ccall("train_hold_quality", null, ["number"], [step]),
      // The game's audio contexts' states, and a suspension as a locked phone makes one.
      audio: () => audioContexts.map((context) => context.state),
      suspendAudio: () => Promise.all(audioContexts.map((context) => context.suspend())),
    };
  }
})();
