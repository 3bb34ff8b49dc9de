// SPDX-License-Identifier: GPL-2.0-or-later
// The page in Debian's headless Chromium, checked against the headless
// program: screens read back from the canvas, keys typed as browser key
// events, tones, screen grabs, printing and saving the SVG page, idle CPU
// and the time to the first frame; on a phone's viewport with touch, the
// screen fitted whole, the key row tapped and the text field.
//
// Usage: node web_test.mjs PLAN.json   (written by tests/web_test.sh)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const plan = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
let passed = 0;
let failed = 0;
const pass = (what) => { console.log(`ok: ${what}`); passed += 1; };
// What the test does now, also for ./test to show while it waits.
const step = (what) => {
  if (process.env.NETZBOGEN_PROGRESS) {
    fs.appendFileSync(process.env.NETZBOGEN_PROGRESS, `web_test: ${what}\n`);
  }
};
const fail = (what) => { console.log(`FAIL: ${what}`); failed += 1; };

// ---- expected screens: indexed PNGs as the RGBA the canvas must hold -------
function rgbaOfPng(file) {
  const data = fs.readFileSync(file);
  let offset = 8, width = 0, height = 0, palette = null;
  const idat = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const type = data.toString('latin1', offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); }
    if (type === 'PLTE') palette = body;
    if (type === 'IDAT') idat.push(body);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const out = Buffer.alloc(width * height * 4);
  const previous = Buffer.alloc(width), row = Buffer.alloc(width);
  for (let y = 0; y < height; ++y) {
    const start = y * (width + 1), filter = raw[start];
    for (let x = 0; x < width; ++x) {
      const a = x > 0 ? row[x - 1] : 0, b = previous[x], c = x > 0 ? previous[x - 1] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[x] = (raw[start + 1 + x] + predictor) & 255;
    }
    row.copy(previous);
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4, i = row[x] * 3;
      out[o] = palette[i]; out[o + 1] = palette[i + 1]; out[o + 2] = palette[i + 2]; out[o + 3] = 255;
    }
  }
  return out;
}

// ---- a server for the page on loopback, on a free port ----------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.png': 'image/png', '.svg': 'image/svg+xml',
                '.webmanifest': 'application/manifest+json' };
// The measure of the menu's idle cost: a bare canvas of the same size
// whose only work is one 8 x 16 cell blinking as the menu's key question
// does (a change every 4 clock ticks, 0.22 s), drawn with putImageData.
const baselinePage = `<!doctype html><meta charset="utf-8"><title>baseline</title>
<style>body{margin:0;background:#000}canvas{display:block;margin:auto}</style>
<canvas id="screen" width="640" height="480"></canvas><script>
const context = document.getElementById('screen').getContext('2d', {alpha: false});
context.fillStyle = '#fff';
context.fillRect(0, 0, 640, 480);
const cell = context.createImageData(8, 16);
let on = false;
(function blink() {
  on = !on;
  new Uint32Array(cell.data.buffer).fill(on ? 0xff555555 : 0xffffffff);
  context.putImageData(cell, 336, 112);
  setTimeout(blink, 4000 / 18.20648193359375);
})();
</script>`;
const server = http.createServer((request, response) => {
  const name = path.basename(new URL(request.url, 'http://x').pathname) || 'index.html';
  if (name === 'baseline.html') {
    response.writeHead(200, { 'Content-Type': 'text/html' });
    response.end(baselinePage);
    return;
  }
  const file = path.join(plan.site, name);
  if (!fs.existsSync(file)) { response.writeHead(404); response.end(); return; }
  response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/index.html`;

// ---- Chromium ----------------------------------------------------------------
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync',
              '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: plan.chromium, headless: true, args });
// German browsers unless a check says otherwise: the page speaks the
// browser's language.
const context = await browser.newContext({ acceptDownloads: true, locale: 'de-DE',
                                           viewport: { width: 800, height: 600 } });
// A context whose browser speaks `locale` ("en-GB"), made once.
const localeContexts = new Map();
async function contextIn(locale) {
  if (!localeContexts.has(locale)) {
    localeContexts.set(locale, await browser.newContext({ locale, viewport: { width: 800, height: 600 } }));
  }
  return localeContexts.get(locale);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// `query`: the address parameters of the state ("?more-sheets").
async function openPage(query = '', pageContext = context) {
  const page = await pageContext.newPage();
  page.on('pageerror', (error) => fail(`page error: ${error.message}`));
  const started = Date.now();
  await page.goto(address + query);
  await page.waitForFunction(() => window.Module && Module.frames > 0, null, { timeout: 15000 });
  const wallMs = Date.now() - started;
  const pageMs = await page.evaluate(() => Module.firstFrameMs);
  return { page, wallMs, pageMs, cdp: await pageContext.newCDPSession(page) };
}

const named = { Enter: 'Enter', Esc: 'Escape', Backspace: 'Backspace', Tab: 'Tab',
                Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown' };

// Types a key script as a person would: each key once the program took the
// one before (as the headless runner does).  ASCII through the page's
// keyboard, other characters through the DevTools protocol's key events.
async function type(session, script) {
  const { page, cdp } = session;
  for (const [, name, character] of script.matchAll(/\{(\w+)\}|(.)/gsu)) {
    if (name) {
      await page.keyboard.press(named[name] || name);
    } else if (character.charCodeAt(0) < 128) {
      await page.keyboard.press(character);
    } else {
      const upper = character !== character.toLowerCase();
      const event = { key: character, text: character, unmodifiedText: character,
                      modifiers: upper ? 8 : 0 };
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...event });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character });
    }
    await page.waitForFunction(() => Module._nb_keys_waiting() === 0, null, { timeout: 10000 });
  }
}

// The canvas as RGBA, read in one go with nothing presented in between.
async function canvasRgba(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// Polls the canvas until it equals one of the expected screens (a blinking
// mark has two), for up to 10 s.
async function shows(page, state) {
  const expected = state.candidates.map(rgbaOfPng);
  let last = null;
  for (let attempt = 0; attempt < 100; ++attempt) {
    last = await canvasRgba(page);
    if (expected.some((screen) => screen.equals(last))) return true;
    await sleep(100);
  }
  let differing = 0;
  for (let i = 0; i < last.length; i += 4) differing += last.readUInt32LE(i) !== expected[0].readUInt32LE(i);
  console.log(`  ${state.name}: ${differing} pixels differ from ${state.candidates[0]}`);
  await page.screenshot({ path: path.join(plan.work, `failed_${state.name}.png`) });
  return false;
}

// Share of one core that all of Chromium's processes use over `ms`.
function chromiumProcesses(rootPid) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch { /* the process has gone */ }
  }
  const all = [rootPid];
  for (let i = 0; i < all.length; ++i) all.push(...(children.get(all[i]) || []));
  return all;
}
function cpuTicks(pids) {
  const ticks = new Map();
  for (const pid of pids) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks.set(pid, Number(fields[11]) + Number(fields[12]));  // utime + stime
    } catch { /* the process has gone */ }
  }
  return ticks;
}
async function idlePercent(ms) {
  // Playwright starts Chromium as a child of this node process.
  const pids = chromiumProcesses(process.pid).filter((pid) => pid !== process.pid);
  const before = cpuTicks(pids), started = Date.now();
  await sleep(ms);
  const after = cpuTicks(pids), elapsed = Date.now() - started;
  let used = 0;
  for (const [pid, ticks] of after) if (before.has(pid)) used += ticks - before.get(pid);
  return used * (1000 / plan.clockTicks) * 100 / elapsed;
}

const figures = { idle: {}, ratio: new Map(), audioSuspended: [] };
const idleRounds = 5;  // rounds of the idle comparison, each subject 4 s
try {
  // ---- every screen of the plan, typed and read back ------------------------
  let first = null;
  for (const [index, state] of plan.states.entries()) {
    step(`screen ${index + 1} of ${plan.states.length}: ${state.name}`);
    const session = await openPage(state.query, state.locale ? await contextIn(state.locale) : context);
    first = first || session;
    if (session !== first) {
      figures.firstFrameWallMs = Math.max(figures.firstFrameWallMs || 0, session.wallMs);
    }
    await type(session, state.keys);
    if (await shows(session.page, state)) pass(`${state.name} (${JSON.stringify(state.keys)})`);
    else fail(`${state.name}: the canvas differs from the headless snapshot`);
    if (state.idle) {
      step(`idle CPU on ${state.name}`);
      await sleep(1000);  // closed pages and start-up work settle first
      figures.idle[state.name] = await idlePercent(5000);
    }
    if (state.grab) {
      // Alt+G, then Print Screen: two downloads, each the headless snapshot.
      const names = [];
      for (const key of ['Alt+g', 'PrintScreen']) {
        const [download] = await Promise.all([session.page.waitForEvent('download', { timeout: 10000 }),
                                              session.page.keyboard.press(key)]);
        const saved = path.join(plan.work, `browser_${download.suggestedFilename()}`);
        await download.saveAs(saved);
        names.push(download.suggestedFilename());
        if (fs.readFileSync(saved).equals(fs.readFileSync(state.candidates[0]))) {
          pass(`${key} downloads ${download.suggestedFilename()}, byte for byte the headless snapshot`);
        } else {
          fail(`${key}: ${download.suggestedFilename()} differs from ${state.candidates[0]}`);
        }
      }
      if (names.join() !== 'grab_01.png,grab_02.png') fail(`grab names ${names.join()}`);
      if (await shows(session.page, state)) pass('the grab keys leave the screen as it was');
      else fail('the grab keys changed the screen');
    }
    if (state.exit) {
      // Confirm: the closing cue plays, then the page says the run ended.
      await session.page.keyboard.press(state.exit);
      await session.page.waitForFunction(() => Module.ended, null, { timeout: 10000 });
      const ended = await session.page.evaluate(() => ({
        text: document.getElementById('ended').innerText,
        visible: !document.getElementById('ended').hidden,
        tones: Module.toneLog,
        audioNow: Module.nbAudio.context.currentTime,
      }));
      if (ended.visible && ended.text.includes('Das Programm ist beendet.') &&
          ended.text.includes('Neu starten')) {
        pass('the page says the program has ended and offers a new start');
      } else {
        fail(`end of the run: ${JSON.stringify(ended.text)}`);
      }
      checkTones(ended.tones, ended.audioNow);
    }
    await session.page.close();
  }
  figures.firstFrameWallMs = Math.max(figures.firstFrameWallMs || 0, first.wallMs);
  step('the keys kept from the browser');
  await checkPageKeys();
  step('printing and saving the SVG page');
  await checkPrinting();
  step('the printed page at the address\'s units');
  await checkScaledPage();
  step('the fonts of printed pages, fetched after the first frame');
  await checkFontLoading();
  step('the button "Weitere Netze"');
  await checkMoreSheetsButton();
  step('sheets by address and the "Link" control');
  await checkSheetLinks();
  step('the questions as text for screen readers');
  await checkSpokenQuestions();
  step('the browser\'s keys and the focus');
  await checkBrowserKeys();
  step('loading, and a file that fails to load');
  await checkLoading();
  step('a new start after the end');
  await checkRestart();
  step('touch sizes');
  await checkTouchLayouts();
  step('"Scharf / Groß"');
  await checkScaleChoice();
  step('installable and offline');
  await checkWebApp();
  step('the key row on the desktop');
  await checkKeyRowOnDesktop();
  step('the page in English and the language control');
  await checkEnglishPage();
  step('a phone\'s viewport with touch');
  await checkPhone();
  await measureIdleRatio();

  figures.firstFramePageMs = first.pageMs;
} finally {
  await browser.close();
  server.close();
}

// The keys the program takes are kept from the browser (F5 must not
// reload, Backspace not go back); those it does not take are left alone.
// Ctrl+P prints, and the print layout puts the screen on one page.
async function checkPageKeys() {
  const session = await openPage();
  const { page } = session;
  await page.evaluate(() => {
    window.keptFromBrowser = {};
    window.addEventListener('keydown', (event) => {
      window.keptFromBrowser[event.key] = event.defaultPrevented;
    });
    window.printed = 0;
    window.print = () => { window.printed += 1; };
  });
  // Tab last: it moves the focus to the controls, where keys are theirs.
  const keys = { F1: true, F5: false, F12: false, Backspace: true, ArrowLeft: true,
                 Escape: true, Shift: false, Meta: false, Tab: false };
  for (const key of Object.keys(keys)) await page.keyboard.press(key);
  const kept = await page.evaluate(() => window.keptFromBrowser);
  const wrong = Object.keys(keys).filter((key) => kept[key] !== keys[key]);
  if (wrong.length === 0) pass('the program\'s keys are kept from the browser; Shift, Meta, Tab, F5 and F12 are not');
  else fail(`keys kept from the browser: ${JSON.stringify(kept)}`);
  await page.focus('#screen');  // back from the control Tab went to
  await page.keyboard.press('Control+p');
  const printed = await page.evaluate(() => window.printed);
  const pdf = (await page.pdf({ preferCSSPageSize: true })).toString('latin1');
  const pages = (pdf.match(/\/Type\s*\/Page[^s]/g) || []).length;
  if (printed === 1 && pages === 1) pass('Ctrl+P prints, on one page');
  else fail(`Ctrl+P: print called ${printed} times, ${pages} pages`);
  await page.close();

  // Every keydown calls into the program, taken or not: a flood of them
  // must leave it as it was.  (Through ccall, each call kept its strings on
  // the 5 MB stack while the program slept; 300,000 calls overran it.)
  const flood = await openPage();
  await flood.page.evaluate(() => {
    for (let i = 0; i < 300000; ++i) {
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Shift', code: 'ShiftLeft', shiftKey: true }));
    }
  });
  await type(flood, '{F1}');
  const help = { name: 'help page 1 after a key flood', candidates: plan.floodHelp };
  if (await shows(flood.page, help)) pass('after 300,000 key events F1 still opens the help page');
  else fail('the page after a flood of key events');
  await flood.page.close();
}

// ---- printing ----------------------------------------------------------------
// A binary PGM (P5, maxval 255) as { width, height, pixels }.
function readPgm(file) {
  const data = fs.readFileSync(file);
  const fields = [];
  let offset = 0;
  while (fields.length < 4) {
    while (/\s/.test(String.fromCharCode(data[offset]))) offset += 1;
    if (data[offset] === 0x23) {  // a comment
      while (data[offset] !== 0x0a) offset += 1;
      continue;
    }
    let word = '';
    while (!/\s/.test(String.fromCharCode(data[offset]))) word += String.fromCharCode(data[offset++]);
    fields.push(word);
  }
  return { width: Number(fields[1]), height: Number(fields[2]), pixels: data.subarray(offset + 1) };
}

// The solid axis-parallel strokes of an SVG page, in mm on the paper:
// { vertical, across, from, to, width } (width in mm).
function svgStrokes(svg) {
  const [, tx, ty, scale] = svg.match(/translate\(([-\d.]+) ([-\d.]+)\) scale\(([\d.]+)\)/).map(Number);
  const mm = 25.4 / 72;
  const strokes = [];
  // One path holds every line of one look, as M x y L x y pieces.
  const path = /<path d="([^"]+)" fill="none" stroke="#[0-9a-f]+" stroke-width="([\d.]+)" stroke-linecap="butt"\/>/g;
  const piece = /M([-\d.]+) ([-\d.]+)L([-\d.]+) ([-\d.]+)/g;
  for (const [, d, width] of svg.matchAll(path)) {
    for (const [, x1, y1, x2, y2] of d.matchAll(piece)) {
      const [a, b, c, e] = [x1, y1, x2, y2].map(Number);
      if (a !== c && b !== e) continue;
      const vertical = a === c;
      const px = (u, t) => (t + u * scale) * mm;
      strokes.push({
        vertical,
        across: vertical ? px(a, tx) : px(b, ty),
        from: vertical ? px(Math.min(b, e), ty) : px(Math.min(a, c), tx),
        to: vertical ? px(Math.max(b, e), ty) : px(Math.max(a, c), tx),
        width: Number(width) * scale * mm,
      });
    }
  }
  return strokes;
}

// Each stroke that no parallel stroke comes near, measured across on the
// page rasterised at `perMm` pixels per mm (median over points along it):
// { asked, measured } in mm.  A line drawn twice counts once.
function measureStrokes(raster, perMm, drawn) {
  const strokes = [...new Map(drawn.map((s) => [JSON.stringify(s), s])).values()];
  const inked = (x, y) => x >= 0 && y >= 0 && x < raster.width && y < raster.height &&
                          raster.pixels[y * raster.width + x] < 250;
  const results = [];
  for (const stroke of strokes) {
    if (stroke.to - stroke.from < 10) continue;
    // A piece of the same line drawn again (over a label's ground) is that
    // line, not a neighbour.
    const crowded = strokes.some((other) => other !== stroke && other.vertical === stroke.vertical &&
      !(other.across === stroke.across && other.width === stroke.width) &&
      Math.abs(other.across - stroke.across) < (other.width + stroke.width) / 2 + 0.5 &&
      other.from < stroke.to && other.to > stroke.from);
    if (crowded) continue;
    const widths = [];
    for (let k = 1; k <= 9; ++k) {
      const along = Math.round((stroke.from + (stroke.to - stroke.from) * k / 10) * perMm);
      const centre = Math.round(stroke.across * perMm);
      const at = (across) => (stroke.vertical ? inked(across, along) : inked(along, across));
      let start = -1;
      for (let d = 0; d <= perMm / 2 && start < 0; ++d) {
        if (at(centre - d)) start = centre - d;
        else if (at(centre + d)) start = centre + d;
      }
      if (start < 0) { widths.push(0); continue; }
      let low = start, high = start;
      while (at(low - 1) && start - low < 4 * perMm) low -= 1;
      while (at(high + 1) && high - start < 4 * perMm) high += 1;
      widths.push((high - low + 1) / perMm);
    }
    widths.sort((a, b) => a - b);
    results.push({ asked: stroke.width, measured: widths[4] });
  }
  return results;
}

// The lines of an SVG page with its strokes in a fixed order: the C++
// libraries sort lines drawn twice differently, so the page's strokes may
// come in another order than the program's.
function sortedLines(svg) { return svg.split('\n').sort().join('\n'); }

// "Drucken", Ctrl+P and the browser's own printing put the program's SVG
// page (fine lines) into the print layout instead of the canvas; the PDF
// Chromium prints from it is A4 landscape with lines as thin as asked, and
// "SVG speichern" saves the page that was printed.
async function checkPrinting() {
  const session = await openPage();
  const { page } = session;
  const state = plan.states.find((s) => s.keys === plan.print.keys);
  await type(session, state.keys);
  if (!(await shows(page, state))) fail('printing: the sheet to print did not show');
  await page.evaluate(() => {
    window.printed = 0;
    window.print = () => { window.printed += 1; };
  });
  await page.keyboard.press('Control+p');
  await page.click('#print');
  // Printing waits for the page's fonts (fetched apart from the program).
  await page.waitForFunction(() => window.printed === 2, null, { timeout: 10000 }).catch(() => {});
  const after = await page.evaluate(() => ({
    printed: window.printed,
    svg: Module.printedSvg,
    inPrint: document.querySelector('#print-page > svg') !== null,
    marked: document.body.classList.contains('svg-page'),
    focus: document.activeElement === document.getElementById('screen'),
  }));
  if (after.printed === 2 && after.inPrint && after.marked && after.svg.startsWith('<?xml')) {
    pass('Ctrl+P and "Drucken" print the SVG page');
  } else {
    fail(`printing: ${JSON.stringify({ ...after, svg: after.svg.slice(0, 40) })}`);
  }
  if (after.focus && (await shows(page, state))) {
    pass('Ctrl+P reaches the program as no key, the button gives the focus back to the screen');
  } else {
    fail('printing changed the screen or kept the focus');
  }

  const pdfFile = path.join(plan.work, 'printed.pdf');
  fs.writeFileSync(pdfFile, await page.pdf({ preferCSSPageSize: true }));
  const printedSvg = await page.evaluate(() => Module.printedSvg);
  const info = execFileSync('pdfinfo', [pdfFile], { encoding: 'utf8' });
  const size = info.match(/^Page size: +([\d.]+) x ([\d.]+) pts/m);
  const pages = info.match(/^Pages: +(\d+)/m);
  if (size && pages && pages[1] === '1' && Math.abs(size[1] - 841.89) < 1 &&
      Math.abs(size[2] - 595.28) < 1) {
    pass(`the printed PDF is one A4 landscape page (${size[1]} x ${size[2]} pt)`);
  } else {
    fail(`the printed PDF: ${info}`);
  }

  // The labels are set in type (the fonts inside the SVG): the printed PDF
  // holds them as text, the decade labels with the digit 0.
  const text = execFileSync('pdftotext', [pdfFile, '-'], { encoding: 'utf8' });
  const fonts = execFileSync('pdffonts', [pdfFile], { encoding: 'utf8' });
  if (/Messung/.test(text) && /\b10k\b/.test(text) && /DejaVu/.test(fonts)) {
    pass('the printed PDF holds the typeset title and labels ("Messung", "10k") in DejaVu');
  } else {
    fail(`the printed PDF's text: ${JSON.stringify(text.slice(0, 200))}, fonts: ${fonts}`);
  }

  // 40 pixels per mm, no antialiasing: a line's width to 0.025 mm.
  const perMm = 40;
  execFileSync('pdftoppm', ['-r', String(perMm * 25.4), '-gray', '-aa', 'no', '-aaVector', 'no',
                            '-singlefile', pdfFile, path.join(plan.work, 'printed')]);
  const raster = readPgm(path.join(plan.work, 'printed.pgm'));
  const measured = measureStrokes(raster, perMm, svgStrokes(printedSvg));
  fs.rmSync(path.join(plan.work, 'printed.pgm'));
  const byWeight = new Map();
  for (const { asked, measured: got } of measured) {
    const key = asked.toFixed(3);
    if (!byWeight.has(key)) byWeight.set(key, []);
    byWeight.get(key).push(got);
  }
  const summary = [...byWeight].map(([asked, got]) =>
    `${asked} mm: ${got.length} lines, ${Math.min(...got).toFixed(3)}-${Math.max(...got).toFixed(3)} mm`);
  console.log(`  printed line widths: ${summary.join('; ')}`);
  const off = measured.filter(({ asked, measured: got }) => Math.abs(got - asked) > 1.5 / perMm);
  const weights = [...byWeight.keys()].map(Number);
  const heavy = weights.some((w) => Math.abs(w - 0.45) < 0.001);
  const thin = weights.some((w) => Math.abs(w - 0.1) < 0.001);
  if (off.length === 0 && heavy && thin) {
    pass('the printed lines are as thin as asked (0.45 mm heavy, 0.1 mm thin: no 0.4 mm pixel blocks)');
  } else {
    fail(`printed line widths: ${JSON.stringify(off.slice(0, 5))}, heavy ${heavy}, thin ${thin}`);
  }

  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 10000 }),
                                        page.click('#save-svg')]);
  const savedFile = path.join(plan.work, 'saved.svg');
  await download.saveAs(savedFile);
  const saved = fs.readFileSync(savedFile, 'utf8');
  if (download.suggestedFilename() === 'Messung.svg' && saved === printedSvg) {
    pass('"SVG speichern" saves Messung.svg (the sheet\'s title), the printed page\'s source');
  } else {
    fail(`"SVG speichern": ${download.suggestedFilename()}, ${saved.length} bytes, printed ${printedSvg.length}`);
  }
  // "PNG speichern": the screen grab's PNG, named after the sheet too.
  const [png] = await Promise.all([page.waitForEvent('download', { timeout: 10000 }),
                                   page.click('#save-png')]);
  const pngFile = path.join(plan.work, 'saved.png');
  await png.saveAs(pngFile);
  const pngBytes = fs.readFileSync(pngFile);
  if (png.suggestedFilename() === 'Messung.png' &&
      state.candidates.some((file) => fs.readFileSync(file).equals(pngBytes))) {
    pass('"PNG speichern" saves Messung.png, byte for byte the headless snapshot');
  } else {
    fail(`"PNG speichern": ${png.suggestedFilename()}, ${pngBytes.length} bytes`);
  }
  const native = fs.readFileSync(plan.print.native, 'utf8');
  if (sortedLines(saved) === sortedLines(native)) {
    pass('the page\'s SVG holds what the program writes with --svg --line-weights standard');
  } else {
    fail('the page\'s SVG differs from the program\'s --svg --line-weights standard');
  }

  // Keys still go to the program after the buttons: F1 opens the help over
  // the sheet, Escape leaves it (the headless run's screen after the same).
  await type(session, '{F1}{Esc}');
  if (await shows(page, { name: 'after printing, F1 Escape', candidates: plan.print.afterHelp })) {
    pass('after printing and saving, F1 and Escape still go to the program');
  } else {
    fail('the keys after printing and saving');
  }
  await page.close();
}

// The typeset pages' fonts are no part of the first frame: page-fonts.bin
// is asked for once, only after the first frame has shown, and a page
// saved then carries them.
async function checkFontLoading() {
  const page = await context.newPage();
  page.on('pageerror', (error) => fail(`page error: ${error.message}`));
  const requests = [];
  page.on('request', (request) => requests.push(path.basename(new URL(request.url()).pathname)));
  await page.goto(address);
  await page.waitForFunction(() => window.Module && Module.frames > 0, null, { timeout: 15000 });
  const atFirstFrame = [...requests];
  const loaded = await page.evaluate(() => Module.loadPageFonts());
  const timing = await page.evaluate(() => {
    const entry = performance.getEntriesByType('resource')
      .find((e) => e.name.endsWith('/page-fonts.bin'));
    return { fontsAsked: entry ? entry.startTime : -1, firstFrame: Module.firstFrameMs };
  });
  const asked = requests.filter((name) => name === 'page-fonts.bin').length;
  if (loaded && asked === 1 && timing.fontsAsked >= timing.firstFrame &&
      requests.indexOf('page-fonts.bin') > requests.indexOf('netzbogen.wasm')) {
    pass(`page-fonts.bin asked for once, ${(timing.fontsAsked - timing.firstFrame).toFixed(0)} ms ` +
         `after the first frame (requests by then: ${atFirstFrame.join(', ')})`);
  } else {
    fail(`page-fonts.bin: loaded ${loaded}, asked ${asked} times, ${JSON.stringify(timing)}, ` +
         `requests ${requests.join(', ')}`);
  }
  await page.close();
}

// The address's units reach the printed page: with ?unit-mm=50 the page's
// SVG holds what --svg --unit-mm 50 --line-weights standard writes (square
// 50 mm decades on log-log paper).
async function checkScaledPage() {
  const session = await openPage('?unit-mm=50');
  const { page } = session;
  await type(session, plan.scaled.keys);
  await page.evaluate(() => Module.loadPageFonts());
  const native = sortedLines(fs.readFileSync(plan.scaled.native, 'utf8'));
  let same = false;
  for (let tries = 0; tries < 50 && !same; ++tries) {
    const svg = await page.evaluate(() => Module.UTF8ToString(Module._nb_svg_page()));
    same = sortedLines(svg) === native;
    if (!same) await page.waitForTimeout(100);
  }
  if (same) pass('?unit-mm=50 in the address gives the page of --unit-mm 50');
  else fail('the page\'s SVG with ?unit-mm=50 differs from the program\'s --unit-mm 50');
  await page.close();
}

// The button "Weitere Netze" switches the further papers on and off while
// the program runs: a dialog under way goes on (no reload), the menu then
// shows their row, the address says so for a reload and keeps its other
// parameters (the language, the units).
async function checkMoreSheetsButton() {
  const session = await openPage('?lang=de&unit-mm=50');
  const { page } = session;
  await page.evaluate(() => { window.notReloaded = true; });
  await type(session, '2u2{Enter}');
  await page.click('#more-sheets');
  const during = await page.evaluate(() => ({
    kept: window.notReloaded === true, search: location.search,
    question: Module.UTF8ToString(Module._nb_question_text()),
    pressed: document.getElementById('more-sheets').getAttribute('aria-pressed') }));
  await type(session, '3{Enter}{Enter}{Enter} ');
  const withRow = plan.states.find((state) => state.query === '?more-sheets' && state.keys === '');
  if (during.kept && during.question === 'Wieviele Dekaden soll die X-Achse haben ?' &&
      during.search === '?lang=de&unit-mm=50&more-sheets' && during.pressed === 'true' &&
      await shows(page, withRow)) {
    pass('"Weitere Netze" mid-dialog keeps the dialog; the menu after it has the further papers, ' +
         'the address ?more-sheets beside its other parameters');
  } else {
    fail(`"Weitere Netze" mid-dialog: ${JSON.stringify(during)}`);
  }
  await page.click('#more-sheets');
  const plain = plan.states.find((state) => state.name === 'menu');
  const off = await page.evaluate(() => location.search);
  if (off === '?lang=de&unit-mm=50' && await shows(page, plain)) {
    pass('pressed again on the menu, the menu is drawn again without them');
  } else {
    fail(`"Weitere Netze" pressed again: ${off}`);
  }
  await page.click('#more-sheets');
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.frames > 0, null, { timeout: 15000 });
  const reloaded = await page.evaluate(() => ({
    search: location.search,
    pressed: document.getElementById('more-sheets').getAttribute('aria-pressed') }));
  if (reloaded.pressed === 'true' && reloaded.search.includes('lang=de') && await shows(page, withRow)) {
    pass('a reload keeps the further papers and the language in the address');
  } else {
    fail(`reload after "Weitere Netze": ${JSON.stringify(reloaded)}`);
  }
  await page.close();
}

// ---- sheets by address and the "Link" control ------------------------------
// "Link" copies the address of the sheet on the screen; a new page at that
// address shows the same screen; the address follows the screen, so a
// reload keeps the sheet, and the menu once the sheet is left.  An address
// the program cannot draw shows the menu and says why.
async function checkSheetLinks() {
  const linkContext = await browser.newContext({ locale: 'de-DE', viewport: { width: 800, height: 600 } });
  await linkContext.grantPermissions(['clipboard-read', 'clipboard-write'],
                                     { origin: new URL(address).origin });
  const menu = plan.states.find((state) => state.name === 'menu');
  const typed = plan.states.find((state) => state.name === 'item 1');
  const session = await openPage('', linkContext);
  const { page } = session;
  await type(session, typed.keys);
  if (!await shows(page, typed)) fail('"Link": the typed sheet did not show');
  await page.click('#link');
  await page.waitForFunction(() => Module.sheetLink, null, { timeout: 10000 });
  const copied = await page.evaluate(async () => ({
    link: Module.sheetLink,
    clipboard: await navigator.clipboard.readText(),
    notice: document.getElementById('notice-text').textContent,
    location: location.href,
  }));
  if (copied.clipboard === copied.link && copied.link.startsWith(`${address}?sheet=log-lin&`) &&
      copied.notice.includes('kopiert')) {
    pass(`"Link" copies the sheet's address to the clipboard (${copied.link.slice(address.length)})`);
  } else {
    fail(`"Link": ${JSON.stringify(copied)}`);
  }
  if (copied.location === copied.link) pass('the address follows the sheet on the screen');
  else fail(`the address on the sheet: ${copied.location}`);
  await page.close();

  const opened = await openPage(copied.link.slice(address.length), linkContext);
  if (await shows(opened.page, typed)) pass('the copied address, opened in a new page, shows the same screen');
  else fail('the copied address shows another screen');
  await opened.page.reload();
  await opened.page.waitForFunction(() => window.Module && Module.frames > 0, null, { timeout: 15000 });
  if (await shows(opened.page, typed)) pass('a reload keeps the sheet');
  else fail('a reload lost the sheet');
  await opened.page.keyboard.press('Enter');
  await opened.page.waitForFunction(() => !location.search.includes('sheet='), null, { timeout: 10000 })
    .catch(() => {});
  const left = await opened.page.evaluate(() => location.href);
  await opened.page.reload();
  await opened.page.waitForFunction(() => window.Module && Module.frames > 0, null, { timeout: 15000 });
  if (left === address && await shows(opened.page, menu)) {
    pass('once the sheet is left, the address and a reload show the menu');
  } else {
    fail(`after the sheet: ${left}`);
  }
  await opened.page.click('#link');
  const onMenu = await opened.page.evaluate(() => ({
    notice: document.getElementById('notice-text').textContent,
    shown: !document.getElementById('notice').hidden,
  }));
  if (onMenu.shown && onMenu.notice.includes('Kein fertiges Blatt')) {
    pass('"Link" on the menu says there is no sheet to link');
  } else {
    fail(`"Link" on the menu: ${JSON.stringify(onMenu)}`);
  }
  await opened.page.close();

  // An address with a page key: "Link" and the address keep it as it came.
  const paged = plan.states.find((state) => state.name === '?sheet= with a page key');
  const pagedSession = await openPage(paged.query, linkContext);
  if (!await shows(pagedSession.page, paged)) fail('the address with a page key: another screen');
  await pagedSession.page.click('#link');
  await pagedSession.page.waitForFunction(() => Module.sheetLink, null, { timeout: 10000 });
  const pagedLink = await pagedSession.page.evaluate(() => [Module.sheetLink, location.href]);
  if (pagedLink[0] === address + paged.query && pagedLink[1] === address + paged.query) {
    pass('"Link" and the address keep the page keys of the address\'s sheet');
  } else {
    fail(`the address with a page key: ${JSON.stringify(pagedLink)}`);
  }
  await pagedSession.page.close();

  // Untrusted addresses: the menu, a message naming the fault, no page error.
  const bad = [
    ['?sheet=log-log&y=zwei', 'zwei'],
    ['?sheet=no-such-kind', 'no-such-kind'],
    ['?sheet=log-log&a%20b=1', 'a b'],
    ['#log-log%20title=%22open', 'kein Blatt'],
    ['#%E0%A4%A', 'kodiert'],
    // In the fragment: a query that long is more than a server takes.
    [`#log-log%20title=${'x'.repeat(20000)}`, 'länger'],
  ];
  for (const [query, named] of bad) {
    const badPage = await openPage(query, linkContext);
    const told = await badPage.page.evaluate(() => ({
      notice: document.getElementById('notice-text').textContent,
      shown: !document.getElementById('notice').hidden,
    }));
    const label = query.length > 40 ? `${query.slice(0, 40)}...` : query;
    if (await shows(badPage.page, menu) && told.shown && told.notice.includes(named)) {
      pass(`a bad address (${label}) shows the menu and says why: ${told.notice.slice(0, 100)}`);
    } else {
      fail(`a bad address (${label}): ${JSON.stringify(told).slice(0, 300)}`);
    }
    await badPage.page.close();
  }
  await linkContext.close();
}

// ---- phones and the key row -------------------------------------------------
// The boxes of the canvas, the controls and the key row (CSS px), the
// viewport, and what the page shows of them.
async function pageLayout(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width };
    };
    const keys = document.getElementById('keys');
    const buttons = [...document.querySelectorAll('#controls button:not([hidden])')].map((button) => {
      const b = box(button);
      const atCentre = document.elementFromPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2);
      return { name: button.textContent, box: b, onTop: atCentre === button,
               opacity: Number(getComputedStyle(button.parentElement).opacity) };
    });
    return { viewport: { width: innerWidth, height: innerHeight },
             canvas: box(document.getElementById('screen')),
             keys: keys.hidden ? null : box(keys), buttons };
  });
}
function inside(b, v) {
  return b.left >= 0 && b.top >= 0 && b.right <= v.width + 0.01 && b.bottom <= v.height + 0.01;
}
function overlap(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The canvas wholly in the viewport, at `share` of its width at least; the
// controls and the key row (when shown) in it too, beside the canvas.
function fitsWhole(layout, share = 0) {
  const { viewport, canvas, keys, buttons } = layout;
  return inside(canvas, viewport) && canvas.width >= share * viewport.width &&
         (!keys || (inside(keys, viewport) && !overlap(keys, canvas))) &&
         buttons.every((b) => inside(b.box, viewport) && !overlap(b.box, canvas));
}
function describeLayout(layout) {
  return JSON.stringify({ ...layout, buttons: layout.buttons.map((b) => b.box) });
}

// Taps the key row's buttons named as key scripts write the keys, each once
// the program took the one before.
async function tapKeys(session, names) {
  for (const name of names) {
    await session.page.getByRole('button', { name, exact: true }).tap({ timeout: 10000 });
    await session.page.waitForFunction(() => Module._nb_keys_waiting() === 0, null, { timeout: 10000 });
  }
}

// Text through the field that opens the device's keyboard: the characters
// come as text input, as a phone's keyboard gives them; Enter closes it.
async function typeInTextField(session, text) {
  const { page } = session;
  await page.getByRole('button', { name: 'Text', exact: true }).tap();
  const focused = await page.evaluate(() => document.activeElement.id);
  if (focused !== 'text-field') fail(`the button "Text" focused ${focused}, not the text field`);
  await page.keyboard.insertText(text);
  await page.waitForFunction(() => Module._nb_keys_waiting() === 0, null, { timeout: 10000 });
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Module._nb_keys_waiting() === 0, null, { timeout: 10000 });
  return page.evaluate(() => document.getElementById('text-entry').hidden &&
                             document.activeElement.id !== 'text-field');
}

// On a desktop without touch the page shows no key row; the control
// "Tasten" shows it and hides it again.
// ?lang=en: the controls and their names in English, the key row's
// letters those of the English question; the language control loads the
// page again in German.
async function checkEnglishPage() {
  const session = await openPage('?lang=en');
  const { page } = session;
  const names = () => page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    return {
      lang: document.documentElement.lang,
      print: text('print'), printTitle: document.getElementById('print').title,
      keysButton: text('key-row-switch'), language: text('language'),
      screen: document.getElementById('screen').getAttribute('aria-label'),
      letters: [...document.querySelectorAll('#letter-keys button.key')].map((b) => b.getAttribute('aria-label')),
    };
  });
  await page.waitForFunction(() => document.getElementById('print').textContent === 'Print', null,
                             { timeout: 10000 }).catch(() => {});
  await page.click('#key-row-switch');
  await type(session, '0');
  await page.waitForFunction(() => document.querySelectorAll('#letter-keys button.key').length === 2, null,
                             { timeout: 10000 }).catch(() => {});
  const english = await names();
  if (english.lang === 'en' && english.print === 'Print' && english.keysButton === 'Keys' &&
      english.printTitle === 'Print the screen as a sheet (Ctrl+P)' && english.language === 'Deutsch' &&
      english.screen.startsWith('netzbogen screen') && english.letters.join() === 'y,n') {
    pass('?lang=en: English controls and names, the exit question\'s keys y and n on the key row');
  } else {
    fail(`?lang=en: ${JSON.stringify(english)}`);
  }
  await Promise.all([page.waitForNavigation(), page.click('#language')]);
  await page.waitForFunction(() => Module.frames > 0 && document.getElementById('language').textContent === 'English',
                             null, { timeout: 15000 }).catch(() => {});
  const german = await names();
  if (new URL(page.url()).searchParams.get('lang') === 'de' && german.lang === 'de' &&
      german.print === 'Drucken' && german.language === 'English') {
    pass('the language control loads the page in German (?lang=de)');
  } else {
    fail(`after the language control: ${page.url()} ${JSON.stringify(german)}`);
  }
  await page.close();
}

async function checkKeyRowOnDesktop() {
  const session = await openPage();
  const { page } = session;
  const before = await page.evaluate(() => document.getElementById('keys').hidden);
  await page.click('#key-row-switch');
  const names = await page.evaluate(() =>
    [...document.querySelectorAll('#keys button.key')].map((b) => b.getAttribute('aria-label')));
  const shown = fitsWhole(await pageLayout(page));
  await page.click('#key-row-switch');
  const after = await page.evaluate(() => document.getElementById('keys').hidden);
  const always = ['0', '9', 'Enter', 'Esc', 'Backspace', 'F1', 'F2'];
  if (before && after && shown && always.every((name) => names.includes(name))) {
    pass('desktop: no key row; "Tasten" shows it beside the whole screen and hides it again');
  } else {
    fail(`desktop key row: hidden ${before}/${after}, fits ${shown}, keys ${names.join(' ')}`);
  }
  await page.close();

  // A narrow desktop window scales the screen down to fit.
  const narrow = await browser.newContext({ locale: 'de-DE', viewport: { width: 390, height: 700 } });
  const small = await openPage('', narrow);
  const layout = await pageLayout(small.page);
  if (fitsWhole(layout) && layout.keys === null) pass('a desktop window 390 px wide shows the whole screen');
  else fail(`narrow desktop window: ${describeLayout(layout)}`);
  await narrow.close();
}

// A phone (390 x 844 CSS px at 3 device px, touch): the screen whole in
// both orientations and after turning, the width upright; the key row's
// buttons and the text field give the screens the same keys typed give;
// the controls stay on a finished sheet and "Drucken" prints the SVG page.
async function checkPhone() {
  const phoneUpright = { width: 390, height: 844 };
  const phoneTurned = { width: 844, height: 390 };
  const phone = { deviceScaleFactor: 3, hasTouch: true, isMobile: true };
  for (const [name, viewport] of [['upright', phoneUpright], ['turned', phoneTurned]]) {
    const phoneContext = await browser.newContext({ ...phone, locale: 'de-DE', viewport });
    const session = await openPage('', phoneContext);
    const layout = await pageLayout(session.page);
    const share = name === 'upright' ? 0.9 : 0;
    if (fitsWhole(layout, share) && layout.keys) {
      pass(`phone ${name}: the whole screen (${layout.canvas.width.toFixed(0)} px of ` +
           `${layout.viewport.width}), the controls and the key row beside it`);
    } else {
      fail(`phone ${name}: ${describeLayout(layout)}`);
    }
    await phoneContext.close();
  }

  const phoneContext = await browser.newContext({ ...phone, locale: 'de-DE', viewport: phoneUpright });
  try {
    // Turned and back: the screen follows.
    const session = await openPage('', phoneContext);
    const { page } = session;
    for (const [name, viewport, share] of [['turned', phoneTurned, 0], ['upright again', phoneUpright, 0.9]]) {
      await page.setViewportSize(viewport);
      let layout = null;
      for (let attempt = 0; attempt < 20; ++attempt) {
        layout = await pageLayout(page);
        if (fitsWhole(layout, share)) break;
        await sleep(50);
      }
      if (fitsWhole(layout, share)) pass(`phone ${name}: the screen re-fitted whole`);
      else fail(`phone ${name}: ${describeLayout(layout)}`);
    }

    // A log-log sheet, tapped; then its controls.
    const logLog = plan.states.find((state) => state.name === 'log-log sheet');
    const taps = ['2', 'u', '2', 'Enter', '3', 'Enter', 'Enter', 'Enter'];
    await tapKeys(session, taps);
    if (await shows(page, logLog)) pass(`phone: the key row's ${taps.join(' ')} give the headless run's log-log sheet`);
    else fail('phone: the log-log sheet tapped on the key row differs from the headless run');
    const finished = await pageLayout(page);
    const reachable = finished.buttons.filter((b) => b.onTop && b.opacity === 1).map((b) => b.name);
    await sleep(3500);  // longer than the desktop's controls stay after the mouse moved
    const later = await pageLayout(page);
    if (fitsWhole(finished) && reachable.length === finished.buttons.length &&
        later.buttons.every((b) => b.opacity === 1)) {
      pass(`phone: on the finished sheet the controls (${reachable.join(', ')}) stay, beside the screen`);
    } else {
      fail(`phone: controls on the finished sheet: ${reachable.join(', ')}; ${describeLayout(finished)}`);
    }
    await page.evaluate(() => {
      window.printed = 0;
      window.print = () => { window.printed += 1; };
    });
    await page.getByRole('button', { name: 'Drucken', exact: true }).tap();
    const printed = await page.evaluate(() => ({
      printed: window.printed,
      svg: (Module.printedSvg || '').slice(0, 5),
      inPrint: document.querySelector('#print-page > svg') !== null,
    }));
    const pdfFile = path.join(plan.work, 'phone.pdf');
    fs.writeFileSync(pdfFile, await page.pdf({ preferCSSPageSize: true }));
    const info = execFileSync('pdfinfo', [pdfFile], { encoding: 'utf8' });
    const size = info.match(/^Page size: +([\d.]+) x ([\d.]+) pts/m);
    const onePage = /^Pages: +1$/m.test(info) && size && Math.abs(size[1] - 841.89) < 1 &&
                    Math.abs(size[2] - 595.28) < 1;
    if (printed.printed === 1 && printed.svg === '<?xml' && printed.inPrint && onePage) {
      pass('phone: "Drucken" tapped prints the SVG page, one A4 landscape page');
    } else {
      fail(`phone printing: ${JSON.stringify(printed)} ${info}`);
    }
    await page.close();

    // A title through the text field, umlauts and capitals included.
    const withTitle = plan.states.find((state) => state.keys.includes('Maße äöü'));
    const titled = await openPage('', phoneContext);
    await tapKeys(titled, ['2', 'm', '2', 'Enter', '4', 'Enter']);
    const closedFirst = await typeInTextField(titled, 'Maße äöü ÄÖÜ ß');
    const closedThen = await typeInTextField(titled, 'f/Hz');
    if (closedFirst && closedThen && (await shows(titled.page, withTitle))) {
      pass('phone: the title "Maße äöü ÄÖÜ ß" typed in the text field arrives as typed; Enter closes it');
    } else {
      fail(`phone: the text field (closed by Enter: ${closedFirst}, ${closedThen})`);
    }
    await titled.page.close();

    // The Smith chart among the further papers, letters tapped, title typed.
    const smith = plan.states.find((state) => state.name === 'Smith chart');
    const chart = await openPage(smith.query, phoneContext);
    await tapKeys(chart, ['w', '6', 'b', 'Enter', 'j']);
    await typeInTextField(chart, 'Anpassung');
    if (await shows(chart.page, smith)) pass('phone: the Smith chart through the key row and text field');
    else fail('phone: the Smith chart tapped differs from the headless run');
    await chart.page.close();
  } finally {
    await phoneContext.close();
  }
}

// ---- the page as a web app --------------------------------------------------
// Waits until `probe` (run in the page) gives `wanted`; the last value.
async function until(page, probe, wanted, ms = 5000) {
  let value;
  for (const end = Date.now() + ms; Date.now() < end;) {
    value = await page.evaluate(probe);
    if (JSON.stringify(value) === JSON.stringify(wanted)) break;
    await sleep(50);
  }
  return value;
}
function spokenQuestion() { return document.getElementById('spoken').textContent; }

// The live region holds each question of a log-log dialog and the exit
// question as the program asks it, the answer being typed beside it; a
// paste types into the answer.
async function checkSpokenQuestions() {
  const session = await openPage();
  const { page } = session;
  const live = await page.evaluate(() => document.getElementById('spoken').getAttribute('aria-live'));
  const steps = [
    ['2', 'Untenachse = u Mittenachse = m Obenachse = o'],
    ['u', 'Wieviele Dekaden soll die Y-Achse haben ?'],
    ['2{Enter}', 'Wieviele Dekaden soll die X-Achse haben ?'],
    ['3{Enter}', 'Überschrift: ?'],
    ['{Enter}', 'Dimension X-Achse: ?'],
    ['{Enter}', ''],
    [' 0', '=> Wollen Sie das Programm wirklich verlassen j oder / n ?'],
  ];
  const heard = [];
  for (const [keys, question] of steps) {
    await type(session, keys);
    heard.push(await until(page, spokenQuestion, question));
  }
  const expected = steps.map(([, question]) => question);
  if (live === 'polite' && JSON.stringify(heard) === JSON.stringify(expected)) {
    pass('the live region holds each question of a log-log dialog and the exit question');
  } else {
    fail(`live region (${live}): ${JSON.stringify(heard)}`);
  }
  await type(session, 'n2u2{Enter}3{Enter}Ti');
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', 'tel ÄÖ\nzweite Zeile');
    document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  });
  const answer = await until(page, () => Module.spokenText().answer, 'Titel ÄÖ');
  const name = await page.evaluate(() => document.getElementById('screen').getAttribute('aria-label'));
  if (answer === 'Titel ÄÖ' && name.includes('Überschrift')) {
    pass('a paste types its first line into the answer; the canvas is named by the question');
  } else {
    fail(`paste: answer ${JSON.stringify(answer)}, canvas ${JSON.stringify(name)}`);
  }
  // A dialog under way asks before the page goes; the menu does not.
  const dialogs = [];
  page.on('dialog', (dialog) => { dialogs.push(dialog.type()); dialog.dismiss().catch(() => {}); });
  await page.close({ runBeforeUnload: true });
  await sleep(1000);
  const menu = await openPage();
  menu.page.on('dialog', (dialog) => { dialogs.push(`menu ${dialog.type()}`); dialog.dismiss().catch(() => {}); });
  await menu.page.click('#screen');
  await menu.page.close({ runBeforeUnload: true });
  await sleep(500);
  if (dialogs.join() === 'beforeunload') pass('leaving a dialog under way asks first; leaving the menu does not');
  else fail(`questions before leaving: ${dialogs.join()}`);
}

// The browser's keys pass on the menu (none is kept from the browser, none
// opens the exit question); Tab walks the screen and every control with a
// visible ring, and keys on a control never reach the program.
async function checkBrowserKeys() {
  const session = await openPage();
  const { page } = session;
  await page.evaluate(() => {
    window.keptFromBrowser = [];
    window.addEventListener('keydown', (event) => {
      if (event.defaultPrevented) window.keptFromBrowser.push(event.key);
    });
  });
  const browserKeys = ['F3', 'F5', 'F6', 'F11', 'F12', 'Control+r', 'Control+l', 'Control+f', 'Control+d',
                       'Control+s', 'Control+h', 'Alt+ArrowLeft', 'Alt+ArrowRight', 'Control+Shift+I',
                       'Control+Shift+J', 'Control+Tab', 'Control+PageDown', 'Control+1', 'Meta+l'];
  for (const key of browserKeys) await page.keyboard.press(key);
  await sleep(700);  // two passes of the menu's blinking question
  const after = await page.evaluate(() => ({ kept: window.keptFromBrowser, waiting: Module._nb_keys_waiting(),
                                             question: Module.UTF8ToString(Module._nb_question_text()) }));
  const menu = plan.states.find((state) => state.name === 'menu');
  if (after.kept.length === 0 && after.waiting === 0 && after.question === '' && await shows(page, menu)) {
    pass(`the browser's keys pass on the menu and open no exit question (${browserKeys.join(' ')})`);
  } else {
    fail(`browser keys: ${JSON.stringify(after)}`);
  }

  const controls = await page.evaluate(() =>
    [...document.querySelectorAll('#controls button')].filter((b) => !b.hidden && !b.disabled).map((b) => b.id));
  const reached = [];
  for (let i = 0; i <= controls.length; ++i) {
    await page.keyboard.press('Tab');
    reached.push(await page.evaluate(() => {
      const focused = document.activeElement;
      const style = getComputedStyle(focused);
      return { id: focused.id, ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
    }));
  }
  await page.focus('#print');
  await page.keyboard.press('Shift+Tab');
  const back = await page.evaluate(() => {
    const style = getComputedStyle(document.activeElement);
    return `${document.activeElement.id} ${style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2}`;
  });
  // On a focused control a digit is no menu choice.
  await page.focus('#print');
  await page.keyboard.press('7');
  await sleep(500);
  const onControl = await page.evaluate(() => Module.UTF8ToString(Module._nb_question_text()));
  const ids = reached.map((r) => r.id);
  if (controls.every((id) => ids.includes(id)) && reached.every((r) => r.ring || !r.id) &&
      back === 'screen true' && onControl === '' && await shows(page, menu)) {
    pass(`Tab reaches every control with a focus ring (${ids.join(' ')}); keys on a control stay there`);
  } else {
    fail(`Tab: ${JSON.stringify(reached)}, back to ${back}, question on a control ${JSON.stringify(onControl)}`);
  }
  await page.close();
}

// Loading: a slow wasm shows the loading state with the controls disabled,
// and a key row tap made meanwhile reaches the program; a wasm that fails
// shows a message whose button tries again.
async function checkLoading() {
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                           hasTouch: true, isMobile: true, serviceWorkers: 'block',
                                           locale: 'de-DE' });
  try {
    await phone.route('**/netzbogen.wasm', async (route) => {
      await sleep(2000);
      await route.continue();
    });
    const page = await phone.newPage();
    page.on('pageerror', (error) => fail(`page error: ${error.message}`));
    await page.goto(address);
    const loading = await page.evaluate(() => ({
      shown: !document.getElementById('loading').hidden && Module.frames === 0,
      disabled: ['print', 'save-svg', 'save-png', 'more-sheets'].every((id) => document.getElementById(id).disabled) }));
    await page.getByRole('button', { name: '2', exact: true }).tap();
    await page.waitForFunction(() => Module.frames > 0, null, { timeout: 15000 });
    const letters = await until(page, () => Module.UTF8ToString(Module._nb_question_keys()), 'umo');
    const after = await page.evaluate(() => ({ hidden: document.getElementById('loading').hidden,
                                               enabled: !document.getElementById('print').disabled }));
    if (loading.shown && loading.disabled && letters === 'umo' && after.hidden && after.enabled) {
      pass('a slow load shows the loading state, controls disabled; the key tapped meanwhile arrives');
    } else {
      fail(`loading: ${JSON.stringify({ loading, letters, after })}`);
    }
    await page.close();

    await phone.unroute('**/netzbogen.wasm');
    await phone.route('**/netzbogen.wasm', (route) => route.fulfill({ status: 404, body: '' }));
    const broken = await phone.newPage();
    await broken.goto(address);
    await broken.waitForSelector('#load-failed:not([hidden])', { timeout: 10000 });
    const message = await broken.evaluate(() => document.getElementById('load-failed').textContent);
    await phone.unroute('**/netzbogen.wasm');
    await broken.getByRole('button', { name: 'Erneut versuchen' }).tap();
    const started = await broken.waitForFunction(() => Module.frames > 0, null, { timeout: 15000 })
      .then(() => true, () => false);
    if (message.includes('netzbogen.wasm') && started) {
      pass(`a missing wasm says so ("${message}"); "Erneut versuchen" then starts the program`);
    } else {
      fail(`missing wasm: ${JSON.stringify(message)}, started after retrying: ${started}`);
    }

    // In English the page says all this in English, although the program
    // (and its catalog) never came.
    await phone.route('**/netzbogen.wasm', (route) => route.fulfill({ status: 404, body: '' }));
    const english = await phone.newPage();
    await english.goto(address + '?lang=en');
    await english.waitForSelector('#load-failed:not([hidden])', { timeout: 10000 });
    const said = await english.evaluate(() => ({
      loading: document.getElementById('loading-text').textContent,
      failed: document.getElementById('load-failed').textContent,
      retry: document.getElementById('load-retry').textContent,
      print: document.getElementById('print').textContent }));
    await phone.unroute('**/netzbogen.wasm');
    if (said.loading === 'netzbogen is loading …' && said.retry === 'Try again' && said.print === 'Print' &&
        said.failed === 'The file netzbogen.wasm could not be loaded (HTTP 404). Please check the connection and try again.') {
      pass(`?lang=en before the program has loaded: "${said.loading}", "${said.failed}", "${said.retry}"`);
    } else {
      fail(`?lang=en before the program has loaded: ${JSON.stringify(said)}`);
    }
    await english.close();
  } finally {
    await phone.close();
  }
}

// The end screen's new start keeps what the run kept: item 7's colours,
// answered with Enter after it, give the same sheet.
async function checkRestart() {
  const session = await openPage();
  const { page } = session;
  await type(session, '71{Enter}ws{Enter}sw{Enter} 0');
  await page.keyboard.press('j');
  await page.waitForFunction(() => Module.ended, null, { timeout: 10000 });
  await page.click('#restart');
  const menu = plan.states.find((state) => state.name === 'menu');
  const restarted = await shows(page, menu);
  await type(session, '71{Enter}{Enter}{Enter}');
  const item7 = plan.states.find((state) => state.name === 'item 7');
  if (restarted && await shows(page, item7)) {
    pass('"Neu starten" after the end starts the menu again without a reload, the kept colours kept');
  } else {
    fail(`new start: menu ${restarted}, the kept colours lost`);
  }
  await page.close();
}

// Touch screens: every control and key at least 44 x 44 CSS px, its label
// inside it, none over another or over the screen; the readable line at
// 16 CSS px at the least; a screenshot of each for a person to look at.
async function checkTouchLayouts() {
  const sizes = ['390x844', '844x390', '820x1180', '1180x820', '1024x700', '640x300', '568x270', '320x240'];
  const bad = [];
  for (const size of sizes) {
    const [width, height] = size.split('x').map(Number);
    const touch = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true, serviceWorkers: 'block',
                                           locale: 'de-DE' });
    const session = await openPage('', touch);
    await type(session, '0');  // a question with letters to tap
    await until(session.page, () => Module.UTF8ToString(Module._nb_question_keys()), 'jn');
    await sleep(300);
    const found = await session.page.evaluate(() => {
      const box = (e) => { const r = e.getBoundingClientRect(); return { l: r.left, t: r.top, r: r.right, b: r.bottom }; };
      const buttons = [...document.querySelectorAll('#controls button, #keys button')]
        .filter((b) => b.getClientRects().length > 0)
        .map((b) => ({ name: b.textContent, box: box(b),
                       fits: b.scrollWidth <= b.clientWidth + 0.5 && b.scrollHeight <= b.clientHeight + 0.5 }));
      const line = document.getElementById('question-line');
      return { buttons, canvas: box(document.getElementById('screen')),
               lineSize: parseFloat(getComputedStyle(line).fontSize),
               lineShown: line.getClientRects().length > 0 && line.textContent.trim() !== '' };
    });
    await session.page.screenshot({ path: path.join(plan.work, `touch_${size}.png`) });
    const meet = (a, b) => a.l < b.r - 0.5 && b.l < a.r - 0.5 && a.t < b.b - 0.5 && b.t < a.b - 0.5;
    for (const [i, button] of found.buttons.entries()) {
      const { l, t, r, b } = button.box;
      if (r - l < 44 || b - t < 44) bad.push(`${size} "${button.name}" ${(r - l).toFixed(0)}x${(b - t).toFixed(0)}`);
      if (!button.fits) bad.push(`${size} "${button.name}" clipped`);
      if (meet(button.box, found.canvas)) bad.push(`${size} "${button.name}" over the screen`);
      for (const other of found.buttons.slice(i + 1)) {
        if (meet(button.box, other.box)) bad.push(`${size} "${button.name}" over "${other.name}"`);
      }
    }
    if (!found.lineShown || found.lineSize < 16) bad.push(`${size} readable line ${found.lineSize} px, shown ${found.lineShown}`);
    await touch.close();
  }
  if (bad.length === 0) {
    pass(`touch at ${sizes.join(', ')}: every control and key 44 px or more, labels inside, ` +
         'nothing overlapping, the question readable at 16 px or more');
  } else {
    fail(`touch layouts: ${bad.join('; ')}`);
  }
}

// "Scharf / Groß": whole device-pixel factors or the largest smooth size,
// remembered over a reload.
async function checkScaleChoice() {
  const desk = await browser.newContext({ viewport: { width: 1024, height: 700 }, serviceWorkers: 'block',
                                          locale: 'de-DE' });
  try {
    const { page } = await openPage('', desk);
    const look = () => page.evaluate(() => ({
      width: parseFloat(document.getElementById('screen').style.width),
      smooth: document.getElementById('screen').classList.contains('smooth'),
      label: document.getElementById('scale-mode').textContent }));
    const first = await look();
    await page.click('#scale-mode');
    const second = await look();
    await page.reload();
    await page.waitForFunction(() => Module.frames > 0, null, { timeout: 15000 });
    const reloaded = await look();
    const crisp = [first, second].find((l) => !l.smooth), large = [first, second].find((l) => l.smooth);
    if (crisp && large && crisp.label === 'Scharf' && large.label === 'Groß' && crisp.width % 640 === 0 &&
        large.width > crisp.width && JSON.stringify(reloaded) === JSON.stringify(second)) {
      pass(`"Scharf / Groß": ${crisp.width} px crisp or ${large.width} px smooth, the choice kept over a reload`);
    } else {
      fail(`"Scharf / Groß": ${JSON.stringify({ first, second, reloaded })}`);
    }
  } finally {
    await desk.close();
  }
}

// Offline after one visit: the service worker keeps the files, and with the
// network off a reload starts the program; the manifest names the icons,
// and each loads at its size; the favicon is the project's.
async function checkWebApp() {
  const app = await browser.newContext({ viewport: { width: 800, height: 600 }, locale: 'de-DE' });
  try {
    const { page } = await openPage('?more-sheets', app);
    const kept = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      const cache = names.length === 1 ? await caches.open(names[0]) : null;
      return cache ? (await cache.keys()).length : 0;
    });
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const text = await (await fetch(link.href)).text();
      const icons = [];
      for (const icon of JSON.parse(text).icons) {
        const image = new Image();
        image.src = new URL(icon.src, link.href).href;
        const loaded = await image.decode().then(() => true, () => false);
        icons.push({ ...icon, loaded, width: image.naturalWidth, height: image.naturalHeight });
      }
      const favicon = new Image();
      favicon.src = document.querySelector('link[rel="icon"]').href;
      return { text, icons, favicon: await favicon.decode().then(() => favicon.naturalWidth, () => 0) };
    });
    const parsed = JSON.parse(manifest.text);
    const iconsGood = manifest.icons.every((icon) => icon.loaded &&
      (icon.sizes === 'any' || icon.sizes === `${icon.width}x${icon.height}`)) &&
      manifest.icons.some((icon) => icon.width >= 192 || icon.sizes === 'any');
    if (parsed.name === 'netzbogen' && parsed.display === 'standalone' && parsed.start_url &&
        parsed.background_color && parsed.theme_color && iconsGood && manifest.favicon === 32) {
      pass(`the manifest names the app, standalone, with ${manifest.icons.length} icons that load at their sizes; a favicon`);
    } else {
      fail(`manifest: ${manifest.text} ${JSON.stringify(manifest.icons)}, favicon ${manifest.favicon}`);
    }
    // No network: offline, and any request that still goes out fails.
    let sent = 0;
    await app.route('**/*', (route) => { sent += 1; route.abort('internetdisconnected'); });
    await app.setOffline(true);
    await page.reload();
    const started = await page.waitForFunction(() => window.Module && Module.frames > 0, null, { timeout: 15000 })
      .then(() => true, () => false);
    const withRow = plan.states.find((state) => state.query === '?more-sheets' && state.keys === '');
    if (kept >= 10 && started && await shows(page, withRow)) {
      pass(`offline after one visit (${kept} files kept), a reload starts the program (${sent} requests failed)`);
    } else {
      fail(`offline reload: ${kept} files kept, started ${started}`);
    }
  } finally {
    await app.close();
  }
}

// The menu's idle cost against a bare canvas blinking one cell at the same
// rate, in alternating rounds compared by their medians: one 4 s figure on a
// busy machine can double from a background spike (5.75 % among 3.25 and
// 3.75), and a median of five rounds passes over one or two of them. The
// menu as it starts, and the menu after the exit question's tones. A
// running audio context costs only a point or two of a core, within that
// noise (medians 3.0 % suspended, 6.0 % running, 2.5 % bare), so that the
// page's audio stops costing once the tones have played is checked by its
// state: suspended in every round.
async function measureIdleRatio() {
  const subjects = [
    ['menu', async () => (await openPage()).page],
    ["menu after the exit question's tones", async () => {
      const session = await openPage();
      await type(session, '0n');
      const suspended = await session.page.waitForFunction(() => {
        const audio = Module.nbAudio;
        return audio && audio.context && audio.context.state === 'suspended' && Module.toneLog.length > 0;
      }, null, { timeout: 5000 }).then(() => true, () => false);
      figures.audioSuspended.push(suspended);
      return session.page;
    }],
    ['bare canvas', async () => {
      const page = await context.newPage();
      await page.goto(address.replace(/index\.html$/, 'baseline.html'));
      return page;
    }],
  ];
  for (let round = 1; round <= idleRounds; ++round) {
    for (const [name, open] of subjects) {
      step(`idle CPU, round ${round} of ${idleRounds}: ${name}`);
      const page = await open();
      await sleep(1000);
      const percent = await idlePercent(4000);
      await page.close();
      figures.ratio.set(name, [...(figures.ratio.get(name) || []), percent]);
    }
  }
}

// Tones as the headless run logged them: the same frequencies, each as long
// within a tick, and a tone that followed the one before without a gap does
// so here too (within a tick).
function checkTones(tones, audioNow) {
  const tick = 1 / 18.20648193359375;
  const expected = plan.tones;
  const got = tones.map((t) => `${t.hz}:${((t.stop - t.start) / tick).toFixed(2)}`).join(' ');
  let good = tones.length === expected.length;
  for (let i = 0; good && i < tones.length; ++i) {
    const [startTick, hz, ticks] = expected[i];
    if (tones[i].hz !== hz || Math.abs((tones[i].stop - tones[i].start) / tick - ticks) > 1) good = false;
    if (i > 0) {
      const [previousStart, , previousTicks] = expected[i - 1];
      const joined = startTick === previousStart + previousTicks;
      if (joined && Math.abs(tones[i].start - tones[i - 1].stop) > tick) good = false;
    }
  }
  if (good && audioNow >= tones[tones.length - 1].stop - tick) {
    pass(`exit tones ${got} as in the headless tone log, all played before the end`);
  } else {
    fail(`exit tones ${got} (audio clock ${audioNow}), expected ${JSON.stringify(expected)}`);
  }
}

console.log(`first frame: ${figures.firstFrameWallMs} ms from opening the page (slowest load),` +
            ` at ${figures.firstFramePageMs.toFixed(0)} ms page time on the first load`);
if (figures.firstFrameWallMs < plan.firstFrameBoundMs) pass('first frame in time');
else fail(`first frame took ${figures.firstFrameWallMs} ms`);
for (const [name, percent] of Object.entries(figures.idle)) {
  console.log(`idle CPU, ${name}: ${percent.toFixed(2)} % of one core over 5 s (all Chromium processes)`);
  if (percent < plan.idleBoundPercent) pass(`idle CPU on ${name}`);
  else fail(`idle CPU on ${name}: ${percent.toFixed(2)} %`);
}
const median = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length === 0 ? 0 : sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const bare = figures.ratio.get('bare canvas') || [];
for (const [name, percents] of figures.ratio) {
  console.log(`idle CPU, ${name}: ${percents.map((p) => p.toFixed(2)).join(', ')} % over 4 s each`);
  if (name === 'bare canvas') continue;
  const ratio = median(percents) / Math.max(median(bare), 0.2);
  const what = `idle CPU on the ${name}: ${ratio.toFixed(2)} times a bare canvas blinking one cell at its rate (medians)`;
  if (ratio <= plan.idleRatioBound) pass(what);
  else fail(`${what} (bound ${plan.idleRatioBound})`);
}
if (figures.audioSuspended.length === idleRounds && figures.audioSuspended.every((suspended) => suspended)) {
  pass(`the page's audio is suspended once the exit question's tones have played (${idleRounds} of ${idleRounds} rounds)`);
} else {
  fail(`the page's audio after the exit question's tones: suspended in ${JSON.stringify(figures.audioSuspended)}`);
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
