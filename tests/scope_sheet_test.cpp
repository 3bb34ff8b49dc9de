// SPDX-License-Identifier: GPL-2.0-or-later
// Menu item 7 end to end through the headless runner: the screens of each
// layout at their pixels, the exits and the outcomes of odd answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::runScript;

constexpr int kGrid = 6;     // grid "or"
constexpr int kPage = 15;    // the white fill around the screens
constexpr int kInside = 0;   // colour 0, shown in the background code
const std::string kColours = "bl{Enter}or{Enter}";  // background 8, grid 6

struct Screen {
  int left, top;
  int right() const { return left + 250; }
  int bottom() const { return top + 200; }
  bool contains(int x, int y) const {
    return x >= left && x <= right() && y >= top && y <= bottom();
  }
};

// The pixels of one screen: frame and centre lines solid, dotted lines every
// 25 pixels whose dots start at the lower and the left end, colour 0 between.
void expectScreen(const HeadlessRun& run, const Screen& s) {
  for (int y = s.top; y <= s.bottom(); ++y) {
    for (int x = s.left; x <= s.right(); ++x) {
      const int dx = x - s.left, dy = y - s.top;
      const bool solid = dx == 0 || dx == 250 || dx == 125 || dy == 0 || dy == 200 ||
                         dy == 100;
      const bool vertical_dot = dx % 25 == 0 && (s.bottom() - y) % 2 == 0;
      const bool horizontal_dot = dy % 25 == 0 && dx % 2 == 0;
      const int expected = solid || vertical_dot || horizontal_dot ? kGrid : kInside;
      ASSERT_EQ(run.pixel(x, y), expected) << "screen at " << s.left << "," << s.top
                                           << ": pixel " << x << "," << y;
    }
  }
}

struct LayoutCase {
  const char* answers;  // after the menu key 7
  std::vector<Screen> screens;
};

TEST(ScopeSheet, EachLayoutDrawsItsScreensOnAWhitePage) {
  const LayoutCase cases[] = {
      {"1{Enter}", {{195, 140}}},
      {"2{Enter}n{Enter}", {{60, 140}, {330, 140}}},
      {"2{Enter}u{Enter}", {{195, 30}, {195, 250}}},
      {"4{Enter}", {{60, 30}, {330, 30}, {60, 250}, {330, 250}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.answers);
    const HeadlessRun run = runScript(std::string("7") + c.answers + kColours);
    for (const Screen& s : c.screens) expectScreen(run, s);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        bool in_screen = false;
        for (const Screen& s : c.screens) in_screen = in_screen || s.contains(x, y);
        if (!in_screen) {
          ASSERT_EQ(run.pixel(x, y), kPage) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(run.display->frame().backgroundCode, 8);
    EXPECT_EQ(run.program->colours.gridColour, kGrid);
  }
}

TEST(ScopeSheet, SingleScreenCrossesAtTheScreenCentre) {
  const HeadlessRun run = runScript("71{Enter}" + kColours);
  for (int y = 140; y <= 340; ++y) EXPECT_EQ(run.pixel(320, y), kGrid) << y;
  for (int x = 195; x <= 445; ++x) EXPECT_EQ(run.pixel(x, 240), kGrid) << x;
  // The dotted columns 220 .. 420 have a dot on both frame lines and a gap
  // next to each.
  for (int x = 220; x <= 420; x += 25) {
    if (x == 320) continue;
    EXPECT_EQ(run.pixel(x, 339), kInside) << x;
    EXPECT_EQ(run.pixel(x, 141), kInside) << x;
  }
}

TEST(ScopeSheet, ZeroEmptyOrUnreadableCountAndEmptyArrangementReturnToTheMenu) {
  for (const char* answers : {"0{Enter}", "{Enter}", "abc{Enter}", " 0.0{Enter}",
                              "2{Enter}{Enter}"}) {
    SCOPED_TRACE(answers);
    const HeadlessRun run = runScript(std::string("7") + answers);
    // The menu stands again, asking for its key; no answer box is left.
    EXPECT_EQ(run.cellText(12, 3, 20), " Oszilloskop-Schirme");
    EXPECT_EQ(run.display->frame().backgroundCode, 63);
    int yellow = 0;
    for (std::uint8_t p : run.display->frame().pixels) yellow += p == 14;
    EXPECT_EQ(yellow, 0);
  }
}

TEST(ScopeSheet, CountsAndArrangementsWithoutALayoutGiveAWhitePage) {
  // No arrangement question for 3, 1.5 and -1: the next two answers are the
  // colours.  "U" and "N" are not "u" and "n".
  for (const char* answers : {"3{Enter}", "1.5{Enter}", "-1{Enter}", "2{Enter}U{Enter}",
                              "2{Enter}N{Enter}", "2{Enter}x{Enter}"}) {
    SCOPED_TRACE(answers);
    const HeadlessRun run = runScript(std::string("7") + answers + kColours);
    EXPECT_EQ(run.display->frame().backgroundCode, 8);
    EXPECT_EQ(run.program->colours.gridColour, kGrid);
    for (std::uint8_t p : run.display->frame().pixels) ASSERT_EQ(p, kPage);
  }
}

TEST(ScopeSheet, FirstRunWithUnrecognisedColoursShowsABlackPage) {
  const HeadlessRun run = runScript("71{Enter}xx{Enter}{Enter}");
  // Lines in colour 0, and the fill starts on its own border colour.
  for (std::uint8_t p : run.display->frame().pixels) ASSERT_EQ(p, 0);
  EXPECT_EQ(run.display->frame().backgroundCode, 0);
  EXPECT_EQ(framePalette(run.display->frame())[0], (Rgb{0, 0, 0}));
}

TEST(ScopeSheet, SettingsSurviveToTheNextRun) {
  // The sheet of the first run ends with the key x; the second run asks no
  // arrangement, so the one of the first run stays.
  const HeadlessRun run =
      runScript("72{Enter}u{Enter}" + kColours + "x" + "71{Enter}{Enter}{Enter}");
  EXPECT_EQ(run.program->scope.screenCount, 1.0f);
  EXPECT_EQ(run.program->scope.arrangement, "u");
  expectScreen(run, Screen{195, 140});
  EXPECT_EQ(run.display->frame().backgroundCode, 8);
}

}  // namespace
}  // namespace nb
