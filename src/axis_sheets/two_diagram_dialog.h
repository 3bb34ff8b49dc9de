// SPDX-License-Identifier: GPL-2.0-or-later
// Menu items 5 and 6: two diagrams on one sheet.
#pragma once

#include "display/display.h"
#include "item_common/program.h"
#include "scales/axis_sheet_settings.h"

namespace nb {

// Runs menu item 5 or 6 from its dialog to the finished sheet; returns to
// the menu loop when cancelled or after the final key.  Other item numbers
// do nothing.
void runTwoDiagramSheet(Program& program, int item);

// The unit words of item 5 or 6 (other numbers leave them).
void setTwoDiagramUnitWords(AxisSheetSettings& axis, int item);

// The questions of a two-diagram sheet on the menu screen, with the unit
// words already set: both placement keys (rows 9 and 10, column 74), the
// four counts and two titles from column 5 on rows 20 to 25, the title
// columns, and the emptied dimension text.  Each answer is stored as it is
// given; returns false when a count cancels.
bool askTwoDiagramQuestions(Display& display, AxisSheetSettings& axis);

// The finished sheet of item 5 or 6 from the answers in program.axis: the
// upper diagram placed and drawn on the cleared screen, then the lower one
// on top.  Other item numbers do nothing.
void drawTwoDiagramSheet(Program& program, int item);

}  // namespace nb
