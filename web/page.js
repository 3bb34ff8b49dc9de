// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: routes the keyboard to it (the browser's
// own keys stay the browser's), fits the canvas into the window (crisp or
// large, as chosen), full screen, printing and saving the screen as an SVG
// page or PNG, the key row and text field for touch screens, the further
// papers switched on and off, and the end of the run with a new start.
// page-loading.js shows the loading, page-access.js the question as text,
// page-offline.js makes the page work offline.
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
  // Called after every new frame (the page's modules add theirs).
  frameListeners: [],
  // Called once the program shows its first frame: it takes keys from then on.
  startListeners: [],
  // Called for every key handed to the program.
  keyListeners: [],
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
  const controlsBar = document.getElementById('controls');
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
  // The user's choice, remembered: 'crisp' (whole factors only, "Scharf")
  // or 'large' (the largest size, smooth, "Groß"); none: as above.
  let scaleMode = null;
  try { scaleMode = localStorage.getItem('netzbogenScale'); } catch (e) { /* private mode */ }
  function crispShare(ratio) {
    if (scaleMode === 'crisp') return 0;
    if (scaleMode === 'large') return 1.01;
    return ratio < 2 ? 0.75 : 0.9;
  }
  // With the key row, a wide window puts it and the controls beside the
  // screen, in the narrowest panel that holds them without scrolling (the
  // screen gets the rest); a window too small for that scrolls the keys.
  function fitPanel() {
    const side = !keyRow.hidden && window.innerWidth > window.innerHeight;
    document.body.classList.toggle('side', side);
    if (!side) return;
    const widest = Math.max(240, Math.min(window.innerWidth - 160, window.innerWidth * 0.6));
    let width = Math.max(240, Math.min(360, window.innerWidth - window.innerHeight * 4 / 3));
    for (;;) {
      document.body.style.setProperty('--panel-width', width + 'px');
      const needed = controlsBar.offsetHeight + keyRow.scrollHeight;
      if (needed <= window.innerHeight || width >= widest) break;
      width = Math.min(widest, width + 20);
    }
  }
  function fitScreen() {
    fitPanel();
    const ratio = window.devicePixelRatio || 1;
    const largest = Math.min(stage.clientWidth / 640, stage.clientHeight / 480);
    const whole = Math.floor(largest * ratio);
    const crisp = whole >= 1 && whole >= crispShare(ratio) * largest * ratio;
    // Smooth sizes are rounded down to whole CSS pixels: never past the stage.
    const width = crisp ? 640 * whole / ratio : Math.max(1, Math.floor(640 * largest));
    canvas.style.width = width + 'px';
    canvas.style.height = (crisp ? 480 * whole / ratio : width * 3 / 4) + 'px';
    canvas.classList.toggle('smooth', !crisp);
    showScaleMode();
  }
  const scaleButton = document.getElementById('scale-mode');
  function showScaleMode() {
    const crisp = !canvas.classList.contains('smooth');
    scaleButton.textContent = nbPageText(crisp ? N_('Scharf') : N_('Groß'));
  }
  // "Scharf" and "Groß" in turn; the button names the size shown now.
  scaleButton.addEventListener('click', (event) => {
    scaleMode = canvas.classList.contains('smooth') ? 'crisp' : 'large';
    try { localStorage.setItem('netzbogenScale', scaleMode); } catch (e) { /* private mode */ }
    fitScreen();
    // Where a whole factor is the largest size too, both choices look alike.
    showScaleMode();
    giveKeysBack(event);
  });
  // Named in the program's language once it runs.
  Module.startListeners.push(showScaleMode);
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

  // After a tap or click on a control the keys go to the program again; a
  // control reached by the keyboard keeps the focus (Tab goes on from it).
  function giveKeysBack(event) {
    if (event && event.detail === 0) return;
    canvas.focus({ preventScroll: true });
  }
  // A click on the stage hands the keys to the program.
  stage.addEventListener('mousedown', () => canvas.focus({ preventScroll: true }));

  const fullscreenButton = document.getElementById('fullscreen');
  // Phones without full screen for pages (iPhones) get no button for it.
  fullscreenButton.hidden = document.fullscreenEnabled === false;
  fullscreenButton.addEventListener('click', (event) => {
    giveKeysBack(event);
    toggleFullscreen();
  });
  // A new start of the same program, which keeps what a run keeps for the
  // next (the settings records): no reload.
  document.getElementById('restart').addEventListener('click', () => {
    if (!Module.nbRestart) {
      location.reload();
      return;
    }
    Module.ended = false;
    document.getElementById('ended').hidden = true;
    canvas.focus({ preventScroll: true });
    Module.nbRestart();
  });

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

  // A file name of the sheet's title, as its printed page is named: the
  // characters file systems refuse become "_"; "netzbogen" when none.
  function fileNameOf(title) {
    const name = title.replace(/[\\/:*?\x22<>|\u0000-\u001f\u007f]/g, '_')
      .replace(/^[\s.]+|[\s.]+$/g, '').slice(0, 100);
    return name || 'netzbogen';
  }
  function sheetFileName(extension) {
    const title = Module.ready && !Module.ended ? Module.UTF8ToString(Module._nb_page_title()) : '';
    return fileNameOf(title) + extension;
  }
  function offerDownload(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // Offers the SVG page as a download named after the sheet.
  async function saveSvg() {
    await loadPageFonts();
    const text = svgPage();
    if (text === '') return;
    offerDownload(new Blob([text], { type: 'image/svg+xml' }), sheetFileName('.svg'));
    Module.savedSvg = text;
  }

  // Offers the screen as the PNG a screen grab gives, named after the sheet.
  function savePng() {
    if (!Module.ready || Module.ended) return;
    const start = Module._nb_screen_png(), size = Module._nb_screen_png_size();
    if (size <= 0) return;
    offerDownload(new Blob([Module.HEAPU8.slice(start, start + size)], { type: 'image/png' }),
                  sheetFileName('.png'));
  }

  for (const [id, action] of [['print', printSheet], ['save-svg', saveSvg], ['save-png', savePng]]) {
    const button = document.getElementById(id);
    button.addEventListener('click', (event) => {
      giveKeysBack(event);
      action();
    });
  }
  // The further chart papers, switched on and off while the program runs:
  // a dialog under way goes on, the main menu shows or leaves out their row.
  // The address says so (?more-sheets), so a reload keeps the choice; its
  // other parameters stay as they are.
  const moreSheetsButton = document.getElementById('more-sheets');
  let moreSheets = nbMoreSheets;
  moreSheetsButton.setAttribute('aria-pressed', String(moreSheets));
  function addressWithMoreSheets(on) {
    // ?more-sheets as the documentation writes it (URLSearchParams would
    // write ?more-sheets=).
    const address = new URL(location.href);
    const others = new URLSearchParams(address.search);
    others.delete('more-sheets');
    const rest = others.toString();
    address.search = on ? (rest ? rest + '&' : '') + 'more-sheets' : rest;
    return address.toString();
  }
  moreSheetsButton.addEventListener('click', (event) => {
    giveKeysBack(event);
    if (!Module.ready || Module.ended) return;
    moreSheets = Module._nb_set_more_sheets(moreSheets ? 0 : 1) === 1;
    moreSheetsButton.setAttribute('aria-pressed', String(moreSheets));
    history.replaceState(history.state, '', addressWithMoreSheets(moreSheets));
  });
  Module.startListeners.push(() => {
    for (const id of ['print', 'save-svg', 'save-png', 'more-sheets']) {
      document.getElementById(id).disabled = false;
    }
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

  // Keys pressed or tapped while the program loads, handed to it in order
  // once it shows its first frame (a few, as a person types ahead).
  const keysWhileLoading = [];
  const running = () => Module.ready && Module.frames > 0 && !Module.ended;
  Module.startListeners.push(() => {
    for (const [key, code, flags] of keysWhileLoading.splice(0)) deliverKey(key, code, flags);
  });

  // Hands a key, as the DOM names it, to the program and does what it
  // answers (see nb_key_down); `taken` runs first when the program takes
  // it.  Returns the answer, 0 when the program is not there.  Before the
  // program runs the key is kept for it (and counts as taken).
  function deliverKey(key, code, flags, taken) {
    if (Module.ended) return 0;
    if (!running()) {
      if (keysWhileLoading.length < 64) keysWhileLoading.push([key, code, flags]);
      if (taken) taken();
      return 1;
    }
    // Straight into the exports (no ccall: while the program sleeps, ccall
    // would take this quick call for an asynchronous one).
    const keyText = Module._nb_key_text(0), codeText = Module._nb_key_text(1);
    Module.stringToUTF8(key, keyText, 64);
    Module.stringToUTF8(code, codeText, 64);
    const answer = Module._nb_key_down(keyText, codeText, flags);
    if (answer === 0) return 0;
    for (const listener of Module.keyListeners) listener();
    if (taken) taken();
    if (answer === 1 && Module.nbWake) Module.nbWake();
    if (answer === 3) toggleFullscreen();
    if (answer === 4) printSheet();
    return answer;
  }

  // The browser's own keys, which the program never sees: reload, the
  // address bar, developer tools, find, bookmarks, tabs, history, the
  // browser's full screen, and Tab, which moves the focus between the
  // screen and the controls.  Ctrl + a letter is no key of the program's
  // (bar Ctrl+P, which prints the sheet); Alt + a letter is (Alt+G grabs
  // the screen), but for the browser's menus and history.
  const browserFunctionKeys = ['F3', 'F5', 'F6', 'F7', 'F10', 'F11', 'F12'];
  const browserAltKeys = ['ArrowLeft', 'ArrowRight', 'Home', 'd', 'e', 'f'];
  function isBrowserKey(event) {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if (event.metaKey || event.key === 'Tab') return true;
    if (browserFunctionKeys.includes(event.key)) return true;
    if (event.ctrlKey && !altGraph) return !/^p$/i.test(event.key) || event.altKey || event.shiftKey;
    if (event.altKey && !altGraph) return browserAltKeys.includes(event.key.length === 1 ? event.key.toLowerCase() : event.key);
    return false;
  }
  // The program takes keys while the screen has the focus (or nothing on
  // the page has it), and from the text field for touch screens.
  function programHasFocus() {
    const focused = document.activeElement;
    return !focused || focused === canvas || focused === document.body || focused === textField;
  }

  function sendKey(event, repeat) {
    if (event.isComposing || !programHasFocus() || isBrowserKey(event)) return 0;
    return deliverKey(event.key, event.code, flagsOf(event, repeat), () => event.preventDefault());
  }

  let printScreenDown = false;
  window.addEventListener('keydown', (event) => {
    wakeAudio();
    if (event.key === 'PrintScreen') printScreenDown = true;
    sendKey(event, event.repeat);
  });
  // Pasted text is typed into the answer, character by character, as far
  // as its first line goes (a line end would answer the question).
  document.addEventListener('paste', (event) => {
    if (!programHasFocus() || document.activeElement === textField || !event.clipboardData) return;
    const text = event.clipboardData.getData('text/plain').split(/\r?\n/)[0].slice(0, 255);
    event.preventDefault();
    for (const character of text) {
      if (character >= ' ') deliverKey(character, '', 0);
    }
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
    // Beside the screen the panel may need another width for them.
    if (document.body.classList.contains('side')) fitScreen();
  }
  // Read after new frames (a new question always draws), once the program
  // sleeps again.
  let lettersQueued = false;
  // The page's listeners run once the program sleeps again (it presents
  // from inside its waits).
  let listenersQueued = false;
  Module.onFrame = () => {
    if (!listenersQueued) {
      listenersQueued = true;
      const first = Module.frames === 1;
      queueMicrotask(() => {
        listenersQueued = false;
        if (first) for (const listener of Module.startListeners) listener();
        for (const listener of Module.frameListeners) listener();
      });
    }
    queuePageFonts();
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
  keyRowSwitch.addEventListener('click', (event) => {
    giveKeysBack(event);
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
    if (document.activeElement === textField) canvas.focus({ preventScroll: true });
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
  // Enter closes it and goes on to the window's key handler, to the program
  // (the screen has the focus again by then); an Enter that ends a word
  // being composed sends the word first.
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
  canvas.focus({ preventScroll: true });
})();
