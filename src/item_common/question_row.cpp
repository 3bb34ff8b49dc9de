// SPDX-License-Identifier: GPL-2.0-or-later
#include "item_common/question_row.h"

#include "display/translation.h"

namespace nb {
namespace {

// Lays out a question row in steps of 16 pixels and reads its answer as a number or a text.
// askQuestionRow draws through writeQuestionPrompt, then moves to the answer column and reads the
// line.
constexpr int kPromptX = 20;
constexpr int kBoxLeft = 550, kBoxRight = 577;
constexpr int kPromptColour = 8, kBoxColour = 14;
constexpr int kPromptSlot = 34;

}  // namespace

void writeQuestionPrompt(Program& program, int row, std::string_view prompt,
                         int box_shortening) {
  // Rows count from 1: row 5 has its top at y 64, so its prompt starts at 63 and its box runs from
  // 62 to 80, less box_shortening.
  const int row_top = 16 * (row - 1);
  program.text.drawFontText(row_top - 1, kPromptX, kPromptColour, kPromptSlot, 0,
                            tr(prompt));
  program.display.fillBox(kBoxLeft, row_top - 2, kBoxRight, 16 * row - box_shortening,
                          kBoxColour);
}

QuestionAnswer askQuestionRow(Program& program, int row, std::string_view prompt,
                              AnswerKind kind, int box_shortening) {
  Display& d = program.display;
  writeQuestionPrompt(program, row, prompt, box_shortening);
  d.locate(row, kQuestionAnswerColumn);
  const std::string line = d.readAnswerLine("", false, true);

  QuestionAnswer answer;
  if (kind == AnswerKind::number) {
    answer.number = Display::readNumber(line);
  } else {
    answer.text = Display::readText(line);
  }
  return answer;
}

}  // namespace nb
