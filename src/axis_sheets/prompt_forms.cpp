// SPDX-License-Identifier: GPL-2.0-or-later
#include "axis_sheets/prompt_forms.h"

#include <algorithm>
#include <cmath>

#include "axis_sheets/axis_placement.h"
#include "display/translation.h"
#include "item_common/answer_values.h"

namespace nb {

namespace {
// Asks one question at a fixed text cell and returns the answer. Key questions wait at the cell
// and print the accepted key there; number and text questions place the cursor, let readAnswerLine
// collect the typing and convert the finished line.
void echoKey(Display& display, int row, int column, const Key& key) {
  display.locate(row, column);
  display.printText(key);
  display.endLine();
}
}  // namespace

Key askKeyQuestion(Display& display, int row, int column) {
  const Key key = display.askKeyAt(row, column);
  echoKey(display, row, column, key);
  return key;
}

std::string placementLetters() {
  // Each letter under the menu's legend line that names it.
  return questionLetters("    Untenachse  =  u  └────", "u") +
         questionLetters("    Mittenachse =  m  ├────", "m") + questionLetters("    Obenachse   =  o  ┌────", "o");
}

Key askPlacementKey(Display& display, int row, int column) {
  const std::string letters = placementLetters();
  const QuestionKeys offered(display, letters);
  // The question is the legend of the three keys beside the menu.
  const QuestionArea place(display, TextArea{4, 43, 6, 73});
  Key key = display.askKeyAt(row, column);
  while (letterIndex(key, letters) < 0) key = display.askKeyAt(row, column);
  echoKey(display, row, column, key);
  // The settings hold the German letter, in the case typed.
  const char german = "umo"[letterIndex(key, letters)];
  const bool upper = key[0] >= 'A' && key[0] <= 'Z';
  return Key(1, upper ? static_cast<char>(german - 'a' + 'A') : german);
}

float askNumberAt(Display& display, int row, int column,
                  std::initializer_list<std::string_view> question_pieces) {
  display.locate(row, column);
  for (std::string_view piece : question_pieces) display.printText(trCp437(piece));
  return Display::readNumber(display.readAnswerLine("", false, true));
}

float askCountAt(Display& display, int row, int column, std::string_view question,
                 std::string_view unit_word) {
  // The whole question is the catalog's text; its pieces are then already
  // in the language in effect.
  const std::string translated = cp437(trUtf8(question));
  const QuestionPieces pieces = questionPieces(translated);
  if (!pieces.hasUnit) return askNumberAt(display, row, column, {pieces.before});
  return askNumberAt(display, row, column, {pieces.before, unit_word, pieces.after});
}

std::string askTextAt(Display& display, int row, int column, std::string_view prompt) {
  display.locate(row, column);
  return Display::readText(display.readAnswerLine(trCp437(prompt), true, true));
}

float titleColumnFor(std::string_view title) {
  // A title of 11 characters leaves 34.5, floored to 34, and starts in column 36; one of 83 would
  // come to 0 and is held at 1.
  const float half_rest = (80.0f - static_cast<float>(title.size())) / 2.0f;
  return std::max(1.0f, 2.0f + std::floor(half_rest));
}

}  // namespace nb
