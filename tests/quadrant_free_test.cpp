// SPDX-License-Identifier: GPL-2.0-or-later
// Menu item 9, the four-quadrant field with free axes, end to end through
// the headless runner.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/field_checks.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::expectColumnsOnRow;
using test::expectFrame;
using test::expectRowsOnColumn;
using test::runScript;

constexpr int kGrid = 6;  // grid "or" on background "bl"

// Answers W, H, Nx, Ny, a, b in this order.
HeadlessRun freeField(const std::vector<std::string>& answers) {
  std::string script = "9";
  for (const std::string& answer : answers) script += answer + "{Enter}";
  return runScript(script + "bl{Enter}or{Enter}");
}

std::set<int> steps(int from, int to, int by) {
  std::set<int> positions;
  for (int p = from; p <= to; p += by) positions.insert(p);
  return positions;
}

// The field (20, 40) - (620, 440) with 50-pixel divisions.  Dots of the
// verticals lie at even distances from the bottom (440), those of the
// horizontals at even distances from the left edge (20).
TEST(FreeAxesField, AxesAtTheNamedDivisionsOnAWhitePage) {
  const HeadlessRun run = freeField({"600", "400", "12", "8", "2", "3"});
  expectFrame(run, kGrid, 20, 40, 620, 440);
  expectColumnsOnRow(run, kGrid, 300, 21, 619, steps(70, 570, 50));  // eleven lines
  expectColumnsOnRow(run, kGrid, 301, 21, 619, {170});               // Y axis, solid
  expectRowsOnColumn(run, kGrid, 30, 41, 439, steps(90, 390, 50));   // seven lines
  expectRowsOnColumn(run, kGrid, 31, 41, 439, {340});                // X axis, solid
  EXPECT_EQ(run.pixel(1, 1), 15);
  EXPECT_EQ(run.pixel(19, 240), 15);
  EXPECT_EQ(run.pixel(21, 41), 0);
  EXPECT_EQ(run.display->frame().backgroundCode, 8);
}

struct AxisCase {
  const char* a;
  const char* b;
  std::set<int> axisRows;     // solid rows met on column 131 (gaps of the dots)
  std::set<int> axisColumns;  // solid columns met on row 291
};

// The field (120, 90) - (520, 390), Nx = 8, Ny = 6, steps of 50.
TEST(FreeAxesField, AxesAnywhereInsideOrOutsideTheField) {
  const AxisCase cases[] = {
      {"3", "4", {240}, {320}},
      {"2.5", "0.5", {265}, {145}},  // half-way between two dotted lines
      {"6", "8", {}, {}},            // on the top and the right edge
      {"7", "-1", {}, {70}},         // above the field; left of it
      {"-1e30", "1e30", {}, {}},     // far off the screen
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(std::string("a ") + c.a + ", b " + c.b);
    const HeadlessRun run = freeField({"400", "300", "8", "6", c.a, c.b});
    expectFrame(run, kGrid, 120, 90, 520, 390);
    expectRowsOnColumn(run, kGrid, 131, 91, 389, c.axisRows);
    std::set<int> on_row = c.axisColumns;
    on_row.insert(120);
    on_row.insert(520);
    expectColumnsOnRow(run, kGrid, 291, 0, 639, on_row);
  }
}

TEST(FreeAxesField, AxisOutsideTheFieldStillSpansItsFullWidthOrHeight) {
  {
    const HeadlessRun run = freeField({"400", "300", "8", "6", "7", "4"});
    for (int x = 120; x <= 520; ++x) ASSERT_EQ(run.pixel(x, 40), kGrid) << x;
    EXPECT_EQ(run.pixel(119, 40), 15);
    EXPECT_EQ(run.pixel(521, 40), 15);
  }
  {
    const HeadlessRun run = freeField({"400", "300", "8", "6", "3", "-1"});
    for (int y = 90; y <= 390; ++y) ASSERT_EQ(run.pixel(70, y), kGrid) << y;
    EXPECT_EQ(run.pixel(70, 89), 15);
    EXPECT_EQ(run.pixel(70, 391), 15);
  }
}

TEST(FreeAxesField, XAxisOnTheTopEdgeWhenAEqualsNy) {
  const HeadlessRun run = freeField({"600", "400", "12", "8", "8", "3"});
  expectFrame(run, kGrid, 20, 40, 620, 440);
  expectRowsOnColumn(run, kGrid, 31, 41, 439, {});  // no solid row inside
  expectColumnsOnRow(run, kGrid, 301, 21, 619, {170});
}

struct EdgeCase {
  std::vector<std::string> answers;
  int left, top, right, bottom;  // the frame on the screen
};

TEST(FreeAxesField, FieldsOnTheScreenEdgeKeepTheirFrameAndAreNotFilled) {
  const EdgeCase cases[] = {
      {{"640", "300", "8", "6", "3", "4"}, 0, 90, 639, 390},
      {{"500", "480", "10", "8", "4", "5"}, 70, 0, 570, 479},
      {{"640", "480", "8", "6", "3", "4"}, 0, 0, 639, 479},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.answers[0] + " x " + c.answers[1]);
    const HeadlessRun run = freeField(c.answers);
    expectFrame(run, kGrid, c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(run.pixel(1, 1), 0);
    EXPECT_EQ(run.pixel(c.left + 1, c.top + 1), 0);
  }
}

TEST(FreeAxesField, NegativeSizesAndCounts) {
  {
    // left = 620, right = 20: the same lines, and the axes counted from the
    // left edge, which now lies on the right (and the bottom on the top).
    const HeadlessRun run = freeField({"-600", "-400", "12", "8", "2", "3"});
    expectFrame(run, kGrid, 20, 40, 620, 440);
    expectColumnsOnRow(run, kGrid, 300, 21, 619, steps(70, 570, 50));
    expectColumnsOnRow(run, kGrid, 301, 21, 619, {470});
    expectRowsOnColumn(run, kGrid, 30, 41, 439, steps(90, 390, 50));
    expectRowsOnColumn(run, kGrid, 31, 41, 439, {140});
    EXPECT_EQ(run.pixel(1, 1), 15);
  }
  {
    // A negative count makes a step against the field: no lines, and the
    // axis counted in such steps is placed the other way.
    const HeadlessRun run = freeField({"600", "400", "-12", "8", "2", "-3"});
    expectColumnsOnRow(run, kGrid, 300, 21, 619, {170});
    expectRowsOnColumn(run, kGrid, 30, 41, 439, steps(90, 390, 50));
  }
}

TEST(FreeAxesField, ZeroOrUnreadableAnswerInAnyRowReturnsToTheMenu) {
  const std::vector<std::string> good = {"600", "400", "12", "8", "2", "3"};
  for (std::size_t row = 0; row < good.size(); ++row) {
    for (const char* bad : {"0", "", "-0", "x1"}) {
      std::string script = "9";
      for (std::size_t i = 0; i < row; ++i) script += good[i] + "{Enter}";
      script += std::string(bad) + "{Enter}";
      SCOPED_TRACE(script);
      const HeadlessRun run = runScript(script);
      EXPECT_EQ(run.cellText(14, 3, 31), " 4-Quadranten-Feld,belieb.Achs.");
      EXPECT_EQ(run.display->frame().backgroundCode, 63);
      int yellow = 0;
      for (std::uint8_t p : run.display->frame().pixels) yellow += p == 14;
      EXPECT_EQ(yellow, 0);  // no colour question is waiting
    }
  }
}

TEST(FreeAxesField, ItsSettingsAreSeparateFromThoseOfItem8) {
  const HeadlessRun run = runScript(
      "8400{Enter}300{Enter}5{Enter}3{Enter}bl{Enter}or{Enter}x"
      "9600{Enter}200{Enter}12{Enter}8{Enter}2{Enter}3{Enter}bl{Enter}or{Enter}");
  EXPECT_EQ(run.program->centreField.fieldWidth, 400.0f);
  EXPECT_EQ(run.program->centreField.fieldHeight, 300.0f);
  const QuadrantFreeSettings& s = run.program->freeField;
  EXPECT_EQ(s.fieldWidth, 600.0f);
  EXPECT_EQ(s.fieldHeight, 200.0f);
  EXPECT_EQ(s.xDivisions, 12.0f);
  EXPECT_EQ(s.yDivisions, 8.0f);
  EXPECT_EQ(s.xAxisHeight, 2.0f);
  EXPECT_EQ(s.yAxisOffset, 3.0f);
}

}  // namespace
}  // namespace nb
