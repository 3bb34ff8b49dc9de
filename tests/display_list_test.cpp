// SPDX-License-Identifier: GPL-2.0-or-later
// The display list: what each operation lists, the blinking question adding
// nothing, the restart past the bound and after a scroll, and the busiest
// screens of every kind inside the bound.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "display/display.h"
#include "support/test_display.h"
#include "textkit/textkit.h"

namespace nb {
namespace {

// Drives a Display directly, or whole key scripts through the program, and reads back the list
// kept in its frame. The items vector gives order and kind, while per-kind vectors such as lines,
// cells and texts hold the details; texts and floods both point into one shared vector of pixel
// runs. kindsOf reduces the items to their kinds, so one comparison checks count and order
// together.
std::vector<ListedKind> kindsOf(const DisplayList& list) {
  std::vector<ListedKind> kinds;
  for (const ListedItem& item : list.items) kinds.push_back(item.kind);
  return kinds;
}

// The operations paint in different colours, so counting the pixels of colour 14 or 3 later finds
// just the text or just the flood.
TEST(DisplayList, EveryOperationInTheOrderMadeWithWhatItPaints) {
  test::TestDisplay t;
  Display& d = t.display;
  d.setGraphicsMode();
  d.setColours(8, 63);
  d.drawLine(10.4f, 20, 100, 20, 4, 0xAAAA, LineRole::thin);
  d.fillBox(700, 5, 630, 10, 2);  // clipped to the screen
  d.drawArc(200, 200, 50, 0, 90, 1);
  d.plotPoint(3, 4, 9);
  d.plotPoint(-1, 4, 9);  // off the screen: nothing
  d.locate(2, 79);
  d.printText("ab");  // fits the row: no line end
  TextKit kit(d);
  kit.startTextKit();
  kit.registerFont(31, *builtinFont(31));
  kit.drawFontText(300, 50, 14, 31, 1, "Hi");
  using K = ListedKind;
  const DisplayList& list = d.frame().list;
  EXPECT_EQ(kindsOf(list), (std::vector<K>{K::line, K::fill, K::arc, K::point, K::cell, K::cell,
                                          K::fontText}));
  EXPECT_FALSE(list.fromSnapshot());
  // The list keeps the coordinate as given, not rounded to a pixel.
  EXPECT_EQ(list.lines[0].x1, 10.4f);
  EXPECT_EQ(list.lines[0].mask, 0xAAAA);
  EXPECT_EQ(list.lines[0].role, LineRole::thin);
  const ListedFill& fill = list.fills[0];
  // The corners are put in order and clipped, and right and bottom lie one past the last pixel:
  // columns 630..639 are listed as 630 and 640, rows 5..10 as 5 and 11.
  EXPECT_EQ(fill.left, 630);
  EXPECT_EQ(fill.right, 640);
  EXPECT_EQ(fill.top, 5);
  EXPECT_EQ(fill.bottom, 11);
  EXPECT_EQ(list.points[0].x, 3);
  EXPECT_EQ(list.cells[1].row, 2);
  EXPECT_EQ(list.cells[1].column, 80);
  EXPECT_EQ(list.cells[1].code, 'b');
  EXPECT_EQ(list.cells[1].foreground, 8);
  // Column 80 starts at pixel 79 * 8 = 632, and row 2 ends before pixel row 2 * 16 = 32.
  EXPECT_EQ(list.cells[1].left, 632);
  EXPECT_EQ(list.cells[1].bottom, 32);
  const ListedFontText& text = list.texts[0];
  EXPECT_EQ(text.text, "Hi");
  // drawFontText takes y before x, so its arguments 300, 50 come back as y 300 and x 50.
  EXPECT_EQ(text.x, 50);
  EXPECT_EQ(text.y, 300);
  EXPECT_EQ(text.slot, 31);
  EXPECT_EQ(text.spacing, 1);
  EXPECT_EQ(text.baselineRow, 309);  // capitals on rows 1 to 9
  // The box and the runs are the pixels the glyphs set.
  int pixels = 0;
  for (int y = 290; y < 320; ++y) {
    for (int x = 40; x < 80; ++x) {
      if (d.frame().at(x, y) != 14) continue;
      ++pixels;
      EXPECT_GE(x, text.left);
      EXPECT_LT(x, text.right);
      EXPECT_GE(y, text.top);
      EXPECT_LT(y, text.bottom);
    }
  }
  int listed = 0;
  for (std::uint32_t k = 0; k < text.runCount; ++k) {
    const PixelRun& run = list.runs[text.firstRun + k];
    // Both ends of a run are painted, hence the + 1.
    listed += run.xTo - run.xFrom + 1;
    for (int x = run.xFrom; x <= run.xTo; ++x) EXPECT_EQ(d.frame().at(x, run.y), 14);
  }
  EXPECT_EQ(listed, pixels);
  EXPECT_GT(pixels, 10);
  d.floodFill(320, 240, 3, 1);
  ASSERT_EQ(list.items.back().kind, K::flood);
  int flooded = 0;
  for (std::uint32_t k = 0; k < list.floods[0].runCount; ++k) {
    // The runs vector already holds those of the text, so the flood's must be read from its own
    // firstRun.
    const PixelRun& run = list.runs[list.floods[0].firstRun + k];
    flooded += run.xTo - run.xFrom + 1;
  }
  int threes = 0;
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) threes += d.frame().pixels[i] == 3;
  EXPECT_EQ(flooded, threes);

  d.clearScreen();
  EXPECT_TRUE(d.frame().list.items.empty());
  EXPECT_TRUE(d.frame().list.texts.empty());
}

TEST(DisplayList, TheBlinkingQuestionAddsNothingWhileItWaits) {
  test::TestDisplay t;
  Display& d = t.display;
  d.setGraphicsMode();
  d.drawLine(0, 0, 10, 10, 4);
  for (int k = 0; k < 1000; ++k) {
    d.locate(8, 42);
    d.printText(k % 2 ? "?" : "\xA8");
  }
  // The line and a single cell: printing again in the same cell replaces its entry instead of
  // adding one. The last pass, k = 999, is odd and leaves the "?".
  EXPECT_EQ(d.frame().list.items.size(), 2u);
  EXPECT_EQ(d.frame().list.cells.back().code, '?');
}

TEST(DisplayList, PastTheBoundAndAfterAScrollItStartsFromTheScreen) {
  test::TestDisplay t;
  Display& d = t.display;
  d.setGraphicsMode();
  // One line more than the bound. Even the line that overflows ends up in the snapshot, so items
  // is empty afterwards.
  for (std::size_t k = 0; k <= kMaxRecordedLines; ++k) d.drawLine(1, 1, 5, 1, 4);
  EXPECT_TRUE(d.frame().list.fromSnapshot());
  EXPECT_TRUE(d.frame().list.items.empty());
  EXPECT_EQ(d.frame().list.basePixels[1 * kScreenWidth + 3], 4);
  // Drawing after the restart is listed again, on top of the snapshot.
  d.drawLine(1, 3, 5, 3, 2);
  EXPECT_EQ(d.frame().list.items.size(), 1u);

  d.clearScreen();
  EXPECT_FALSE(d.frame().list.fromSnapshot());
  d.drawLine(0, 470, 639, 470, 4);
  d.locate(30, 1);
  d.endLine();  // scrolls
  EXPECT_TRUE(d.frame().list.fromSnapshot());
  // A scroll moves the picture up one text row of 16 pixels, so the line from y 470 is found at
  // 454.
  EXPECT_EQ(d.frame().list.basePixels[454 * kScreenWidth + 10], 4);  // moved up with the screen
}

// The busiest screen of every kind (the most lines, arcs, texts its answers
// can ask for) lists everything inside the bound.
TEST(DisplayList, BusiestScreensOfEveryKindStayInsideTheBound) {
  const struct {
    const char* name;
    const char* keys;
    bool more;
  } screens[] = {
      {"menu and help page 1", "{F1}", false},
      {"help page 2", "{F2}", false},
      {"item 1, 5 x 10 decades", "1u10{Enter}5{Enter}Messung{Enter}Hz{Enter}", false},
      {"item 3, 100 x 100 divisions", "3m100{Enter}100{Enter}T{Enter}V{Enter}", false},
      {"item 5", "5uo4{Enter}99{Enter}5{Enter}99{Enter}A{Enter}B{Enter}", false},
      {"item 6", "6um9{Enter}99{Enter}9{Enter}99{Enter}A{Enter}B{Enter}", false},
      {"item 7, four screens", "74{Enter}bl{Enter}ws{Enter}", false},
      {"item 9", "9600{Enter}400{Enter}99{Enter}99{Enter}2{Enter}3{Enter}ws{Enter}bl{Enter}", false},
      {"millimetre paper", "w1j", true},
      {"probability paper", "w2g99{Enter}Lebensdauer{Enter}t/h{Enter}", true},
      {"Weibull paper", "w31e30{Enter}{Enter}{Enter}", true},
      {"reactance paper", "w410{Enter}5{Enter}0.1{Enter}5{Enter}Filter{Enter}", true},
      {"polar paper", "w510{Enter}oul8{Enter}Antenne{Enter}", true},
      {"Smith chart, both grids", "w6b{Enter}jAnpassung{Enter}", true},
  };
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.name);
    const test::HeadlessRun run = test::runScript(screen.keys, 40, [&](Program& program) {
      program.moreSheets = screen.more;
      program.pageWidth_mm = 400;  // A3: the most millimetre lines
      program.pageHeight_mm = 277;
    });
    const DisplayList& list = run.display->frame().list;
    std::printf("%s: %zu items, %zu lines, %zu arcs, %zu runs\n", screen.name, list.items.size(),
                list.lines.size(), list.arcs.size(), list.runs.size());
    // This has to hold for the counts below to mean anything: a list that had restarted would be
    // short and pass the upper limit.
    EXPECT_FALSE(list.fromSnapshot());
    // Guards against a script that stops before its sheet is drawn.
    EXPECT_GT(list.items.size(), 10u);
    // Half the bound leaves room for a screen to grow before its list would restart.
    EXPECT_LT(list.items.size(), kMaxListedItems / 2);
  }
}

}  // namespace
}  // namespace nb
