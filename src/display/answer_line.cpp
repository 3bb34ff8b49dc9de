// SPDX-License-Identifier: GPL-2.0-or-later
// Typing an answer line, and reading numbers and texts from it.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "display/display.h"

namespace nb {
namespace {

constexpr std::size_t kMaxAnswerLength = 255;

bool isLeadingSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::size_t skipLeadingSpace(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && isLeadingSpace(line[i])) ++i;
  return i;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Value of the digits of a &H, &O or &B number; -1 when there are none or
// the value leaves the single-precision range.
double radixValue(std::string_view digits, int radix) {
  double value = 0;
  bool any = false;
  for (char c : digits) {
    int d;
    if (isDigit(c)) d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    if (d >= radix) break;
    value = value * radix + d;
    any = true;
    if (value > FLT_MAX) return -1;
  }
  return any ? value : -1;
}

}  // namespace

float Display::readNumber(std::string_view line) {
  std::size_t i = skipLeadingSpace(line);
  if (i + 1 < line.size() && line[i] == '&') {
    const char base = line[i + 1];
    const int radix = (base == 'H' || base == 'h')   ? 16
                      : (base == 'O' || base == 'o') ? 8
                      : (base == 'B' || base == 'b') ? 2
                                                     : 0;
    if (radix == 0) return 0;
    const double value = radixValue(line.substr(i + 2), radix);
    return value < 0 ? 0.0f : static_cast<float>(value);
  }
  // The longest prefix of the form [sign] digits [. digits] [exponent].
  const std::size_t start = i;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
  std::size_t mantissa_digits = 0;
  while (i < line.size() && isDigit(line[i])) ++i, ++mantissa_digits;
  if (i < line.size() && line[i] == '.') {
    ++i;
    while (i < line.size() && isDigit(line[i])) ++i, ++mantissa_digits;
  }
  if (mantissa_digits == 0) return 0;
  std::size_t end = i;
  if (i < line.size() && (line[i] == 'E' || line[i] == 'e' || line[i] == 'D' ||
                          line[i] == 'd')) {
    std::size_t j = i + 1;
    if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
    if (j < line.size() && isDigit(line[j])) {
      while (j < line.size() && isDigit(line[j])) ++j;
      end = j;
    }
  }
  std::string text(line.substr(start, end - start));
  for (char& c : text) {
    if (c == 'D' || c == 'd') c = 'e';
  }
  const double value = std::strtod(text.c_str(), nullptr);
  // A number beyond the single-precision range is unreadable, not infinite.
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return 0;
  const float result = static_cast<float>(value);
  return std::isfinite(result) ? result : 0.0f;
}

std::string Display::readText(std::string_view line) {
  const std::size_t i = skipLeadingSpace(line);
  line.remove_prefix(i);
  if (!line.empty() && line.front() == '"') {
    line.remove_prefix(1);
    return std::string(line.substr(0, line.find('"')));
  }
  return std::string(line.substr(0, line.find(',')));
}

std::string Display::readAnswerLine(std::string_view prompt, bool question_mark,
                                    bool end_line) {
  if (!prompt.empty()) printText(prompt);
  if (question_mark) printText("? ");
  const WaitingAt waiting(*this, waitingAt_.empty()
                                     ? questionPlace(rowText(cursorRow_, cursorColumn_))
                                     : waitingAt_);

  // Where each typed character went, so Backspace can blank its cell even
  // after the echo has wrapped or scrolled the screen.
  struct Cell {
    int row, column;
    std::uint64_t scrolls;
  };
  std::vector<Cell> cells;
  std::string typed;

  // The input position shows as a bar under its cell; the pixels under the
  // bar are put back before anything else is drawn.
  std::array<std::uint8_t, 16> saved{};
  std::array<std::uint8_t, 16> savedMarks{};
  int bar_x = -1, bar_y = -1;
  auto showBar = [&] {
    if (cursorColumn_ > kTextColumns) return;  // wraps with the next key
    bar_x = 8 * (cursorColumn_ - 1);
    bar_y = 16 * (cursorRow_ - 1) + 14;
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 8; ++c) {
        const int index = (bar_y + r) * kScreenWidth + bar_x + c;
        saved[r * 8 + c] = frame_.pixels[index];
        savedMarks[r * 8 + c] = frame_.marks[index];
        frame_.pixels[index] = static_cast<std::uint8_t>(currentColour_);
        frame_.marks[index] = 0;
      }
    }
    markChanged();
  };
  auto hideBar = [&] {
    if (bar_x < 0) return;
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 8; ++c) {
        const int index = (bar_y + r) * kScreenWidth + bar_x + c;
        frame_.pixels[index] = saved[r * 8 + c];
        frame_.marks[index] = savedMarks[r * 8 + c];
      }
    }
    bar_x = bar_y = -1;
    markChanged();
  };
  auto removeLast = [&] {
    const Cell cell = cells.back();
    cells.pop_back();
    typed.pop_back();
    const std::int64_t row = cell.row - static_cast<std::int64_t>(scrollCount_ - cell.scrolls);
    if (row >= 1) {
      paintCell(static_cast<int>(row), cell.column, ' ');
      cursorRow_ = static_cast<int>(row);
      cursorColumn_ = cell.column;
    }
    markChanged();
  };

  inAnswerLine_ = true;
  struct Leave {
    bool& flag;
    std::string& typedAnswer;
    ~Leave() {
      flag = false;
      typedAnswer.clear();
    }
  } leave{inAnswerLine_, typedAnswer_};
  // The question is what stands left of the answer on its row.
  const QuestionArea place(*this, TextArea{cursorRow_, 1, cursorRow_, cursorColumn_ - 1});

  for (;;) {
    showBar();
    Key key;
    while ((key = pollKey()).empty()) {
      backend_.present();
      backend_.waitUntil(backend_.nowTicks() + 1);
    }
    hideBar();
    if (key == keys::kEnter) break;
    if (key == keys::kBackspace || key == keys::kLeft) {
      if (!cells.empty()) removeLast();
    } else if (key == keys::kEscape) {
      while (!cells.empty()) removeLast();
    } else if (key.size() == 1 && static_cast<std::uint8_t>(key[0]) >= 32) {
      if (typed.size() < kMaxAnswerLength) {
        if (cursorColumn_ > kTextColumns) newLine();
        cells.push_back(Cell{cursorRow_, cursorColumn_, scrollCount_});
        typed += key[0];
        writeCharacter(static_cast<std::uint8_t>(key[0]));
        markChanged();
      }
    }
    // Other keys (Tab, function and cursor keys) neither end nor change
    // the line.
    typedAnswer_ = typed;
  }
  inAnswerLine_ = false;
  if (end_line) endLine();
  return typed;
}

}  // namespace nb
