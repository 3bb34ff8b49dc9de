// SPDX-License-Identifier: GPL-2.0-or-later
// The question being asked, the answer typed so far and the screen's text
// as real text beside the canvas, as the program tells them (not read from
// pixels): a live region that screen readers announce, the readable line
// above the key row, and the canvas' name and description.  And a
// question before the page is left while a dialog is under way.
'use strict';

(() => {
  const canvas = document.getElementById('screen');
  const spoken = document.getElementById('spoken');
  const screenText = document.getElementById('screen-text');
  const questionText = document.getElementById('question-text');
  const questionAnswer = document.getElementById('question-answer');
  const read = (exported) => Module.UTF8ToString(exported());
  const running = () => Module.ready && Module.frames > 0 && !Module.ended;

  // The canvas' name: the question being asked, else the sheet by its
  // title, else the first line of the screen (the menu's banner, a help
  // page's heading).
  function nameOf(question, title, lines) {
    const fill = (german, text) => nbPageText(german).replace('%s', text);
    if (question) return fill(N_('Bildschirm von netzbogen, Frage: %s'), question);
    if (title && title !== 'netzbogen') return fill(N_('Bildschirm von netzbogen, Bogen „%s“'), title);
    const first = (lines.find((line) => /\w/.test(line)) || '').replace(/[<>=]{2,}/g, '').trim();
    return first ? fill(N_('Bildschirm von netzbogen: %s'), first) : nbPageText(N_('Bildschirm von netzbogen'));
  }

  const shown = { question: null, answer: null, screen: null, name: null };
  function setText(element, key, text) {
    if (shown[key] === text) return false;
    shown[key] = text;
    element.textContent = text;
    return true;
  }
  function update() {
    if (!running()) return;
    const question = read(Module._nb_question_text);
    setText(spoken, 'question', question);
    questionText.textContent = question;
    setText(questionAnswer, 'answer', read(Module._nb_typed_answer));
    const screen = read(Module._nb_screen_text);
    setText(screenText, 'screen', screen);
    const name = nameOf(question, read(Module._nb_page_title), screen.split('\n'));
    if (name !== shown.name) {
      shown.name = name;
      canvas.setAttribute('aria-label', name);
    }
  }
  // The words change after keys; the blinking mark presents five times a
  // second without changing them.  So frames are read a few times a second
  // for a while after a key, else every two seconds (idle costs little).
  let timer = 0, lastKeyMs = -Infinity, lastUpdateMs = -Infinity;
  Module.keyListeners.push(() => { lastKeyMs = performance.now(); });
  Module.frameListeners.push(() => {
    const now = performance.now();
    if (timer || (now - lastKeyMs > 3000 && now - lastUpdateMs < 2000)) return;
    timer = setTimeout(() => {
      timer = 0;
      lastUpdateMs = performance.now();
      update();
    }, 120);
  });
  Module.spokenText = () => ({ question: spoken.textContent, answer: questionAnswer.textContent,
                               screen: screenText.textContent, name: canvas.getAttribute('aria-label') });

  // A dialog under way (a question asked, or an answer being typed) is lost
  // by leaving the page: the browser asks first (not at the exit question).
  window.addEventListener('beforeunload', (event) => {
    if (!running() || Module._nb_dialog_under_way() !== 1) return;
    event.preventDefault();
    event.returnValue = '';
  });
})();
