// A local stand-in for the analytics tag script that the event-analytics SDK loads: like the
// real one it reads the page's dataLayer, where the SDK queues its commands, and sends each
// event as a collect request ("en" the event's name, "ep.<name>" its parameters), unless the
// SDK has switched collection off for its measurement id.
"use strict";
(function () {
  const layer = (window.dataLayer = window.dataLayer || []);
  let id = "";
  function take(command) {
    const [kind, name, params] = Array.from(command);
    if (kind === "config") id = name;
    if (kind !== "event" || window[`ga-disable-${id}`]) return;
    const query = new URLSearchParams({ v: "2", tid: id, en: name });
    for (const [key, value] of Object.entries(params || {})) if (typeof value !== "object") query.set(`ep.${key}`, String(value));
    fetch(`https://www.google-analytics.com/g/collect?${query}`, { method: "POST", mode: "no-cors", keepalive: true }).catch(() => {});
  }
  for (const command of layer) take(command);
  const push = layer.push.bind(layer);
  layer.push = (...commands) => {
    for (const command of commands) take(command);
    return push(...commands);
  };
})();
