// SPDX-License-Identifier: GPL-2.0-or-later
#include "axis_sheets/axis_placement.h"

#include <string>

namespace nb {
namespace {

// Turns a placement into coordinates in two stages: constant tables supply the fixed rows and
// edges, then divisions by the counts give the steps and grid-line ends. A one-axis sheet does
// both in one call. A two-diagram sheet is placed once per diagram: the active diagram's rows and
// counts are copied into the shared working fields, and the derivation reads those. The counts
// must already be in the settings and must not be 0, since they are divisors.
const std::string kArrowUp(1, '\x18');
const std::string kArrowDown(1, '\x19');

// Fixed geometry of a one-axis sheet, by placement.
struct OneAxisLayout {
  // Edges and axis rows are in pixels, while the Row members are text rows of 16 pixels counted
  // from 1: label row 30 covers pixels 464 to 479, just below the bottom axis at 461 and 462.
  float xLabelRow, gridTop, gridBottom, xAxisY, xAxisY2;
  float yArrow1Row, yArrow2Row;
  const std::string* yArrow1Char;
  const std::string* yArrow2Char;
  float originMarkRow, dimensionRow, titleRow, yLogScale;
};

// Top leaves the switch and is returned after it, so a value added to Placement without its own
// case would get the top layout.
const OneAxisLayout& oneAxisLayout(Placement placement) {
  static const OneAxisLayout kBottom{30, 0, 461, 461, 462, 1, 1, &kArrowUp, &kArrowUp,
                                     29, 30, 1, 200};
  static const OneAxisLayout kMiddle{17, 0, 479, 239, 240, 1, 30, &kArrowUp, &kArrowDown,
                                     16, 17, 1, 103.91f};
  static const OneAxisLayout kTop{1, 18, 479, 18, 17, 30, 30, &kArrowDown, &kArrowDown,
                                  2, 1, 30, 200};
  switch (placement) {
    case Placement::Bottom: return kBottom;
    case Placement::Middle: return kMiddle;
    case Placement::Top: break;
  }
  return kTop;
}

// Fixed geometry of one diagram of a two-diagram sheet.
struct DiagramLayout {
  float gridTop, gridBottom, yArrow1Row, yArrow2Row, originMarkRow, dimensionRow, titleRow;
};

struct TwoDiagramLayout {
  DiagramLayout upper, lower;
  const std::string* yArrow1Char;
  const std::string* yArrow2Char;
};

const TwoDiagramLayout& twoDiagramLayout(Placement placement) {
  static const TwoDiagramLayout kBottom{{0, 220, 1, 1, 14, 15, 1},
                                        {240, 460, 16, 16, 29, 30, 16},
                                        &kArrowUp, &kArrowUp};
  static const TwoDiagramLayout kMiddle{{0, 220, 1, 14, 8, 8, 1},
                                        {239, 479, 16, 30, 22, 23, 30},
                                        &kArrowUp, &kArrowDown};
  static const TwoDiagramLayout kTop{{16, 236, 15, 15, 2, 1, 15},
                                     {259, 479, 30, 30, 17, 16, 30},
                                     &kArrowDown, &kArrowDown};
  switch (placement) {
    case Placement::Bottom: return kBottom;
    case Placement::Middle: return kMiddle;
    case Placement::Top: break;
  }
  return kTop;
}

// The X steps are the same for every sheet: the grid spans 19 to 639.
void placeXDivisions(AxisSheetSettings& a) {
  const float k = a.xCount;
  a.xStep = (a.gridRight - a.gridLeft) / k;
  a.xGridStart = a.gridLeft + a.xStep;
  const float x_span = a.xStep * k;
  a.xGridEnd = a.gridLeft + x_span;
}

}  // namespace

std::optional<Placement> placementOfKey(std::string_view key) {
  if (key == "u" || key == "U") return Placement::Bottom;
  if (key == "m" || key == "M") return Placement::Middle;
  if (key == "o" || key == "O") return Placement::Top;
  return std::nullopt;
}

void placeOneAxis(AxisSheetSettings& a, Placement placement) {
  const OneAxisLayout& l = oneAxisLayout(placement);
  a.xLabelRow = l.xLabelRow;
  a.gridTop = l.gridTop;
  a.gridBottom = l.gridBottom;
  a.xAxisY = l.xAxisY;
  a.xAxisY2 = l.xAxisY2;
  a.yArrow1Row = l.yArrow1Row;
  a.yArrow1Char = *l.yArrow1Char;
  a.yArrow2Row = l.yArrow2Row;
  a.yArrow2Char = *l.yArrow2Char;
  a.originMarkRow = l.originMarkRow;
  a.gridLeft = 19;
  a.gridRight = 639;
  a.dimensionRow = l.dimensionRow;
  a.dimensionColumn = 68;
  a.titleRow = l.titleRow;
  a.yLogScale = l.yLogScale;
  a.xLogScale = 269;

  // Every intermediate is a float on purpose: the last grid line of a loop
  // is drawn or not by the rounding of these very sums.
  const float n = a.yCount;
  // In the middle placement yCount counts the divisions of one half, so the step divides only the
  // 239 rows above the axis.
  if (placement == Placement::Middle) {
    a.yStep = (a.xAxisY - a.gridTop) / n;
    a.yGridStart = a.xAxisY - a.yStep;
    const float upper_span = a.yStep * n;
    a.yGridEnd = a.xAxisY - upper_span;
    a.yLowerGridStart = a.xAxisY + a.yStep;
    // The lower half ends one step short of a full span: with yCount 4 the step is 59.75, the
    // upper lines go from 179.25 to 0 and the lower ones from 298.75 to 418.25.
    const float lower_lines = n - 1;
    const float lower_span = a.yStep * lower_lines;
    a.yLowerGridEnd = a.xAxisY + lower_span;
  } else {
    a.yStep = (a.gridBottom - a.gridTop) / n;
    a.yGridStart = a.gridBottom - a.yStep;
    const float span = a.yStep * n;
    a.yGridEnd = a.gridBottom - span;
  }
  placeXDivisions(a);
}

void selectActiveDiagram(AxisSheetSettings& a) {
  if (a.activeDiagram == 1) {
    a.gridTop = a.upperGridTop;
    a.gridBottom = a.upperGridBottom;
    a.yArrow1Row = a.upperYArrow1Row;
    a.yArrow2Row = a.upperYArrow2Row;
    a.originMarkRow = a.upperOriginMarkRow;
    a.dimensionRow = a.upperDimensionRow;
    a.titleRow = a.upperTitleRow;
    a.xCount = a.upperXCount;
    a.activeYCount = a.upperYCount;
    a.titleText = a.upperTitleText;
    a.titleColumn = a.upperTitleColumn;
  } else if (a.activeDiagram == 2) {
    a.gridTop = a.lowerGridTop;
    a.gridBottom = a.lowerGridBottom;
    a.yArrow1Row = a.lowerYArrow1Row;
    a.yArrow2Row = a.lowerYArrow2Row;
    a.originMarkRow = a.lowerOriginMarkRow;
    a.dimensionRow = a.lowerDimensionRow;
    a.titleRow = a.lowerTitleRow;
    a.xCount = a.lowerXCount;
    a.activeYCount = a.lowerYCount;
    a.titleText = a.lowerTitleText;
    a.titleColumn = a.lowerTitleColumn;
  }
}

// Both diagrams get the rows of this one placement, although each has its own key, so after a call
// only the active diagram's fields are certain to match its key.
void placeTwoDiagram(AxisSheetSettings& a, Placement placement) {
  const TwoDiagramLayout& l = twoDiagramLayout(placement);
  a.upperGridTop = l.upper.gridTop;
  a.lowerGridTop = l.lower.gridTop;
  a.upperGridBottom = l.upper.gridBottom;
  a.lowerGridBottom = l.lower.gridBottom;
  a.upperYArrow1Row = l.upper.yArrow1Row;
  a.lowerYArrow1Row = l.lower.yArrow1Row;
  a.upperYArrow2Row = l.upper.yArrow2Row;
  a.lowerYArrow2Row = l.lower.yArrow2Row;
  a.upperOriginMarkRow = l.upper.originMarkRow;
  a.lowerOriginMarkRow = l.lower.originMarkRow;
  a.upperDimensionRow = l.upper.dimensionRow;
  a.lowerDimensionRow = l.lower.dimensionRow;
  a.upperTitleRow = l.upper.titleRow;
  a.lowerTitleRow = l.lower.titleRow;
  a.gridLeft = 19;
  a.gridRight = 639;
  a.dimensionColumn = 68;
  a.xLogScale = 269;
  a.yArrow1Char = *l.yArrow1Char;
  a.yArrow2Char = *l.yArrow2Char;

  // Has to stand between the stores above and the derivation below: it reads the upper and lower
  // fields and fills gridTop, gridBottom, xCount and activeYCount, which the rest uses.
  selectActiveDiagram(a);

  const float n = a.activeYCount;
  switch (placement) {
    case Placement::Bottom: {
      a.xAxisY = a.gridBottom;
      // The second axis row lies inside the grid, 219 beside 220 in the upper diagram; the
      // one-axis bottom sheet has it outside, 462 beside 461.
      a.xAxisY2 = a.gridBottom - 1;
      a.yStep = (a.gridBottom - a.gridTop) / n;
      a.yGridStart = a.gridBottom - a.yStep;
      const float span = a.yStep * n;
      a.yGridEnd = a.gridBottom - span;
      break;
    }
    case Placement::Middle: {
      a.xAxisY = a.gridTop + 110;
      a.xAxisY2 = a.gridTop + 111;
      a.yStep = (a.xAxisY - a.gridTop) / n;
      a.yGridStart = a.xAxisY - a.yStep;
      const float span = a.yStep * n;
      a.yGridEnd = a.xAxisY - span;
      a.yLowerGridStart = a.xAxisY + a.yStep;
      // Here the lower half gets the full span: 5 divisions make steps of 22, and the upper
      // diagram's lines end at 0 and 220 around its axis at 110.
      a.yLowerGridEnd = a.xAxisY + span;
      break;
    }
    case Placement::Top: {
      a.xAxisY = a.gridTop;
      a.xAxisY2 = a.gridTop + 1;
      a.yStep = (a.gridBottom - a.gridTop) / n;
      const float span = a.yStep * n;
      // The lines run from the bottom edge up and stop one step below the axis: 4 divisions in the
      // upper diagram give a step of 55, a start of 236 and an end of 71.
      a.yGridStart = a.gridTop + span;
      a.yGridEnd = a.gridTop + a.yStep;
      break;
    }
  }
  placeXDivisions(a);
}

}  // namespace nb
