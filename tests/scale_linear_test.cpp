// SPDX-License-Identifier: GPL-2.0-or-later
// The linear scale drawn on a display: which rows and columns carry a
// dotted line, pixel by pixel, for the placements the dialogs produce.
#include <gtest/gtest.h>

#include <vector>

#include "axis_sheets/axis_placement.h"
#include "display/cell_font.h"
#include "scales/linear_scale.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::TestDisplay;

struct Sheet {
  TestDisplay t;
  AxisSheetSettings axis;
  Sheet() { t.display.setColours(8, 63); }
  int at(int x, int y) const { return t.display.frame().at(x, y); }
};

AxisSheetSettings oneAxis(Placement placement, float y_count, float x_count) {
  AxisSheetSettings a;
  a.yCount = y_count;
  a.xCount = x_count;
  placeOneAxis(a, placement);
  return a;
}

// Rows that carry a dotted line from column 18 to 638; fails unless the
// whole row is exactly that pattern in colour 8.
std::vector<int> dottedRows(const Sheet& s) {
  std::vector<int> rows;
  for (int y = 0; y < kScreenHeight; ++y) {
    if (s.at(20, y) == 0) continue;
    rows.push_back(y);
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool dot = x >= 18 && x <= 638 && x % 2 == 0;
      EXPECT_EQ(s.at(x, y), dot ? 8 : 0) << "row " << y << " column " << x;
    }
  }
  return rows;
}

// Columns that carry a dotted line from gridTop every second row.
std::vector<int> dottedColumns(const Sheet& s, int top, int bottom) {
  std::vector<int> columns;
  for (int x = 0; x < kScreenWidth; ++x) {
    if (s.at(x, top) == 0) continue;
    columns.push_back(x);
    for (int y = 0; y < kScreenHeight; ++y) {
      const bool dot = y >= top && y <= bottom && (y - top) % 2 == 0;
      EXPECT_EQ(s.at(x, y), dot ? 8 : 0) << "column " << x << " row " << y;
    }
  }
  return columns;
}

struct RowCase {
  const char* name;
  Placement placement;
  float count;
  std::vector<int> above, below;  // below: middle placement only
};

TEST(LinearScale, DivisionRowsOfTheOneAxisPlacements) {
  const RowCase cases[] = {
      // The ninth line of 10 lands just past row 0, so row 0 gets none.
      {"bottom 10", Placement::Bottom, 10, {46, 92, 138, 184, 230, 277, 323, 369, 415}, {}},
      {"bottom 4", Placement::Bottom, 4, {0, 115, 230, 346}, {}},
      {"middle 5", Placement::Middle, 5, {48, 96, 143, 191}, {287, 335, 382, 430}},
      {"middle 10", Placement::Middle, 10, {0, 24, 48, 72, 96, 120, 143, 167, 191, 215},
       {263, 287, 311, 335, 358, 382, 406, 430, 454}},
      {"top 5", Placement::Top, 5, {110, 202, 295, 387}, {}},
      // Negative and below-one counts start beyond their limit.
      {"bottom -5", Placement::Bottom, -5, {}, {}},
      {"bottom 0.5", Placement::Bottom, 0.5f, {}, {}},
      {"middle -3", Placement::Middle, -3, {}, {}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet upper;
    upper.axis = oneAxis(c.placement, c.count, 3);
    drawYDivisionLines(upper.t.display, upper.axis);
    EXPECT_EQ(dottedRows(upper), c.above);
    if (c.placement == Placement::Middle) {
      Sheet lower;
      lower.axis = upper.axis;
      drawLowerHalfDivisionLines(lower.t.display, lower.axis);
      EXPECT_EQ(dottedRows(lower), c.below);
    }
  }
}

TEST(LinearScale, TwoDiagramTopPlacementStartsOnTheBottomEdge) {
  Sheet s;
  s.axis.upperYCount = 4;
  s.axis.upperXCount = 2;
  s.axis.activeDiagram = 1;
  placeTwoDiagram(s.axis, Placement::Top);
  drawYDivisionLines(s.t.display, s.axis);
  EXPECT_EQ(dottedRows(s), (std::vector<int>{71, 126, 181, 236}));
}

TEST(LinearScale, TwoDiagramMiddleLowerHalfReachesTheBottomEdge) {
  Sheet s;
  s.axis.lowerYCount = 4;
  s.axis.lowerXCount = 2;
  s.axis.activeDiagram = 2;
  placeTwoDiagram(s.axis, Placement::Middle);
  drawLowerHalfDivisionLines(s.t.display, s.axis);
  // n lines below the axis at 349 (376.5 rounds to the even 376), the last
  // on the band's row 459.
  EXPECT_EQ(dottedRows(s), (std::vector<int>{376, 404, 432, 459}));
}

TEST(LinearScale, DivisionColumns) {
  struct ColumnCase {
    float count;
    std::vector<int> columns;
  } cases[] = {
      {10, {81, 143, 205, 267, 329, 391, 453, 515, 577, 639}},
      {7, {108, 196, 285, 373, 462, 550, 639}},
      {2.5f, {267, 515}},  // the last gap, up to the right edge, is half a division
      {1, {639}},
      {-4, {}},
  };
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.count);
    Sheet s;
    s.axis = oneAxis(Placement::Top, 5, c.count);
    drawXDivisionLines(s.t.display, s.axis);
    EXPECT_EQ(dottedColumns(s, 18, 479), c.columns);
  }
}

bool cellShows(const Display& d, int row, int column, unsigned char code) {
  for (int r = 0; r < 16; ++r) {
    for (int b = 0; b < 8; ++b) {
      const bool ink = (kCellFont[code][r] & (0x80 >> b)) != 0;
      if ((d.frame().at(8 * (column - 1) + b, 16 * (row - 1) + r) == 8) != ink) return false;
    }
  }
  return true;
}

TEST(LinearScale, YAxisMarksInColumnTwo) {
  struct MarkCase {
    Placement placement;
    int up_row, down_row, origin_row;  // 0: no such arrow
  } cases[] = {
      {Placement::Bottom, 1, 0, 29},  // both arrows up, the second over the first
      {Placement::Middle, 1, 30, 16},
      {Placement::Top, 0, 30, 2},
  };
  for (const MarkCase& c : cases) {
    Sheet s;
    s.axis = oneAxis(c.placement, 4, 4);
    printYAxisMarks(s.t.display, s.axis);
    if (c.up_row) {
      EXPECT_TRUE(cellShows(s.t.display, c.up_row, 2, 24));
    }
    if (c.down_row) {
      EXPECT_TRUE(cellShows(s.t.display, c.down_row, 2, 25));
    }
    EXPECT_TRUE(cellShows(s.t.display, c.origin_row, 2, 'O'));
    // Nothing outside column 2, which lies left of the grid.
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (x < 8 || x > 15) {
          ASSERT_EQ(s.at(x, y), 0) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace nb
