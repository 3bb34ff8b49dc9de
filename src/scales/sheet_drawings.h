// SPDX-License-Identifier: GPL-2.0-or-later
// The four axis sheet drawings: frame with doubled Y axis and X axis,
// the scale lines of both axes, the Y marks, the texts and the closing box,
// in the order that decides which of lines and opaque text cells remain.
// All in the current colour; the settings are only read.
#pragma once

#include "display/display.h"
#include "scales/axis_sheet_settings.h"

namespace nb {

// Which key belongs to the sheet being drawn: placementKey on a one-axis
// sheet; upperPlacementKey or lowerPlacementKey by activeDiagram (1, 2) on
// a two-diagram sheet.
enum class SheetFamily { OneAxis, TwoDiagram };

// True when the key of the sheet being drawn is "m" or "M".
bool sheetHasMiddlePlacement(const AxisSheetSettings& axis, SheetFamily family);

// Columns gridLeft, gridLeft - 1 and gridRight over rows gridTop..
// gridBottom; then rows gridTop, gridBottom, xAxisY and xAxisY2 over
// columns gridLeft..gridRight.
void drawSheetFrame(Display& display, const AxisSheetSettings& axis);

// The title at (titleRow, titleColumn), then at (dimensionRow,
// dimensionColumn) "──", the right arrow, " " and xDimensionText, each
// piece under the fit rule of the text grid.
void printSheetTexts(Display& display, const AxisSheetSettings& axis);

// The outline from (left, gridTop) to (gridRight, gridBottom).
void drawClosingBox(Display& display, const AxisSheetSettings& axis, float left);

// Logarithmic X, linear Y (item 1 and each diagram of item 6).
void drawSheetXLogYLin(Display& display, const AxisSheetSettings& axis, SheetFamily family);
// Linear X, logarithmic Y (item 4).
void drawSheetXLinYLog(Display& display, const AxisSheetSettings& axis, SheetFamily family);
// Logarithmic X, logarithmic Y (item 2).
void drawSheetXLogYLog(Display& display, const AxisSheetSettings& axis, SheetFamily family);
// Linear X, linear Y (item 3 and each diagram of item 5); texts first, so
// every line is drawn over them.
void drawSheetXLinYLin(Display& display, const AxisSheetSettings& axis, SheetFamily family);

}  // namespace nb
