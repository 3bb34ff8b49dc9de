// SPDX-License-Identifier: GPL-2.0-or-later
// The dialogs of menu items 5 and 6 through the whole program: the two key
// questions, the four counts and two titles, and the cancel after each
// count.
#include <gtest/gtest.h>

#include <string>

#include "display/display.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::runScript;
using test::showsAt;

// Plays each key script through the whole program, then reads back the screen text by row and
// column and the answers kept in the program's axis settings. The dialog takes two placement keys
// without Enter, then four counts and two titles, each closed by Enter, so a script's keys have to
// follow that order. Scripts that stop early or give a zero show which answers are kept by then.
TEST(TwoDiagramDialog, QuestionsWithTheUnitWordsOfEachItem) {
  struct Case {
    const char* item;
    const char* y_unit;
    const char* x_unit;
  } cases[] = {{"5", "Teile", "Teile"}, {"6", "Teile", "Dekaden"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const std::string y = c.y_unit, x = c.x_unit;
    // The script leaves the second title unanswered, so the dialog is still on the screen and its
    // last prompt stands there without text.
    const auto run = runScript(std::string(c.item) + "uo4{Enter}10{Enter}5{Enter}8{Enter}Strom{Enter}");
    EXPECT_TRUE(showsAt(run, 9, 54, "1. Achse : u/m/o"));
    EXPECT_TRUE(showsAt(run, 10, 54, "2. Achse : u/m/o"));
    EXPECT_TRUE(showsAt(run, 9, 74, "u"));
    EXPECT_TRUE(showsAt(run, 10, 74, "o"));
    EXPECT_TRUE(showsAt(run, 20, 5, "1. Achse Y : Wieviele " + y + " ? 4"));
    EXPECT_TRUE(showsAt(run, 21, 5, "         X : Wieviele " + x + " ? 10"));
    EXPECT_TRUE(showsAt(run, 22, 5, "2. Achse Y : Wieviele " + y + " ? 5"));
    EXPECT_TRUE(showsAt(run, 23, 5, "         X : Wieviele " + x + " ? 8"));
    EXPECT_TRUE(showsAt(run, 24, 5, "Überschrift obere Darstellung:  ? Strom"));
    EXPECT_TRUE(showsAt(run, 25, 5, "Überschrift untere Darstellung: ? "));
  }
}

TEST(TwoDiagramDialog, AnswersAndTitleColumns) {
  // A sheet from item 1 comes first to leave "Hz" as the X dimension; without it the check for an
  // emptied text would prove nothing.
  const auto run = runScript("1u5{Enter}3{Enter}T{Enter}Hz{Enter}x"
                             "5uo4{Enter}10{Enter}5{Enter}8{Enter}Strom{Enter}Spannung{Enter}");
  const AxisSheetSettings& a = run.program->axis;
  EXPECT_EQ(a.upperPlacementKey, "u");
  EXPECT_EQ(a.lowerPlacementKey, "o");
  EXPECT_EQ(a.upperYCount, 4);
  EXPECT_EQ(a.upperXCount, 10);
  EXPECT_EQ(a.lowerYCount, 5);
  EXPECT_EQ(a.lowerXCount, 8);
  EXPECT_EQ(a.upperTitleText, "Strom");
  EXPECT_EQ(a.lowerTitleText, "Spannung");
  // The expected columns fit (84 - length) / 2, rounded down: 39 for the 5 letters of "Strom", 38
  // for the 8 of "Spannung", 42 for an empty title.
  EXPECT_EQ(a.upperTitleColumn, 39);
  EXPECT_EQ(a.lowerTitleColumn, 38);
  EXPECT_EQ(a.xDimensionText, "");  // emptied, though the sheet before had one
  // The lower diagram was placed last: top placement of the lower band.
  EXPECT_EQ(a.activeDiagram, 2);
  EXPECT_EQ(a.xAxisY, 259);
  // The fields shared by both diagrams keep the values of the one placed last, hence 8 and not the
  // upper diagram's 10.
  EXPECT_EQ(a.xCount, 8);
  EXPECT_EQ(a.titleText, "Spannung");

  // Enter alone is a valid title, unlike a count, and a capital placement key is stored as typed.
  const auto empty = runScript("6mM2{Enter}2{Enter}3{Enter}3{Enter}{Enter}{Enter}");
  EXPECT_EQ(empty.program->axis.upperTitleColumn, 42);
  EXPECT_EQ(empty.program->axis.lowerTitleColumn, 42);
  EXPECT_EQ(empty.program->axis.upperPlacementKey, "m");
  EXPECT_EQ(empty.program->axis.lowerPlacementKey, "M");
  EXPECT_EQ(empty.program->axis.xAxisY, 349);  // middle of the lower band
}

TEST(TwoDiagramDialog, ACountOfZeroCancelsAfterEachCount) {
  struct Case {
    const char* script;
    // How many counts come before the cancelling one. With 2, the upper 4 and 10 stay stored and
    // both lower counts remain 0.
    int counts_stored;
  } cases[] = {
      {"5uu0{Enter}", 0},
      {"5uu4{Enter}{Enter}", 1},
      {"5uu4{Enter}10{Enter}abc{Enter}", 2},
      {"6uu4{Enter}10{Enter}5{Enter}0{Enter}", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto run = runScript(c.script);
    const AxisSheetSettings& a = run.program->axis;
    EXPECT_TRUE(run.onMenu());
    EXPECT_EQ(a.upperYCount, c.counts_stored >= 1 ? 4 : 0);
    EXPECT_EQ(a.upperXCount, c.counts_stored >= 2 ? 10 : 0);
    EXPECT_EQ(a.lowerYCount, c.counts_stored >= 3 ? 5 : 0);
    EXPECT_EQ(a.lowerXCount, 0);
    EXPECT_EQ(a.upperTitleText, "");
    EXPECT_EQ(a.activeDiagram, 0);  // nothing placed, nothing drawn
    EXPECT_EQ(a.gridBottom, 0);
    EXPECT_FALSE(showsAt(run, 24, 5, "Überschrift"));
  }
}

TEST(TwoDiagramDialog, OtherPlacementKeysAreNotTakenForEitherDiagram) {
  const auto upper = runScript("5x{Enter}7", 40);
  EXPECT_EQ(upper.program->axis.upperPlacementKey, "");
  const std::string mark = upper.cellText(9, 74, 1);
  EXPECT_TRUE(mark == "?" || mark == "\xA8");

  // The rejected q and Left must not use up the second question: m still answers it, and 4 goes to
  // the first count.
  const auto lower = runScript("5oq{Left}m4{Enter}", 40);
  EXPECT_EQ(lower.program->axis.upperPlacementKey, "o");
  EXPECT_EQ(lower.program->axis.lowerPlacementKey, "m");
  EXPECT_TRUE(showsAt(lower, 10, 74, "m"));
  EXPECT_EQ(lower.program->axis.upperYCount, 4);
}

}  // namespace
}  // namespace nb
