// The page's configuration and its ad network. Before the game starts, config.json (written
// beside the page when it is published; absent otherwise) is read into window.trainConfig (asked
// for as the page opens, beside the game's download, and waited for before the game starts);
// without it, or without an ad publisher in it, the game keeps its own test ads and nothing
// below runs.
//
// window.trainAds is what the game calls (src/app/web_ads.cpp): the publisher's script, loaded
// on the first configure, serves ad breaks (adBreak/adConfig) for the full-screen ads and
// display units for banners and MRECs, laid over the canvas at the game's position word. Every
// callback of the network goes back to the game through train_ad_event.
"use strict";
(function () {
  const publisherScript = "https://pagead2.googlesyndication.com/pagead/js/adsbygoogle.js";
  const unitWait = 30000;  // ms a display unit may take to say whether it filled

  window.trainConfig = null;
  const configRead = fetch("config.json", { cache: "no-cache" })
    .then((response) => (response.ok ? response.json() : null))
    .then((config) => { window.trainConfig = config && typeof config === "object" ? config : null; })
    .catch(() => {});
  Module.preRun = (Module.preRun || []).concat(() => {
    addRunDependency("config");
    configRead.finally(() => removeRunDependency("config"));
  });

  const tell = (name, id, status) => Module.ccall("train_ad_event", null, ["string", "number", "string"], [name, id, status || ""]);
  const queue = () => (window.adsbygoogle = window.adsbygoogle || []);
  const shows = new Map();  // reward break id -> its showAdFn
  const units = new Map();  // unit id -> { element, timer }
  let loaded = false;

  function loadScript(client) {
    const script = document.createElement("script");
    script.async = true;
    script.crossOrigin = "anonymous";
    script.src = `${publisherScript}?client=${encodeURIComponent(client)}`;
    script.onerror = () => tell("ready", 0, "the ad network's script did not load");
    document.head.appendChild(script);
  }

  let layer = null;
  function unitLayer() {
    if (!layer) {
      layer = document.createElement("div");
      layer.id = "ad-units";
      document.body.appendChild(layer);
    }
    return layer;
  }

  window.trainAds = {
    configure(personalised) {
      const ads = window.trainConfig.ads;
      queue().requestNonPersonalizedAds = personalised ? 0 : 1;
      if (!loaded) {
        loaded = true;
        loadScript(ads.publisherId);
        queue().push({ preloadAdBreaks: "on", sound: "on", onReady: () => tell("ready", 0, "ok") });
      }
    },

    adBreak(id, type, name) {
      const placement = {
        type, name,
        beforeAd: () => tell("beforeAd", id),
        afterAd: () => tell("afterAd", id),
        adBreakDone: (info) => { shows.delete(id); tell("adBreakDone", id, (info && info.breakStatus) || ""); },
      };
      if (type === "reward") {
        placement.beforeReward = (showAdFn) => { shows.set(id, showAdFn); tell("beforeReward", id); };
        placement.adViewed = () => tell("adViewed", id);
        placement.adDismissed = () => tell("adDismissed", id);
      }
      queue().push(placement);
    },

    showReward(id) {
      const show = shows.get(id);
      shows.delete(id);
      if (show) show();
    },

    placeUnit(id, slot, width, height, position, hidden) {
      const element = document.createElement("ins");
      element.className = `adsbygoogle ad-unit ${position}`;
      element.dataset.adClient = window.trainConfig.ads.publisherId;
      element.dataset.adSlot = slot;
      element.style.width = width < 0 ? "100%" : `${width}px`;
      element.style.height = `${height}px`;
      element.hidden = hidden;
      const unit = { element, timer: 0 };
      const settle = (filled, status) => {
        if (!units.has(id) || unit.settled) return;
        unit.settled = true;
        clearTimeout(unit.timer);
        observer.disconnect();
        tell(filled ? "filled" : "unfilled", id, status);
      };
      const observer = new MutationObserver(() => {
        const status = element.getAttribute("data-ad-status");
        if (status === "filled") settle(true, status);
        else if (status === "unfilled") settle(false, status);
      });
      observer.observe(element, { attributes: true, attributeFilter: ["data-ad-status"] });
      unit.timer = setTimeout(() => settle(false, "no answer"), unitWait);
      units.set(id, unit);
      unitLayer().appendChild(element);
      queue().push({});
    },

    setUnitHidden(id, hidden) {
      const unit = units.get(id);
      if (unit) unit.element.hidden = hidden;
    },

    removeUnit(id) {
      const unit = units.get(id);
      if (!unit) return;
      units.delete(id);
      clearTimeout(unit.timer);
      unit.element.remove();
    },
  };
})();
