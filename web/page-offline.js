// SPDX-License-Identifier: GPL-2.0-or-later
// The page as an installable web app that starts offline: once the program
// runs, the service worker (sw.js) is registered; it keeps the program's
// files of this version for the next start without a network.
'use strict';

(() => {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  Module.startListeners.push(() => {
    navigator.serviceWorker.register('sw.js')
      .then(() => navigator.serviceWorker.ready)
      .then((registration) => {
        // Every file this visit loaded from here is kept too, should the
        // worker's own list lack one.
        const files = performance.getEntriesByType('resource').map((entry) => entry.name)
          .filter((name) => new URL(name).origin === location.origin);
        registration.active.postMessage({ keep: files });
      })
      .catch((error) => {
        console.warn(`netzbogen: the page will not start offline (${error.message})`);
      });
  });
})();
