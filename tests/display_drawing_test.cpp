// SPDX-License-Identifier: GPL-2.0-or-later
// Pixel-exact checks of the screen operations on tiny, known shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "support/test_display.h"

namespace nb {
namespace {

using test::pixelAt;
using test::TestDisplay;

int countColour(const Display& d, int colour) {
  int n = 0;
  for (std::uint8_t p : d.frame().pixels) n += p == colour;
  return n;
}

TEST(PixelRounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double in;
    std::int64_t out;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-0.4, 0}, {-0.5, 0}, {-1.5, -2}, {0.49, 0}, {638.5, 638}};
  for (const Case& c : cases) EXPECT_EQ(roundPixel(c.in), c.out) << c.in;
  EXPECT_GT(roundPixel(1e30), 1000000);
  EXPECT_LT(roundPixel(-1e30), -1000000);
  EXPECT_LT(roundPixel(std::nan("")), -1000000);
}

TEST(PlotPoint, RoundsAndClips) {
  TestDisplay t;
  t.display.plotPoint(2.5f, 3.5f, 4);
  EXPECT_EQ(pixelAt(t.display, 2, 4), 4);
  t.display.plotPoint(-0.4f, 0.0f, 5);
  EXPECT_EQ(pixelAt(t.display, 0, 0), 5);
  t.display.plotPoint(640, 0, 6);  // off the screen: nothing
  t.display.plotPoint(-1, 479, 6);
  t.display.plotPoint(1e30f, -1e30f, 6);
  EXPECT_EQ(countColour(t.display, 6), 0);
}

TEST(Colours, BackgroundCodeRecoloursColourZeroAtOnce) {
  TestDisplay t;
  EXPECT_EQ(framePalette(t.display.frame())[0], (Rgb{0, 0, 0}));  // black at first
  t.display.setColours(8, 63);
  t.display.drawLine(0, 0, 9, 0, 0);
  t.display.drawLine(0, 1, 9, 1, 15);
  auto palette = framePalette(t.display.frame());
  EXPECT_EQ(palette[pixelAt(t.display, 3, 0)], palette[pixelAt(t.display, 3, 1)]);
  t.display.setColours(8, 0);
  palette = framePalette(t.display.frame());
  EXPECT_EQ(palette[pixelAt(t.display, 3, 0)], (Rgb{0, 0, 0}));
  EXPECT_EQ(palette[pixelAt(t.display, 3, 1)], (Rgb{255, 255, 255}));
  EXPECT_EQ(t.display.currentColour(), 8);
}

TEST(Colours, EgaCodesAndStandardColours) {
  EXPECT_EQ(egaColour(63), (Rgb{255, 255, 255}));
  EXPECT_EQ(egaColour(48), (Rgb{85, 85, 0}));
  EXPECT_EQ(egaColour(7), (Rgb{170, 170, 170}));
  EXPECT_EQ(egaColour(56), (Rgb{85, 85, 85}));
  EXPECT_EQ(egaColour(8), (Rgb{0, 0, 85}));
  EXPECT_EQ(egaColour(24), (Rgb{0, 85, 85}));
  Frame frame;
  const auto palette = framePalette(frame);
  EXPECT_EQ(palette[6], (Rgb{170, 85, 0}));   // brown
  EXPECT_EQ(palette[8], (Rgb{85, 85, 85}));   // dark grey
  EXPECT_EQ(palette[9], (Rgb{85, 85, 255}));  // light blue
  EXPECT_EQ(palette[14], (Rgb{255, 255, 85}));
}

TEST(DrawLine, StyleMaskStartsAtTheTracingEnd) {
  TestDisplay t;
  // Vertical: equal x, traced from the second point (the lower end here).
  t.display.drawLine(10, 0, 10, 20, 3, 0xAAAA);
  for (int y = 0; y <= 20; ++y) EXPECT_EQ(pixelAt(t.display, 10, y), (20 - y) % 2 == 0 ? 3 : 0) << y;
  // Horizontal: traced from the smaller x, whichever point it is.
  t.display.drawLine(30, 5, 11, 5, 3, 0xAAAA);
  for (int x = 11; x <= 30; ++x) EXPECT_EQ(pixelAt(t.display, x, 5), (x - 11) % 2 == 0 ? 3 : 0) << x;
  // A mask of one bit per 16 pixels.
  t.display.drawLine(0, 100, 40, 100, 2, 0x8000);
  for (int x = 0; x <= 40; ++x) EXPECT_EQ(pixelAt(t.display, x, 100), x % 16 == 0 ? 2 : 0) << x;
}

TEST(DrawLine, GapsLeavePixelsAndBothEndsAreIncluded) {
  TestDisplay t;
  t.display.drawLine(0, 7, 9, 7, 5);
  t.display.drawLine(0, 7, 9, 7, 9, 0x5555);
  for (int x = 0; x <= 9; ++x) EXPECT_EQ(pixelAt(t.display, x, 7), x % 2 ? 9 : 5);
  t.display.drawLine(3, 3, 3, 3, 4);
  EXPECT_EQ(pixelAt(t.display, 3, 3), 4);
  t.display.drawLine(0, 50, 4, 52, 6);  // shallow diagonal: five pixels
  EXPECT_EQ(countColour(t.display, 6), 5);
  EXPECT_EQ(pixelAt(t.display, 0, 50), 6);
  EXPECT_EQ(pixelAt(t.display, 4, 52), 6);
}

TEST(DrawLine, HugeEndpointsClipWithTheSamePhase) {
  TestDisplay t;
  // The dotted pattern on screen must be the one of the whole traced line.
  t.display.drawLine(-1001, 9, 1e9f, 9, 7, 0xAAAA);
  EXPECT_EQ(pixelAt(t.display, 0, 9), 0);  // x 0 is the 1001st step: odd
  EXPECT_EQ(pixelAt(t.display, 1, 9), 7);
  t.display.drawLine(5, -1e30f, 5, 1e30f, 8);
  for (int y = 0; y < 480; ++y) ASSERT_EQ(pixelAt(t.display, 5, y), 8);
  t.display.drawLine(std::nanf(""), 0, 3, 3, 1);  // defined: nothing on screen breaks
}

TEST(Boxes, OutlineAndFillWithCornersInAnyOrder) {
  TestDisplay t;
  t.display.drawBox(5, 6, 1, 2, 4);
  for (int x = 1; x <= 5; ++x) {
    EXPECT_EQ(pixelAt(t.display, x, 2), 4);
    EXPECT_EQ(pixelAt(t.display, x, 6), 4);
  }
  EXPECT_EQ(pixelAt(t.display, 3, 4), 0);
  EXPECT_EQ(pixelAt(t.display, 1, 4), 4);
  EXPECT_EQ(pixelAt(t.display, 5, 4), 4);
  t.display.fillBox(-10, -10, 2.5f, 1, 12);  // clipped; 2.5 rounds to 2
  EXPECT_EQ(pixelAt(t.display, 0, 0), 12);
  EXPECT_EQ(pixelAt(t.display, 2, 1), 12);
  EXPECT_EQ(pixelAt(t.display, 3, 1), 0);
  EXPECT_EQ(countColour(t.display, 12), 6);
  t.display.drawBox(-1e30f, -1e30f, 1e30f, 1e30f, 2);  // all edges off screen
  EXPECT_EQ(countColour(t.display, 2), 0);
}

TEST(FloodFill, FillsTheBoundedAreaOnly) {
  TestDisplay t;
  t.display.drawBox(10, 10, 20, 20, 4);
  t.display.floodFill(1, 1, 15, 4);
  EXPECT_EQ(pixelAt(t.display, 0, 0), 15);
  EXPECT_EQ(pixelAt(t.display, 639, 479), 15);
  EXPECT_EQ(pixelAt(t.display, 15, 15), 0);  // inside the box untouched
  EXPECT_EQ(pixelAt(t.display, 10, 15), 4);
  // Starting on a border pixel changes nothing.
  TestDisplay u;
  u.display.floodFill(0, 0, 15, 0);
  EXPECT_EQ(countColour(u.display, 15), 0);
  // The whole screen, iteratively: no deep recursion.
  TestDisplay w;
  w.display.floodFill(320, 240, 3, 9);
  EXPECT_EQ(countColour(w.display, 3), 640 * 480);
  // Fill colour equal to the ground still ends.
  w.display.floodFill(0, 0, 3, 9);
  EXPECT_EQ(countColour(w.display, 3), 640 * 480);
}

TEST(ClearScreen, AllColourZeroAndCursorHome) {
  TestDisplay t;
  t.display.fillBox(0, 0, 639, 479, 7);
  t.display.locate(12, 40);
  t.display.clearScreen();
  EXPECT_EQ(countColour(t.display, 0), 640 * 480);
  EXPECT_EQ(t.display.cursorRow(), 1);
  EXPECT_EQ(t.display.cursorColumn(), 1);
}

}  // namespace
}  // namespace nb
