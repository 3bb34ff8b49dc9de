// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: loads it, routes the keyboard to it, fits
// the canvas into the window, full screen, printing and saving the screen
// as an SVG page, the key row and text field for touch screens, and the end
// of the run.
'use strict';

// ?more-sheets in the address (also written ?more-sheets=): the program
// starts with --more-sheets.
// ?unit-mm=50 (and x-unit-mm, y-unit-mm, upper-unit-mm, upper-x-unit-mm,
// upper-y-unit-mm) give the printed page the command line's units;
// ?page-text=pixels prints the screen's glyphs instead of type.
const nbAddress = new URLSearchParams(location.search);
const nbMoreSheets = nbAddress.has('more-sheets');
const nbUnitNames = ['unit-mm', 'x-unit-mm', 'y-unit-mm',
                     'upper-unit-mm', 'upper-x-unit-mm', 'upper-y-unit-mm'];
const nbPageArguments = [...nbAddress].filter(([name]) => nbUnitNames.includes(name))
  .map(([name, value]) => '--' + name + '=' + value);
if (nbAddress.get('page-text') === 'pixels') nbPageArguments.push('--page-text=pixels');

var Module = {
  canvas: document.getElementById('screen'),
  arguments: (nbMoreSheets ? ['--more-sheets'] : []).concat(nbPageArguments, nbLanguageArguments),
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

  const stage = document.getElementById('stage');
  const keyRow = document.getElementById('keys');
  // Touch screens without a mouse get the key row and controls that stay.
  const touch = window.matchMedia('(pointer: coarse)').matches ||
                (navigator.maxTouchPoints > 0 && !window.matchMedia('(pointer: fine)').matches);
  document.body.classList.toggle('touch', touch);

  // Whole factors of device pixels where one comes close enough to the
  // largest size the stage holds (crisp, every program pixel square), else
  // smoothly scaled to that largest size.  On screens of one device pixel
  // per CSS pixel smoothing blurs every program pixel, so a whole factor
  // down to 3/4 of the size wins (an 800 x 600 window keeps 640 x 480); on
  // denser screens smoothing hardly shows and the size counts more (a phone
  // of 375 CSS px at 2 device px each gets its width, not 320 px).
  function crispShare(ratio) { return ratio < 2 ? 0.75 : 0.9; }
  function fitScreen() {
    // With the key row, a wide window puts it and the controls beside the
    // screen, as wide as the screen at full height leaves free.
    const side = !keyRow.hidden && window.innerWidth > window.innerHeight;
    document.body.classList.toggle('side', side);
    if (side) {
      const free = window.innerWidth - window.innerHeight * 4 / 3;
      document.body.style.setProperty('--panel-width', Math.max(240, Math.min(360, free)) + 'px');
    }
    const ratio = window.devicePixelRatio || 1;
    const largest = Math.min(stage.clientWidth / 640, stage.clientHeight / 480);
    const whole = Math.floor(largest * ratio);
    const crisp = whole >= 1 && whole >= crispShare(ratio) * largest * ratio;
    // Smooth sizes are rounded down to whole CSS pixels: never past the stage.
    const width = crisp ? 640 * whole / ratio : Math.max(1, Math.floor(640 * largest));
    canvas.style.width = width + 'px';
    canvas.style.height = (crisp ? 480 * whole / ratio : width * 3 / 4) + 'px';
    canvas.classList.toggle('smooth', !crisp);
  }
  window.addEventListener('resize', fitScreen);
  window.addEventListener('orientationchange', fitScreen);
  // The stage changes size with the controls' and key row's layout too.
  if (window.ResizeObserver) new ResizeObserver(fitScreen).observe(stage);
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
  // Phones without full screen for pages (iPhones) get no button for it.
  fullscreenButton.hidden = document.fullscreenEnabled === false;
  fullscreenButton.addEventListener('click', () => {
    fullscreenButton.blur();  // keys go to the program, not to the button
    toggleFullscreen();
  });
  document.getElementById('restart').addEventListener('click', () => location.reload());

  // The typeset pages' fonts come apart from the program (page-fonts.bin),
  // so the first frame waits for none of them: fetched at low priority once
  // the first frame shows and the page is idle, or at once when a page is
  // printed or saved before that.  Resolves true once the program holds
  // them, false when they cannot be had (the page then names the installed
  // fonts only).
  let pageFonts = null;
  function loadPageFonts() {
    if (pageFonts) return pageFonts;
    pageFonts = fetch('page-fonts.bin', { priority: 'low' })
      .then((response) => {
        if (!response.ok) throw new Error(`page-fonts.bin: ${response.status}`);
        return response.arrayBuffer();
      })
      .then((bytes) => {
        if (!Module.ready || Module.ended) throw new Error('the program is not running');
        const room = Module._nb_page_fonts_buffer(bytes.byteLength);
        if (!room) return false;
        Module.HEAPU8.set(new Uint8Array(bytes), room);
        return Module._nb_take_page_fonts() === 1;
      })
      .catch((error) => {
        console.warn(`netzbogen: no fonts for printed pages (${error.message})`);
        pageFonts = null;  // a later print or save tries again
        return false;
      });
    return pageFonts;
  }
  Module.loadPageFonts = loadPageFonts;
  let fontsQueued = false;
  function queuePageFonts() {
    if (fontsQueued) return;
    fontsQueued = true;
    const idle = window.requestIdleCallback || ((run) => setTimeout(run, 200));
    idle(() => loadPageFonts(), { timeout: 3000 });
  }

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
  // rather than the canvas' pixels.  The browser's own printing cannot wait:
  // before the fonts have come its page names the installed ones.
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

  async function printSheet() {
    await loadPageFonts();
    preparePrint();
    window.print();
  }

  // Offers the SVG page as a download named netzbogen.svg.
  async function saveSvg() {
    await loadPageFonts();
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

  // Hands a key, as the DOM names it, to the program and does what it
  // answers (see nb_key_down); `taken` runs first when the program takes
  // it.  Returns the answer, 0 when the program is not there.
  function deliverKey(key, code, flags, taken) {
    if (!Module.ready || Module.ended) return 0;
    // Straight into the exports (no ccall: while the program sleeps, ccall
    // would take this quick call for an asynchronous one).
    const keyText = Module._nb_key_text(0), codeText = Module._nb_key_text(1);
    Module.stringToUTF8(key, keyText, 64);
    Module.stringToUTF8(code, codeText, 64);
    const answer = Module._nb_key_down(keyText, codeText, flags);
    if (answer === 0) return 0;
    if (taken) taken();
    if (answer === 1 && Module.nbWake) Module.nbWake();
    if (answer === 3) toggleFullscreen();
    if (answer === 4) printSheet();
    return answer;
  }

  function sendKey(event, repeat) {
    if (event.metaKey || event.isComposing) return 0;
    return deliverKey(event.key, event.code, flagsOf(event, repeat), () => event.preventDefault());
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
  window.addEventListener('touchend', wakeAudio);

  // ---- The key row: the keys the program takes, to tap ----------------------
  // Each button is named as key scripts write the key ("2", "u", "Enter",
  // "Esc", "Backspace", "F1") and sends the keydown the keyboard would.
  const fixedKeys = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '.', '-',
                     'Esc', 'F1', 'F2', 'Backspace', 'Enter'];
  const keyLabels = { Backspace: '\u232b' };
  function domKeyOf(name) {
    if (name === 'Esc') return { key: 'Escape', code: 'Escape' };
    if (/^[0-9]$/.test(name)) return { key: name, code: 'Digit' + name };
    if (/^[a-z]$/.test(name)) return { key: name, code: 'Key' + name.toUpperCase() };
    if (name === '.') return { key: name, code: 'Period' };
    if (name === '-') return { key: name, code: 'Minus' };
    return { key: name, code: name };
  }
  function keyButton(name) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'key';
    button.textContent = keyLabels[name] || name;
    button.setAttribute('aria-label', name);
    button.dataset.key = name;
    return button;
  }
  keyRow.addEventListener('click', (event) => {
    const button = event.target.closest('button.key');
    if (!button) return;
    wakeAudio();
    const { key, code } = domKeyOf(button.dataset.key);
    deliverKey(key, code, 0);
    if (key === 'Enter' && !textEntry.hidden) closeTextField();
  });
  // Tapping a key leaves the focus where it is (the text field stays open).
  keyRow.addEventListener('mousedown', (event) => {
    if (event.target.closest('button')) event.preventDefault();
  });

  const letterKeys = document.getElementById('letter-keys');
  let shownLetters = null;
  // The letters the question on screen takes, as the program names them.
  function showQuestionLetters() {
    if (keyRow.hidden || !Module.ready || Module.ended) return;
    const letters = Module.UTF8ToString(Module._nb_question_keys());
    if (letters === shownLetters) return;
    shownLetters = letters;
    letterKeys.replaceChildren(...[...letters].map(keyButton));
  }
  // Read after new frames (a new question always draws), once the program
  // sleeps again.
  let lettersQueued = false;
  Module.onFrame = () => {
    queuePageFonts();
    // The controls' texts once the program runs (in its language).
    if (!nbPageTextsAsked) queueMicrotask(nbShowPageTexts);
    if (keyRow.hidden || lettersQueued) return;
    lettersQueued = true;
    queueMicrotask(() => {
      lettersQueued = false;
      showQuestionLetters();
    });
  };

  let keyRowBuilt = false;
  const textButton = document.createElement('button');
  function buildKeyRow() {
    if (keyRowBuilt) return;
    keyRowBuilt = true;
    textButton.type = 'button';
    textButton.id = 'text-button';
    textButton.textContent = 'Text';
    textButton.title = 'Text mit der Tastatur des Geräts eingeben';
    document.getElementById('fixed-keys').replaceChildren(...fixedKeys.map(keyButton), textButton);
    nbShowPageTexts();
  }

  const keyRowSwitch = document.getElementById('key-row-switch');
  function showKeyRow(shown) {
    if (shown) buildKeyRow();
    keyRow.hidden = !shown;
    keyRowSwitch.setAttribute('aria-pressed', String(shown));
    try { sessionStorage.setItem('netzbogenKeyRow', shown ? '1' : '0'); } catch (e) { /* private mode */ }
    fitScreen();
    if (shown) showQuestionLetters();
  }
  keyRowSwitch.addEventListener('click', () => {
    keyRowSwitch.blur();
    showKeyRow(keyRow.hidden);
  });
  let keyRowWanted = touch;
  try {
    const stored = sessionStorage.getItem('netzbogenKeyRow');
    if (stored !== null) keyRowWanted = stored === '1';
  } catch (e) { /* private mode */ }
  if (keyRowWanted) showKeyRow(true);

  // ---- Text with the device's keyboard ---------------------------------------
  // A focused text field opens the keyboard; every character typed into it
  // goes to the program as that key, and Enter ends it.
  const textEntry = document.getElementById('text-entry');
  const textField = document.getElementById('text-field');
  function openTextField() {
    textEntry.hidden = false;
    letterKeys.hidden = true;
    // The device's keyboard has the digits: the room is the screen's.
    document.body.classList.add('typing');
    textField.value = '';
    textField.focus();
  }
  function closeTextField() {
    textEntry.hidden = true;
    letterKeys.hidden = false;
    document.body.classList.remove('typing');
    textField.blur();
  }
  textButton.addEventListener('click', () => {
    wakeAudio();
    if (textEntry.hidden) openTextField();
    else closeTextField();
  });
  // Characters that came as text, not as keys the program took (a phone's
  // keyboard, pasting, composing umlauts).
  function sendTyped() {
    const text = textField.value;
    textField.value = '';
    for (const character of text) {
      if (character >= ' ') deliverKey(character, '', 0);
    }
  }
  textField.addEventListener('input', (event) => {
    if (!event.isComposing) sendTyped();
  });
  textField.addEventListener('compositionend', sendTyped);
  // Enter closes it and goes on to the window's key handler, to the program;
  // an Enter that ends a word being composed sends the word first.
  textField.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    if (event.isComposing) {
      sendTyped();
      deliverKey('Enter', 'Enter', 0, () => event.preventDefault());
    }
    closeTextField();
  });

  // The controls show while the mouse moves, so they hide no part of the
  // screen while one types.  On touch screens they stay.
  const controls = document.getElementById('controls');
  let hideTimer = 0;
  function showControls() {
    controls.classList.remove('resting');
    clearTimeout(hideTimer);
    if (!touch) hideTimer = setTimeout(() => controls.classList.add('resting'), 3000);
  }
  window.addEventListener('mousemove', showControls);
  showControls();
})();
