// SPDX-License-Identifier: GPL-2.0-or-later
#include "scales/linear_scale.h"

#include "scales/division_loop.h"
#include "scales/grid_lines.h"

namespace nb {
namespace {

void drawDivisionRows(Display& display, const AxisSheetSettings& axis, float start,
                      float limit, float step) {
  // The visitor ignores the rounded pixel and hands on the position itself, which drawDottedRow
  // rounds again. Rows outside 0 to kScreenHeight - 1 are never visited.
  forEachDivisionPixel(start, limit, step, 0, kScreenHeight - 1, [&](int, float y) {
    drawDottedRow(display, y, axis.gridLeft - 1, axis.gridRight, LineRole::main);
  });
}

}  // namespace

void drawYDivisionLines(Display& display, const AxisSheetSettings& axis) {
  // The negated step makes the loop run while the position is >= yGridEnd, so yGridStart has to be
  // the larger row number: from 400 to 100 with yStep 50 gives rows 400, 350, ... 100.
  drawDivisionRows(display, axis, axis.yGridStart, axis.yGridEnd, -axis.yStep);
}

void drawLowerHalfDivisionLines(Display& display, const AxisSheetSettings& axis) {
  drawDivisionRows(display, axis, axis.yLowerGridStart, axis.yLowerGridEnd, axis.yStep);
}

void drawXDivisionLines(Display& display, const AxisSheetSettings& axis) {
  forEachDivisionPixel(axis.xGridStart, axis.xGridEnd, axis.xStep, 0, kScreenWidth - 1,
                       [&](int, float x) {
                         drawDottedColumn(display, x, axis.gridTop, axis.gridBottom,
                                          LineRole::main);
                       });
}

void printYAxisMarks(Display& display, const AxisSheetSettings& axis) {
  display.locate(static_cast<int>(axis.yArrow1Row), 2);
  display.printText(axis.yArrow1Char);
  // The casts drop the fraction of a computed row, so 12.9 prints on row 12.
  display.locate(static_cast<int>(axis.yArrow2Row), 2);
  display.printText(axis.yArrow2Char);
  display.locate(static_cast<int>(axis.originMarkRow), 2);
  // The hint concerns the next text only, so it has to stay directly before the "O".
  display.hintNextText(text_hint::kDigits);  // the origin: a zero
  display.printText("O");
}

}  // namespace nb
