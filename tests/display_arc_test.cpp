// SPDX-License-Identifier: GPL-2.0-or-later
// Pixel-exact checks of drawArc's rasterising rule (display/arc_trace.h) on
// small known circles, and of its record for the page.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <cmath>
#include <set>
#include <utility>

#include "support/test_display.h"

namespace nb {
namespace {

using test::TestDisplay;
using Pixels = std::set<std::pair<int, int>>;

Pixels pixelsOf(const Display& d, int colour) {
  Pixels set;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (d.frame().at(x, y) == colour) set.emplace(x, y);
    }
  }
  return set;
}

struct ArcCase {
  const char* name;
  float cx, cy, radius, from_deg, to_deg;
  Pixels expected;
};

TEST(DrawArc, ExactPixelsOfSmallCircles) {
  // The circle of radius 2 about (10, 10): columns 9..11 above and below,
  // rows 9..11 left and right; the angles of its twelve exact points are
  // 0, +-30, +-60, 90 and so on.
  const Pixels ring2 = {{9, 8},  {10, 8},  {11, 8},  {9, 12}, {10, 12}, {11, 12},
                        {8, 9},  {8, 10},  {8, 11},  {12, 9}, {12, 10}, {12, 11}};
  const ArcCase cases[] = {
      {"whole circle r 2", 10, 10, 2, 0, 360, ring2},
      {"sweep over 360 is whole", 10, 10, 2, 45, 800, ring2},
      {"radius 1 is a diamond", 10, 10, 1, 0, 360, {{10, 9}, {10, 11}, {9, 10}, {11, 10}}},
      {"radius 0 is the centre", 10, 10, 0, 0, 360, {{10, 10}}},
      {"radius under half a pixel", 10.6f, 10.2f, 0.3f, 0, 90, {{11, 10}}},
      {"first quadrant", 10, 10, 2, 10, 80, {{12, 9}, {11, 8}}},
      {"second quadrant", 10, 10, 2, 100, 170, {{9, 8}, {8, 9}}},
      {"third quadrant", 10, 10, 2, 190, 260, {{8, 11}, {9, 12}}},
      {"fourth quadrant", 10, 10, 2, 280, 350, {{11, 12}, {12, 11}}},
      {"top quarter", 10, 10, 2, 45, 135, {{9, 8}, {10, 8}, {11, 8}}},
      {"across 0 degrees, ends given in order", 10, 10, 2, 350, 100,
       {{12, 9}, {12, 10}, {11, 8}, {10, 8}}},
      {"across 0 degrees, negative start", 10, 10, 2, -70, 70,
       {{11, 12}, {12, 11}, {12, 10}, {12, 9}, {11, 8}}},
      {"clipped at the top-left corner", 0, 0, 2, 0, 360, {{0, 2}, {1, 2}, {2, 0}, {2, 1}}},
      {"clipped at the bottom-right corner", 639, 479, 2, 0, 360,
       {{639, 477}, {638, 477}, {637, 479}, {637, 478}}},
      {"empty sweep", 10, 10, 2, 30, 30, {}},
      {"negative radius", 10, 10, -2, 0, 360, {}},
      {"NaN radius", 10, 10, std::nanf(""), 0, 360, {}},
      {"infinite centre", std::numeric_limits<float>::infinity(), 10, 2, 0, 360, {}},
      {"NaN angle", 10, 10, 2, std::nanf(""), 360, {}},
  };
  for (const ArcCase& c : cases) {
    TestDisplay t;
    t.display.drawArc(c.cx, c.cy, c.radius, c.from_deg, c.to_deg, 4);
    EXPECT_EQ(pixelsOf(t.display, 4), c.expected) << c.name;
    EXPECT_EQ(t.display.frame().arcs.size(), c.expected.empty() ? 0u : 1u) << c.name;
  }
}

TEST(DrawArc, LargeCircleIsClosedAndHugsTheExactCircle) {
  TestDisplay t;
  const double cx = 200.3, cy = 180.7, r = 150.45;
  t.display.drawArc(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r), 0,
                    360, 2);
  const Pixels ring = pixelsOf(t.display, 2);
  ASSERT_GT(ring.size(), 800u);
  for (const auto& [x, y] : ring) {
    // Each pixel lies within half a pixel of the circle along the axis it
    // was found on, so within half a diagonal of it.
    EXPECT_NEAR(std::hypot(x - cx, y - cy), r, 0.71) << x << "," << y;
    int neighbours = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && ring.count({x + dx, y + dy});
    }
    EXPECT_GE(neighbours, 2) << "a gap at " << x << "," << y;
  }
}

TEST(DrawArc, HugeRadiiCostNoMoreThanTheScreen) {
  TestDisplay t;
  const auto start = std::chrono::steady_clock::now();
  // A circle so large that its top is a straight row across the screen.
  t.display.drawArc(320, 10000240, 1e7f, 0, 360, 3);
  const Pixels row = pixelsOf(t.display, 3);
  EXPECT_EQ(row.size(), 640u);
  for (const auto& p : row) EXPECT_EQ(p.second, 240);
  // Nothing of these is on the screen, and none takes long.
  for (int i = 0; i < 100; ++i) {
    t.display.drawArc(0, 0, 3e38f, 0, 360, 5);
    t.display.drawArc(-3e38f, 3e38f, 3e38f, 10, 20, 5);
    t.display.drawArc(1e9f, -1e9f, 0.2f, 0, 360, 5);
  }
  EXPECT_TRUE(pixelsOf(t.display, 5).empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(t.display.frame().arcs.size(), 1u);
}

TEST(DrawArc, DottedMaskCoversPixelsOfArcLength) {
  TestDisplay t;
  t.display.drawArc(100, 100, 40, 0, 360, 6);
  const Pixels solid = pixelsOf(t.display, 6);
  t.display.clearScreen();
  t.display.drawArc(100, 100, 40, 0, 360, 6, 0xAAAA, LineRole::thin);
  const Pixels dotted = pixelsOf(t.display, 6);
  for (const auto& p : dotted) EXPECT_TRUE(solid.count(p));
  EXPECT_GT(dotted.size(), solid.size() * 4 / 10);
  EXPECT_LT(dotted.size(), solid.size() * 6 / 10);
  // The first pixel of length (the exact point at 0 degrees) draws.
  EXPECT_EQ(t.display.frame().at(140, 100), 6);
}

TEST(DrawArc, MarksAndRecordLikeSlantedLines) {
  TestDisplay t;
  t.display.fillBox(0, 0, 50, 50, 9);
  t.display.drawArc(20.25f, 20.5f, 7.75f, 30, 200, 4, 0xF0F0, LineRole::heavy);
  const Frame& f = t.display.frame();
  ASSERT_EQ(f.arcs.size(), 1u);
  const RecordedArc& arc = f.arcs[0];
  EXPECT_EQ(arc.cx, 20.25f);
  EXPECT_EQ(arc.cy, 20.5f);
  EXPECT_EQ(arc.radius, 7.75f);
  EXPECT_EQ(arc.from_deg, 30.0f);
  EXPECT_EQ(arc.sweep_deg, 170.0f);
  EXPECT_EQ(arc.mask, 0xF0F0);
  EXPECT_EQ(arc.colour, 4);
  EXPECT_EQ(arc.role, LineRole::heavy);
  int arc_pixels = 0;
  for (std::size_t i = 0; i < f.pixels.size(); ++i) {
    if (f.pixels[i] != 4) continue;
    ++arc_pixels;
    EXPECT_EQ(f.marks[i] & pixel_mark::kLine, pixel_mark::kSlanted);
    EXPECT_EQ(f.marks[i] >> pixel_mark::kUnderShift, 9);  // the fill under it
  }
  EXPECT_GT(arc_pixels, 0);
  t.display.drawArc(2000, 2000, 5, 0, 360, 4);  // off the screen: not recorded
  EXPECT_EQ(f.arcs.size(), 1u);
  t.display.clearScreen();
  EXPECT_TRUE(f.arcs.empty());
}

TEST(DrawArc, RecordIsBounded) {
  TestDisplay t;
  for (std::size_t i = 0; i < kMaxRecordedArcs + 10; ++i) t.display.drawArc(100, 100, 20, 0, 360, 4);
  EXPECT_EQ(t.display.frame().arcs.size(), kMaxRecordedArcs);
}

}  // namespace
}  // namespace nb
