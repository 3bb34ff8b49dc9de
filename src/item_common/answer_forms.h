// SPDX-License-Identifier: GPL-2.0-or-later
// The forms of answer-table rows that many kinds share: a number the
// dialog keeps as given, a whole count it rounds and holds in a range, a
// choice among named values, a text.  Each row names the record field it fills (a member of a member of
// Program), so one form serves every kind.
#pragma once

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "item_common/answer_values.h"

namespace nb {

inline constexpr const char* kNonZeroTakes = "a number other than 0";
inline constexpr const char* kTextTakes = "a text (at most 255 characters)";

// A value the dialog would take as a count or number: one of the number
// forms, other than 0 (which cancels the dialog); nothing else.
inline std::optional<float> nonZeroValue(std::string_view value) {
  const std::optional<float> number = numberValue(value);
  if (!number || *number == 0) return std::nullopt;
  return number;
}

// Any number but 0, kept as given.
template <auto Record, auto Field>
bool storeNonZero(Program& program, std::string_view value, std::string& why) {
  const std::optional<float> number = nonZeroValue(value);
  if (!number) {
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

// What a held count takes, for messages: "a number other than 0, rounded
// and held within 1 to 6".
inline std::string heldCountTakes(int lowest, int highest) {
  return "a number other than 0, rounded and held within " + std::to_string(lowest) + " to " +
         std::to_string(highest);
}

// A whole count rounded and held within [Lowest, Highest], into the
// record's field.
template <auto Record, auto Field, int Lowest, int Highest>
bool storeHeldCount(Program& program, std::string_view value, std::string& why) {
  const std::optional<float> number = nonZeroValue(value);
  if (!number) {
    why = heldCountTakes(Lowest, Highest);
    return false;
  }
  program.*Record.*Field = heldCount(*number, Lowest, Highest);
  return true;
}

// A choice row whose value is the index of the choice in `Choices`, got
// and set through `Get` and `Set`; names and letters count in either case.
template <const auto& Choices, auto Get, auto Set>
bool storeChoice(Program& program, std::string_view value, std::string& why) {
  const AnswerChoice* choice = choiceOf(Choices, value, true);
  if (!choice) {
    std::string letters;
    for (const AnswerChoice& c : Choices) {
      letters += std::string(letters.empty() ? "" : ", ") + c.letter;
    }
    why = choiceNames(Choices) + " (or " + letters + ")";
    return false;
  }
  Set(program, static_cast<int>(choice - std::begin(Choices)));
  return true;
}

template <const auto& Choices, auto Get>
std::optional<std::string> readChoice(const Program& program) {
  return Choices[Get(program)].name;
}

template <const auto& Choices, auto Get, auto Set>
constexpr SheetAnswer choiceAnswer(const char* key, const char* question, const char* default_value,
                                   const char* takes) {
  return SheetAnswer{key,
                     AnswerType::choice,
                     question,
                     nullptr,
                     0,
                     0,
                     default_value,
                     takes,
                     Choices,
                     storeChoice<Choices, Get, Set>,
                     readChoice<Choices, Get>};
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
