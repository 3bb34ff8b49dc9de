// SPDX-License-Identifier: GPL-2.0-or-later
// The page's language: ?lang= with one of the build's languages
// (page_languages.js) in the address, else the browser's first language
// where the build has it ("en-GB" gives English), else German.
// The program gets it as --lang; the page's own texts (controls, the
// loading line, notes) come from the same message catalogs, which the build
// writes out for the page (page_texts.js), so they read in the page's
// language from the first moment, before the program has loaded.  A
// control switches the language by loading the page again with ?lang,
// keeping the address's other parameters.
'use strict';

// Marks a German text of the page for the catalog (xgettext reads N_).
function N_(text) { return text; }

const nbPageLanguage = (() => {
  const asked = new URLSearchParams(location.search).get('lang');
  if (nbPageLanguages.includes(asked)) return asked;
  // The browser's first language by its primary tag: "en-GB" is English.
  const browser = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  const primary = browser.split('-')[0].toLowerCase();
  return nbPageLanguages.includes(primary) ? primary : 'de';
})();
const nbLanguageArguments = ['--lang=' + nbPageLanguage];

// Every German text of the page, by element and what it sets.
const nbPageTexts = [
  ['screen', 'aria-label', N_('Bildschirm von netzbogen')],
  ['print', 'text', N_('Drucken')],
  ['print', 'title', N_('Den Bildschirm als Bogen drucken (Strg+P)')],
  ['save-svg', 'text', N_('SVG speichern')],
  ['save-svg', 'title', N_('Den Bildschirm als SVG-Bogen speichern')],
  ['save-png', 'text', N_('PNG speichern')],
  ['save-png', 'title', N_('Den Bildschirm als PNG-Bild speichern')],
  ['scale-mode', 'title', N_('Bildschirm scharf in ganzen Pixeln oder so groß wie möglich')],
  ['link', 'text', N_('Link')],
  ['link', 'title', N_('Die Adresse des Blatts auf dem Schirm kopieren, zum Weitergeben')],
  ['notice-close', 'aria-label', N_('Hinweis schließen')],
  ['fullscreen', 'text', N_('Vollbild')],
  ['fullscreen', 'title', N_('Vollbild (Alt+Eingabe)')],
  ['more-sheets', 'text', N_('Weitere Netze')],
  ['more-sheets', 'title', N_('Weitere Netze im Hauptmenü (Taste W) zeigen oder nicht')],
  ['key-row-switch', 'text', N_('Tasten')],
  ['key-row-switch', 'title', N_('Tasten zum Antippen zeigen oder verbergen')],
  ['keys', 'aria-label', N_('Tasten')],
  ['text-entry-label', 'text', N_('Text (Eingabe schließt):')],
  ['text-button', 'text', N_('Text')],
  ['text-button', 'title', N_('Text mit der Tastatur des Geräts eingeben')],
  ['ended-text', 'text', N_('Das Programm ist beendet.')],
  ['restart', 'text', N_('Neu starten')],
  ['language', 'text', N_('English')],
  ['language', 'title', N_('Die Seite auf Englisch zeigen')],
  ['loading-text', 'text', N_('netzbogen wird geladen …')],
  ['load-retry', 'text', N_('Erneut versuchen')],
];

// A German text of the page in the page's language; German where the
// catalog has no translation of it (or page_texts.js did not come).
function nbPageText(german) {
  const catalog = typeof nbPageCatalogs === 'object' ? nbPageCatalogs[nbPageLanguage] : null;
  return (catalog && Object.hasOwn(catalog, german)) ? catalog[german] : german;
}

// The page's texts in its language (at the start, and again for elements
// made later: the key row's text button).
function nbShowPageTexts() {
  for (const [id, what, german] of nbPageTexts) {
    const element = document.getElementById(id);
    if (!element) continue;
    const text = nbPageText(german);
    if (what === 'text') element.textContent = text;
    else element.setAttribute(what, text);
  }
}

(() => {
  document.documentElement.lang = nbPageLanguage;
  nbShowPageTexts();
  const button = document.getElementById('language');
  button.addEventListener('click', () => {
    const address = new URL(location.href);
    // The control leads to English, and from English back to German.
    address.searchParams.set('lang', nbPageLanguage === 'en' ? 'de' : 'en');
    location.assign(address.href);
  });
})();
