// SPDX-License-Identifier: GPL-2.0-or-later
// Frame, texts and closing box of the axis sheets, and the order in which
// the four drawings put lines and opaque text cells on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axis_sheets/axis_placement.h"
#include "display/cell_font.h"
#include "scales/sheet_drawings.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::TestDisplay;

struct Sheet {
  TestDisplay t;
  AxisSheetSettings axis;
  explicit Sheet(Placement placement, float y_count = 5, float x_count = 3) {
    t.display.setColours(8, 63);
    axis.yCount = y_count;
    axis.xCount = x_count;
    placeOneAxis(axis, placement);
  }
  Display& d() { return t.display; }
  int at(int x, int y) const { return t.display.frame().at(x, y); }

  // The character a cell shows, '?' when its pixels are no character.
  char cell(int row, int column) const {
    for (int code = 0; code < 256; ++code) {
      bool same = true;
      for (int r = 0; r < 16 && same; ++r) {
        for (int b = 0; b < 8 && same; ++b) {
          same = (at(8 * (column - 1) + b, 16 * (row - 1) + r) != 0) ==
                 ((kCellFont[code][r] & (0x80 >> b)) != 0);
        }
      }
      if (same) return code == 0 ? ' ' : static_cast<char>(code);
    }
    return '?';
  }
  std::string cells(int row, int column, int length) const {
    std::string text;
    for (int c = column; c < column + length; ++c) text += cell(row, c);
    return text;
  }
};

TEST(SheetFrame, DoubledYAxisSingleRightEdgeAndDoubledXAxis) {
  struct Case {
    Placement placement;
    int top, bottom, axis1, axis2;
  } cases[] = {
      {Placement::Bottom, 0, 461, 461, 462},
      {Placement::Middle, 0, 479, 239, 240},
      {Placement::Top, 18, 479, 18, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top + c.axis1);
    Sheet s(c.placement);
    drawSheetFrame(s.d(), s.axis);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool column = (x == 18 || x == 19 || x == 639) && y >= c.top && y <= c.bottom;
        const bool row = (y == c.top || y == c.bottom || y == c.axis1 || y == c.axis2) && x >= 19;
        ASSERT_EQ(s.at(x, y), column || row ? 8 : 0) << x << "," << y;
      }
    }
  }
}

TEST(SheetTexts, TitleThenDimensionArrowAndText) {
  Sheet s(Placement::Bottom);
  s.axis.titleText = "Messung";
  s.axis.titleColumn = 38;
  s.axis.xDimensionText = "Hz";
  printSheetTexts(s.d(), s.axis);
  EXPECT_EQ(s.cells(1, 37, 9), " Messung ");
  EXPECT_EQ(s.cells(30, 67, 8), " \xC4\xC4\x1A Hz ");

  // Empty texts: no title cell is touched; the arrow stays.
  Sheet e(Placement::Middle);
  e.axis.titleColumn = 42;
  printSheetTexts(e.d(), e.axis);
  for (int x = 0; x < kScreenWidth; ++x) {
    for (int y = 0; y < 16; ++y) ASSERT_EQ(e.at(x, y), 0);
  }
  EXPECT_EQ(e.cells(17, 68, 3), "\xC4\xC4\x1A");
}

TEST(SheetTexts, DimensionTextsThatDoNotFitMoveToTheNextRow) {
  // Nine characters fit behind the arrow.
  Sheet nine(Placement::Middle);
  nine.axis.xDimensionText = "123456789";
  printSheetTexts(nine.d(), nine.axis);
  EXPECT_EQ(nine.cells(17, 72, 9), "123456789");

  // Ten go to column 1 of the next row.
  Sheet ten(Placement::Middle);
  ten.axis.xDimensionText = "1234567890";
  printSheetTexts(ten.d(), ten.axis);
  EXPECT_EQ(ten.cells(17, 68, 4), "\xC4\xC4\x1A ");
  EXPECT_EQ(ten.cells(17, 72, 9), "         ");
  EXPECT_EQ(ten.cells(18, 1, 10), "1234567890");

  // On row 30 that line end scrolls the screen up one text row.
  Sheet bottom(Placement::Bottom);
  drawSheetFrame(bottom.d(), bottom.axis);
  bottom.axis.xDimensionText = "Frequenzen";
  printSheetTexts(bottom.d(), bottom.axis);
  EXPECT_EQ(bottom.cells(29, 68, 3), "\xC4\xC4\x1A");
  EXPECT_EQ(bottom.cells(30, 1, 10), "Frequenzen");
  EXPECT_EQ(bottom.at(100, 461 - 16), 8);  // the X axis moved up with it
  EXPECT_EQ(bottom.at(100, 462 - 16), 8);
  EXPECT_EQ(bottom.at(100, 461), 0);
}

TEST(SheetTexts, LongTitles) {
  // 80 characters at column 2 go to the next row; on row 30 they scroll.
  Sheet top(Placement::Top);
  top.axis.titleText = std::string(80, 'A');
  top.axis.titleColumn = 2;
  drawSheetFrame(top.d(), top.axis);
  printSheetTexts(top.d(), top.axis);
  EXPECT_EQ(top.cells(30, 1, 80), std::string(80, 'A'));
  EXPECT_EQ(top.at(100, 479 - 16), 8);  // the bottom edge, one text row up
  // The dimension (row 1) is printed after the scroll, on row 1.
  EXPECT_EQ(top.cells(1, 68, 3), "\xC4\xC4\x1A");

  // 81 characters from column 1 run on into the next row.
  Sheet b(Placement::Bottom);
  b.axis.titleText = std::string(81, 'B');
  b.axis.titleColumn = 1;
  printSheetTexts(b.d(), b.axis);
  EXPECT_EQ(b.cells(1, 1, 80), std::string(80, 'B'));
  EXPECT_EQ(b.cells(2, 1, 2), "B ");

  // Beyond 82 characters the column is held at 1 and the title runs on.
  Sheet m(Placement::Middle);
  m.axis.titleText = std::string(100, 'C') + "D";
  m.axis.titleColumn = 1;
  printSheetTexts(m.d(), m.axis);
  EXPECT_EQ(m.cells(2, 1, 22), std::string(20, 'C') + "D ");
}

TEST(ClosingBox, FromEitherLeftColumn) {
  for (float left : {19.0f, 18.0f}) {
    Sheet s(Placement::Top);
    drawClosingBox(s.d(), s.axis, left);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool edge = ((x == left || x == 639) && y >= 18) ||
                          ((y == 18 || y == 479) && x >= left);
        ASSERT_EQ(s.at(x, y), edge ? 8 : 0) << left << ": " << x << "," << y;
      }
    }
  }
}

AxisSheetSettings withKeys(std::string one_axis, std::string upper, std::string lower,
                           float active_diagram) {
  AxisSheetSettings a;
  a.placementKey = std::move(one_axis);
  a.upperPlacementKey = std::move(upper);
  a.lowerPlacementKey = std::move(lower);
  a.activeDiagram = active_diagram;
  return a;
}

TEST(MiddlePlacementTest, ReadsTheKeyOfTheSheetBeingDrawn) {
  struct Case {
    const char *one_axis, *upper, *lower;
    float active;
    bool one_axis_middle, two_diagram_middle;
  } cases[] = {
      {"u", "M", "m", 2, false, true},
      {"u", "M", "o", 2, false, false},
      {"u", "M", "o", 1, false, true},
      {"M", "m", "m", 0, true, false},
      {"m", "u", "u", 1, true, false},
  };
  for (const Case& c : cases) {
    const AxisSheetSettings a = withKeys(c.one_axis, c.upper, c.lower, c.active);
    EXPECT_EQ(sheetHasMiddlePlacement(a, SheetFamily::OneAxis), c.one_axis_middle);
    EXPECT_EQ(sheetHasMiddlePlacement(a, SheetFamily::TwoDiagram), c.two_diagram_middle);
  }
}

TEST(SheetOrder, LateTextsBlankTheLinesAndTheBoxRestoresTheEdges) {
  // Bottom placement: the title on row 1 lies across the top edge.
  using Drawing = void (*)(Display&, const AxisSheetSettings&, SheetFamily);
  for (Drawing draw : {Drawing{drawSheetXLogYLin}, Drawing{drawSheetXLinYLog},
                       Drawing{drawSheetXLogYLog}}) {
    Sheet s(Placement::Bottom, 5, 3);
    s.axis.titleText = "Messung";
    s.axis.titleColumn = 38;
    draw(s.d(), s.axis, SheetFamily::OneAxis);
    // The title cells show the title alone below their first pixel row,
    for (int x = 8 * 37; x < 8 * 44; ++x) {
      EXPECT_EQ(s.at(x, 0), 8) << x;  // which the closing box drew again
      for (int y = 1; y < 16; ++y) {
        const bool ink = kCellFont[static_cast<unsigned char>("Messung"[x / 8 - 37])][y] &
                         (0x80 >> (x % 8));
        ASSERT_EQ(s.at(x, y) != 0, ink != 0) << x << "," << y;
      }
    }
  }
}

TEST(SheetOrder, LinearSheetDrawsEveryLineOverItsTexts) {
  Sheet s(Placement::Top, 5, 10);
  s.axis.titleText = "Kennlinie";  // row 30, columns 37 to 45
  s.axis.titleColumn = 37;
  s.axis.xDimensionText = "U/V";
  drawSheetXLinYLin(s.d(), s.axis, SheetFamily::OneAxis);
  // The bottom edge (row 479) runs through the title cells, the dotted
  // column 329 through both the title and, on row 1, nothing else.
  for (int x = 8 * 36; x < 8 * 45; ++x) EXPECT_EQ(s.at(x, 479), 8) << x;
  for (int y = 464; y <= 478; y += 2) EXPECT_EQ(s.at(329, y), 8) << y;
  EXPECT_EQ(s.at(329, 17), 8);  // second X axis row, above the grid top
  // The closing box from column 18 closes the doubled Y axis.
  EXPECT_EQ(s.at(18, 18), 8);
  EXPECT_EQ(s.at(18, 479), 8);
  EXPECT_EQ(s.at(100, 18), 8);
}

TEST(SheetOrder, MiddleSheetsGetTheirLowerLines) {
  // Linear Y: dotted rows under the axis; logarithmic Y: a second stack of
  // decades above the axis.  "M" draws what "m" draws.
  for (const char* key : {"m", "M"}) {
    Sheet lin(Placement::Middle, 5, 3);
    lin.axis.placementKey = key;
    drawSheetXLogYLin(lin.d(), lin.axis, SheetFamily::OneAxis);
    for (int y : {287, 335, 382, 430}) EXPECT_EQ(lin.at(20, y), 8) << key << y;
    EXPECT_EQ(lin.at(21, 287), 0);

    Sheet log(Placement::Middle, 1, 3);
    log.axis.placementKey = key;
    drawSheetXLinYLog(log.d(), log.axis, SheetFamily::OneAxis);
    for (int y : {167, 125, 95, 72, 53, 37, 23, 11}) EXPECT_EQ(log.at(100, y), 8) << key << y;
    for (int y : {407, 365, 335, 312, 293, 277, 263, 251}) EXPECT_EQ(log.at(100, y), 8) << key << y;
  }
  // "u" after a two-diagram sheet with middle keys: no lines below the axis.
  Sheet s(Placement::Bottom, 5, 3);
  const AxisSheetSettings keys = withKeys("u", "m", "m", 2);
  s.axis.placementKey = keys.placementKey;
  s.axis.upperPlacementKey = keys.upperPlacementKey;
  s.axis.lowerPlacementKey = keys.lowerPlacementKey;
  s.axis.activeDiagram = keys.activeDiagram;
  s.axis.yLowerGridStart = 300;  // left over from a middle sheet
  s.axis.yLowerGridEnd = 400;
  drawSheetXLogYLin(s.d(), s.axis, SheetFamily::OneAxis);
  // (The lower half would put its lines on rows 300 and 392.)
  EXPECT_EQ(s.at(20, 300), 0);
  EXPECT_EQ(s.at(20, 392), 0);
  EXPECT_EQ(s.at(20, 369), 8);  // a division line of the upper part
}

}  // namespace
}  // namespace nb
