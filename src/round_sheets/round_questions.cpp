// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/round_questions.h"

#include <cctype>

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
  const QuestionKeys offered(d, keys);
  const QuestionArea place(d, TextArea{row, 1, row, kQuestionAnswerColumn - 1});
  for (;;) {
    const Key key = d.askKeyAt(row, kQuestionAnswerColumn);
    if (key == keys::kEscape || key == "0") {
      d.locate(row, kQuestionAnswerColumn);
      d.printText(" ");
      return std::nullopt;
    }
    if (key.size() != 1) continue;
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    if (keys.find(lower) == std::string_view::npos) continue;
    d.locate(row, kQuestionAnswerColumn);
    d.printText(std::string(1, lower));
    return lower;
  }
}

std::optional<float> countAnswer(std::string_view line) {
  const float value = Display::readNumber(line);
  if (value == 0) return std::nullopt;
  return value;
}

}  // namespace nb
