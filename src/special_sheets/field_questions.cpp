// SPDX-License-Identifier: GPL-2.0-or-later
#include "special_sheets/field_questions.h"

#include "item_common/question_row.h"

namespace nb {

// Puts numeric questions one after another and stores each answer through its pointer before
// testing it, so a cancelling 0 stays in the caller's setting.
bool askFieldQuestions(Program& program, std::span<const FieldQuestion> questions) {
  for (const FieldQuestion& question : questions) {
    *question.answer = askQuestionRow(program, question.row, question.prompt,
                                      AnswerKind::number, question.boxShortening)
                           .number;
    if (*question.answer == 0) return false;
  }
  return true;
}

}  // namespace nb
