// SPDX-License-Identifier: GPL-2.0-or-later
// The dotted grids of the four-quadrant fields draw each hit pixel once:
// the same screen as one line per multiple, in bounded time for any count.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "special_sheets/dotted_grid.h"
#include "special_sheets/quadrant_fields.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::runScript;
using test::TestDisplay;

constexpr int kGrid = 6;

// One dotted line per multiple k = 1 .. last, as the loops are written down.
void literalVerticals(Display& d, float left, float dx, long double last, float top,
                      float bottom) {
  for (long double k = 1; k <= std::floor(last); ++k) {
    const float x = static_cast<float>(static_cast<long double>(left) +
                                       k * static_cast<long double>(dx));
    d.drawLine(x, top, x, bottom, kGrid, 0xAAAA);
  }
}

void literalHorizontals(Display& d, float top, float dy, long double last, float left,
                        float right) {
  for (long double k = 1; k <= std::floor(last); ++k) {
    const float y = static_cast<float>(static_cast<long double>(top) +
                                       k * static_cast<long double>(dy));
    d.drawLine(left, y, right, y, kGrid, 0xAAAA);
  }
}

struct GridCase {
  float origin, step;
  long double last;
};

TEST(DottedGrid, EachHitPixelOnceGivesTheScreenOfTheLiteralLoop) {
  const GridCase cases[] = {
      {70, 83.333336f, 5},         // thirds of a quadrant
      {70, 83.333336f, 5.999L},    // a fractional limit counts whole multiples
      {70, 0.001f, 10000},         // many positions per pixel
      {0.25f, 0.5f, 2000},         // exact halves go to the even pixel
      {570, -0.37f, 3000},         // falling, leaves the screen
      {-300, 0.1f, 10000},         // comes in from the left, crosses it all
      {700, -0.1f, 10000},         // comes in from the right
      {320, 0, 10},                // a step that underflowed to 0
      {100, 1e-30f, 5000},         // all on one pixel
      {-5e29f, 1e26f, 10000},      // a huge field around the screen
      {639.5f, -1, 700},
      {3e38f, -1e36f, 1000},       // far off all the way
      {12, 7, 0.5L},               // fewer than one line
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.origin) + " + k * " + std::to_string(c.step) +
                 " up to " + std::to_string(static_cast<double>(c.last)));
    for (bool reversed_ends : {false, true}) {
      const float from = reversed_ends ? 600 : 30, to = reversed_ends ? 30 : 600;
      TestDisplay literal, bounded;
      literalVerticals(literal.display, c.origin, c.step, c.last, from * 0.7f, to * 0.7f);
      literalHorizontals(literal.display, c.origin, c.step, c.last, from, to);
      drawDottedVerticals(bounded.display, c.origin, c.step, c.last, from * 0.7f,
                          to * 0.7f, kGrid);
      drawDottedHorizontals(bounded.display, c.origin, c.step, c.last, from, to, kGrid);
      ASSERT_EQ(literal.display.frame().pixels, bounded.display.frame().pixels)
          << (reversed_ends ? "reversed ends" : "");
    }
  }
}

TEST(DottedGrid, PixelsComeInTheOrderOfTheMultiplesEachOnce) {
  const GridCase cases[] = {
      {0.3f, 3.1e-4f, 2e6L},   // thousands of positions per pixel
      {639.9f, -3.3e-4f, 2e6L},
      {1e6f, -0.7f, 2e6L},     // from far right across the screen
      {-1.5f, 0.5f, 1e6L},     // every tie of the even rule
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.origin) + " + k * " + std::to_string(c.step));
    std::vector<int> enumerated;
    for (long double k = 1; k <= c.last; ++k) {
      const std::int64_t pixel = roundPixel(static_cast<float>(
          static_cast<long double>(c.origin) + k * static_cast<long double>(c.step)));
      if (pixel < 0 || pixel >= kScreenWidth) continue;
      if (enumerated.empty() || enumerated.back() != pixel) {
        enumerated.push_back(static_cast<int>(pixel));
      }
    }
    EXPECT_EQ(multiplePixels(c.origin, c.step, c.last, kScreenWidth), enumerated);
  }
}

TEST(DottedGrid, NonFiniteStepsAndCountsDrawNothing) {
  for (const GridCase& c : {GridCase{70, INFINITY, 5}, GridCase{70, -INFINITY, 1e30L},
                            GridCase{70, NAN, 5}, GridCase{70, 10, NAN},
                            GridCase{70, 10, -INFINITY}, GridCase{70, 10, INFINITY}}) {
    EXPECT_TRUE(multiplePixels(c.origin, c.step, c.last, kScreenWidth).empty());
  }
}

// 1e30 divisions: every pixel column and row of the field carries a dotted
// line, so the inside shows the dots of both directions; what neither dots
// stays colour 0 in pockets the fill cannot reach.
TEST(QuadrantFields, HugeCountsFillTheFieldWithDots) {
  const struct {
    const char* script;
    bool centreAxes;
  } cases[] = {
      {"8500{Enter}300{Enter}1e30{Enter}1e30{Enter}bl{Enter}or{Enter}", true},
      {"9500{Enter}300{Enter}1e30{Enter}1e30{Enter}1{Enter}1{Enter}bl{Enter}or{Enter}",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const HeadlessRun run = runScript(c.script);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        int expected = 15;
        if (x >= 70 && x <= 570 && y >= 90 && y <= 390) {
          const bool edge = x == 70 || x == 570 || y == 90 || y == 390;
          const bool axis = c.centreAxes && (x == 320 || y == 240);
          const bool dot = (390 - y) % 2 == 0 || (x - 70) % 2 == 0;
          expected = edge || axis || dot ? kGrid : 0;
        }
        ASSERT_EQ(run.pixel(x, y), expected) << x << "," << y;
      }
    }
  }
}

// 500 / 1e-37 / 2 overflows the step to infinity: no dotted lines, and an
// axis placed with such a step lies off the screen.
TEST(QuadrantFields, StepsOverflowingToInfinityLeaveFrameAndCentreAxes) {
  const struct {
    const char* script;
    bool centreAxes;
  } cases[] = {
      {"8500{Enter}300{Enter}1e-37{Enter}1e-37{Enter}bl{Enter}or{Enter}", true},
      {"9500{Enter}300{Enter}1e-37{Enter}1e-37{Enter}1{Enter}1{Enter}bl{Enter}or{Enter}",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const HeadlessRun run = runScript(c.script);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        int expected = 15;
        if (x >= 70 && x <= 570 && y >= 90 && y <= 390) {
          const bool edge = x == 70 || x == 570 || y == 90 || y == 390;
          const bool axis = c.centreAxes && (x == 320 || y == 240);
          expected = edge || axis ? kGrid : 0;
        }
        ASSERT_EQ(run.pixel(x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST(QuadrantFields, AnySizesAndCountsDrawInBoundedTime) {
  // Each size with each count across, the count down once the same and once
  // the next in the list: every extreme meets every other.
  const float sizes[] = {640, -640, 1e-30f, 1e30f, -1e30f, 3.4e38f};
  const float counts[] = {1e30f, -1e30f, 1e-30f, -1e-30f, 2.5f, 3.4e38f, 1e-37f};
  constexpr std::size_t kCounts = std::size(counts);
  double worst_ms = 0;
  std::string worst;
  auto timed = [&](Program& program, void (*draw)(Program&), const std::string& what) {
    program.display.clearScreen();
    const auto start = std::chrono::steady_clock::now();
    draw(program);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    if (ms > worst_ms) worst_ms = ms, worst = what;
  };
  TestDisplay t;
  Program program(t.display);
  program.colours = SheetColours{8, kGrid};
  for (float size : sizes) {
    for (std::size_t i = 0; i < kCounts; ++i) {
      for (std::size_t shift : {0u, 1u}) {
        const float across = counts[i], down = counts[(i + shift) % kCounts];
        const std::string what = "W " + std::to_string(size) + ", counts " +
                                 std::to_string(across) + ", " + std::to_string(down);
        program.centreField = QuadrantCentreSettings{size, size * 0.75f, across, down};
        timed(program, drawCentreAxesField, "item 8, " + what);
        program.freeField =
            QuadrantFreeSettings{size, size * 0.75f, across, down, down, across};
        timed(program, drawFreeAxesField, "item 9, " + what);
      }
    }
  }
  std::cout << "worst drawing time " << worst_ms << " ms: " << worst << "\n";
  RecordProperty("worst_drawing_ms", std::to_string(worst_ms));
#ifdef NDEBUG
  EXPECT_LT(worst_ms, 100.0) << worst;
#else
  EXPECT_LT(worst_ms, 1000.0) << worst;  // unoptimised and instrumented builds
#endif
}

}  // namespace
}  // namespace nb
