// SPDX-License-Identifier: GPL-2.0-or-later
#include "scales/grid_lines.h"

#include <cstdint>

namespace nb {
namespace {
// One bit per traced pixel from bit 15: every second pixel, the first set.
constexpr std::uint16_t kDotted = 0xAAAA;
}  // namespace

// drawLine traces a vertical line from its second point, so the top end is
// passed second and a dotted column starts at the top.

void drawSolidColumn(Display& display, float x, float top, float bottom) {
  if (top > bottom) return;
  display.drawLine(x, bottom, x, top, display.currentColour());
}

void drawSolidRow(Display& display, float y, float left, float right) {
  if (left > right) return;
  display.drawLine(left, y, right, y, display.currentColour());
}

void drawDottedRow(Display& display, float y, float from, float to) {
  if (from > to) return;
  display.drawLine(from, y, to, y, display.currentColour(), kDotted);
}

void drawDottedColumn(Display& display, float x, float top, float bottom) {
  if (top > bottom) return;
  display.drawLine(x, bottom, x, top, display.currentColour(), kDotted);
}

}  // namespace nb
