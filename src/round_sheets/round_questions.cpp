// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/round_questions.h"

#include <cctype>

#include "display/translation.h"
#include "item_common/question_row.h"

namespace nb {

std::string askRoundLine(Program& program, int row, std::string_view prompt) {
  writeQuestionPrompt(program, row, prompt);
  program.display.locate(row, kQuestionAnswerColumn);
  return program.display.readAnswerLine("", false, true);
}

std::optional<char> askRoundKey(Program& program, int row, std::string_view prompt,
                                std::string_view keys) {
  writeQuestionPrompt(program, row, prompt);
  Display& d = program.display;
  // The letters must match `keys` place for place, because the index found in one is used in the
  // other.
  const std::string letters = questionLetters(prompt, keys);
  // Both objects are named so that they last until the function returns, through every ignored
  // key.
  const QuestionKeys offered(d, letters);
  const QuestionArea place(d, TextArea{row, 1, row, kQuestionAnswerColumn - 1});
  for (;;) {
    const Key key = d.askKeyAt(row, kQuestionAnswerColumn);
    // Tested before the letters, so "0" can never serve as a choice.
    if (key == keys::kEscape || key == "0") {
      d.locate(row, kQuestionAnswerColumn);
      d.printText(" ");
      return std::nullopt;
    }
    const int chosen = letterIndex(key, letters);
    if (chosen < 0) continue;
    d.locate(row, kQuestionAnswerColumn);
    d.printText(std::string(1, letters[static_cast<std::size_t>(chosen)]));
    // The caller gets the German letter whatever the language, so its comparisons need no
    // translation.
    return keys[static_cast<std::size_t>(chosen)];
  }
}

std::optional<float> countAnswer(std::string_view line) {
  const float value = Display::readNumber(line);
  // Only 0 cancels; a negative number such as -3 is returned, and the caller must check its range.
  if (value == 0) return std::nullopt;
  return value;
}

}  // namespace nb
