// SPDX-License-Identifier: GPL-2.0-or-later
#include "more_sheets/sheet_questions.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "display/translation.h"
#include "item_common/answer_forms.h"
#include "more_sheets/more_sheet_kinds.h"

namespace nb {

// Asks a sheet dialog's questions, each on its own text row, and fits the title to its row. The
// count and decade questions read their number through askSheetNumber and return nothing on an
// answer of 0, which the caller takes as leaving the dialog.
float askSheetNumber(Display& display, int row, std::string_view question) {
  display.locate(row, 2);
  display.printText(tr(question));
  return Display::readNumber(display.readAnswerLine("", false, true));
}

std::optional<int> askSheetCount(Display& display, int row, std::string_view question,
                                 int lowest, int highest) {
  const float answer = askSheetNumber(display, row, question);
  if (answer == 0) return std::nullopt;
  return heldCount(answer, lowest, highest);
}

std::optional<int> askSheetDecade(Display& display, int row, std::string_view question,
                                  int lowest, int highest) {
  // A negative answer has no decade, so the row is blanked and the question asked again.
  for (;;) {
    const float answer = askSheetNumber(display, row, question);
    if (answer == 0) return std::nullopt;
    if (answer > 0) return startExponent(answer, lowest, highest);
    display.locate(row, 1);
    display.printText(std::string(kTextColumns, ' '));
  }
}

std::optional<char> askSheetChoice(Display& display, int row, std::string_view question,
                                   std::string_view choices) {
  display.locate(row, 2);
  const std::string text = tr(question);
  display.printText(text);
  // The key is awaited in the column just after the question, or in the last column when the text
  // is too long.
  const int column = std::min(kTextColumns, 2 + static_cast<int>(text.size()));
  const std::string letters = questionLetters(question, choices);
  const QuestionKeys offered(display, letters);
  const QuestionArea place(display, TextArea{row, 1, row, column - 1});
  for (;;) {
    const Key key = display.askKeyAt(row, column);
    if (key == keys::kEscape || key == "0") return std::nullopt;
    const int chosen = letterIndex(key, letters);
    if (chosen < 0) continue;
    display.locate(row, column);
    display.printText(key);
    display.endLine();
    // The key is matched against the question's letters, but the result is the entry of `choices`
    // at the same index, so `choices` needs an entry for each letter.
    return choices[static_cast<std::size_t>(chosen)];
  }
}

std::string askSheetText(Display& display, int row, std::string_view prompt) {
  display.locate(row, 2);
  return Display::readText(display.readAnswerLine(tr(prompt), true, true));
}

// Half the space left over, rounded down, plus 2, but at least 1: 20 characters start at column
// 32, 21 at column 31, 81 or more at column 1.
int sheetTitleColumn(std::string_view title) {
  const double half_rest = (80.0 - static_cast<double>(title.size())) / 2.0;
  return static_cast<int>(std::max(1.0, 2.0 + std::floor(half_rest)));
}

std::string titleOnRow(const std::string& title) {
  // Keeps what fits from the title's column to the row's end; the column lies between 1 and 42, so
  // the count stays positive.
  return title.substr(0, static_cast<std::size_t>(kTextColumns + 1 - sheetTitleColumn(title)));
}

}  // namespace nb
