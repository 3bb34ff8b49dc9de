// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu screen, its key question and echo, and the common end of a
// sheet, through the whole program on the headless back end.
#include <gtest/gtest.h>

#include "item_common/wait_key_then_menu.h"
#include "shell/main_menu.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::runScript;

TEST(MainMenu, TextsStandInTheirCells) {
  // No key: the run ends on the blinking menu.
  const auto run = runScript("", 40);
  struct Line {
    int row, column;
    const char* text;
  } lines[] = {
      {3, 3, " 1 Achse pro Blatt"},
      {4, 3, "      X-Achse log. / Y-lin.     = 1 "},
      {7, 3, "      X-Achse lin. / Y-log.     = 4 "},
      {8, 3, " 2 Achsen pro Blatt                 "},
      {10, 3, "      X-log. / Y-lin.           = 6 "},
      {12, 3, " Oszilloskop-Schirme            = 7 "},
      {13, 3, " 4-Quadranten-Feld,Mittelachsen = 8 "},
      {14, 3, " 4-Quadranten-Feld,belieb.Achs. = 9 "},
      {17, 3, "    ENDE                        = 0  oder RETURN <─┘"},
      {18, 3, "    allgemeine Hinweise         = F1/F2"},
      {4, 43, "    Untenachse  =  u  └────"},
      {5, 43, "    Mittenachse =  m  ├────"},
      {6, 43, "    Obenachse   =  o  ┌────"},
  };
  for (const Line& line : lines) {
    const std::string expected = cp437(line.text);
    EXPECT_EQ(run.cellText(line.row, line.column, static_cast<int>(expected.size())), expected)
        << line.text;
  }
  // Grid text is colour 8 on colour 0, which the menu shows white.
  EXPECT_EQ(run.display->frame().backgroundCode, 63);
  EXPECT_EQ(run.display->currentColour(), 8);
}

TEST(MainMenu, FrameTitleBarAndBannerStrip) {
  const auto run = runScript("", 40);
  struct Pixel {
    int x, y, colour;
  } pixels[] = {
      {0, 0, 8},     {639, 0, 8},   {0, 479, 8},   {639, 479, 8},  // frame corners
      {320, 0, 8},   {320, 479, 8}, {0, 240, 8},   {639, 240, 8},
      {1, 1, 9},     {638, 15, 9},  {5, 8, 9},                      // title bar
      {0, 16, 8},    {320, 16, 8},  {639, 16, 8},                   // line under the bar
      {1, 295, 8},   {638, 295, 8}, {1, 463, 8},   {638, 463, 8},
      {1, 294, 0},   {1, 296, 0},   {320, 300, 0},  {638, 462, 0},
      {1, 464, 15},  {553, 478, 15}, {200, 470, 15}, {221, 470, 15}, // banner strip
      {554, 470, 0}, {638, 478, 0},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(run.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  // The title is white text in the bar, the banner dark grey text in the strip.
  int title_pixels = 0, banner_pixels = 0;
  for (int y = 1; y < 16; ++y) {
    for (int x = 1; x < 639; ++x) title_pixels += run.pixel(x, y) == 15;
  }
  for (int y = 464; y < 479; ++y) {
    for (int x = 1; x <= 553; ++x) banner_pixels += run.pixel(x, y) == 8;
    for (int x = 1; x < 222; ++x) EXPECT_EQ(run.pixel(x, y), 15) << x << "," << y;
  }
  EXPECT_GT(title_pixels, 100);
  EXPECT_GT(banner_pixels, 50);
}

TEST(MainMenu, ChoiceEchoAndLowerAreaBlanked) {
  struct Case {
    const char* script;
    const char* echo;
  } cases[] = {{"0", " 0 "}, {"{Enter}", " 0 "}, {"x", " 0 "}, {"{F3}", " 0 "}, {"{Up}", " 0 "}};
  for (const Case& c : cases) {
    const auto run = runScript(c.script, 40);
    EXPECT_EQ(run.cellText(8, 42, 3), c.echo) << c.script;
    // The lower area (1, 340)-(638, 462) was filled with colour 15.
    EXPECT_EQ(run.pixel(1, 340), 15) << c.script;
    EXPECT_EQ(run.pixel(638, 341), 15) << c.script;
  }
}

TEST(MainMenu, KeyPressedWhileBlinkingIsReturnedAfterTheMark) {
  // Pressed at tick 1, during the first pause: the pass that takes it starts
  // at tick 8 and returns after its two pauses, at tick 16.
  const auto run = runScript("0", 40);
  ASSERT_FALSE(run.tones().empty());
  EXPECT_EQ(run.tones().substr(0, 3), "16 ");
}

TEST(MenuChoice, DigitsAndEverythingElse) {
  EXPECT_EQ(menuChoice("7"), 7);
  EXPECT_EQ(menuChoice("0"), 0);
  EXPECT_EQ(menuChoice("\r"), 0);
  EXPECT_EQ(menuChoice("a"), 0);
  EXPECT_EQ(menuChoice("-"), 0);
  EXPECT_EQ(menuChoice(keys::scanKey(61)), 0);
  EXPECT_EQ(menuChoice(""), 0);
}

TEST(WaitKeyThenMenu, KeysTypedAheadOnASheetNeverReachTheMenu) {
  // The burst lands while the finished sheet waits: its first key ends the
  // wait, the 5 is discarded with it, and the menu waits for a new key.
  const auto run = runScript("71{Enter}ws{Enter}sw{Enter}{burst}x5{/burst}", 60);
  EXPECT_EQ(run.display->frame().backgroundCode, 63);
  EXPECT_EQ(run.cellText(3, 3, 18), " 1 Achse pro Blatt");
  EXPECT_NE(run.cellText(9, 54, 16), "1. Achse : u/m/o");  // item 5 never started
  EXPECT_EQ(run.pixel(320, 340), 0);  // and the lower area was never blanked
}

TEST(WaitKeyThenMenu, DiscardsTheKeyAndEveryKeyTypedAhead) {
  test::TestDisplay t;
  Program program(t.display);
  for (const char* key : {"a", "5", "\r"}) t.display.keyPressed(key);
  waitKeyThenMenu(program);
  EXPECT_TRUE(t.display.keyQueueEmpty());
  EXPECT_EQ(t.backend.now, 0u);  // typed ahead: no waiting at all
  // Otherwise it waits, drawing nothing, until a key comes.
  t.display.markChanged();
  const auto version = t.display.frame().version;
  t.backend.tickLimit = 50;
  EXPECT_THROW(waitKeyThenMenu(program), RunEnded);
  EXPECT_EQ(t.display.frame().version, version);
}

}  // namespace
}  // namespace nb
