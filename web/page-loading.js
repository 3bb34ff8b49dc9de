// SPDX-License-Identifier: GPL-2.0-or-later
// The page while the program loads: a progress line over the canvas as
// netzbogen.wasm comes in (the controls that need the program stay
// disabled and the keys wait for it, page.js), and a clear message with a
// button to try again when one of the program's files fails to load.
'use strict';

(() => {
  const box = document.getElementById('loading');
  const status = document.getElementById('loading-text');
  const bar = document.getElementById('loading-progress');
  const failure = document.getElementById('load-failed');
  const retry = document.getElementById('load-retry');
  let tryAgain = null;

  function showFailure(file, reason, again) {
    status.hidden = true;
    bar.hidden = true;
    // The file's name and the reason in turn for the two %s.
    const values = [file, reason];
    failure.textContent = nbPageText(N_('Die Datei %s konnte nicht geladen werden (%s). ' +
                                        'Bitte die Verbindung prüfen und erneut versuchen.'))
      .replace(/%s/g, () => String(values.shift() ?? ''));
    failure.hidden = false;
    retry.hidden = false;
    box.hidden = false;
    tryAgain = again;
    retry.focus();
  }
  retry.addEventListener('click', () => {
    failure.hidden = true;
    retry.hidden = true;
    status.hidden = false;
    bar.hidden = false;
    bar.removeAttribute('value');
    const again = tryAgain;
    tryAgain = null;
    if (again) again();
  });
  // The loader script itself did not come (index.html): only a new load
  // can bring it.
  Module.loadFailed = (file) => showFailure(file, nbPageText(N_('keine Antwort')), () => location.reload());

  // The file's bytes, the progress bar following them in (Content-Length
  // counts the bytes as sent, which a compressed answer outgrows: the bar
  // then stays full).
  async function fetchWithProgress(url) {
    const response = await fetch(url, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || total === 0) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      bar.value = Math.min(1, received / total);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  // The loader hands the fetching of netzbogen.wasm to the page.
  Module.instantiateWasm = (imports, receive) => {
    const load = () => {
      fetchWithProgress('netzbogen.wasm')
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => {
          status.textContent = nbPageText(N_('netzbogen startet …'));
          bar.value = 1;
          receive(result.instance, result.module);
        })
        .catch((error) => showFailure('netzbogen.wasm', error.message, load));
    };
    load();
    return {};
  };

  Module.startListeners.push(() => {
    box.hidden = true;
    document.body.classList.add('running');
  });
})();
