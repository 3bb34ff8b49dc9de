// SPDX-License-Identifier: GPL-2.0-or-later
// Reading and writing the values of a sheet description: numbers in the
// forms the dialog reads, texts in UTF-8 for records in code page 437, and
// the named choices of the answer tables.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "item_common/sheet_answers.h"

namespace nb {

// A whole value in one of the number forms an answer line takes ([sign]
// digits [. digits] [E|D exponent], &H, &O or &B digits), read as the
// dialog reads it (Display::readNumber, so beyond the single-precision
// range it is 0).  Nothing when the value is no such number or has more
// after it.
std::optional<float> numberValue(std::string_view value);

// Whether `value` is one of those number forms and names a number other
// than 0 that the dialog still reads as 0: beyond the single-precision
// range (above about 3.4e38, or below about 1.4e-45 in size).
bool readsAsZeroBeyondRange(std::string_view value);

// The shortest text that numberValue reads back as `number`.
std::string numberText(float number);

// The code page 437 text of a UTF-8 value, as the dialog takes a typed
// answer: at most 255 characters, each one the keyboard can type (a code
// of 32 or more).  Nothing for a longer value, malformed UTF-8 or a
// character without a code.
std::optional<std::string> textValue(std::string_view utf8);

// The choice whose name is `value`, or whose letter it is (either case
// when `either_case`); nullptr for none.
const AnswerChoice* choiceOf(std::span<const AnswerChoice> choices, std::string_view value,
                             bool either_case);

// The choice whose letter is `letter`; nullptr for none.
const AnswerChoice* choiceWithLetter(std::span<const AnswerChoice> choices,
                                     std::string_view letter);

// "a, b or c": the names of the choices for messages and help.
std::string choiceNames(std::span<const AnswerChoice> choices);

// The question of `answer` in its pieces around "{unit}": before the unit
// word, and after it (empty when it names none).
struct QuestionPieces {
  std::string_view before, after;
  bool hasUnit = false;
};
QuestionPieces questionPieces(std::string_view question);

}  // namespace nb
