// SPDX-License-Identifier: GPL-2.0-or-later
// Menu items 8 and 9: four-quadrant fields.
#pragma once

#include "item_common/program.h"

namespace nb {

// Runs menu item 8 (axes through the middle) from its questions to the
// finished sheet.  An answer of 0 (or unreadable) in any of rows 20 to 23
// returns at once, before the colour questions.
void runCentreAxesField(Program& program);

// Runs menu item 9 (freely placed axes) from its questions to the finished
// sheet.  An answer of 0 in any of rows 20 to 25 returns at once.
void runFreeAxesField(Program& program);

// The drawing of item 8 from program.centreField on a cleared screen:
// colours, frame, solid axes at the middle, dotted lines 2 nx - 1 across and
// 2 ny - 1 down, and the white page when the field leaves room.  Any
// settings finish in a few milliseconds.
void drawCentreAxesField(Program& program);

// The drawing of item 9 from program.freeField on a cleared screen:
// colours, dotted lines Nx - 1 across and Ny - 1 down, the axes b divisions
// right of the left edge and a divisions above the bottom edge, the frame,
// and the white page when the field leaves room.
void drawFreeAxesField(Program& program);

}  // namespace nb
