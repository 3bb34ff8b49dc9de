// SPDX-License-Identifier: GPL-2.0-or-later
// The dialogs of menu items 1 to 4 through the whole program: questions,
// answers stored, the cancel rule, the placement key and the title column.
#include <gtest/gtest.h>

#include <string>

#include "axis_sheets/prompt_forms.h"
#include "display/display.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::runScript;
using test::showsAt;

// Drives the one-axis dialogs with scripted keys and checks both the screen and the stored
// settings. In a script the first character picks the menu item and the next the placement; the Y
// count, X count, title and X dimension follow, each closed by {Enter}. A script may stop early,
// which leaves the dialog standing at its next question, and many tests use that to see how far an
// answer carried it.
TEST(OneAxisDialog, QuestionsOnRows20To23WithTheUnitWordsOfEachItem) {
  struct Case {
    const char* item;
    const char* y_unit;
    const char* x_unit;
  } cases[] = {{"1", "Teile", "Dekaden"},
               {"2", "Dekaden", "Dekaden"},
               {"3", "Teile", "Teile"},
               {"4", "Dekaden", "Teile"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Ends after the title, so the fourth question on row 23 is shown but still unanswered.
    const auto run = runScript(std::string(c.item) + "u5{Enter}3{Enter}Messung{Enter}");
    EXPECT_EQ(run.cellText(5, 74, 1), "u");
    EXPECT_TRUE(showsAt(run, 20, 2, std::string("Wieviele ") + c.y_unit + " soll die Y-Achse haben ? 5 "));
    EXPECT_TRUE(showsAt(run, 21, 2, std::string("Wieviele ") + c.x_unit + " soll die X-Achse haben ? 3 "));
    EXPECT_TRUE(showsAt(run, 22, 2, "Überschrift: ? Messung"));
    EXPECT_TRUE(showsAt(run, 23, 2, "Dimension X-Achse: ? "));
    EXPECT_EQ(run.program->axis.yUnitWord, c.y_unit);
    EXPECT_EQ(run.program->axis.xUnitWord, c.x_unit);
  }
}

TEST(OneAxisDialog, MiddleKeyInEitherCaseAsksForEachHalf) {
  for (const char* key : {"m", "M"}) {
    SCOPED_TRACE(key);
    const auto run = runScript(std::string("1") + key + "4{Enter}");
    EXPECT_EQ(run.cellText(5, 74, 1), key);
    // Only the Y question changes its wording for the middle placement; the X question below keeps
    // the usual one.
    EXPECT_TRUE(showsAt(run, 20, 2,
                        "Wieviele Teile soll die Y-Achse je im positiv. u. negativ. Bereich haben ? 4"));
    EXPECT_TRUE(showsAt(run, 21, 2, "Wieviele Dekaden soll die X-Achse haben ? "));
  }
  // And the sheet is placed in the middle for both.
  for (const char* key : {"m", "M"}) {
    // The two bare {Enter} give an empty title and an empty dimension, which do not cancel: the
    // sheet is still finished and its axis values are set.
    const auto run = runScript(std::string("1") + key + "4{Enter}2{Enter}{Enter}{Enter}");
    EXPECT_EQ(run.program->axis.placementKey, key);
    EXPECT_EQ(run.program->axis.xAxisY, 239);
    EXPECT_EQ(run.program->axis.yLogScale, 103.91f);
  }
}

TEST(OneAxisDialog, AnswersAreStoredAsTyped) {
  const auto run = runScript("3u5{Enter}3{Enter}Messung{Enter}Hz{Enter}");
  const AxisSheetSettings& a = run.program->axis;
  EXPECT_EQ(a.placementKey, "u");
  EXPECT_EQ(a.yCount, 5);
  EXPECT_EQ(a.xCount, 3);
  EXPECT_EQ(a.titleText, "Messung");
  EXPECT_EQ(a.xDimensionText, "Hz");
  EXPECT_EQ(a.titleColumn, 38);
  EXPECT_EQ(a.gridBottom, 461);  // bottom placement

  struct NumberCase {
    const char* typed;
    float count;
  } numbers[] = {{"1,5", 1}, {"1.5", 1.5f}, {"-2", -2}, {"3 Dekaden", 3}, {"  12abc", 12}, {"1e30", 1e30f}};
  for (const NumberCase& c : numbers) {
    SCOPED_TRACE(c.typed);
    // Stops after the Y count. The X question on row 21 then proves that the count was accepted,
    // negative and fractional ones included, since only zero cancels.
    const auto r = runScript(std::string("3u") + c.typed + "{Enter}");
    EXPECT_EQ(r.program->axis.yCount, c.count);
    EXPECT_TRUE(showsAt(r, 21, 2, "Wieviele "));  // goes on to the X count
  }

  struct TextCase {
    const char* typed;
    const char* title;
  } texts[] = {{"  Messung 1", "Messung 1"}, {"Spannung, Strom", "Spannung"},
               {"\"Kurve, A\"", "Kurve, A"}, {"", ""}, {"Titel  ", "Titel  "}};
  for (const TextCase& c : texts) {
    SCOPED_TRACE(c.typed);
    const auto r = runScript(std::string("3u5{Enter}3{Enter}") + c.typed + "{Enter}");
    EXPECT_EQ(r.program->axis.titleText, c.title);
  }
}

// An empty line and "abc" both read as 0 and so cancel like a typed 0. Answers given before the
// zero stay stored: "1m4{Enter}0{Enter}" leaves a Y count of 4 beside an X count of 0.
TEST(OneAxisDialog, ACountOfZeroCancelsAndKeepsTheAnswersGiven) {
  struct Case {
    const char* script;
    float y_count, x_count;
  } cases[] = {
      {"1u{Enter}", 0, 0},
      {"1uabc{Enter}", 0, 0},
      {"1u0{Enter}", 0, 0},
      {"1u0.0{Enter}", 0, 0},
      {"1m4{Enter}0{Enter}", 4, 0},
      {"2o7{Enter}{Enter}", 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto run = runScript(c.script);
    EXPECT_TRUE(run.onMenu());
    // No later question: the menu stands again, drawn afresh.
    EXPECT_FALSE(showsAt(run, 20, 2, "Wieviele"));
    EXPECT_FALSE(showsAt(run, 21, 2, "Wieviele"));
    EXPECT_FALSE(showsAt(run, 22, 2, "Überschrift"));
    EXPECT_EQ(run.program->axis.yCount, c.y_count);
    EXPECT_EQ(run.program->axis.xCount, c.x_count);
    EXPECT_EQ(run.program->axis.titleText, "");
    EXPECT_EQ(run.program->axis.gridBottom, 0);  // nothing was placed
  }
  // The menu that follows a cancel works as before.
  const auto run = runScript("1u0{Enter}3u4{Enter}4{Enter}{Enter}{Enter}");
  EXPECT_EQ(run.program->axis.yCount, 4);
  EXPECT_EQ(run.program->axis.titleColumn, 42);
  // A finished sheet stays on the screen until a key is pressed, and this script sends none after
  // the last answer.
  EXPECT_FALSE(run.onMenu());
}

TEST(OneAxisDialog, OtherPlacementKeysAreNotTaken) {
  // The mark keeps blinking and nothing is echoed until u, m or o comes.
  const auto waiting = runScript("1x{Enter}{Esc}{Left}{F3}5", 40);
  const std::string mark = waiting.cellText(5, 74, 1);
  // The mark blinks between "?" and code page 437's inverted question mark, 0xA8, so either may
  // stand there when the script runs out. The cast prints an unexpected character as a number.
  EXPECT_TRUE(mark == "?" || mark == "\xA8") << static_cast<int>(mark[0]);
  EXPECT_EQ(waiting.program->axis.placementKey, "");
  EXPECT_FALSE(showsAt(waiting, 20, 2, "Wieviele"));

  const auto run = runScript("1x{Enter}{Esc}{Left}5U3{Enter}");
  EXPECT_EQ(run.cellText(5, 74, 1), "U");
  EXPECT_EQ(run.program->axis.placementKey, "U");
  EXPECT_EQ(run.program->axis.yCount, 3);  // the digit typed before U was not an answer
}

// The expected columns fit 42 less half the length, rounded down and held at 1 or more: 7
// characters give 38.5 and so 38, 81 give 1.5 and so 1, and 83 would give 0 without the limit.
TEST(OneAxisDialog, TitleColumnCentresAndHoldsAtOne) {
  struct Case {
    int length;
    float column;
  } cases[] = {{0, 42}, {7, 38}, {8, 38}, {79, 2}, {80, 2}, {81, 1}, {82, 1}, {83, 1}, {255, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(titleColumnFor(std::string(c.length, 'T')), c.column) << c.length;
  }
  // Half of 120 would put the column at -18; it is held at 1 while the title is stored uncut.
  const auto run = runScript("3u5{Enter}3{Enter}" + std::string(120, 'T') + "{Enter}{Enter}");
  EXPECT_EQ(run.program->axis.titleColumn, 1);
  EXPECT_EQ(run.program->axis.titleText.size(), 120u);
}

TEST(OneAxisDialog, AnswersOutliveACancelledTwoDiagramDialog) {
  // A finished one-axis sheet, any key, then item 5 cancelled at its first count.
  const auto run = runScript("1u5{Enter}3{Enter}T{Enter}D{Enter}x5oo0{Enter}");
  const AxisSheetSettings& a = run.program->axis;
  EXPECT_TRUE(run.onMenu());
  // Shows that item 5 really took its placement keys before the zero cancelled it; otherwise the
  // checks below would pass without testing anything.
  EXPECT_EQ(a.upperPlacementKey, "o");
  EXPECT_EQ(a.gridBottom, 461);
  EXPECT_EQ(a.xAxisY, 461);
  // This is still the first sheet's step: 461 / 5 = 92.2 for its 5 Y parts.
  EXPECT_EQ(a.yStep, 92.2f);
  EXPECT_EQ(a.titleText, "T");
  EXPECT_EQ(a.xDimensionText, "D");
}

}  // namespace
}  // namespace nb
