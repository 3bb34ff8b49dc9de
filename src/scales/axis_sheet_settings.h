// SPDX-License-Identifier: GPL-2.0-or-later
// The settings record of menu items 1 to 6: the dialogs fill its answers,
// the placement derives the geometry, the drawing only reads it.  Every
// number starts at 0 and every text empty, and nothing is ever reset.
#pragma once

#include <string>

namespace nb {

struct AxisSheetSettings {
  // Answers of the one-axis dialogs.
  std::string xUnitWord, yUnitWord;  // "Dekaden" or "Teile"
  std::string placementKey;
  float yCount = 0, xCount = 0;
  std::string titleText, xDimensionText;
  float titleColumn = 0;

  // Answers of the two-diagram dialogs.
  std::string upperPlacementKey, lowerPlacementKey;
  float upperYCount = 0, upperXCount = 0, lowerYCount = 0, lowerXCount = 0;
  std::string upperTitleText, lowerTitleText;
  float upperTitleColumn = 0, lowerTitleColumn = 0;
  float activeDiagram = 0;  // 1 upper, 2 lower
  float activeYCount = 0;

  // Geometry: pixel rows/columns, text rows/columns, steps and scales.
  float xLabelRow = 0;
  float gridTop = 0, gridBottom = 0, gridLeft = 0, gridRight = 0;
  float xAxisY = 0, xAxisY2 = 0;
  float yArrow1Row = 0, yArrow2Row = 0;
  std::string yArrow1Char, yArrow2Char;  // code 24 (up) or 25 (down)
  float originMarkRow = 0;
  float dimensionRow = 0, dimensionColumn = 0;
  float titleRow = 0;
  float yStep = 0, yGridStart = 0, yGridEnd = 0;
  float yLowerGridStart = 0, yLowerGridEnd = 0;
  float xStep = 0, xGridStart = 0, xGridEnd = 0;
  float yLogScale = 0, xLogScale = 0;

  // Per-diagram geometry of the two-diagram sheets.
  float upperGridTop = 0, lowerGridTop = 0;
  float upperGridBottom = 0, lowerGridBottom = 0;
  float upperYArrow1Row = 0, lowerYArrow1Row = 0;
  float upperYArrow2Row = 0, lowerYArrow2Row = 0;
  float upperOriginMarkRow = 0, lowerOriginMarkRow = 0;
  float upperDimensionRow = 0, lowerDimensionRow = 0;
  float upperTitleRow = 0, lowerTitleRow = 0;
};

}  // namespace nb
