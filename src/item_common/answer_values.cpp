// SPDX-License-Identifier: GPL-2.0-or-later
#include "item_common/answer_values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "display/display.h"
#include "display/utf8.h"

namespace nb {
namespace {

// Checks and converts the values of a sheet description and looks up entries of its answer tables.
// Numbers pass a strict form check before Display::readNumber converts them, and numberText tries
// its output on the same reader. A rejected value comes back as an empty optional, a failed lookup
// as nullptr, and a found entry points into the caller's table.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `value` is entirely one number form of an answer line.
bool isNumberForm(std::string_view value) {
  if (value.size() >= 3 && value[0] == '&') {
    const char base = static_cast<char>(std::toupper(static_cast<unsigned char>(value[1])));
    const int radix = base == 'H' ? 16 : base == 'O' ? 8 : base == 'B' ? 2 : 0;
    if (radix == 0) return false;
    for (char c : value.substr(2)) {
      // 99 exceeds every radix, so one test rejects both foreign characters and digits too large
      // for the base, such as the 8 in "&O8".
      const int d = isDigit(c) ? c - '0'
                    : std::isxdigit(static_cast<unsigned char>(c))
                        ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                        : 99;
      if (d >= radix) return false;
    }
    return true;
  }
  std::size_t i = 0;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
  // Counts both sides of the point together: ".5" and "5." pass, a lone "." or sign does not.
  std::size_t digits = 0;
  while (i < value.size() && isDigit(value[i])) ++i, ++digits;
  if (i < value.size() && value[i] == '.') {
    ++i;
    while (i < value.size() && isDigit(value[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < value.size() && std::string_view("eEdD").find(value[i]) != std::string_view::npos) {
    ++i;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < value.size() && isDigit(value[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == value.size();
}

}  // namespace

std::optional<float> numberValue(std::string_view value) {
  if (!isNumberForm(value)) return std::nullopt;
  return Display::readNumber(value);
}

bool readsAsZeroBeyondRange(std::string_view value) {
  // An empty optional compares unequal to 0, so a malformed value leaves here too.
  if (numberValue(value) != 0.0f) return false;
  // A digit other than 0 in the digits (of a radix form) or the mantissa.
  const bool radix = value.starts_with('&');
  // The exponent is cut off so that its digits do not count: "1e-50" leaves "1" and gives true,
  // "0e5" leaves "0" and gives false. Radix forms lose only their prefix, since E and D are digits
  // in hex.
  const std::string_view digits =
      radix ? value.substr(2) : value.substr(0, value.find_first_of("eEdD"));
  return digits.find_first_not_of(radix ? "0" : "0+-.") != std::string_view::npos;
}

std::string numberText(float number) {
  // The fewest significant digits that read back as the same number (nine
  // always do for single precision).
  char buffer[32];
  // Whole numbers below 1e9 are written out in full; the loop below would turn 100 into "1e+02".
  if (number == std::trunc(number) && std::fabs(number) < 1e9f) {
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(number));
    return buffer;
  }
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(number));
    if (Display::readNumber(buffer) == number) break;
  }
  return buffer;
}

std::optional<std::string> textValue(std::string_view utf8) {
  constexpr std::size_t kMaxAnswerCharacters = 255;
  std::string text;
  std::size_t at = 0;
  while (at < utf8.size()) {
    char32_t c = 0;
    const int length = decodeUtf8(utf8, at, c);
    if (length == 0) return std::nullopt;
    at += length;
    const int code = cp437Code(c);
    if (code < 32) return std::nullopt;
    text += static_cast<char>(code);
    // Counts converted bytes, one per character: 255 times "ä" passes, though that is 510 bytes of
    // UTF-8.
    if (text.size() > kMaxAnswerCharacters) return std::nullopt;
  }
  return text;
}

const AnswerChoice* choiceOf(std::span<const AnswerChoice> choices, std::string_view value,
                             bool either_case) {
  // Names get a pass of their own, so a name wins over an equal letter of an earlier choice. Their
  // case matters even with either_case.
  for (const AnswerChoice& choice : choices) {
    if (value == choice.name) return &choice;
  }
  for (const AnswerChoice& choice : choices) {
    const std::string_view letter = choice.letter;
    if (value == letter) return &choice;
    // The sizes must match first, because std::equal reads as many characters of letter as value
    // has.
    if (either_case && value.size() == letter.size() &&
        std::equal(value.begin(), value.end(), letter.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      return &choice;
    }
  }
  return nullptr;
}

const AnswerChoice* choiceWithLetter(std::span<const AnswerChoice> choices,
                                     std::string_view letter) {
  for (const AnswerChoice& choice : choices) {
    if (letter == choice.letter) return &choice;
  }
  return nullptr;
}

std::string choiceNames(std::span<const AnswerChoice> choices) {
  std::string names;
  for (std::size_t k = 0; k < choices.size(); ++k) {
    if (k > 0) names += k + 1 == choices.size() ? " or " : ", ";
    names += choices[k].name;
  }
  return names;
}

// Only the first "{unit}" splits. The pieces are views into the text behind question, which must
// outlive them. hasUnit tells a question ending in the unit word from one without it, as after is
// empty in both.
QuestionPieces questionPieces(std::string_view question) {
  constexpr std::string_view kUnit = "{unit}";
  const std::size_t at = question.find(kUnit);
  if (at == std::string_view::npos) return {question, {}, false};
  return {question.substr(0, at), question.substr(at + kUnit.size()), true};
}

const SheetAnswer* findAnswer(const SheetKind& kind, std::string_view key) {
  for (const SheetAnswer& answer : kind.answers) {
    if (key == answer.key) return &answer;
  }
  return nullptr;
}

}  // namespace nb
