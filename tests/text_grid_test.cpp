// SPDX-License-Identifier: GPL-2.0-or-later
// The text grid: cells, the fit rule, wrapping and scrolling, numbers, and
// the blinking key question.
#include <gtest/gtest.h>

#include "display/cell_font.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::pixelAt;
using test::TestDisplay;

// True when cell (row, column) shows `code` in `colour` on colour 0.
bool cellShows(const Display& d, int row, int column, unsigned char code, int colour) {
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 8; ++c) {
      const bool ink = kCellFont[code][r] & (0x80 >> c);
      if (pixelAt(d, 8 * (column - 1) + c, 16 * (row - 1) + r) != (ink ? colour : 0)) return false;
    }
  }
  return true;
}

TEST(TextGrid, CharacterRepaintsItsWholeCell) {
  TestDisplay t;
  t.display.setColours(8, 63);
  t.display.fillBox(0, 0, 639, 479, 14);
  t.display.locate(2, 3);
  t.display.printText("A");
  EXPECT_TRUE(cellShows(t.display, 2, 3, 'A', 8));
  EXPECT_EQ(pixelAt(t.display, 15, 16), 14);  // the cell to the left stays
  EXPECT_EQ(t.display.cursorColumn(), 4);
}

TEST(TextGrid, FitRuleMovesAWholeRowTextToTheNextRow) {
  TestDisplay t;
  t.display.setColours(8, 63);
  t.display.locate(5, 72);
  t.display.printText("0123456789");  // 10 characters, 9 cells left
  EXPECT_EQ(t.display.cursorRow(), 6);
  EXPECT_EQ(t.display.cursorColumn(), 11);
  EXPECT_TRUE(cellShows(t.display, 6, 1, '0', 8));
  EXPECT_TRUE(cellShows(t.display, 5, 72, ' ', 8) || pixelAt(t.display, 8 * 71, 64) == 0);

  t.display.locate(10, 72);
  t.display.printText("012345678");  // exactly fits
  EXPECT_EQ(t.display.cursorRow(), 10);
  EXPECT_TRUE(cellShows(t.display, 10, 80, '8', 8));

  // Longer than a row: written from the cursor on, running into the next.
  t.display.locate(12, 79);
  t.display.printText(std::string(81, 'x'));
  EXPECT_TRUE(cellShows(t.display, 12, 79, 'x', 8));
  EXPECT_TRUE(cellShows(t.display, 13, 79, 'x', 8));
  EXPECT_EQ(t.display.cursorRow(), 13);
}

TEST(TextGrid, Row30ScrollsOnLineEndAndOnTheCharacterPastColumn80) {
  TestDisplay t;
  t.display.setColours(8, 63);
  t.display.locate(1, 1);
  t.display.printText("T");
  t.display.locate(30, 79);
  t.display.printText("AB");  // fills the last two cells, no scroll yet
  EXPECT_TRUE(cellShows(t.display, 1, 1, 'T', 8));
  EXPECT_TRUE(cellShows(t.display, 30, 80, 'B', 8));
  t.display.printText("C");  // past column 80 of row 30
  EXPECT_TRUE(cellShows(t.display, 29, 80, 'B', 8));
  EXPECT_TRUE(cellShows(t.display, 30, 1, 'C', 8));
  EXPECT_EQ(t.display.cursorRow(), 30);
  t.display.endLine();
  EXPECT_TRUE(cellShows(t.display, 29, 1, 'C', 8));
  EXPECT_EQ(t.display.cursorColumn(), 1);
}

TEST(TextGrid, LocateHoldsTheCursorOnTheGrid) {
  TestDisplay t;
  t.display.locate(0, -5);
  EXPECT_EQ(t.display.cursorRow(), 1);
  EXPECT_EQ(t.display.cursorColumn(), 1);
  t.display.locate(99, 300);
  EXPECT_EQ(t.display.cursorRow(), 30);
  EXPECT_EQ(t.display.cursorColumn(), 80);
}

TEST(PrintNumber, SignDigitsAndTrailingBlank) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{3, " 3 "},        {0, " 0 "},          {-2, "-2 "},
               {1.5f, " 1.5 "},   {0.5f, " .5 "},      {-0.25f, "-.25 "},
               {1234567, " 1234567 "}, {12345678, " 1.234568E+07 "},
               {1e30f, " 1E+30 "}, {1.0f / 3, " .3333333 "}};
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
  TestDisplay t;
  t.display.locate(8, 42);
  t.display.printNumber(3);
  EXPECT_EQ(t.display.cursorColumn(), 45);
}

TEST(AskKeyAt, KeyTakenAtThePassStartReturnsAfterBothPauses) {
  TestDisplay t;
  t.display.setColours(8, 63);
  t.display.keyPressed("x");
  const Key key = t.display.askKeyAt(8, 42);
  EXPECT_EQ(key, "x");
  EXPECT_EQ(t.backend.now, 8u);  // two pauses of 4 ticks
  EXPECT_TRUE(cellShows(t.display, 8, 42, 0xA8, 8));  // the cell shows the inverted mark
}

}  // namespace
}  // namespace nb
