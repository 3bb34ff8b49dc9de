// SPDX-License-Identifier: GPL-2.0-or-later
// Sheets by address.  index.html?sheet=log-log&y=2&x=3&title=Frequenzgang,
// or the description itself in the fragment (#log-log y=2 x=3), opens the
// page with that sheet drawn; the control "Link" copies the address of the
// finished sheet on the screen; and the address follows the screen
// (history.replaceState), so a reload keeps the sheet it shows.
//
// Loaded after page.js and before the program: it adds --sheet=DESCRIPTION
// to the program's arguments.  The address is untrusted: the program checks
// the description, and one it cannot draw is said above the screen while
// the program starts at its menu.
'use strict';

(() => {
  // The parameters the page itself reads (page.js and the page's language);
  // every other parameter beside sheet= is one of the sheet's keys.
  const pageParameters = ['more-sheets', 'page-text', 'lang', 'unit-mm', 'x-unit-mm',
                          'y-unit-mm', 'upper-unit-mm', 'upper-x-unit-mm', 'upper-y-unit-mm'];
  // Longer addresses are refused here, before they reach the program (the
  // program's own bound on a description is shorter still).
  const longestDescription = 16384;

  // `pattern` with its %s replaced by `value` (taken as it is).
  const fill = (pattern, value) => pattern.replace('%s', () => String(value));

  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const noticeAddress = document.getElementById('notice-address');
  let noticeTimer = 0;
  // Shows the German `pattern` above the screen in the page's language
  // (page_language.js), its %s replaced by `value`; `address`, when given,
  // in a selected field for copying by hand.  A passing note (`passing`)
  // goes after a few seconds; a fault stays until it is closed.
  function tell(pattern, { value = '', address = '', passing = false } = {}) {
    clearTimeout(noticeTimer);
    noticeText.textContent = fill(nbPageText(pattern), value);
    noticeAddress.hidden = address === '';
    noticeAddress.value = address;
    notice.hidden = false;
    notice.classList.toggle('fault', !passing);
    if (address) noticeAddress.select();
    if (passing) noticeTimer = setTimeout(() => { notice.hidden = true; }, 5000);
  }
  document.getElementById('notice-close').addEventListener('click', () => {
    notice.hidden = true;
  });

  // A value as a description writes it: in double quotes, with \ and "
  // escaped, where it is empty or holds a blank, a quote, a backslash, =
  // or #.
  function quoted(value) {
    if (value !== '' && !/[\s"'\\=#]/.test(value)) return value;
    return '"' + value.replace(/[\\"]/g, (character) => '\\' + character) + '"';
  }

  // The description the address names: '' for none; null (and the fault
  // told) for one the page cannot even hand on.
  function addressedDescription() {
    const parameters = new URLSearchParams(location.search);
    let description = '';
    if (parameters.has('sheet')) {
      const words = [parameters.get('sheet')];
      for (const [key, value] of parameters) {
        if (key === 'sheet' || pageParameters.includes(key)) continue;
        // A key of blanks or quotes would change the words around it.
        if (!/^[A-Za-z][A-Za-z0-9-]*$/.test(key)) {
          tell(N_('Die Adresse beschreibt kein Blatt: %s'),
               { value: fill(nbPageText(N_('„%s“ ist kein Schlüssel.')), key) });
          return null;
        }
        words.push(key + '=' + quoted(value));
      }
      description = words.join(' ');
    } else if (location.hash.length > 1) {
      try {
        description = decodeURIComponent(location.hash.slice(1));
      } catch (error) {
        tell(N_('Die Adresse beschreibt kein Blatt: %s'),
             { value: nbPageText(N_('ihr Teil nach # ist falsch kodiert.')) });
        return null;
      }
    }
    if (description.length > longestDescription) {
      tell(N_('Die Adresse beschreibt kein Blatt: %s'), {
        value: fill(nbPageText(N_('sie ist länger als %s Zeichen.')), longestDescription),
      });
      return null;
    }
    return description;
  }

  const description = addressedDescription();
  if (description) Module.arguments.push('--sheet=' + description);
  // The address as it came: while its sheet is on the screen it is that
  // sheet's link, page keys (paper=a3) and all.
  const startAddress = location.href;
  Module.onSheetFault = (message) => {
    tell(N_('Die Adresse beschreibt kein Blatt: %s'), { value: message });
  };

  // The page's address for the sheet parameters `query` ('' for none):
  // the page's own parameters stay, the sheet's are replaced, no fragment.
  function addressFor(query) {
    const address = new URL(location.href);
    const kept = [...new URLSearchParams(address.search)]
      .filter(([key]) => pageParameters.includes(key))
      // ?more-sheets as the page writes it, without "=".
      .map(([key, value]) => (value === '' ? encodeURIComponent(key)
        : encodeURIComponent(key) + '=' + encodeURIComponent(value)));
    if (query) kept.push(query);
    address.search = kept.length ? '?' + kept.join('&') : '';
    address.hash = '';
    return address.toString();
  }

  // The address of the finished sheet on the screen, '' for none.
  function sheetAddress() {
    if (!Module.ready || Module.ended) return '';
    const query = Module.UTF8ToString(Module._nb_sheet_query());
    if (!query) return '';
    return Module._nb_sheet_is_addressed() ? startAddress : addressFor(query);
  }

  // The address follows the screen: a reload shows the sheet on it, and
  // the menu once the sheet is left.  Read once the program sleeps again.
  let followQueued = false;
  let followed = null;  // the sheet's query and whether it was the address's
  function followScreen() {
    followQueued = false;
    if (!Module.ready || Module.ended) return;
    // Most frames (the menu's blinking mark) change nothing here.
    const query = Module.UTF8ToString(Module._nb_sheet_query());
    const now = query + (query && Module._nb_sheet_is_addressed() ? '#' : '');
    if (now === followed) return;
    followed = now;
    const address = sheetAddress() || addressFor('');
    if (address !== location.href) history.replaceState(history.state, '', address);
  }
  const pageOnFrame = Module.onFrame;
  Module.onFrame = () => {
    if (pageOnFrame) pageOnFrame();
    if (followQueued) return;
    followQueued = true;
    queueMicrotask(followScreen);
  };

  // Copies `text`: the clipboard API where the page may use it, else the
  // browser's copy command on a selected field; false when neither works.
  async function copyText(text) {
    try {
      if (navigator.clipboard && window.isSecureContext) {
        await navigator.clipboard.writeText(text);
        return true;
      }
    } catch (error) { /* refused: try the older way */ }
    const field = document.createElement('textarea');
    field.value = text;
    field.setAttribute('readonly', '');
    field.className = 'copy-field';
    document.body.appendChild(field);
    field.select();
    let copied = false;
    try { copied = document.execCommand('copy'); } catch (error) { copied = false; }
    field.remove();
    return copied;
  }

  const linkButton = document.getElementById('link');
  linkButton.addEventListener('click', async () => {
    linkButton.blur();  // keys go to the program, not to the button
    const address = sheetAddress();
    if (!address) {
      tell(N_('Kein fertiges Blatt auf dem Schirm: erst ein Blatt zeichnen, dann „Link“.'),
           { passing: true });
      return;
    }
    Module.sheetLink = address;
    if (await copyText(address)) {
      tell(N_('Link zu diesem Blatt kopiert.'), { passing: true });
    } else {
      tell(N_('Link zu diesem Blatt (zum Kopieren markiert):'), { address });
    }
  });
})();
