// SPDX-License-Identifier: GPL-2.0-or-later
// The bounded counting loop against the loop written out step by step.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "display/display.h"
#include "scales/division_loop.h"

namespace nb {
namespace {

// The loop exactly as a person would write it, with the same stop where a
// step no longer moves the position, and each rounded pixel reported once.
std::vector<int> literalLoop(float start, float limit, float step, int first, int last,
                             std::uint64_t max_steps) {
  std::vector<int> pixels;
  std::int64_t previous = INT64_MIN;
  const bool ascending = !(step < 0);
  float position = start;
  for (std::uint64_t n = 0; n < max_steps; ++n) {
    if (!(ascending ? position <= limit : position >= limit)) return pixels;
    const std::int64_t pixel = roundPixel(position);
    if (pixel != previous && pixel >= first && pixel <= last) pixels.push_back(static_cast<int>(pixel));
    previous = pixel;
    const float next = position + step;
    if (next == position) return pixels;
    position = next;
  }
  ADD_FAILURE() << "literal loop did not finish";
  return pixels;
}

std::vector<int> boundedLoop(float start, float limit, float step, int first = 0, int last = 479) {
  std::vector<int> pixels;
  forEachDivisionPixel(start, limit, step, first, last, [&](int p, float) { pixels.push_back(p); });
  return pixels;
}

TEST(DivisionLoop, EndsByTheAccumulatedErrorOfItsSums) {
  // 10 divisions of 461 rows: the ninth subtraction lands just below 0.
  EXPECT_EQ(boundedLoop(414.9f, 0.0f, -46.1f),
            (std::vector<int>{415, 369, 323, 277, 230, 184, 138, 92, 46}));
  // A start beyond the limit draws nothing, in either direction.
  EXPECT_TRUE(boundedLoop(553.2f, 0.0f, 92.2f).empty());
  EXPECT_TRUE(boundedLoop(-461.0f, 0.0f, -922.0f).empty());
  // A zero step counts as upward: one line, then the position stands still.
  EXPECT_EQ(boundedLoop(5.0f, 9.0f, 0.0f), (std::vector<int>{5}));
  EXPECT_TRUE(boundedLoop(5.0f, 4.0f, 0.0f).empty());
}

TEST(DivisionLoop, NonFiniteValuesDrawWhatTheLiteralLoopDraws) {
  const float inf = INFINITY, nan = NAN;
  EXPECT_TRUE(boundedLoop(-inf, -inf, -inf).empty());  // one line, far off the screen
  EXPECT_TRUE(boundedLoop(nan, 0.0f, 1.0f).empty());
  EXPECT_EQ(boundedLoop(3.0f, 10.0f, nan), (std::vector<int>{3}));
  EXPECT_EQ(boundedLoop(3.0f, inf, inf), (std::vector<int>{3}));
}

struct LoopCase {
  float start, limit, step;
};

// Steps around ties and binade edges, where a sum's rounding depends on the
// parity of the position or on the spacing changing under it, and long runs
// that are passed over in closed form.
const LoopCase kHardCases[] = {
    {461.0f, 0.0f, -0x1p-16f},          // half a unit at 461: stands still
    {461.0f, 0.0f, -0x1.8p-15f},        // one and a half units: ties to even
    {461.00003f, 0.0f, -0x1.8p-15f},    // the same from an odd position
    {300.000030517578125f, 311.5f, 0x1.8p-15f},  // odd start: first step differs; ends on 311.5
    {255.99f, 300.0f, 0x1.8p-16f},      // crosses 256 upward, spacing doubles
    {256.01f, 200.0f, -0x1.4p-15f},     // crosses 256 downward, spacing halves
    {0.001f, -0.001f, -0x1p-20f},       // through zero and the fine binades
    {-1.0f, 1.0f, 0x1.0000020p-9f},     // upward through zero
    {2.5f, 600.0f, 1.0f},               // whole steps from a half: ties to even
    {478.4f, 479.6f, 0x1p-18f},         // near the last row
    {-1e7f, 1e7f, 1.0f},                // long runs of whole steps across the screen
    {3e6f, -3e6f, -0.75f},              // steps of 0.75 that round to 1 or 0.5
};

TEST(DivisionLoop, TiesSpacingChangesAndLongRunsMatchTheLiteralLoop) {
  for (const LoopCase& c : kHardCases) {
    EXPECT_EQ(boundedLoop(c.start, c.limit, c.step),
              literalLoop(c.start, c.limit, c.step, 0, 479, 100000000))
        << c.start << " " << c.limit << " " << c.step;
  }
}

TEST(DivisionLoop, RandomLoopsMatchTheLiteralLoop) {
  std::mt19937 random(20240607);
  std::uniform_real_distribution<float> where(-50.0f, 700.0f);
  std::uniform_real_distribution<float> magnitude(-22.0f, 10.0f);
  for (int i = 0; i < 3000; ++i) {
    const float start = where(random), limit = where(random);
    float step = std::exp2(magnitude(random)) * (random() % 2 ? 1.0f : -1.0f);
    // Every tenth step is a short binary fraction, which hits ties.
    if (i % 10 == 0) step = std::ldexp(static_cast<float>(random() % 7 + 1), -static_cast<int>(random() % 20));
    if (std::fabs(limit - start) / std::fabs(step) > 2e6) continue;  // literal loop too slow
    ASSERT_EQ(boundedLoop(start, limit, step, 0, 639),
              literalLoop(start, limit, step, 0, 639, 10000000))
        << start << " " << limit << " " << step;
  }
}

TEST(DivisionLoop, HugeCountsFinishFastWithTheLiteralPixels) {
  // Steps of a few millionths: the literal loop needs millions of steps.
  for (const LoopCase& c : {LoopCase{460.99f, 0.0f, -1.53e-5f}, LoopCase{19.00002f, 639.0f, 2.07e-5f},
                            LoopCase{239.0f, 479.0f, 9.99e-6f}}) {
    EXPECT_EQ(boundedLoop(c.start, c.limit, c.step, 0, 639),
              literalLoop(c.start, c.limit, c.step, 0, 639, 200000000));
  }
  // And steps too small to move the position at all.
  EXPECT_EQ(boundedLoop(461.0f, 0.0f, -4.61e-28f), (std::vector<int>{461}));

  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < 100; ++i) boundedLoop(460.99f, 0.0f, -1.53e-5f);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  EXPECT_LT(ms / 100, 1.0) << "one loop over 3e7 steps took " << ms / 100 << " ms";
}

}  // namespace
}  // namespace nb
