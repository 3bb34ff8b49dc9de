// SPDX-License-Identifier: GPL-2.0-or-later
// The 30 x 80 text grid of 8 x 16 cells laid over the graphics screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "display/cell_font.h"
#include "display/display.h"

namespace nb {

void Display::paintCell(int row, int column, std::uint8_t code) {
  cellCodes_[static_cast<std::size_t>(row - 1) * kTextColumns + static_cast<std::size_t>(column - 1)] =
      code;
  const int left = 8 * (column - 1);
  const int top = 16 * (row - 1);
  const std::uint8_t ink = static_cast<std::uint8_t>(currentColour_);
  for (int r = 0; r < 16; ++r) {
    const unsigned bits = kCellFont[code][r];
    std::uint8_t* line = &frame_.pixels[(top + r) * kScreenWidth + left];
    for (int c = 0; c < 8; ++c) line[c] = (bits & (0x80u >> c)) ? ink : 0;
    std::fill_n(&frame_.marks[(top + r) * kScreenWidth + left], 8, std::uint8_t{0});
  }
  const ListedCell cell{static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column), code,
                        ink, 0, static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                        static_cast<std::int16_t>(left + 8), static_cast<std::int16_t>(top + 16),
                        cellHint_};
  DisplayList& list = frame_.list;
  // A cell written again at once (the blinking key question) covers the
  // last one whole: it takes its place, so waiting adds nothing.
  if (!list.items.empty() && list.items.back().kind == ListedKind::cell) {
    ListedCell& last = list.cells[list.items.back().index];
    if (last.row == cell.row && last.column == cell.column) {
      last = cell;
      return;
    }
  }
  list.cells.push_back(cell);
  listItem(ListedKind::cell, list.cells.size() - 1);
}

void Display::scrollUp() {
  constexpr int kRowBytes = kScreenWidth * 16;
  std::copy(frame_.pixels.begin() + kRowBytes, frame_.pixels.end(),
            frame_.pixels.begin());
  std::fill(frame_.pixels.end() - kRowBytes, frame_.pixels.end(), 0);
  // Moved pixels are no longer where their lines were drawn.
  frame_.marks.fill(0);
  frame_.lines.clear();
  frame_.arcs.clear();
  // The list starts again from the scrolled screen.
  restartList();
  ++scrollCount_;
  std::copy(cellCodes_.begin() + kTextColumns, cellCodes_.end(), cellCodes_.begin());
  std::fill(cellCodes_.end() - kTextColumns, cellCodes_.end(), std::uint8_t{0});
}

std::string Display::rowText(int row, int before) const {
  if (row < 1 || row > kTextRows) return {};
  std::string text;
  for (int column = 0; column < std::min(before - 1, kTextColumns); ++column) {
    const std::uint8_t code =
        cellCodes_[static_cast<std::size_t>(row - 1) * kTextColumns + static_cast<std::size_t>(column)];
    text += static_cast<char>(code == 0 ? ' ' : code);
  }
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void Display::newLine() {
  cursorColumn_ = 1;
  if (cursorRow_ >= kTextRows) {
    scrollUp();
    cursorRow_ = kTextRows;
  } else {
    ++cursorRow_;
  }
}

void Display::writeCharacter(std::uint8_t code) {
  // A character past column 80 continues on the next row; the wrap waits
  // for that character, so the 80th cell of row 30 does not scroll.
  if (cursorColumn_ > kTextColumns) newLine();
  paintCell(cursorRow_, cursorColumn_, code);
  ++cursorColumn_;
}

void Display::locate(int row, int column) {
  stepBoundary();
  cursorRow_ = std::clamp(row, 1, kTextRows);
  cursorColumn_ = std::clamp(column, 1, kTextColumns);
}

void Display::printText(std::string_view text) {
  // Taken first: a help page opened at the step boundary prints its own.
  const std::uint8_t hint = std::exchange(nextTextHint_, std::uint8_t{0});
  stepBoundary();
  if (text.empty()) return;
  const int room = kTextColumns + 1 - cursorColumn_;
  if (static_cast<int>(text.size()) > room &&
      text.size() <= static_cast<std::size_t>(kTextColumns)) {
    newLine();
  }
  cellHint_ = hint;
  for (char ch : text) writeCharacter(static_cast<std::uint8_t>(ch));
  cellHint_ = 0;
  markChanged();
}

void Display::endLine() {
  stepBoundary();
  newLine();
  markChanged();
}

std::string formatNumber(float number) {
  // Seven significant digits, no superfluous zeros, no leading zero before
  // the point; exponent form when the fixed form would need more digits.
  if (std::isnan(number)) return " 0 ";
  std::string sign = std::signbit(number) && number != 0 ? "-" : " ";
  const double magnitude = std::fabs(static_cast<double>(number));
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.6e", magnitude);
  const int exponent = std::atoi(std::string(digits).substr(9).c_str());
  std::string body;
  if (magnitude == 0) {
    body = "0";
  } else if (exponent >= -8 && exponent < 7) {
    std::snprintf(digits, sizeof digits, "%.*f", std::max(0, 6 - exponent), magnitude);
    body = digits;
    if (body.find('.') != std::string::npos) {
      while (body.back() == '0') body.pop_back();
      if (body.back() == '.') body.pop_back();
    }
    if (body.rfind("0.", 0) == 0) body.erase(0, 1);
  } else {
    std::string mantissa(digits, 8);
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    std::snprintf(digits, sizeof digits, "E%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    body = mantissa + digits;
  }
  return sign + body + " ";
}

void Display::printNumber(float number) { printText(formatNumber(number)); }

Key Display::askKeyAt(int row, int column, const std::function<bool()>& giveUp) {
  const WaitingAt waiting(*this, waitingAt_.empty() ? questionPlace(rowText(row, column))
                                                   : waitingAt_);
  for (;;) {
    const Key key = pollKey();
    pause(0.2f);
    locate(row, column);
    printText("?");
    endLine();
    pause(0.2f);
    locate(row, column);
    printText("\xA8");  // the inverted question mark
    endLine();
    if (!key.empty()) return key;
    if (giveUp && giveUp()) return Key();
  }
}

}  // namespace nb
