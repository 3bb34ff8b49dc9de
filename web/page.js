// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: loads it, routes the keyboard to it, keeps
// the canvas at a whole scale factor, full screen, printing and saving the
// screen as an SVG page, and the end of the run.
'use strict';

// ?more-sheets in the address (also written ?more-sheets=): the program
// starts with --more-sheets.
const nbMoreSheets = new URLSearchParams(location.search).has('more-sheets');

var Module = {
  canvas: document.getElementById('screen'),
  arguments: nbMoreSheets ? ['--more-sheets'] : [],
  frames: 0,
  ended: false,
  noExitRuntime: true,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onRuntimeInitialized: () => { Module.ready = true; },
  onProgramEnded: () => {
    Module.ended = true;
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    const ended = document.getElementById('ended');
    ended.hidden = false;
    document.getElementById('restart').focus();
  },
};

(() => {
  const canvas = Module.canvas;

  // Whole factors of device pixels, so every program pixel stays square.
  function fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    const factor = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / 640,
                                                   window.innerHeight * ratio / 480)));
    canvas.style.width = (640 * factor / ratio) + 'px';
    canvas.style.height = (480 * factor / ratio) + 'px';
  }
  window.addEventListener('resize', fitScreen);
  fitScreen();

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      return;
    }
    const page = document.documentElement;
    if (!page.requestFullscreen) return;
    page.requestFullscreen().then(() => {
      // In full screen the browser hands over the keys it keeps for itself
      // (Ctrl+W, Ctrl+T, ...) where it can.
      if (navigator.keyboard && navigator.keyboard.lock) {
        navigator.keyboard.lock().catch(() => {});
      }
    }).catch(() => {});
  }
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) {
      navigator.keyboard.unlock();
    }
  });

  const fullscreenButton = document.getElementById('fullscreen');
  fullscreenButton.addEventListener('click', () => {
    fullscreenButton.blur();  // keys go to the program, not to the button
    toggleFullscreen();
  });
  document.getElementById('restart').addEventListener('click', () => location.reload());

  // The screen as the program writes it for paper: an SVG page with fine
  // lines (A4 landscape, 10 mm margins, line weights by role).  '' when the
  // program gives none (not started yet, or ended).
  function svgPage() {
    if (!Module.ready || Module.ended) return '';
    // A direct call, as for keys: quick, and it never sleeps.
    return Module.UTF8ToString(Module._nb_svg_page());
  }

  // Puts the current SVG page into the print-only element, so whatever
  // starts printing (the button, Ctrl+P, the browser's menu) prints it
  // rather than the canvas' pixels.
  const printPage = document.getElementById('print-page');
  function preparePrint() {
    const text = svgPage();
    printPage.replaceChildren();
    document.body.classList.toggle('svg-page', text !== '');
    Module.printedSvg = text;
    if (text === '') return;
    const parsed = new DOMParser().parseFromString(text, 'image/svg+xml');
    const svg = parsed.documentElement;
    if (svg.nodeName !== 'svg') {
      document.body.classList.remove('svg-page');
      return;
    }
    printPage.appendChild(document.importNode(svg, true));
  }
  window.addEventListener('beforeprint', preparePrint);

  function printSheet() {
    preparePrint();
    window.print();
  }

  // Offers the SVG page as a download named netzbogen.svg.
  function saveSvg() {
    const text = svgPage();
    if (text === '') return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
    link.download = 'netzbogen.svg';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    Module.savedSvg = text;
  }

  // Buttons give the focus back at once: keys go to the program.
  for (const [id, action] of [['print', printSheet], ['save-svg', saveSvg]]) {
    const button = document.getElementById(id);
    button.addEventListener('click', () => {
      button.blur();
      action();
    });
  }
  // The further chart papers are a start-up option: the button starts the
  // program again with or without them, through the address.
  const moreSheetsButton = document.getElementById('more-sheets');
  moreSheetsButton.setAttribute('aria-pressed', String(nbMoreSheets));
  moreSheetsButton.addEventListener('click', () => {
    // ?more-sheets as the documentation writes it (URLSearchParams would
    // write ?more-sheets=); other parameters stay.
    const address = new URL(location.href);
    const others = new URLSearchParams(address.search);
    others.delete('more-sheets');
    const rest = others.toString();
    address.search = nbMoreSheets ? rest : (rest ? rest + '&' : '') + 'more-sheets';
    location.href = address.toString();
  });

  // Browsers start sound only after a key or click on the page: tones
  // queued before that are held until it comes.  (Once the tones have
  // played, the program suspends the audio on purpose; that stays.)
  function wakeAudio() {
    const audio = Module.nbAudio;
    if (audio && audio.context && audio.context.state === 'suspended' &&
        audio.end > audio.context.currentTime) {
      audio.context.resume();
    }
  }

  function flagsOf(event, repeat) {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    return (event.altKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.shiftKey ? 4 : 0) |
           (altGraph ? 8 : 0) | (repeat ? 16 : 0);
  }

  // Returns the program's answer (see nb_key_down), 0 when it is not there.
  function sendKey(event, repeat) {
    if (!Module.ready || Module.ended || event.metaKey || event.isComposing) return 0;
    // Straight into the exports (no ccall: while the program sleeps, ccall
    // would take this quick call for an asynchronous one).
    const key = Module._nb_key_text(0), code = Module._nb_key_text(1);
    Module.stringToUTF8(event.key, key, 64);
    Module.stringToUTF8(event.code, code, 64);
    const answer = Module._nb_key_down(key, code, flagsOf(event, repeat));
    if (answer === 0) return 0;
    event.preventDefault();
    if (answer === 1 && Module.nbWake) Module.nbWake();
    if (answer === 3) toggleFullscreen();
    if (answer === 4) printSheet();
    return answer;
  }

  let printScreenDown = false;
  window.addEventListener('keydown', (event) => {
    wakeAudio();
    if (event.key === 'PrintScreen') printScreenDown = true;
    sendKey(event, event.repeat);
  });
  // Some systems report Print Screen only when it is released.
  window.addEventListener('keyup', (event) => {
    if (event.key !== 'PrintScreen') return;
    if (!printScreenDown) sendKey(event, false);
    printScreenDown = false;
  });
  window.addEventListener('mousedown', wakeAudio);

  // The button shows while the mouse moves, so it hides no part of the
  // screen while one types.
  const controls = document.getElementById('controls');
  let hideTimer = 0;
  function showControls() {
    controls.classList.remove('resting');
    clearTimeout(hideTimer);
    hideTimer = setTimeout(() => controls.classList.add('resting'), 3000);
  }
  window.addEventListener('mousemove', showControls);
  showControls();
})();
