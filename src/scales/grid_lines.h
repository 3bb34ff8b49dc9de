// SPDX-License-Identifier: GPL-2.0-or-later
// Straight grid lines in the current colour, each the same pixels as a loop
// that sets them one by one (coordinates rounded, halves to even; pixels
// off the screen are not set).
#pragma once

#include "display/display.h"

namespace nb {

// Every pixel of column x from row `top` to row `bottom`; nothing when
// top > bottom.  `role` only tells the page how heavy the line prints.
void drawSolidColumn(Display& display, float x, float top, float bottom, LineRole role);
// Every pixel of row y from column `left` to column `right`.
void drawSolidRow(Display& display, float y, float left, float right, LineRole role);
// Pixels (from, y), (from + 2, y), ... up to the last not beyond `to`.
void drawDottedRow(Display& display, float y, float from, float to, LineRole role);
// Pixels (x, top), (x, top + 2), ... up to the last not beyond `bottom`.
void drawDottedColumn(Display& display, float x, float top, float bottom, LineRole role);

}  // namespace nb
