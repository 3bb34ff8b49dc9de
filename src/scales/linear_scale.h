// SPDX-License-Identifier: GPL-2.0-or-later
// Divisions of a linear axis: dotted grid lines at positions reached by
// repeated single-precision addition of the step, and the marks a linear
// Y axis carries at column 2.
#pragma once

#include "display/display.h"
#include "scales/axis_sheet_settings.h"

namespace nb {

// Dotted rows from yGridStart upward (step -yStep) while not above
// yGridEnd; each on columns gridLeft - 1, gridLeft + 1, ... to gridRight.
void drawYDivisionLines(Display& display, const AxisSheetSettings& axis);

// Dotted rows from yLowerGridStart downward (step +yStep) while not below
// yLowerGridEnd: the divisions under a middle X axis.
void drawLowerHalfDivisionLines(Display& display, const AxisSheetSettings& axis);

// Dotted columns from xGridStart rightward (step xStep) while not beyond
// xGridEnd; each on rows gridTop, gridTop + 2, ... to gridBottom.
void drawXDivisionLines(Display& display, const AxisSheetSettings& axis);

// The two arrows (yArrow1Char, yArrow2Char at rows yArrow1Row, yArrow2Row)
// and the zero mark "O" (originMarkRow), all in column 2, in that order.
void printYAxisMarks(Display& display, const AxisSheetSettings& axis);

}  // namespace nb
