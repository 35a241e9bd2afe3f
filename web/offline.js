"use strict";
// Served from a web server, the site keeps a copy of itself for use without a network (the
// service worker site_worker.js). Opened from disk it needs none: every page is whole in its files.
if ("serviceWorker" in navigator && (location.protocol === "https:" || location.protocol === "http:")) {
  navigator.serviceWorker.register("site_worker.js").catch(() => {});  // the site still works online
}
