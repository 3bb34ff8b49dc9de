// SPDX-License-Identifier: GPL-2.0-or-later
// The question whether to leave the program, between its two sound cues.
// The program ends only here.
#include "shell/exit_confirmation.h"

#include <string>

#include "display/translation.h"

namespace nb {
namespace {

// Slot 31 throughout; the question and the Enter symbol use spacing 1,
// the blinking mark spacing 0.
constexpr int kSlot = 31;
constexpr int kRed = 4;
constexpr int kWhite = 15;
constexpr int kMarkY = 440;
constexpr int kMarkX = 560;

void queueOpeningCue(Program& program) {
  const NoteTable& notes = program.notes;
  program.display.playTone(notes.f5, 3);
  program.display.playTone(notes.a4, 3);
  program.display.playTone(notes.c6, 5);
}

void queueClosingCue(Program& program) {
  const NoteTable& notes = program.notes;
  program.display.playTone(notes.c6, 3);
  program.display.playTone(notes.a4, 3);
  program.display.playTone(notes.f5, 5);
}

void drawExitQuestion(Program& program) {
  TextKit& text = program.text;
  text.drawFontText(
      440, 50, kRed, kSlot, 1,
      tr("=>    Wollen Sie das Programm wirklich verlassen  j oder      / n  ? "));
  // The Enter key in the gap after "j oder" (a translation keeps the gap
  // there): an arrowhead (code 7) with a
  // line coming from the right and turning up.
  text.drawFontText(443, 425, kRed, kSlot, 1, "\x07");
  text.drawFontText(440, 429, kRed, kSlot, 1, cp437("─"));
  text.drawFontText(439, 435, kRed, kSlot, 1, cp437("┘"));
}

// Shows `mark` in red for 0.2 s, then draws it again in white, which erases
// it on the white ground.
void blinkMark(Program& program, const std::string& mark) {
  program.text.drawFontText(kMarkY, kMarkX, kRed, kSlot, 0, mark);
  program.display.pause(0.2f);
  program.text.drawFontText(kMarkY, kMarkX, kWhite, kSlot, 0, mark);
}

// The key is taken at the start of a pass, so a key typed while the
// opening cue plays is answered by the first pass; the mark is always
// erased when the wait ends.
// The letters for yes and no, "jn" in German.
std::string yesNoLetters() {
  return questionLetters("=>    Wollen Sie das Programm wirklich verlassen  j oder      / n  ? ", "jn");
}

bool isLetter(const Key& key, char letter) {
  return key.size() == 1 && (key[0] == letter || key[0] == letter - 'a' + 'A');
}

Key waitForExitAnswer(Program& program) {
  const std::string question_mark = cp437("?");
  const std::string turned_mark = cp437("¿");
  const QuestionKeys offered(program.display, yesNoLetters());
  // The question's row of cells, left of the blinking mark; leaving the
  // page here loses nothing.
  const QuestionArea place(program.display,
                           TextArea{kMarkY / 16 + 1, 1, kMarkY / 16 + 1, kMarkX / 8}, false);
  for (;;) {
    const Key key = program.display.pollKey();
    blinkMark(program, question_mark);
    blinkMark(program, turned_mark);
    if (!key.empty()) return key;
  }
}

}  // namespace

void confirmExit(Program& program) {
  // Also while the program ends from here.
  const WaitingAt waiting(program.display, "the exit question");
  queueOpeningCue(program);
  drawExitQuestion(program);
  const Key key = waitForExitAnswer(program);
  const std::string letters = yesNoLetters();
  if (key == keys::kEnter || isLetter(key, letters[0])) {
    queueClosingCue(program);
    program.display.endProgram();
  }
  if (isLetter(key, letters[1])) return;  // the menu loop redraws the menu
  program.display.endProgram();  // without the closing cue
}

}  // namespace nb
