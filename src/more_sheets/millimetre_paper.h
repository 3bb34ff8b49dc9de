// SPDX-License-Identifier: GPL-2.0-or-later
// Millimetre paper: lines every 1, 5 and 10 mm over the whole centimetres
// that fit inside the page's margins, the whole sheet scaled onto the
// screen.  On the page its unit is fixed at 10 mm per centimetre line.
#pragma once

#include "item_common/program.h"
#include "more_sheets/sheet_labels.h"

namespace nb {

// Where the sheet lies on the screen for a paper area of width_mm x
// height_mm inside the margins.
struct MillimetreLayout {
  int columns_cm = 1, rows_cm = 1;  // whole centimetres, at least 1
  double cm_px = 0;                 // screen pixels per centimetre
  double left = 0, top = 0;         // the grid's first lines (line coordinates)
  // Millimetre lines at least 2 screen pixels apart: shown on the screen.
  // Closer ones are recorded for the page only (the screen shows the 5 and
  // 10 mm lines).
  bool millimetresOnScreen = false;
  double right() const { return left + columns_cm * cm_px; }
  double bottom() const { return top + rows_cm * cm_px; }
};

// The layout: as many whole centimetres as fit each way with 1 mm to
// spare for the outer lines (a side under 11 mm, or not a number, counts
// as 1 cm), scaled to fill the screen inside an 8 pixel border and centred.
MillimetreLayout millimetreLayout(double width_mm, double height_mm);

// The centimetre numbers of the sheet of program.millimetre (none without
// them), where they stand.
SheetLabels millimetreNumbers(const Program& program);

// Clears the screen and draws the sheet of program.millimetre for the
// program's page area; records every line with its role (10 mm heavy,
// 5 mm main, 1 mm thin), the fixed unit and the grid as the page area.
void drawMillimetrePaper(Program& program);

// The dialog (centimetre numbers yes or no), the sheet, the wait for a key.
void runMillimetrePaper(Program& program);

}  // namespace nb
