// SPDX-License-Identifier: GPL-2.0-or-later
// The placement tables: fixed geometry per placement and the derived steps
// and grid-line ends, in single precision.
#include <gtest/gtest.h>

#include <string>

#include "axis_sheets/axis_placement.h"

namespace nb {
namespace {

// Pins the pixel positions, text rows and grid steps that the placement functions write into an
// AxisSheetSettings for axes at the bottom, in the middle or at the top. Each table-driven test
// fills in the division counts, calls the placement function and compares the fields it wrote with
// literal numbers. For two diagrams the same call stores both sets of geometry and also loads the
// active diagram into shared working fields. The last test then switches those working fields to
// the other diagram without placing again, so it depends on the placement call made before it.
const std::string kUp(1, '\x18'), kDown(1, '\x19');

TEST(Placement, KeysInEitherCaseAndNothingElse) {
  EXPECT_EQ(placementOfKey("u"), Placement::Bottom);
  EXPECT_EQ(placementOfKey("U"), Placement::Bottom);
  EXPECT_EQ(placementOfKey("m"), Placement::Middle);
  EXPECT_EQ(placementOfKey("M"), Placement::Middle);
  EXPECT_EQ(placementOfKey("o"), Placement::Top);
  EXPECT_EQ(placementOfKey("O"), Placement::Top);
  // The whole string has to match: a doubled letter or a leading blank is refused just like an
  // unknown key.
  for (const char* key : {"", "x", "0", "uu", "\r", "\x1b", " u"}) {
    EXPECT_FALSE(placementOfKey(key)) << key;
  }
  // The length is passed explicitly because the text starts with a null byte. Built from the
  // literal alone, the string would be empty and repeat the first case of the loop.
  EXPECT_FALSE(placementOfKey(std::string("\0K", 2)));  // an arrow key
}

TEST(Placement, OneAxisFixedValues) {
  struct Case {
    Placement placement;
    float xLabelRow, gridTop, gridBottom, xAxisY, xAxisY2, yArrow1Row, yArrow2Row;
    std::string arrow1, arrow2;
    float originMarkRow, dimensionRow, titleRow, yLogScale;
  } cases[] = {
      {Placement::Bottom, 30, 0, 461, 461, 462, 1, 1, kUp, kUp, 29, 30, 1, 200},
      {Placement::Middle, 17, 0, 479, 239, 240, 1, 30, kUp, kDown, 16, 17, 1, 103.91f},
      {Placement::Top, 1, 18, 479, 18, 17, 30, 30, kDown, kDown, 2, 1, 30, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.placement));
    AxisSheetSettings a;
    a.yCount = 5;
    a.xCount = 3;
    placeOneAxis(a, c.placement);
    EXPECT_EQ(a.xLabelRow, c.xLabelRow);
    EXPECT_EQ(a.gridTop, c.gridTop);
    EXPECT_EQ(a.gridBottom, c.gridBottom);
    EXPECT_EQ(a.xAxisY, c.xAxisY);
    EXPECT_EQ(a.xAxisY2, c.xAxisY2);
    EXPECT_EQ(a.yArrow1Row, c.yArrow1Row);
    EXPECT_EQ(a.yArrow2Row, c.yArrow2Row);
    EXPECT_EQ(a.yArrow1Char, c.arrow1);
    EXPECT_EQ(a.yArrow2Char, c.arrow2);
    EXPECT_EQ(a.originMarkRow, c.originMarkRow);
    // The left and right edges, the dimension column and the X log scale are literals here because
    // they are the same for all three placements.
    EXPECT_EQ(a.gridLeft, 19);
    EXPECT_EQ(a.gridRight, 639);
    EXPECT_EQ(a.dimensionRow, c.dimensionRow);
    EXPECT_EQ(a.dimensionColumn, 68);
    EXPECT_EQ(a.titleRow, c.titleRow);
    EXPECT_EQ(a.yLogScale, c.yLogScale);
    EXPECT_EQ(a.xLogScale, 269);
  }
}

TEST(Placement, OneAxisDerivedValues) {
  struct Case {
    const char* name;
    Placement placement;
    float n, k;
    // Lines are counted from the grid's bottom edge upwards, or from the axis in the middle
    // placement. Bottom with n = 5 gives a step of 461 / 5 = 92.2, a first line at 461 - 92.2 =
    // 368.8 and an end at the top edge, 0. In X, k = 3 gives (639 - 19) / 3 = 206.67 and a first
    // line at 19 + 206.67 = 225.67.
    float yStep, yGridStart, yGridEnd, xStep, xGridStart, xGridEnd;
  } cases[] = {
      // yStep x n rounds back to exactly 461 in single precision, so the
      // last line's limit is exactly the top edge.
      {"bottom 5 3", Placement::Bottom, 5, 3, 92.2f, 368.8f, 0, 206.666672f, 225.666672f, 639},
      {"middle 4", Placement::Middle, 4, 10, 59.75f, 179.25f, 0, 62, 81, 639},
      {"top 4", Placement::Top, 4, 7, 115.25f, 363.75f, 18, 88.5714264f, 107.571426f, 639},
      {"bottom 10", Placement::Bottom, 10, 2.5f, 46.1f, 414.9f, 0, 248, 267, 639},
      // Negative and fractional counts go through unchanged.
      {"bottom -5", Placement::Bottom, -5, -2, -92.2f, 553.2f, 0, -310, -291, 639},
      {"top 0.5", Placement::Top, 0.5f, 0.5f, 922, -443, 18, 1240, 1259, 639},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AxisSheetSettings a;
    a.yCount = c.n;
    a.xCount = c.k;
    placeOneAxis(a, c.placement);
    // Steps and starts come from a rounded division, so they are compared within a few units in
    // the last place. The ends are grid edges and must match exactly.
    EXPECT_FLOAT_EQ(a.yStep, c.yStep);
    EXPECT_FLOAT_EQ(a.yGridStart, c.yGridStart);
    EXPECT_EQ(a.yGridEnd, c.yGridEnd);
    EXPECT_FLOAT_EQ(a.xStep, c.xStep);
    EXPECT_FLOAT_EQ(a.xGridStart, c.xGridStart);
    EXPECT_EQ(a.xGridEnd, c.xGridEnd);
  }
}

TEST(Placement, OneAxisMiddleLowerHalfAndUntouchedFields) {
  AxisSheetSettings a;
  a.yCount = 4;
  a.xCount = 3;
  placeOneAxis(a, Placement::Middle);
  // The step is 239 / 4 = 59.75, so the lines below the axis run from 239 + 59.75 to 239 + 3 x
  // 59.75. Quarters are exact in single precision, which allows an exact comparison.
  EXPECT_EQ(a.yLowerGridStart, 298.75f);
  EXPECT_EQ(a.yLowerGridEnd, 418.25f);  // n - 1 lines below: none computed at 478

  // Bottom and top leave the lower-half fields as the sheet before left them.
  a.yCount = 10;
  placeOneAxis(a, Placement::Bottom);
  EXPECT_EQ(a.yLowerGridStart, 298.75f);
  EXPECT_EQ(a.yLowerGridEnd, 418.25f);
}

// Filled by position both in the table and from the settings. All fields are floats, so a changed
// order would still compile and compare the wrong values.
struct DiagramRow {
  float gridTop, gridBottom, yArrow1Row, yArrow2Row, originMarkRow, dimensionRow, titleRow;
};

TEST(Placement, TwoDiagramFixedValues) {
  struct Case {
    Placement placement;
    DiagramRow upper, lower;
    std::string arrow1, arrow2;
  } cases[] = {
      {Placement::Bottom, {0, 220, 1, 1, 14, 15, 1}, {240, 460, 16, 16, 29, 30, 16}, kUp, kUp},
      {Placement::Middle, {0, 220, 1, 14, 8, 8, 1}, {239, 479, 16, 30, 22, 23, 30}, kUp, kDown},
      {Placement::Top, {16, 236, 15, 15, 2, 1, 15}, {259, 479, 30, 30, 17, 16, 30}, kDown, kDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.placement));
    AxisSheetSettings a;
    a.upperYCount = a.lowerYCount = 4;
    a.upperXCount = a.lowerXCount = 4;
    // Chooses which diagram the working fields take; the upper and lower fields are filled for
    // both.
    a.activeDiagram = 1;
    placeTwoDiagram(a, c.placement);
    const DiagramRow upper{a.upperGridTop,       a.upperGridBottom,  a.upperYArrow1Row,
                           a.upperYArrow2Row,    a.upperOriginMarkRow, a.upperDimensionRow,
                           a.upperTitleRow};
    const DiagramRow lower{a.lowerGridTop,       a.lowerGridBottom,  a.lowerYArrow1Row,
                           a.lowerYArrow2Row,    a.lowerOriginMarkRow, a.lowerDimensionRow,
                           a.lowerTitleRow};
    for (const auto& [got, want] : {std::pair{upper, c.upper}, std::pair{lower, c.lower}}) {
      EXPECT_EQ(got.gridTop, want.gridTop);
      EXPECT_EQ(got.gridBottom, want.gridBottom);
      EXPECT_EQ(got.yArrow1Row, want.yArrow1Row);
      EXPECT_EQ(got.yArrow2Row, want.yArrow2Row);
      EXPECT_EQ(got.originMarkRow, want.originMarkRow);
      EXPECT_EQ(got.dimensionRow, want.dimensionRow);
      EXPECT_EQ(got.titleRow, want.titleRow);
    }
    EXPECT_EQ(a.gridLeft, 19);
    EXPECT_EQ(a.gridRight, 639);
    EXPECT_EQ(a.dimensionColumn, 68);
    EXPECT_EQ(a.xLogScale, 269);
    EXPECT_EQ(a.yArrow1Char, c.arrow1);
    EXPECT_EQ(a.yArrow2Char, c.arrow2);
    // The working fields are the upper diagram's.
    EXPECT_EQ(a.gridTop, c.upper.gridTop);
    EXPECT_EQ(a.titleRow, c.upper.titleRow);
  }
}

TEST(Placement, TwoDiagramDerivedValues) {
  struct Case {
    const char* name;
    Placement placement;
    float diagram;
    float xAxisY, xAxisY2, yStep, yGridStart, yGridEnd;
    float yLowerGridStart, yLowerGridEnd;  // middle only
  } cases[] = {
      {"bottom upper", Placement::Bottom, 1, 220, 219, 55, 165, 0, 0, 0},
      {"bottom lower", Placement::Bottom, 2, 460, 459, 55, 405, 240, 0, 0},
      {"middle upper", Placement::Middle, 1, 110, 111, 27.5f, 82.5f, 0, 137.5f, 220},
      {"middle lower", Placement::Middle, 2, 349, 350, 27.5f, 321.5f, 239, 376.5f, 459},
      {"top upper", Placement::Top, 1, 16, 17, 55, 236, 71, 0, 0},
      {"top lower", Placement::Top, 2, 259, 260, 55, 479, 314, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AxisSheetSettings a;
    a.upperYCount = a.lowerYCount = 4;
    a.upperXCount = 10;
    a.lowerXCount = 7;
    a.activeDiagram = c.diagram;
    placeTwoDiagram(a, c.placement);
    EXPECT_EQ(a.xAxisY, c.xAxisY);
    EXPECT_EQ(a.xAxisY2, c.xAxisY2);
    EXPECT_EQ(a.yStep, c.yStep);
    EXPECT_EQ(a.yGridStart, c.yGridStart);
    EXPECT_EQ(a.yGridEnd, c.yGridEnd);
    // The zeros in the other rows are fillers and are not compared.
    if (c.placement == Placement::Middle) {
      EXPECT_EQ(a.yLowerGridStart, c.yLowerGridStart);
      EXPECT_EQ(a.yLowerGridEnd, c.yLowerGridEnd);
    }
    // The X counts differ, so the step shows which diagram was used: 620 / 10 = 62 for the upper,
    // 620 / 7 = 88.57 for the lower.
    EXPECT_FLOAT_EQ(a.xStep, c.diagram == 1 ? 62.0f : 88.5714264f);
    EXPECT_EQ(a.xGridStart, 19 + a.xStep);
    EXPECT_EQ(a.xGridEnd, 639);
  }
}

TEST(Placement, SelectActiveDiagramCopiesTheNamedDiagramOnly) {
  AxisSheetSettings a;
  a.upperXCount = 2;
  a.upperYCount = 3;
  a.upperTitleText = "Strom";
  a.upperTitleColumn = 39;
  a.lowerXCount = 5;
  a.lowerYCount = 8;
  a.lowerTitleText = "Spannung";
  a.lowerTitleColumn = 38;
  a.activeDiagram = 1;
  // Stores the rows and grid edges of both diagrams, which the selection below copies from.
  placeTwoDiagram(a, Placement::Bottom);

  a.activeDiagram = 2;
  selectActiveDiagram(a);
  EXPECT_EQ(a.xCount, 5);
  EXPECT_EQ(a.activeYCount, 8);
  EXPECT_EQ(a.titleText, "Spannung");
  EXPECT_EQ(a.titleColumn, 38);
  EXPECT_EQ(a.gridTop, 240);
  EXPECT_EQ(a.gridBottom, 460);
  EXPECT_EQ(a.yArrow1Row, 16);
  EXPECT_EQ(a.yArrow2Row, 16);
  EXPECT_EQ(a.originMarkRow, 29);
  EXPECT_EQ(a.dimensionRow, 30);
  EXPECT_EQ(a.titleRow, 16);

  const AxisSheetSettings before = a;
  // The selector is a float and must equal 1 or 2. If 1.5 were cut to 1, the upper diagram's count
  // 2 and "Strom" would replace the lower one's 5 and "Spannung".
  for (float other : {0.0f, 3.0f, -1.0f, 1.5f}) {
    a.activeDiagram = other;
    selectActiveDiagram(a);
    EXPECT_EQ(a.xCount, before.xCount);
    EXPECT_EQ(a.titleText, before.titleText);
    EXPECT_EQ(a.gridTop, before.gridTop);
  }
}

}  // namespace
}  // namespace nb
