// SPDX-License-Identifier: GPL-2.0-or-later
// The background and grid colour questions, through a one-screen
// oscilloscope sheet (item 7) and the four-quadrant field (item 8).
#include <gtest/gtest.h>

#include <string>

#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::runScript;

// Item 7 with one screen; its frame corner (195, 140) shows the grid colour.
HeadlessRun oneScreen(const std::string& background, const std::string& grid) {
  return runScript("71{Enter}" + background + "{Enter}" + grid + "{Enter}");
}

struct BackgroundCase {
  const char* answer;
  int code;
  Rgb shown;
};

TEST(BackgroundColour, CodesSetTheBackgroundCodeOfColourZero) {
  const BackgroundCase cases[] = {
      {"ws", 63, {255, 255, 255}}, {"hg", 7, {170, 170, 170}},
      {"dg", 56, {85, 85, 85}},    {"gn", 48, {85, 85, 0}},
      {"bl", 8, {0, 0, 85}},       {"bg", 24, {0, 85, 85}},
      {" ws", 63, {255, 255, 255}},  // leading blanks are skipped
      {"gn,xy", 48, {85, 85, 0}},    // the answer ends at a comma
      // Not recognised: the first run keeps the initial 0 (black).
      {"WS", 0, {0, 0, 0}},        {"Ws", 0, {0, 0, 0}},
      {"ws ", 0, {0, 0, 0}},       {"", 0, {0, 0, 0}},
      {"weiss", 0, {0, 0, 0}},
  };
  for (const BackgroundCase& c : cases) {
    SCOPED_TRACE(std::string("answer '") + c.answer + "'");
    const HeadlessRun run = oneScreen(c.answer, "ws");
    EXPECT_EQ(run.program->colours.sheetBackground, c.code);
    EXPECT_EQ(run.display->frame().backgroundCode, c.code);
    EXPECT_EQ(framePalette(run.display->frame())[0], c.shown);
    EXPECT_EQ(run.pixel(196, 141), 0);  // inside the screen: colour 0
  }
}

TEST(GridColour, CodesSetTheColourOfTheLines) {
  const struct {
    const char* answer;
    int colour;
  } cases[] = {
      {"ws", 15}, {"sw", 8}, {"gr", 7}, {"or", 6}, {"bl", 1},
      {"SW", 0},  {"", 0},   {"sw ", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("answer '") + c.answer + "'");
    const HeadlessRun run = oneScreen("bl", c.answer);
    EXPECT_EQ(run.program->colours.gridColour, c.colour);
    EXPECT_EQ(run.display->currentColour(), c.colour);
    EXPECT_EQ(run.pixel(195, 140), c.colour);
    EXPECT_EQ(run.pixel(320, 200), c.colour);  // solid centre line
  }
}

TEST(SheetColours, ASecondRunStartsFromTheColoursOfTheFirst) {
  const std::string first = "71{Enter}gn{Enter}or{Enter}x";  // x ends the sheet
  {
    const HeadlessRun run = runScript(first + "71{Enter}{Enter}{Enter}");
    EXPECT_EQ(run.display->frame().backgroundCode, 48);
    EXPECT_EQ(run.pixel(195, 140), 6);
  }
  {
    // Only the grid answer unrecognised: the grid of the first run again.
    const HeadlessRun run = runScript(first + "71{Enter}bl{Enter}XX{Enter}");
    EXPECT_EQ(run.display->frame().backgroundCode, 8);
    EXPECT_EQ(run.pixel(195, 140), 6);
  }
  {
    // Shared with item 8: a 400 x 300 field, frame corner at (120, 90).
    const HeadlessRun run =
        runScript(first + "8400{Enter}300{Enter}5{Enter}3{Enter}{Enter}{Enter}");
    EXPECT_EQ(run.display->frame().backgroundCode, 48);
    EXPECT_EQ(run.pixel(120, 90), 6);
  }
}

TEST(SheetColours, TheMenuRestoresItsOwnColoursAfterASheet) {
  const HeadlessRun run = runScript("71{Enter}dg{Enter}bl{Enter}x");
  EXPECT_EQ(run.display->frame().backgroundCode, 63);
  EXPECT_EQ(run.display->currentColour(), 8);
  EXPECT_EQ(run.program->colours.sheetBackground, 56);  // kept for the next run
  EXPECT_EQ(run.program->colours.gridColour, 1);
}

}  // namespace
}  // namespace nb
