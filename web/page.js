// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: loads it, routes the keyboard to it, keeps
// the canvas at a whole scale factor, full screen, and the end of the run.
'use strict';

var Module = {
  canvas: document.getElementById('screen'),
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

  // Browsers start sound only after a key or click on the page.
  function wakeAudio() {
    const audio = Module.nbAudio;
    if (audio && audio.context && audio.context.state === 'suspended') audio.context.resume();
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
    if (answer === 4) window.print();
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
