// SPDX-License-Identifier: GPL-2.0-or-later
#include "axis_sheets/prompt_forms.h"

#include <algorithm>
#include <cmath>

#include "axis_sheets/axis_placement.h"
#include "item_common/answer_values.h"

namespace nb {

namespace {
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

Key askPlacementKey(Display& display, int row, int column) {
  const QuestionKeys offered(display, "umo");
  Key key = display.askKeyAt(row, column);
  while (!placementOfKey(key)) key = display.askKeyAt(row, column);
  echoKey(display, row, column, key);
  return key;
}

float askNumberAt(Display& display, int row, int column,
                  std::initializer_list<std::string_view> question_pieces) {
  display.locate(row, column);
  for (std::string_view piece : question_pieces) display.printText(piece);
  return Display::readNumber(display.readAnswerLine("", false, true));
}

float askCountAt(Display& display, int row, int column, std::string_view question,
                 std::string_view unit_word) {
  const QuestionPieces pieces = questionPieces(question);
  if (!pieces.hasUnit) return askNumberAt(display, row, column, {pieces.before});
  return askNumberAt(display, row, column, {pieces.before, unit_word, pieces.after});
}

std::string askTextAt(Display& display, int row, int column, std::string_view prompt) {
  display.locate(row, column);
  return Display::readText(display.readAnswerLine(prompt, true, true));
}

float titleColumnFor(std::string_view title) {
  const float half_rest = (80.0f - static_cast<float>(title.size())) / 2.0f;
  return std::max(1.0f, 2.0f + std::floor(half_rest));
}

}  // namespace nb
