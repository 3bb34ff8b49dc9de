// SPDX-License-Identifier: GPL-2.0-or-later
// The background and grid colour questions shared by menu items 7 to 9, and
// the step that puts the chosen colours in force before a sheet is drawn.
#pragma once

#include "item_common/program.h"
#include "item_common/sheet_answers.h"

namespace nb {

// The two rows of the answer tables of items 7 to 9 ("background",
// "grid"): the code or the English name of a colour, or "black" for the
// colour 0 the settings start with.
const SheetAnswer& backgroundAnswer();
const SheetAnswer& gridColourAnswer();

// Asks the background colour on row 26 with its code list in font 35 below
// the prompt.  "ws", "hg", "dg", "gn", "bl" or "bg" (exactly, lower case)
// sets program.colours.sheetBackground; any other answer keeps it.
void askBackgroundColour(Program& program);

// Asks the grid colour on row 28 with its code list.  "ws", "sw", "gr",
// "or" or "bl" sets program.colours.gridColour; any other answer keeps it.
void askGridColour(Program& program);

// Current colour := grid colour, colour 0 shown in the sheet background.
// Called on a just-cleared screen, so the whole screen takes the background.
void applySheetColours(Program& program);

}  // namespace nb
