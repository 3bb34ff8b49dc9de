// SPDX-License-Identifier: GPL-2.0-or-later
// Menu item 8, the four-quadrant field with centre axes, end to end through
// the headless runner.
#include <gtest/gtest.h>

#include <set>
#include <string>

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

HeadlessRun centreField(const std::string& width, const std::string& height,
                        const std::string& nx, const std::string& ny) {
  return runScript("8" + width + "{Enter}" + height + "{Enter}" + nx + "{Enter}" + ny +
                   "{Enter}bl{Enter}or{Enter}");
}

// The field (70, 90) - (570, 390).  Probe rows and columns are chosen off
// the dotted lines and where the dots of the crossing lines fall: the
// verticals have their dots at even distances from the bottom (390), the
// horizontals at even distances from the left edge (70).
TEST(CentreAxesField, ThirdsOfAQuadrantKeepTheLastLine) {
  const HeadlessRun run = centreField("500", "300", "3", "3");
  expectFrame(run, kGrid, 70, 90, 570, 390);
  // dx = 83.33...: every fifth of the five positions lands, the last too.
  expectColumnsOnRow(run, kGrid, 300, 71, 569, {153, 237, 320, 403, 487});
  expectColumnsOnRow(run, kGrid, 301, 71, 569, {320});  // the gaps; the axis is solid
  expectRowsOnColumn(run, kGrid, 100, 91, 389, {140, 190, 240, 290, 340});
  expectRowsOnColumn(run, kGrid, 101, 91, 389, {240});
  EXPECT_EQ(run.pixel(1, 1), 15);
}

TEST(CentreAxesField, FieldOf400By300With5By3Divisions) {
  const HeadlessRun run = centreField("400", "300", "5", "3");
  expectFrame(run, kGrid, 120, 90, 520, 390);
  expectColumnsOnRow(run, kGrid, 300, 121, 519, {160, 200, 240, 280, 320, 360, 400, 440, 480});
  expectRowsOnColumn(run, kGrid, 130, 91, 389, {140, 190, 240, 290, 340});
  for (int y = 90; y <= 390; ++y) ASSERT_EQ(run.pixel(320, y), kGrid) << y;
  for (int x = 120; x <= 520; ++x) ASSERT_EQ(run.pixel(x, 240), kGrid) << x;
  // White page around, colour 0 inside.
  EXPECT_EQ(run.pixel(1, 1), 15);
  EXPECT_EQ(run.pixel(119, 240), 15);
  EXPECT_EQ(run.pixel(521, 240), 15);
  EXPECT_EQ(run.pixel(320, 89), 15);
  EXPECT_EQ(run.pixel(121, 91), 0);
  EXPECT_EQ(run.display->frame().backgroundCode, 8);
}

TEST(CentreAxesField, NegativeSizesDrawTheSameField) {
  const HeadlessRun positive = centreField("400", "300", "5", "3");
  const HeadlessRun negative = centreField("-400", "-300", "5", "3");
  EXPECT_EQ(positive.display->frame().pixels, negative.display->frame().pixels);
}

struct DivisionCase {
  const char* nx;
  const char* ny;
  std::set<int> columns;  // on row 300 of the 500 x 300 field
  std::set<int> rows;     // on column 100
};

TEST(CentreAxesField, FractionalNegativeAndSingleDivisions) {
  const DivisionCase cases[] = {
      {"1", "1", {320}, {240}},  // four empty quadrants
      {"2.5", "1.5", {170, 270, 320, 370, 470}, {190, 240, 290}},  // steps W/5, H/3
      {"0.3", "0.7", {320}, {240}},  // less than one line
      {"-3", "3", {320}, {140, 190, 240, 290, 340}},  // a negative step draws none
      {"3", "-1e30", {153, 237, 320, 403, 487}, {240}},
  };
  for (const DivisionCase& c : cases) {
    SCOPED_TRACE(std::string(c.nx) + " x " + c.ny);
    const HeadlessRun run = centreField("500", "300", c.nx, c.ny);
    expectFrame(run, kGrid, 70, 90, 570, 390);
    expectColumnsOnRow(run, kGrid, 300, 71, 569, c.columns);
    expectRowsOnColumn(run, kGrid, 100, 91, 389, c.rows);
    EXPECT_EQ(run.pixel(1, 1), 15);
  }
}

TEST(CentreAxesField, FullScreenFieldKeepsItsFrameOnScreenAndIsNotFilled) {
  const HeadlessRun run = centreField("640", "480", "4", "4");
  expectFrame(run, kGrid, 0, 0, 639, 479);
  expectColumnsOnRow(run, kGrid, 478, 1, 638, {80, 160, 240, 320, 400, 480, 560});
  EXPECT_EQ(run.pixel(1, 1), 0);
  EXPECT_EQ(run.pixel(638, 478), 0);
}

TEST(CentreAxesField, LeftOfExactlyOneMakesNoFill) {
  const HeadlessRun run = centreField("638", "400", "2", "2");
  expectFrame(run, kGrid, 1, 40, 639, 440);
  for (int y = 0; y < 480; ++y) ASSERT_EQ(run.pixel(0, y), 0) << y;
  EXPECT_EQ(run.pixel(1, 1), 0);
  EXPECT_EQ(run.pixel(320, 20), 0);
}

TEST(CentreAxesField, OversizedFieldIsClippedAndNotFilled) {
  // left = -180, top = -60: only the axes and the dotted lines show.
  const HeadlessRun run = centreField("1000", "600", "5", "3");
  expectColumnsOnRow(run, kGrid, 238, 0, 639, {20, 120, 220, 320, 420, 520, 620});
  EXPECT_EQ(run.pixel(0, 0), 0);
  for (int y = 0; y < 480; ++y) ASSERT_EQ(run.pixel(320, y), kGrid) << y;
}

TEST(CentreAxesField, ZeroOrUnreadableAnswerInAnyRowReturnsToTheMenu) {
  for (const char* answers :
       {"0{Enter}", "{Enter}", "abc{Enter}", "500{Enter}0{Enter}",
        "500{Enter}300{Enter}0{Enter}", "500{Enter}300{Enter}3{Enter}0{Enter}",
        "500{Enter}300{Enter}3{Enter}x{Enter}"}) {
    SCOPED_TRACE(answers);
    const HeadlessRun run = runScript(std::string("8") + answers);
    EXPECT_EQ(run.cellText(13, 3, 31), " 4-Quadranten-Feld,Mittelachsen");
    EXPECT_EQ(run.display->frame().backgroundCode, 63);
    int yellow = 0;
    for (std::uint8_t p : run.display->frame().pixels) yellow += p == 14;
    EXPECT_EQ(yellow, 0);  // no colour question is waiting
  }
}

TEST(CentreAxesField, SettingsKeepTheirValuesFromRunToRun) {
  const HeadlessRun run =
      runScript("8400{Enter}300{Enter}5{Enter}3{Enter}bl{Enter}or{Enter}x8640{Enter}0{Enter}");
  const QuadrantCentreSettings& s = run.program->centreField;
  EXPECT_EQ(s.fieldWidth, 640.0f);
  EXPECT_EQ(s.fieldHeight, 0.0f);
  EXPECT_EQ(s.xDivisionsPerQuadrant, 5.0f);
  EXPECT_EQ(s.yDivisionsPerQuadrant, 3.0f);
}

}  // namespace
}  // namespace nb
