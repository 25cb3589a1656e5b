// A local stand-in for the ad network's publisher script, served in its place by the browser
// tests. It takes the same queue (window.adsbygoogle: adConfig objects, ad break objects, and
// {} for each display unit) and answers in the network's documented callback order:
//   a break with an ad: beforeAd, afterAd, adBreakDone("viewed");
//   a reward break: beforeReward(showAdFn); once shown: beforeAd, adViewed or adDismissed,
//     afterAd, adBreakDone("viewed" or "dismissed");
//   a break without an ad: only adBreakDone, with its status ("notReady");
//   a display unit: data-ad-status "filled" (with a coloured box) or "unfilled".
// The test steers it through window.adStub (set before the page loads): which kinds fill, how
// long an ad stays up, and how the viewer leaves a reward ad; it lists every break asked for.
"use strict";
(function () {
  const stub = (window.adStub = Object.assign(
    { fill: { next: true, browse: true, pause: true, start: false, reward: true, units: true }, adMs: 1500,
      reward: "viewed", breaks: [], units: [], onScreen: false },
    window.adStub || {}));
  const later = (ms, f) => setTimeout(f, ms);

  function overlay(label) {
    const cover = document.createElement("div");
    cover.id = "stub-ad";
    cover.textContent = label;
    cover.style.cssText = "position:fixed;inset:0;z-index:100;background:#223;color:#fff;font:700 40px sans-serif;" +
      "display:flex;align-items:center;justify-content:center";
    document.body.appendChild(cover);
    stub.onScreen = true;
    return () => { cover.remove(); stub.onScreen = false; };
  }

  function playAd(placement, label, last) {
    placement.beforeAd && placement.beforeAd();
    const close = overlay(label);
    later(stub.adMs, () => {
      close();
      last && last();
      placement.afterAd && placement.afterAd();
      const status = placement.type === "reward" ? stub.reward : "viewed";
      placement.adBreakDone && placement.adBreakDone({ breakType: placement.type, breakName: placement.name, breakStatus: status });
    });
  }

  function adBreak(placement) {
    stub.breaks.push({ type: placement.type, name: placement.name });
    const done = (status) => placement.adBreakDone && placement.adBreakDone({ breakType: placement.type, breakName: placement.name, breakStatus: status });
    if (!stub.fill[placement.type]) return later(50, () => done("notReady"));
    if (placement.type !== "reward") return later(50, () => playAd(placement, `Ad (${placement.type})`));
    later(50, () => placement.beforeReward(() => playAd(placement, "Reward ad", () => {
      if (stub.reward === "viewed") placement.adViewed();
      else placement.adDismissed();
    })));
  }

  function displayUnit() {
    for (const element of document.querySelectorAll("ins.adsbygoogle:not([data-adsbygoogle-status])")) {
      element.setAttribute("data-adsbygoogle-status", "done");
      const filled = stub.fill.units;
      stub.units.push({ slot: element.dataset.adSlot, filled });
      later(50, () => {
        if (filled) {
          const box = document.createElement("div");
          box.style.cssText = "width:100%;height:100%;background:#2a7;color:#fff;font:600 14px sans-serif";
          box.textContent = `Ad ${element.dataset.adSlot}`;
          element.appendChild(box);
        }
        element.setAttribute("data-ad-status", filled ? "filled" : "unfilled");
      });
    }
  }

  function take(item) {
    if (item && item.type) adBreak(item);
    else if (item && (item.onReady || item.preloadAdBreaks)) item.onReady && later(20, item.onReady);
    else displayUnit();
  }

  const waiting = Array.isArray(window.adsbygoogle) ? window.adsbygoogle : [];
  const queue = { push: take, requestNonPersonalizedAds: window.adsbygoogle && window.adsbygoogle.requestNonPersonalizedAds };
  window.adsbygoogle = queue;
  for (const item of waiting) take(item);
})();
