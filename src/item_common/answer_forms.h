// SPDX-License-Identifier: GPL-2.0-or-later
// The forms of answer-table rows that many kinds share: a number the
// dialog keeps as given, a whole count it rounds and holds in a range, a
// text.  Each row names the record field it fills (a member of a member of
// Program), so one form serves every kind.
#pragma once

#include <algorithm>
#include <string>

#include "item_common/answer_values.h"

namespace nb {

inline constexpr const char* kNonZeroTakes = "a number other than 0";
inline constexpr const char* kTextTakes = "a text (at most 255 characters)";

// Any number but 0 (which cancels the dialog), kept as given.
template <auto Record, auto Field>
bool storeNonZero(Program& program, std::string_view value, std::string& why) {
  const std::optional<float> number = numberValue(value);
  if (!number || *number == 0) {
    why = kNonZeroTakes;
    return false;
  }
  program.*Record.*Field = *number;
  return true;
}

template <auto Record, auto Field>
std::optional<std::string> readNumberField(const Program& program) {
  return numberText(static_cast<float>(program.*Record.*Field));
}

template <auto Record, auto Field>
constexpr SheetAnswer nonZeroAnswer(const char* key, const char* question,
                                    const char* default_value, AnswerType type = AnswerType::number,
                                    const char* other_question = nullptr) {
  return SheetAnswer{key,
                     type,
                     question,
                     other_question,
                     0,
                     0,
                     default_value,
                     kNonZeroTakes,
                     {},
                     storeNonZero<Record, Field>,
                     readNumberField<Record, Field>};
}

// A whole count: any number but 0, rounded (a half to even) and held
// within [lowest, highest], as the further papers' dialogs take it.
inline int heldCount(float number, int lowest, int highest) {
  const double whole = roundHalfEven(number);
  if (!(whole >= lowest)) return lowest;
  return static_cast<int>(std::min(whole, static_cast<double>(highest)));
}

// A text answer, kept in the record in code page 437.
template <auto Record, auto Field>
bool storeText(Program& program, std::string_view value, std::string& why) {
  const std::optional<std::string> text = textValue(value);
  if (!text) {
    why = "a text of at most 255 characters the keyboard can type";
    return false;
  }
  program.*Record.*Field = *text;
  return true;
}

template <auto Record, auto Field>
std::optional<std::string> readText(const Program& program) {
  const std::string& text = program.*Record.*Field;
  if (text.empty()) return std::nullopt;
  return utf8FromCp437(text);
}

template <auto Record, auto Field>
constexpr SheetAnswer textAnswer(const char* key, const char* question) {
  return SheetAnswer{key,
                     AnswerType::text,
                     question,
                     nullptr,
                     0,
                     0,
                     "",
                     kTextTakes,
                     {},
                     storeText<Record, Field>,
                     readText<Record, Field>};
}

}  // namespace nb
