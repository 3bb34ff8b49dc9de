// SPDX-License-Identifier: GPL-2.0-or-later
// The visible stretches of recorded arcs, as the page strokes them, and the
// arcs in the page files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "display/arc_trace.h"
#include "export/arc_runs.h"
#include "export/page_export.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::TestDisplay;

TEST(ArcRuns, StretchesFollowWhatStillShows) {
  struct Case {
    const char* name;
    void (*draw)(Display&);
    std::size_t runs;
    double total_sweep_deg;  // of all runs together, within a degree
  } cases[] = {
      {"a whole circle is one closed circle",
       [](Display& d) { d.drawArc(200, 200, 100, 30, 390, 4); }, 1, 360},
      {"an arc across 0 degrees is one stretch",
       [](Display& d) { d.drawArc(200, 200, 100, 300, 60, 4); }, 1, 120},
      {"a fill over the top breaks a circle into one stretch",
       [](Display& d) {
         d.drawArc(200, 200, 100, 0, 360, 4);
         d.fillBox(150, 90, 250, 120, 7);
       }, 1, 360 - 60},
      {"fills at the top and bottom leave two",
       [](Display& d) {
         d.drawArc(200, 200, 100, 0, 360, 4);
         d.fillBox(150, 90, 250, 120, 7);
         d.fillBox(150, 280, 250, 310, 7);
       }, 2, 360 - 120},
      {"a line of another colour across breaks it",
       [](Display& d) {
         d.drawArc(200, 200, 100, 0, 180, 4);
         d.drawLine(200, 50, 200, 150, 2);
       }, 2, 180},
      {"the screen's edge ends it",
       [](Display& d) { d.drawArc(0, 240, 100, 0, 360, 4); }, 1, 180},
      {"page-only arcs show whole", [](Display& d) { d.recordPageArc(10, 10, 500, 0, 360, 4, LineRole::thin); },
       1, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDisplay t;
    c.draw(t.display);
    PixelClaims claims;
    const std::vector<ArcRun> runs = findArcRuns(t.display.frame(), claims);
    ASSERT_EQ(runs.size(), c.runs);
    double total = 0;
    for (const ArcRun& run : runs) total += run.sweep_deg;
    // A fill 100 px wide over a circle of radius 100 hides 60 degrees of it.
    EXPECT_NEAR(total, c.total_sweep_deg, 2.5);
    for (const ArcRun& run : runs) {
      EXPECT_EQ(run.kind, ArcRun::Kind::solid);
      EXPECT_EQ(run.colour, 4);
    }
  }
}

// Drawn whole, an arc is cut only where it leaves the screen, and the cut
// agrees with the pixels drawArc set.
TEST(ArcRuns, WholeArcsCutOnlyByTheScreensEdges) {
  struct Case {
    const char* name;
    RecordedArc arc;
    std::size_t runs;
  };
  const Case cases[] = {
      {"inside", RecordedArc{320, 240, 100, 0, 360}, 1},
      {"half off the left", RecordedArc{0, 240, 100, 0, 360}, 1},
      {"through two corners", RecordedArc{320, 240, 380, 0, 360}, 4},
      {"an arc through 0 degrees", RecordedArc{0, 240, 100, 300, 120}, 1},
      {"an arc off the right edge", RecordedArc{600, 240, 100, 300, 120}, 0},
      {"off the screen", RecordedArc{-500, -500, 100, 0, 360}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ArcRun> runs;
    wholeArcRuns(c.arc, 7, runs);
    ASSERT_EQ(runs.size(), c.runs);
    // Every pixel drawArc sets lies on a run, within a pixel of its ends.
    double covered = 0;
    for (const ArcRun& run : runs) {
      EXPECT_EQ(run.order, 7u);
      covered += run.sweep_deg;
    }
    double traced_min = 1e9, traced_max = -1e9;
    int pixels = 0;
    traceArc(c.arc.cx, c.arc.cy, c.arc.radius, c.arc.from_deg, c.arc.sweep_deg,
             [&](double offset, std::int64_t, std::int64_t) {
               ++pixels;
               traced_min = std::min(traced_min, offset);
               traced_max = std::max(traced_max, offset);
               bool on = false;
               for (const ArcRun& run : runs) {
                 double o = std::fmod(c.arc.from_deg + offset - run.from_deg, 360.0);
                 if (o < 0) o += 360;
                 const double slack = 1.5 / c.arc.radius * 180 / 3.14159265358979323846;
                 on = on || o <= run.sweep_deg + slack || o >= 360 - slack;
               }
               EXPECT_TRUE(on) << offset;
             });
    if (c.runs == 0) {
      EXPECT_EQ(pixels, 0);
    }
    // Pixels cover about the length the runs do (a pixel a pixel of length,
    // up to 1.42 at 45 degrees).
    if (pixels > 0) {
      const double length_px = covered * 3.14159265358979323846 / 180 * c.arc.radius;
      EXPECT_GT(length_px, pixels * 0.95);
      EXPECT_LT(length_px, pixels * 1.5);
    }
  }
}

TEST(ArcRuns, CentreAtPixelCentresClaimsAndStyle) {
  TestDisplay t;
  t.display.drawArc(100.25f, 120, 30, 0, 360, 5, 0xAAAA, LineRole::thin);
  t.display.drawArc(300, 300, 0, 0, 360, 6, std::nullopt, LineRole::heavy);
  PixelClaims claims;
  const std::vector<ArcRun> runs = findArcRuns(t.display.frame(), claims);
  ASSERT_EQ(runs.size(), 2u);
  // Newest first: the radius-0 arc is a dot at its pixel's centre.
  EXPECT_EQ(runs[0].kind, ArcRun::Kind::dot);
  EXPECT_DOUBLE_EQ(runs[0].cx, 300.5);
  EXPECT_DOUBLE_EQ(runs[0].cy, 300.5);
  EXPECT_EQ(runs[1].kind, ArcRun::Kind::dotted);
  EXPECT_DOUBLE_EQ(runs[1].cx, 100.75);
  EXPECT_DOUBLE_EQ(runs[1].cy, 120.5);
  EXPECT_DOUBLE_EQ(runs[1].radius, 30);
  EXPECT_DOUBLE_EQ(runs[1].pitch_px, 2);
  EXPECT_EQ(runs[1].role, LineRole::thin);
  // Every pixel drawn is claimed as a slanted line of its arc's role.
  const Frame& f = t.display.frame();
  for (std::size_t i = 0; i < f.pixels.size(); ++i) {
    if (f.pixels[i] == 5) {
      EXPECT_EQ(claims.directions[i], pixel_mark::kSlanted);
      EXPECT_EQ(claims.roles[i], LineRole::thin);
    }
  }
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ArcPages, SvgWritesArcCommandsAndScreenPagesKeepPixels) {
  TestDisplay t;
  t.display.setColours(8, 63);
  t.display.drawArc(320, 240, 100, 0, 360, 4, std::nullopt, LineRole::heavy);
  t.display.drawArc(320, 240, 50, 0, 90, 4);
  PageOptions fine;
  fine.creator = "netzbogen test";
  for (int role = 0; role < kLineRoles; ++role) fine.lineWeights_mm[role] = kPresetLineWeights_mm[role];
  const std::string path = ::testing::TempDir() + "arcs.svg";
  std::string error;
  ASSERT_TRUE(writePageFile(t.display.frame(), PageFormat::svg, fine, path, error)) << error;
  const std::string svg = fileText(path);
  // The whole circle in two halves, the quarter as one counter-clockwise arc.
  EXPECT_NE(svg.find("M420.5 240.5A100 100 0 1 0 220.5 240.5A100 100 0 1 0 420.5 240.5Z"),
            std::string::npos);
  EXPECT_NE(svg.find("A50 50 0 0 0 "), std::string::npos);
  // A page at the screen's pixels strokes nothing.
  PageOptions exact;
  exact.creator = "netzbogen test";
  ASSERT_TRUE(writePageFile(t.display.frame(), PageFormat::svg, exact, path, error)) << error;
  EXPECT_EQ(fileText(path).find("A100"), std::string::npos);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace nb
