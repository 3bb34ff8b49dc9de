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

void drawSolidColumn(Display& display, float x, float top, float bottom, LineRole role) {
  if (top > bottom) return;
  display.drawLine(x, bottom, x, top, display.currentColour(), std::nullopt, role);
}

void drawSolidRow(Display& display, float y, float left, float right, LineRole role) {
  if (left > right) return;
  display.drawLine(left, y, right, y, display.currentColour(), std::nullopt, role);
}

void drawDottedRow(Display& display, float y, float from, float to, LineRole role) {
  if (from > to) return;
  display.drawLine(from, y, to, y, display.currentColour(), kDotted, role);
}

void drawDottedColumn(Display& display, float x, float top, float bottom, LineRole role) {
  if (top > bottom) return;
  display.drawLine(x, bottom, x, top, display.currentColour(), kDotted, role);
}

}  // namespace nb
