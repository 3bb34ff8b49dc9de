// SPDX-License-Identifier: GPL-2.0-or-later
#include "scales/sheet_drawings.h"

#include <cmath>

#include "display/translation.h"
#include "scales/grid_lines.h"
#include "scales/linear_scale.h"
#include "scales/log_scale.h"

namespace nb {
namespace {

// One decade of a log axis and one division of a linear axis, in pixels.
AxisUnit decadeUnit(float count, float log_scale) {
  // Multiplying a value by ten moves it ln(10) x log_scale / count pixels, whatever the value.
  // With log_scale 100 and 2 decades that is 2.3026 x 100 / 2, about 115.1 pixels.
  return AxisUnit{std::log(10.0) * log_scale / count, N_("Dekade")};
}
// A unit is a length, so the sign of the step, which only gives a direction, is dropped.
AxisUnit divisionUnit(float step) { return AxisUnit{std::fabs(step), N_("Teilung")}; }

}  // namespace

bool sheetHasMiddlePlacement(const AxisSheetSettings& axis, SheetFamily family) {
  // A pointer picks one of three keys without copying a string; the one-axis key stands unless the
  // family is TwoDiagram.
  const std::string* key = &axis.placementKey;
  if (family == SheetFamily::TwoDiagram) {
    if (axis.activeDiagram == 1) {
      key = &axis.upperPlacementKey;
    } else if (axis.activeDiagram == 2) {
      key = &axis.lowerPlacementKey;
    } else {
      // With no diagram active (activeDiagram still 0, for instance) there is no key to ask, so no
      // second half is drawn.
      return false;
    }
  }
  return *key == "m" || *key == "M";
}

void drawSheetFrame(Display& display, const AxisSheetSettings& axis) {
  drawSolidColumn(display, axis.gridLeft, axis.gridTop, axis.gridBottom, LineRole::heavy);
  drawSolidColumn(display, axis.gridLeft - 1, axis.gridTop, axis.gridBottom, LineRole::heavy);
  drawSolidColumn(display, axis.gridRight, axis.gridTop, axis.gridBottom, LineRole::heavy);
  // xAxisY and xAxisY2 together make the doubled X axis. The rows start at gridLeft, so the extra
  // column at gridLeft - 1 is touched only by the column drawn above.
  for (float y : {axis.gridTop, axis.gridBottom, axis.xAxisY, axis.xAxisY2}) {
    drawSolidRow(display, y, axis.gridLeft, axis.gridRight, LineRole::heavy);
  }
}

void printSheetTexts(Display& display, const AxisSheetSettings& axis) {
  display.locate(static_cast<int>(axis.titleRow), static_cast<int>(axis.titleColumn));
  // The hint has to come after locate and directly before the title, as it marks the next text
  // printed.
  display.hintNextText(text_hint::kTitle);
  display.printText(axis.titleText);
  // The page gets the same title as a property of its own, besides the text in the grid.
  display.setPageTitle(axis.titleText);
  display.locate(static_cast<int>(axis.dimensionRow), static_cast<int>(axis.dimensionColumn));
  display.printText("\xC4\xC4");  // "──"
  display.printText("\x1A");      // right arrow
  display.printText(" ");
  display.printText(axis.xDimensionText);
}

void drawClosingBox(Display& display, const AxisSheetSettings& axis, float left) {
  display.drawBox(left, axis.gridTop, axis.gridRight, axis.gridBottom, display.currentColour(),
                  LineRole::heavy);
}

void drawSheetXLogYLin(Display& display, const AxisSheetSettings& axis, SheetFamily family) {
  drawSheetFrame(display, axis);
  drawYDivisionLines(display, axis);
  // The rows above run from yGridStart towards the top; a middle X axis also needs the rows below
  // it, which use the same yStep.
  if (sheetHasMiddlePlacement(axis, family)) drawLowerHalfDivisionLines(display, axis);
  printYAxisMarks(display, axis);
  drawXDecadeLines(display, axis);
  printSheetTexts(display, axis);
  // Text cells are opaque, so the box comes after the texts and restores any part of the outline
  // they covered.
  drawClosingBox(display, axis, axis.gridLeft);
  // The X unit goes first, then the Y unit, here and in the other three drawings.
  display.setAxisUnits(decadeUnit(axis.xCount, axis.xLogScale), divisionUnit(axis.yStep));
}

void drawSheetXLinYLog(Display& display, const AxisSheetSettings& axis, SheetFamily family) {
  drawSheetFrame(display, axis);
  drawYDecadeLines(display, axis, axis.gridBottom);
  // The first stack counts up from gridBottom; with the middle placement a second one counts up
  // from the X axis row.
  if (sheetHasMiddlePlacement(axis, family)) drawUpperHalfDecadeLines(display, axis);
  drawXDivisionLines(display, axis);
  // This first box includes the extra column at gridLeft - 1 and may be overprinted by the texts;
  // the second box, at gridLeft, is drawn over them. Swapping the steps changes which pixels
  // remain.
  drawClosingBox(display, axis, axis.gridLeft - 1);
  printSheetTexts(display, axis);
  drawClosingBox(display, axis, axis.gridLeft);
  display.setAxisUnits(divisionUnit(axis.xStep), decadeUnit(axis.yCount, axis.yLogScale));
}

void drawSheetXLogYLog(Display& display, const AxisSheetSettings& axis, SheetFamily family) {
  drawSheetFrame(display, axis);
  drawYDecadeLines(display, axis, axis.gridBottom);
  if (sheetHasMiddlePlacement(axis, family)) drawUpperHalfDecadeLines(display, axis);
  drawXDecadeLines(display, axis);
  printSheetTexts(display, axis);
  drawClosingBox(display, axis, axis.gridLeft);
  display.setAxisUnits(decadeUnit(axis.xCount, axis.xLogScale),
                       decadeUnit(axis.yCount, axis.yLogScale));
}

void drawSheetXLinYLin(Display& display, const AxisSheetSettings& axis, SheetFamily family) {
  printSheetTexts(display, axis);
  drawSheetFrame(display, axis);
  drawYDivisionLines(display, axis);
  if (sheetHasMiddlePlacement(axis, family)) drawLowerHalfDivisionLines(display, axis);
  printYAxisMarks(display, axis);
  drawXDivisionLines(display, axis);
  // The left edge is gridLeft - 1 here, the outer column of the doubled Y axis; no later box
  // follows, since the texts were printed first.
  drawClosingBox(display, axis, axis.gridLeft - 1);
  display.setAxisUnits(divisionUnit(axis.xStep), divisionUnit(axis.yStep));
}

}  // namespace nb
