// SPDX-License-Identifier: GPL-2.0-or-later
// Menu item 7: oscilloscope screens.
#pragma once

#include "item_common/program.h"

namespace nb {

// Runs menu item 7 from its questions to the finished sheet.  A screen
// count of 0 (or unreadable) or an empty arrangement returns at once.
void runScopeSheet(Program& program);

// The finished sheet from program.scope and program.colours: the cleared
// screen in the sheet colours, the screens of the layout, the white page.
void drawScopeSheet(Program& program);

// One scope screen in the grid colour: the box from (left, top) to
// (right, bottom) = (left + 250, top + 200), solid centre lines, and dotted
// lines every 25 pixels (nine across, seven down) traced from the lower and
// the left end.
void drawScopeScreen(Program& program, float left, float top, float right,
                     float bottom);

}  // namespace nb
