// SPDX-License-Identifier: GPL-2.0-or-later
// Extreme counts: every sheet finishes drawing quickly, and counts whose
// lines all collapse onto the edges give exactly the sheet without lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "axis_sheets/axis_placement.h"
#include "scales/sheet_drawings.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::runScript;

TEST(BoundedSheets, CollapsedAndEmptyCountsGiveTheSameScreen) {
  // 1e30 and 3e38 put every line of an axis on its first edge or axis row
  // (already drawn); -1e30, -3e38 and 1e-30 start beyond their limits.
  const char* counts[] = {"1e30", "-1e30", "1e-30", "3e38", "-3e38"};
  for (const char* item : {"1", "2", "3", "4"}) {
    for (const char* key : {"u", "m", "o"}) {
      SCOPED_TRACE(std::string(item) + key);
      std::string first_pixels;
      for (const char* n : counts) {
        const auto run = runScript(std::string(item) + key + n + "{Enter}" + n +
                                   "{Enter}Titel{Enter}Hz{Enter}");
        ASSERT_TRUE(run.ended) << n;
        ASSERT_EQ(run.program->axis.yCount, std::stof(n));
        const auto& pixels = run.display->frame().pixels;
        const std::string screen(pixels.begin(), pixels.end());
        if (first_pixels.empty()) {
          first_pixels = screen;
        } else {
          EXPECT_TRUE(screen == first_pixels) << n;
        }
      }
    }
  }
  for (const char* item : {"5", "6"}) {
    std::string first_pixels;
    for (const char* n : counts) {
      const std::string c = std::string(n) + "{Enter}";
      const auto run = runScript(std::string(item) + "mo" + c + c + c + c + "A{Enter}B{Enter}");
      const auto& pixels = run.display->frame().pixels;
      const std::string screen(pixels.begin(), pixels.end());
      if (first_pixels.empty()) first_pixels = screen;
      EXPECT_TRUE(screen == first_pixels) << item << " " << n;
    }
  }
}

AxisSheetSettings sheetWithCounts(Placement placement, float count) {
  static const std::string kMiddle = "m", kBottom = "u", kTitle = "Titel", kDimension = "Hz";
  AxisSheetSettings a;
  a.yCount = count;
  a.xCount = count;
  a.placementKey = placement == Placement::Middle ? kMiddle : kBottom;
  a.titleText = kTitle;
  a.titleColumn = 38;
  a.xDimensionText = kDimension;
  placeOneAxis(a, placement);
  return a;
}

TEST(BoundedSheets, EveryDrawingFinishesFastForAnyCount) {
  using Drawing = void (*)(Display&, const AxisSheetSettings&, SheetFamily);
  const Drawing drawings[] = {drawSheetXLogYLin, drawSheetXLogYLog, drawSheetXLinYLin,
                              drawSheetXLinYLog};
  // Typical counts, the extremes, and counts whose steps still move the
  // position by a fraction of a pixel (millions of loop steps written out).
  const float counts[] = {5, 1e30f, -1e30f, 1e-30f, -1e-30f, 3e38f, 1e5f, 1e7f, 3e7f, 1e-44f};
  double worst_ms = 0, typical_ms = 0;
  for (Drawing draw : drawings) {
    for (Placement placement : {Placement::Bottom, Placement::Middle, Placement::Top}) {
      for (float n : counts) {
        const AxisSheetSettings a = sheetWithCounts(placement, n);
        // The best of three, so a busy machine's preemption is no finding.
        double ms = 1e9;
        for (int attempt = 0; attempt < 3; ++attempt) {
          test::TestDisplay t;
          t.display.setColours(8, 63);
          const auto begin = std::chrono::steady_clock::now();
          draw(t.display, a, SheetFamily::OneAxis);
          ms = std::min(ms, std::chrono::duration<double, std::milli>(
                                std::chrono::steady_clock::now() - begin)
                                .count());
        }
        worst_ms = std::max(worst_ms, ms);
        if (n == 5) typical_ms = std::max(typical_ms, ms);
      }
    }
  }
  RecordProperty("worst_ms", std::to_string(worst_ms));
  RecordProperty("typical_ms", std::to_string(typical_ms));
  std::printf("slowest sheet %.3f ms, slowest typical sheet %.3f ms\n", worst_ms, typical_ms);
#ifdef NDEBUG
  EXPECT_LT(worst_ms, 100.0);
  EXPECT_LT(typical_ms, 5.0);
#else
  EXPECT_LT(worst_ms, 2000.0);  // unoptimised and instrumented builds
#endif
}

}  // namespace
}  // namespace nb
