// SPDX-License-Identifier: GPL-2.0-or-later
// The question row of menu items 7 to 9 and of the round chart papers: a
// prompt in font 34, a yellow answer box at the right, and the answer typed
// at column 70.
#pragma once

#include <string>
#include <string_view>

#include "item_common/program.h"

namespace nb {

enum class AnswerKind { number, text };

struct QuestionAnswer {
  float number = 0;  // readNumber of the line, when asked for a number
  std::string text;  // readText of the line, when asked for a text
};

// Asks one question on text row `row` (1..30): draws the UTF-8 `prompt` in
// font 34, colour 8, with its top-left corner at (20, 16 (row - 1) - 1), the
// yellow box from (550, 16 (row - 1) - 2) to (577, 16 row - box_shortening),
// then reads one line typed at (row, 70) without question mark, with a line
// end.  Only the field of `kind` is filled; an empty line gives 0 or "".
QuestionAnswer askQuestionRow(Program& program, int row, std::string_view prompt,
                              AnswerKind kind, int box_shortening = 0);

// The column the answer of a question row is typed at.
inline constexpr int kQuestionAnswerColumn = 70;

// Draws the prompt and the answer box of askQuestionRow on text row `row`,
// for a question that reads its answer in its own way.
void writeQuestionPrompt(Program& program, int row, std::string_view prompt,
                         int box_shortening = 0);

}  // namespace nb
