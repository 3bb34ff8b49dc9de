// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/round_labels.h"

#include <cmath>
#include <cstdio>

namespace nb {
namespace {
constexpr int kLabelSlot = 32, kLabelHeight = 8;
}  // namespace

void drawCentredLabel(Program& program, double x, double y, int colour, std::string_view text) {
  const int width = program.text.textAdvance(kLabelSlot, 0, text);
  drawLeftLabel(program, x - width / 2.0, y, colour, text);
}

void drawLeftLabel(Program& program, double x, double y, int colour, std::string_view text) {
  program.text.drawFontText(static_cast<int>(std::lround(y - kLabelHeight / 2.0)),
                            static_cast<int>(std::lround(x)), colour, kLabelSlot, 0, text);
}

std::string labelNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

}  // namespace nb
