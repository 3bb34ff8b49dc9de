// SPDX-License-Identifier: GPL-2.0-or-later
// Finished sheets of menu items 1 to 6 through the whole program, checked
// pixel by pixel at the rows, columns and cells the sheet geometry fixes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

#include "display/cell_font.h"
#include "display/display.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::runScript;

constexpr int kInk = 8;

// True when the cells show `text`'s characters in pixel rows from..to of
// each cell (the other rows may carry a line drawn later).
::testing::AssertionResult glyphsAt(const HeadlessRun& run, int row, int column,
                                    const std::string& text, int from = 0, int to = 15) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    for (int r = from; r <= to; ++r) {
      for (int b = 0; b < 8; ++b) {
        const int x = 8 * (column - 1 + static_cast<int>(i)) + b, y = 16 * (row - 1) + r;
        const bool ink = (kCellFont[code][r] & (0x80 >> b)) != 0;
        if (run.pixel(x, y) != (ink ? kInk : 0)) {
          return ::testing::AssertionFailure()
                 << "cell " << row << "," << column + i << " pixel " << x << "," << y;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Rows of column x (from..to) that are set, for a column no vertical line
// or text crosses.
std::set<int> setRows(const HeadlessRun& run, int x, int from, int to) {
  std::set<int> rows;
  for (int y = from; y <= to; ++y) {
    if (run.pixel(x, y) != 0) rows.insert(y);
  }
  return rows;
}

std::set<int> setColumns(const HeadlessRun& run, int y, int from, int to) {
  std::set<int> columns;
  for (int x = from; x <= to; ++x) {
    if (run.pixel(x, y) != 0) columns.insert(x);
  }
  return columns;
}

void expectSolidColumn(const HeadlessRun& run, int x, int from, int to) {
  for (int y = from; y <= to; ++y) ASSERT_EQ(run.pixel(x, y), kInk) << x << "," << y;
}

void expectSolidRow(const HeadlessRun& run, int y, int from, int to) {
  for (int x = from; x <= to; ++x) ASSERT_EQ(run.pixel(x, y), kInk) << x << "," << y;
}

void expectOnlyInkAndGround(const HeadlessRun& run) {
  EXPECT_EQ(run.display->frame().backgroundCode, 63);
  for (std::uint8_t p : run.display->frame().pixels) ASSERT_TRUE(p == 0 || p == kInk) << int(p);
}

TEST(FinishedSheet, Item1LogXLinYBottom) {
  const auto run = runScript("1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}");
  expectOnlyInkAndGround(run);
  // Doubled Y axis and right edge from the top edge to the X axis.
  expectSolidColumn(run, 18, 0, 461);
  expectSolidColumn(run, 19, 0, 462);
  expectSolidColumn(run, 639, 0, 462);
  EXPECT_EQ(run.pixel(18, 462), 0);
  expectSolidRow(run, 461, 19, 639);
  expectSolidRow(run, 462, 19, 639);
  EXPECT_EQ(setColumns(run, 463, 0, 639).size(), 0u);
  // Column 22 crosses only the edges, the axis and the Y divisions: the
  // top edge, 4 dotted rows (none on row 0), the two axis rows.
  EXPECT_EQ(setRows(run, 22, 0, 463), (std::set<int>{0, 92, 184, 277, 369, 461, 462}));
  EXPECT_EQ(setRows(run, 23, 0, 463), (std::set<int>{0, 461, 462}));
  // Decade boundaries 19, 225, 432, 638 over the full grid height.
  for (int x : {225, 432, 638}) expectSolidColumn(run, x, 0, 461);
  EXPECT_EQ(setColumns(run, 300, 19, 81), (std::set<int>{19, 81}));  // 20 lies 62 px right
  // The title on row 1 with the top edge drawn again through its cells.
  EXPECT_TRUE(glyphsAt(run, 1, 38, "Messung", 1));
  expectSolidRow(run, 0, 19, 639);
  // Marks: the second up arrow over the first, the zero at row 29.
  EXPECT_TRUE(glyphsAt(run, 1, 2, "\x18"));
  EXPECT_TRUE(glyphsAt(run, 29, 2, "O"));
  // Dimension and decade labels on row 30.
  EXPECT_TRUE(glyphsAt(run, 30, 68, "\xC4\xC4\x1A Hz"));
  EXPECT_TRUE(glyphsAt(run, 30, 3, "1O"));
  EXPECT_TRUE(glyphsAt(run, 30, 28, "1OO"));
  EXPECT_TRUE(glyphsAt(run, 30, 54, "1k"));
  EXPECT_TRUE(glyphsAt(run, 30, 78, "1Ok"));
}

TEST(FinishedSheet, Item2LogXLogYMiddle) {
  const auto run = runScript("2m2{Enter}4{Enter}Dämpfung{Enter}f/Hz{Enter}");
  expectOnlyInkAndGround(run);
  expectSolidRow(run, 239, 19, 639);
  expectSolidRow(run, 240, 19, 639);
  // Two stacks of two decades, both growing upward: from 479 and from 239.
  EXPECT_EQ(setRows(run, 100, 0, 479),
            (std::set<int>{0,   5,   11,  18,  26,  36,  47,  62,  83,  119, 125, 131, 138,
                           146, 155, 167, 182, 203, 239, 240, 245, 251, 258, 266, 276, 287,
                           302, 323, 359, 365, 371, 378, 386, 395, 407, 422, 443, 479}));
  for (int x : {174, 329, 484, 638}) {
    expectSolidColumn(run, x, 16, 255);
    expectSolidColumn(run, x, 272, 479);
  }
  EXPECT_TRUE(glyphsAt(run, 1, 38, "D\x84mpfung", 1));
  // Dimension and labels on row 17, inside the grid, over its lines.
  EXPECT_TRUE(glyphsAt(run, 17, 68, "\xC4\xC4\x1A f/Hz"));
  EXPECT_TRUE(glyphsAt(run, 17, 3, "1O"));
  EXPECT_TRUE(glyphsAt(run, 17, 22, "1OO"));
  EXPECT_TRUE(glyphsAt(run, 17, 41, "1k"));
  EXPECT_TRUE(glyphsAt(run, 17, 60, "1Ok"));
  EXPECT_TRUE(glyphsAt(run, 17, 77, "1OOk"));
  // A logarithmic Y axis has no marks in column 2.
  for (int y = 0; y < 480; ++y) {
    for (int x = 8; x < 16; ++x) {
      if (y < 256 || y > 271) {
        ASSERT_EQ(run.pixel(x, y), 0) << x << "," << y;
      }
    }
  }
}

TEST(FinishedSheet, Item3LinXLinYTop) {
  const auto run = runScript("3o5{Enter}10{Enter}Kennlinie{Enter}U/V{Enter}");
  expectOnlyInkAndGround(run);
  // X axis on the top edge (18) and the row above it (17).
  expectSolidRow(run, 18, 18, 639);  // the closing box starts at column 18
  expectSolidRow(run, 17, 19, 639);
  EXPECT_EQ(run.pixel(18, 17), 0);
  EXPECT_EQ(setRows(run, 22, 0, 479), (std::set<int>{17, 18, 110, 202, 295, 387, 479}));
  // Dotted X divisions from row 18 every second row, over the title too.
  for (int x : {81, 143, 205, 267, 329, 391, 453, 515, 577}) {
    // (Rows 18 and 479 are the solid edges.)
    for (int y = 19; y <= 478; ++y) ASSERT_EQ(run.pixel(x, y), y % 2 == 0 ? kInk : 0) << x << "," << y;
  }
  // Texts came first: the bottom edge runs through the title on row 30.
  expectSolidRow(run, 479, 18, 639);
  EXPECT_TRUE(glyphsAt(run, 1, 68, "\xC4\xC4\x1A U/V"));
  EXPECT_TRUE(glyphsAt(run, 30, 2, "\x19"));  // both arrows down, on row 30
  EXPECT_TRUE(glyphsAt(run, 2, 2, "O"));
  // "Kennlinie" in 37..45 under the bottom edge (pixel row 15 of the cells)
  // and the dotted column 329 (column 42).
  EXPECT_TRUE(glyphsAt(run, 30, 37, "Kennl", 0, 14));
  EXPECT_TRUE(glyphsAt(run, 30, 43, "nie", 0, 14));
  // No decade labels on row 1.
  EXPECT_TRUE(glyphsAt(run, 1, 3, "  "));
}

TEST(FinishedSheet, Item4LinXLogYMiddleWithEmptyTexts) {
  const auto run = runScript("4m3{Enter}7{Enter}{Enter}{Enter}");
  expectOnlyInkAndGround(run);
  EXPECT_EQ(setColumns(run, 200, 0, 639), (std::set<int>{18, 19, 108, 196, 285, 373, 462, 550, 639}));
  // Column 108 is dotted from row 0; on its odd rows it shows only what its
  // neighbour shows (the decade rows).
  for (int y = 0; y <= 479; ++y) {
    ASSERT_EQ(run.pixel(108, y), y % 2 == 0 ? kInk : run.pixel(109, y)) << y;
  }
  EXPECT_EQ(setRows(run, 100, 0, 479),
            (std::set<int>{0,   3,   7,   12,  17,  24,  31,  41,  55,  79,  83,  87,  92,  97,
                           104, 111, 121, 135, 159, 163, 167, 172, 177, 183, 191, 201, 215, 239,
                           240, 243, 247, 252, 257, 264, 271, 281, 295, 319, 323, 327, 332, 337,
                           344, 351, 361, 375, 399, 403, 407, 412, 417, 423, 431, 441, 455, 479}));
  // The empty title leaves row 1 to the lines; the arrow stands at 68 to 70.
  expectSolidColumn(run, 108, 0, 0);
  for (int y = 0; y < 16; y += 2) EXPECT_EQ(run.pixel(196, y), kInk) << y;
  EXPECT_TRUE(glyphsAt(run, 17, 68, "\xC4\xC4\x1A "));
  expectSolidColumn(run, 18, 0, 479);  // closing box from column 18
  // No marks, no labels.
  for (int x = 8; x < 16; ++x) EXPECT_EQ(setRows(run, x, 0, 479).size(), 0u);
  EXPECT_FALSE(glyphsAt(run, 17, 3, "1O"));
}

TEST(FinishedSheet, Item5TwoLinearBandsBottomAndTop) {
  const auto run = runScript("5uo4{Enter}10{Enter}5{Enter}8{Enter}Strom{Enter}Spannung{Enter}");
  expectOnlyInkAndGround(run);
  // Upper band 0..220 with its axis at 220 and 219; lower 259..479, axis 259, 260.
  expectSolidRow(run, 220, 18, 639);
  expectSolidRow(run, 219, 19, 639);
  expectSolidRow(run, 259, 18, 639);
  expectSolidRow(run, 260, 19, 639);
  expectSolidColumn(run, 18, 0, 220);
  expectSolidColumn(run, 18, 259, 479);
  EXPECT_EQ(setRows(run, 18, 221, 258).size(), 0u);
  EXPECT_EQ(setRows(run, 22, 0, 479),
            (std::set<int>{0, 55, 110, 165, 219, 220, 259, 260, 303, 347, 391, 435, 479}));
  // 10 and 8 X divisions: the columns of each band.
  EXPECT_EQ(setColumns(run, 100, 20, 639),
            (std::set<int>{81, 143, 205, 267, 329, 391, 453, 515, 577, 639}));
  EXPECT_EQ(setColumns(run, 301, 20, 639),  // dotted from row 259: odd rows
            (std::set<int>{96, 174, 252, 329, 406, 484, 562, 639}));
  // Titles at columns 39 and 38, the grid drawn over them: the top edge
  // over the first pixel row of "Str", the bottom edge over the last of "S",
  // the dotted column 329 through "m" and "n".
  EXPECT_TRUE(glyphsAt(run, 1, 39, "Str", 1));
  EXPECT_TRUE(glyphsAt(run, 30, 38, "Spa", 0, 14));
  for (int y = 0; y < 16; y += 2) EXPECT_EQ(run.pixel(329, y), kInk);
  for (int y = 465; y < 480; y += 2) EXPECT_EQ(run.pixel(329, y), kInk);
  EXPECT_TRUE(glyphsAt(run, 15, 68, "\xC4\xC4\x1A "));
  EXPECT_TRUE(glyphsAt(run, 16, 68, "\xC4\xC4\x1A "));
  EXPECT_TRUE(glyphsAt(run, 14, 2, "O"));
  EXPECT_TRUE(glyphsAt(run, 17, 2, "O"));
  EXPECT_TRUE(glyphsAt(run, 1, 2, "\x18"));
  EXPECT_TRUE(glyphsAt(run, 30, 2, "\x19"));
}

TEST(FinishedSheet, Item5EqualBottomBands) {
  const auto run = runScript("5uu4{Enter}4{Enter}4{Enter}4{Enter}A{Enter}B{Enter}");
  expectSolidColumn(run, 19, 0, 220);
  expectSolidColumn(run, 19, 240, 460);
  EXPECT_EQ(setRows(run, 19, 221, 239).size(), 0u);
  // Between the bands, on row 15, the upper diagram's dimension arrow.
  EXPECT_TRUE(glyphsAt(run, 15, 68, "\xC4\xC4\x1A "));
  EXPECT_EQ(setRows(run, 22, 0, 479), (std::set<int>{0, 55, 110, 165, 219, 220, 240, 295, 350, 405,
                                                      459, 460}));
  EXPECT_TRUE(glyphsAt(run, 30, 68, "\xC4\xC4\x1A "));
  // Nothing below the lower band but its texts.
  EXPECT_EQ(setColumns(run, 461, 20, 639).size(), 0u);
  EXPECT_EQ(setColumns(run, 463, 20, 320).size(), 0u);
}

TEST(FinishedSheet, Item6BandsWithTheirOwnDecades) {
  const auto run = runScript("6uu3{Enter}2{Enter}3{Enter}3{Enter}{Enter}{Enter}");
  expectOnlyInkAndGround(run);
  for (int x : {19, 329, 638}) expectSolidColumn(run, x, 16, 220);
  for (int x : {19, 225, 432, 638}) expectSolidColumn(run, x, 256, 460);
  EXPECT_EQ(run.pixel(329, 300), 0);
  EXPECT_EQ(run.pixel(225, 100), 0);
  // Linear Y with 3 divisions in each band, marks in column 2, no labels.
  EXPECT_EQ(setRows(run, 22, 0, 479), (std::set<int>{0, 73, 147, 219, 220, 240, 313, 387, 459, 460}));
  EXPECT_TRUE(glyphsAt(run, 14, 2, "O"));
  EXPECT_TRUE(glyphsAt(run, 29, 2, "O"));
  EXPECT_TRUE(glyphsAt(run, 30, 68, "\xC4\xC4\x1A "));
  EXPECT_TRUE(glyphsAt(run, 30, 3, "  "));
}

TEST(FinishedSheet, LowerMiddleDiagramDrawsItsTopEdgeThroughRow15) {
  // Upper bottom placement: its dimension arrow stands on row 15, whose last
  // pixel row (239) is the lower middle diagram's top edge.
  for (const char* item : {"5", "6"}) {
    SCOPED_TRACE(item);
    const auto run = runScript(std::string(item) + "um2{Enter}2{Enter}2{Enter}2{Enter}{Enter}{Enter}");
    EXPECT_FALSE(glyphsAt(run, 15, 68, "\xC4\xC4\x1A"));  // its last pixel row is the edge
    expectSolidRow(run, 239, 19, 639);
    for (int column = 68; column <= 70; ++column) {
      const std::string arrow = column == 70 ? "\x1A" : "\xC4";
      // Rows 224..238 of the arrow cells still show the arrow.
      for (int r = 0; r < 15; ++r) {
        for (int b = 0; b < 8; ++b) {
          const bool ink = kCellFont[static_cast<unsigned char>(arrow[0])][r] & (0x80 >> b);
          ASSERT_EQ(run.pixel(8 * (column - 1) + b, 224 + r), ink ? kInk : 0);
        }
      }
    }
  }
  // Upper top placement: title and arrows on row 15; the edge crosses the
  // title, the arrows in column 2 lie left of it.
  const auto run = runScript("5om2{Enter}2{Enter}2{Enter}2{Enter}Oben{Enter}{Enter}");
  expectSolidRow(run, 239, 18, 639);
  EXPECT_TRUE(glyphsAt(run, 15, 2, "\x19"));
  EXPECT_FALSE(glyphsAt(run, 15, 41, "Oben"));
  for (int x = 320; x < 352; ++x) EXPECT_EQ(run.pixel(x, 239), kInk);
}

TEST(FinishedSheet, MiddleKeysInEitherCaseGetTheLinesBelowTheAxis) {
  const auto run = runScript("5Mm2{Enter}2{Enter}2{Enter}2{Enter}{Enter}{Enter}");
  // Upper: axis 110/111, lines at 55, 165, 220; lower: axis 349/350, 294, 404, 459.
  EXPECT_EQ(setRows(run, 22, 0, 479),
            (std::set<int>{0, 55, 110, 111, 165, 220, 239, 294, 349, 350, 404, 459, 479}));
  EXPECT_EQ(run.pixel(23, 165), 0);
  EXPECT_EQ(run.pixel(23, 404), 0);
}

TEST(FinishedSheet, DecadeLabelsFollowTheRoundedXCount) {
  struct Case {
    const char* x_count;
    int label_column;  // where "1OO" stands, 0: no labels
    int last_line;     // rightmost decade line
  } cases[] = {
      {"2.5", 40, 515},  // two decades spaced for 2.5, labels of set 2
      {"3.5", 22, 550},  // three decades spaced for 3.5, labels of set 4
      {"1.4", 78, 461},
      {"6", 0, 638},
      {"0.5", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x_count);
    const auto run = runScript(std::string("1o4{Enter}") + c.x_count + "{Enter}{Enter}{Enter}");
    // Columns on a row free of texts and Y lines, left of the right edge.
    const std::set<int> columns = setColumns(run, 300, 20, 638);
    EXPECT_EQ(columns.empty() ? 0 : *columns.rbegin(), c.last_line);
    if (c.label_column) {
      EXPECT_TRUE(glyphsAt(run, 1, 3, "1O"));
      EXPECT_TRUE(glyphsAt(run, 1, c.label_column, "1OO"));
    } else {
      EXPECT_FALSE(glyphsAt(run, 1, 3, "1O"));
    }
  }
}

TEST(FinishedSheet, LongDimensionTextScrollsTheBottomSheet) {
  const auto run = runScript("1u5{Enter}3{Enter}T{Enter}Frequenzen{Enter}");
  // The line end before the text scrolled everything up one text row; the
  // closing box and the labels came after, at their own places.
  EXPECT_TRUE(glyphsAt(run, 29, 68, "\xC4\xC4\x1A ", 0, 12));  // the box's bottom edge at 461
  expectSolidRow(run, 445, 19, 639);
  expectSolidRow(run, 446, 19, 639);
  expectSolidRow(run, 461, 19, 639);
  EXPECT_TRUE(glyphsAt(run, 30, 1, "Fr1Ouenzen"));
  EXPECT_TRUE(glyphsAt(run, 30, 28, "1OO"));
}

}  // namespace
}  // namespace nb
