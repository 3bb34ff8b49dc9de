// SPDX-License-Identifier: GPL-2.0-or-later
// Menu items 1 to 4: one diagram per sheet.
#pragma once

#include "display/display.h"
#include "item_common/program.h"
#include "scales/axis_sheet_settings.h"

namespace nb {

// Runs menu item 1, 2, 3 or 4 from its dialog to the finished sheet; returns
// to the menu loop when cancelled or after the final key.  Other item
// numbers do nothing.
void runOneAxisSheet(Program& program, int item);

// The unit words of item 1..4 (other numbers leave them).
void setOneAxisUnitWords(AxisSheetSettings& axis, int item);

// The questions of a one-axis sheet on the menu screen, with the unit words
// already set: the placement key at row 5, column 74, then the Y and X
// counts, title and dimension text on rows 20 to 23, and the title column.
// Each answer is stored as it is given; returns false when a count cancels.
bool askOneAxisDialog(Display& display, AxisSheetSettings& axis);

// The finished sheet of item 1..4 from the answers in program.axis: the
// placement, the cleared screen, the item's drawing and (items 1 and 2) the
// decade labels.  Other item numbers do nothing.
void drawOneAxisSheet(Program& program, int item);

}  // namespace nb
