// SPDX-License-Identifier: GPL-2.0-or-later
// The round chart papers: their dialogs (main path, cancels, odd answers),
// their geometry from the formulas on the recorded circles, arcs and rays,
// and on pages rasterised at 40 pixels per millimetre.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "export/page_export.h"
#include "export/page_layout.h"
#include "round_sheets/polar_sheet.h"
#include "round_sheets/smith_chart.h"
#include "support/page_raster.h"
#include "support/temp_folder.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::runCommand;

constexpr double kPi = std::numbers::pi;

HeadlessRun sheetOf(const std::string& keys) {
  return test::runScript(keys, 40, [](Program& program) { program.moreSheets = true; });
}

// ---- dialogs ----------------------------------------------------------------

TEST(RoundDialogs, PolarAnswersAsATable) {
  struct Case {
    const char* name;
    const char* keys;  // after "w5"
    bool drawn;
    float step;
    bool top, clockwise;
    PolarRings rings;
    int amount;  // divisions, decades or floor in dB
  } cases[] = {
      {"main path", "10{Enter}oul8{Enter}Antenne{Enter}", true, 10, true, true,
       PolarRings::linear, 8},
      {"upper-case keys", "5{Enter}RGG3{Enter}{Enter}", true, 5, false, false,
       PolarRings::logarithmic, 3},
      {"step held to the nearest offered", "7.5{Enter}ogl1{Enter}{Enter}", true, 10, true, false,
       PolarRings::linear, 1},
      {"negative step", "-4{Enter}ogl1{Enter}{Enter}", true, 1, true, false, PolarRings::linear,
       1},
      {"huge step", "1e30{Enter}ogl1{Enter}{Enter}", true, 30, true, false, PolarRings::linear,
       1},
      {"other keys are not taken", "2{Enter}xo7u?d-38{Enter}{Enter}", true, 2, true, true,
       PolarRings::decibel, 40},
      {"floor held to 60 dB", "30{Enter}rua999{Enter}{Enter}", true, 30, false, true,
       PolarRings::antennaDecibel, 60},
      {"divisions held to 20", "15{Enter}rul99{Enter}{Enter}", true, 15, false, true,
       PolarRings::linear, 20},
      {"decades held to 1", "15{Enter}rug0.2{Enter}{Enter}", true, 15, false, true,
       PolarRings::logarithmic, 1},
      {"empty step cancels", "{Enter}", false, 0, false, false, PolarRings::linear, 0},
      {"word for step cancels", "abc{Enter}", false, 0, false, false, PolarRings::linear, 0},
      {"Esc at a key cancels", "10{Enter}{Esc}", false, 0, false, false, PolarRings::linear, 0},
      {"0 at a key cancels", "10{Enter}o0", false, 0, false, false, PolarRings::linear, 0},
      {"0 divisions cancel", "10{Enter}oul0{Enter}", false, 0, false, false,
       PolarRings::linear, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HeadlessRun run = sheetOf(std::string("w5") + c.keys);
    const Frame& frame = run.display->frame();
    const PolarSheetSettings& s = run.program->polar;
    if (!c.drawn) {
      // Back on the "Weitere Netze" menu, nothing drawn.
      EXPECT_TRUE(frame.arcs.empty());
      EXPECT_TRUE(test::showsAt(run, 3, 3, " Weitere Netze"));
      continue;
    }
    ASSERT_FALSE(frame.arcs.empty());
    EXPECT_EQ(s.rayStep_deg, c.step);
    EXPECT_EQ(s.zeroAtTop, c.top);
    EXPECT_EQ(s.clockwise, c.clockwise);
    EXPECT_EQ(s.rings, c.rings);
    const int amount = c.rings == PolarRings::linear        ? s.ringDivisions
                       : c.rings == PolarRings::logarithmic ? s.decades
                                                            : s.floor_dB;
    EXPECT_EQ(amount, c.amount);
  }
  EXPECT_EQ(sheetOf("w510{Enter}oul8{Enter}Antenne{Enter}").display->frame().title, "Antenne");
  EXPECT_EQ(sheetOf("w510{Enter}oul8{Enter}{Enter}").display->frame().title, "Polarnetz");
}

TEST(RoundDialogs, SmithAnswersAsATable) {
  struct Case {
    const char* name;
    const char* keys;  // after "w6"
    bool drawn;
    SmithGrid grid;
    float ohm;
    bool radial;
  } cases[] = {
      {"main path, 50 ohms by Enter", "z{Enter}nAnpassung{Enter}", true, SmithGrid::impedance, 50,
       false},
      {"admittance, 75 ohms, radial scales", "Y75{Enter}J{Enter}", true, SmithGrid::admittance,
       75, true},
      {"both grids, blanks for 50", "b   {Enter}j{Enter}", true, SmithGrid::both, 50, true},
      {"fractional ohms", "z0.5 Ohm{Enter}n{Enter}", true, SmithGrid::impedance, 0.5f, false},
      {"other keys are not taken", "qz{Enter}xn{Enter}", true, SmithGrid::impedance, 50, false},
      {"Esc cancels", "{Esc}", false, SmithGrid::impedance, 0, false},
      {"0 ohms cancel", "z0{Enter}", false, SmithGrid::impedance, 0, false},
      {"negative ohms cancel", "z-50{Enter}", false, SmithGrid::impedance, 0, false},
      {"a word for ohms cancels", "zfünfzig{Enter}", false, SmithGrid::impedance, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HeadlessRun run = sheetOf(std::string("w6") + c.keys);
    const Frame& frame = run.display->frame();
    const SmithChartSettings& s = run.program->smith;
    if (!c.drawn) {
      EXPECT_TRUE(frame.arcs.empty());
      EXPECT_TRUE(test::showsAt(run, 3, 3, " Weitere Netze"));
      continue;
    }
    ASSERT_FALSE(frame.arcs.empty());
    EXPECT_EQ(s.grid, c.grid);
    EXPECT_EQ(s.reference_ohm, c.ohm);
    EXPECT_EQ(s.radialScales, c.radial);
  }
  const HeadlessRun run = sheetOf("w6z75{Enter}n{Enter}");
  EXPECT_TRUE(test::showsAt(run, 2, 2, "Z0 = 75 Ω"));
  EXPECT_EQ(run.display->frame().title, "Smith-Diagramm");
}

// ---- recorded geometry ------------------------------------------------------

// The recorded arc about (cx, cy) with this radius, or nullptr.
const RecordedArc* arcAt(const Frame& frame, double cx, double cy, double radius) {
  for (const RecordedArc& arc : frame.arcs) {
    if (std::fabs(arc.cx - cx) < 1e-3 && std::fabs(arc.cy - cy) < 1e-3 &&
        std::fabs(arc.radius - radius) < 1e-3 * std::max(1.0, radius)) {
      return &arc;
    }
  }
  return nullptr;
}

TEST(SmithGeometry, CirclesAndArcsFromTheFormulas) {
  const double values[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.2,
                           1.4, 1.6, 1.8, 2.0, 3,   4,   5,   10,  20,  50};
  for (const char* keys : {"w6b{Enter}n{Enter}", "w6b{Enter}j{Enter}"}) {
    const HeadlessRun run = sheetOf(keys);
    const Frame& frame = run.display->frame();
    const SmithLayout p = smithLayout(run.program->smith);
    for (const double sign : {1.0, -1.0}) {  // impedance, admittance (mirrored)
      SCOPED_TRACE(sign > 0 ? "impedance" : "admittance");
      for (const double v : values) {
        SCOPED_TRACE(v);
        const RecordedArc* r =
            arcAt(frame, p.cx + sign * p.radius_px * v / (1 + v), p.cy, p.radius_px / (1 + v));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->sweep_deg, 360);
        EXPECT_EQ(r->pageOnly, v >= 20);
        for (const double x : {v, -v}) {
          const RecordedArc* a =
              arcAt(frame, p.cx + sign * p.radius_px, p.cy - sign * p.radius_px / x,
                    p.radius_px / v);
          ASSERT_NE(a, nullptr) << x;
          // Both ends lie on the outer circle: one at the point 1, one where
          // the arc leaves the chart; the arc stays inside.
          for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const double deg = (a->from_deg + t * a->sweep_deg) * kPi / 180;
            const double px = a->cx + a->radius * std::cos(deg) - p.cx;
            const double py = a->cy - a->radius * std::sin(deg) - p.cy;
            const double from_centre = std::hypot(px, py) / p.radius_px;
            if (t == 0 || t == 1) {
              EXPECT_NEAR(from_centre, 1, 1e-4) << t;
            } else {
              EXPECT_LT(from_centre, 1 + 1e-6) << t;
            }
          }
        }
      }
    }
  }
}

TEST(PolarGeometry, RingsAndRaysWhereTheScalePutsThem) {
  struct Case {
    const char* keys;
    std::vector<double> main_fractions;
  } cases[] = {
      {"w510{Enter}oul4{Enter}{Enter}", {0.25, 0.5, 0.75, 1}},
      {"w510{Enter}oug2{Enter}{Enter}", {0.5, 1}},
      {"w510{Enter}oud30{Enter}{Enter}", {1.0 / 3, 2.0 / 3, 1}},
      {"w510{Enter}oua40{Enter}{Enter}",
       {std::pow(0.89, 20), std::pow(0.89, 15), std::pow(0.89, 10), std::pow(0.89, 5), 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const HeadlessRun run = sheetOf(c.keys);
    const Frame& frame = run.display->frame();
    std::vector<double> main;
    for (const RecordedArc& arc : frame.arcs) {
      EXPECT_EQ(arc.cx, kPolarCentreX);
      EXPECT_EQ(arc.cy, kPolarCentreY);
      if (arc.role != LineRole::thin) main.push_back(arc.radius / kPolarRadius_px);
    }
    std::sort(main.begin(), main.end());
    ASSERT_EQ(main.size(), c.main_fractions.size());
    for (std::size_t k = 0; k < main.size(); ++k) EXPECT_NEAR(main[k], c.main_fractions[k], 1e-6);
  }
  // Logarithmic: thin rings at log10(m) of each decade.
  const HeadlessRun log = sheetOf("w510{Enter}oug1{Enter}{Enter}");
  for (int m = 2; m <= 9; ++m) {
    EXPECT_NE(arcAt(log.display->frame(), kPolarCentreX, kPolarCentreY,
                    kPolarRadius_px * std::log10(m)),
              nullptr)
        << m;
  }
  // Rays: 0 at the top counting clockwise puts 30 degrees at screen angle
  // 60; 0 on the right counting counter-clockwise puts it at 30.
  for (const auto& [keys, screen_deg] :
       {std::pair{"w530{Enter}oul1{Enter}{Enter}", 60.0}, {"w530{Enter}rgl1{Enter}{Enter}", 30.0},
        {"w530{Enter}ogl1{Enter}{Enter}", 120.0}, {"w530{Enter}rul1{Enter}{Enter}", -30.0}}) {
    const HeadlessRun run = sheetOf(keys);
    const Frame& frame = run.display->frame();
    ASSERT_EQ(frame.lines.size(), 12u) << keys;
    bool found = false;
    for (const RecordedLine& line : frame.lines) {
      const double a = screen_deg * kPi / 180;
      for (const auto& [x, y] : {std::pair{line.x1, line.y1}, std::pair{line.x2, line.y2}}) {
        found |= std::fabs(x - (kPolarCentreX + kPolarRadius_px * std::cos(a))) < 1e-3 &&
                 std::fabs(y - (kPolarCentreY - kPolarRadius_px * std::sin(a))) < 1e-3;
      }
    }
    EXPECT_TRUE(found) << keys;
  }
  // Every ray of a 1-degree paper is there, the finest starting further out.
  const HeadlessRun fine = sheetOf("w51{Enter}oul1{Enter}{Enter}");
  EXPECT_EQ(fine.display->frame().lines.size(), 360u);
}

// ---- pages at 40 pixels per millimetre -------------------------------------

using test::kDevicePerMm;
constexpr double kHalfDevice_mm = 0.5 / kDevicePerMm;

using Folder = test::TempFolder;

using Grey = test::PagePart;

// The part of the page from (x_mm, y_mm), w_mm x h_mm, at 40 px/mm.
Grey rasterise(const Folder& folder, const std::string& pdf, double x_mm, double y_mm,
               double w_mm, double h_mm) {
  return test::rasterisePagePart(pdf, x_mm, y_mm, w_mm, h_mm, folder.file("part"));
}

// The centres of the runs of ink along a profile (weighted by the ink), in
// mm from `from_mm`.
std::vector<double> inkCentres(const std::vector<int>& profile, double from_mm) {
  std::vector<double> centres;
  std::size_t i = 0;
  while (i < profile.size()) {
    if (profile[i] < 8) {
      ++i;
      continue;
    }
    double sum = 0, moment = 0;
    while (i < profile.size() && profile[i] >= 8) {
      sum += profile[i];
      moment += profile[i] * (i + 0.5);
      ++i;
    }
    centres.push_back(from_mm + moment / sum / kDevicePerMm);
  }
  return centres;
}

// A chart of 100 mm radius on fine A3: the picture's centre and scale.
struct ChartPage {
  std::string pdf;
  double cx_mm = 0, cy_mm = 0, r_mm = 0;
};

ChartPage chartPage(const Folder& folder, const Frame& frame, double cx, double cy,
                    double radius_px) {
  PageOptions options;
  options.creator = "netzbogen test";
  options.paper = Paper::a3;
  options.xUnit_mm = 100;  // the unit is the outer radius
  for (int role = 0; role < kLineRoles; ++role) {
    options.lineWeights_mm[role] = kPresetLineWeights_mm[role];
  }
  ChartPage page;
  PageLayout layout;
  std::string error;
  EXPECT_TRUE(pageLayoutOf(frame, options, layout, error)) << error;
  page.pdf = folder.file("chart.pdf");
  EXPECT_TRUE(writePageFile(frame, PageFormat::pdf, options, page.pdf, error)) << error;
  // A circle about c prints about the place of pixel centre c + 0.5.
  page.cx_mm = (layout.originX_pt + (cx + 0.5) * layout.pixel_pt) / kPointsPerMm;
  page.cy_mm = (layout.originY_pt + (cy + 0.5) * layout.pixel_pt) / kPointsPerMm;
  page.r_mm = radius_px * layout.pixel_pt / kPointsPerMm;
  return page;
}

// Each expected crossing that stands clear of the others (0.6 mm) has a
// run of ink within 0.05 mm of it.
void expectCrossings(const std::vector<double>& expected, const std::vector<double>& measured) {
  int checked = 0;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    bool clear = true;
    for (std::size_t j = 0; j < expected.size(); ++j) {
      clear &= j == k || std::fabs(expected[j] - expected[k]) > 0.6;
    }
    if (!clear) continue;
    double nearest = 1e9;
    for (const double m : measured) nearest = std::min(nearest, std::fabs(m - expected[k]));
    EXPECT_LT(nearest, 0.05) << "crossing at " << expected[k] << " mm";
    ++checked;
  }
  EXPECT_GE(checked, static_cast<int>(expected.size()) * 2 / 3);
}

TEST(RoundPages, SmithCirclesAndArcsAtTheFormulasPlaces) {
  const double values[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.2,
                           1.4, 1.6, 1.8, 2.0, 3,   4,   5,   10,  20,  50};
  for (const auto& [keys, sign] : {std::pair{"w6z{Enter}n{Enter}", 1.0}, {"w6y{Enter}n{Enter}", -1.0}}) {
    SCOPED_TRACE(keys);
    Folder folder;
    const HeadlessRun run = sheetOf(keys);
    const SmithLayout p = smithLayout(run.program->smith);
    const ChartPage page = chartPage(folder, run.display->frame(), p.cx, p.cy, p.radius_px);
    ASSERT_NEAR(page.r_mm, 100, 1e-9);

    // Across the chart 2 mm off the real axis, on the side without the
    // resistance labels: each circle's far crossing.
    {
      const double asked_v = -0.02 * sign;  // in units of the outer radius, up
      const double from_u = sign > 0 ? -1.03 : -0.3, to_u = sign > 0 ? 0.3 : 1.03;
      const Grey strip = rasterise(folder, page.pdf, page.cx_mm + from_u * page.r_mm,
                                   page.cy_mm - asked_v * page.r_mm, (to_u - from_u) * page.r_mm, 0.05);
      ASSERT_GT(strip.width, 0);
      // Where the measured row of device pixels lies.
      const double v = (page.cy_mm - (strip.top_mm + kHalfDevice_mm)) / page.r_mm;
      std::vector<int> profile(strip.width);
      for (int x = 0; x < strip.width; ++x) profile[x] = strip.darkness(x, 0);
      const std::vector<double> measured = inkCentres(profile, strip.left_mm);
      std::vector<double> expected;
      auto add = [&](double u) {
        if (u > from_u && u < to_u) expected.push_back(page.cx_mm + u * page.r_mm);
      };
      add(-sign * std::sqrt(1 - v * v));  // the outer circle
      for (const double r : values) {
        const double c = sign * r / (1 + r), rho = 1 / (1 + r);
        add(c - std::sqrt(rho * rho - v * v));
        add(c + std::sqrt(rho * rho - v * v));
        for (const double x : {r, -r}) {
          const double cv = sign / x, rx = 1 / r;
          const double d = rx * rx - (v - cv) * (v - cv);
          if (d >= 0) {
            add(sign - std::sqrt(d));
            add(sign + std::sqrt(d));
          }
        }
      }
      expectCrossings(expected, measured);
    }
    // Down through the centre, on the side of the negative reactances.
    {
      const double from_v = -0.05 * sign, to_v = -0.8 * sign;  // clear of the rim labels
      const double top = std::min(from_v, to_v), bottom = std::max(from_v, to_v);
      const Grey strip = rasterise(folder, page.pdf, page.cx_mm + 1.0, page.cy_mm - bottom * page.r_mm,
                                   0.05, (bottom - top) * page.r_mm);
      ASSERT_GT(strip.height, 0);
      std::vector<int> profile(strip.height);
      for (int y = 0; y < strip.height; ++y) profile[y] = strip.darkness(0, y);
      // Measured downwards on the page from the strip's top.
      const std::vector<double> measured = inkCentres(profile, strip.top_mm);
      // The measured column of device pixels, about 1 mm right of the centre.
      const double u = (strip.left_mm + kHalfDevice_mm - page.cx_mm) / page.r_mm;
      std::vector<double> expected;
      auto add = [&](double v) {
        if (v > top && v < bottom) expected.push_back(page.cy_mm - v * page.r_mm);
      };
      for (const double r : values) {
        const double c = sign * r / (1 + r), rho = 1 / (1 + r);
        const double d = rho * rho - (u - c) * (u - c);
        if (d >= 0) {
          add(std::sqrt(d));
          add(-std::sqrt(d));
        }
        for (const double x : {r, -r}) {
          const double cu = sign, cv = sign / x, rx = 1 / r;
          const double e = rx * rx - (u - cu) * (u - cu);
          if (e >= 0) {
            add(cv + std::sqrt(e));
            add(cv - std::sqrt(e));
          }
        }
      }
      expectCrossings(expected, measured);
    }
  }
}

// The radius of the ink of a circle about the chart's centre, at `deg`
// (screen angle), from a small window rasterised around it.
double inkRadiusAt(const Folder& folder, const ChartPage& page, double deg) {
  const double a = deg * kPi / 180;
  const double x = page.cx_mm + page.r_mm * std::cos(a), y = page.cy_mm - page.r_mm * std::sin(a);
  const Grey window = rasterise(folder, page.pdf, x - 1, y - 1, 2, 2);
  if (window.width == 0) return 0;
  // The window starts at a whole device pixel: where the rim point lies in it.
  const double left_px = std::lround((x - 1) * kDevicePerMm), top_px = std::lround((y - 1) * kDevicePerMm);
  const double mid_x = x * kDevicePerMm - left_px, mid_y = y * kDevicePerMm - top_px;
  // Along the radius through the window's middle, in steps of a fortieth
  // of a millimetre, the ink's weighted distance from the centre (the ink
  // between pixel centres interpolated).
  auto ink = [&](double px, double py) {
    const int x0 = static_cast<int>(std::floor(px - 0.5)), y0 = static_cast<int>(std::floor(py - 0.5));
    if (x0 < 0 || y0 < 0 || x0 + 1 >= window.width || y0 + 1 >= window.height) return 0.0;
    const double fx = px - 0.5 - x0, fy = py - 0.5 - y0;
    return (1 - fx) * (1 - fy) * window.darkness(x0, y0) + fx * (1 - fy) * window.darkness(x0 + 1, y0) +
           (1 - fx) * fy * window.darkness(x0, y0 + 1) + fx * fy * window.darkness(x0 + 1, y0 + 1);
  };
  double sum = 0, moment = 0;
  for (double t = -0.9; t <= 0.9; t += 0.025) {
    const double px = mid_x + std::cos(a) * t * kDevicePerMm;
    const double py = mid_y - std::sin(a) * t * kDevicePerMm;
    const double dark = ink(px, py);
    if (dark < 8) continue;
    sum += dark;
    moment += dark * t;
  }
  return sum > 0 ? page.r_mm + moment / sum : 0;
}

TEST(RoundPages, OuterCircleOf100MillimetresIsRound) {
  Folder folder;
  // Polar paper: the rim meets rays every 30 degrees; between them it is
  // alone.
  const HeadlessRun run = sheetOf("w530{Enter}oul1{Enter}{Enter}");
  const ChartPage page =
      chartPage(folder, run.display->frame(), kPolarCentreX, kPolarCentreY, kPolarRadius_px);
  ASSERT_NEAR(page.r_mm, 100, 1e-9);
  double worst = 0;
  for (double deg = 3; deg < 360; deg += 6) {
    if (std::fmod(deg, 30) < 5 || std::fmod(deg, 30) > 25) continue;
    const double r = inkRadiusAt(folder, page, deg);
    ASSERT_GT(r, 0) << deg;
    worst = std::max(worst, std::fabs(r - 100));
  }
  EXPECT_LT(worst, 0.02);
  RecordProperty("worst_mm", std::to_string(worst));
}

TEST(RoundPages, PolarRingsAtTheScalesPlaces) {
  Folder folder;
  const HeadlessRun run = sheetOf("w510{Enter}oua40{Enter}{Enter}");
  const ChartPage page =
      chartPage(folder, run.display->frame(), kPolarCentreX, kPolarCentreY, kPolarRadius_px);
  // Left of the centre, 1 mm above the ray to 270 degrees.
  const double from = page.cx_mm - 101, to = page.cx_mm - 8;
  const Grey strip = rasterise(folder, page.pdf, from, page.cy_mm - 1 - 0.025, to - from, 0.05);
  ASSERT_GT(strip.width, 0);
  std::vector<int> profile(strip.width);
  for (int x = 0; x < strip.width; ++x) profile[x] = strip.darkness(x, 0);
  const double above = page.cy_mm - (strip.top_mm + kHalfDevice_mm);
  std::vector<double> expected;
  for (int down = 0; down <= 40; down += 10) {
    const double rho = 100 * std::pow(0.89, down / 2.0);
    expected.push_back(page.cx_mm - std::sqrt(rho * rho - above * above));
  }
  expectCrossings(expected, inkCentres(profile, strip.left_mm));
  // Rays 50 mm above the centre, crossing at 50 / tan of their screen angle.
  const Grey row = rasterise(folder, page.pdf, page.cx_mm - 80, page.cy_mm - 50 - 0.025, 160, 0.05);
  ASSERT_GT(row.width, 0);
  std::vector<int> across(row.width);
  for (int x = 0; x < row.width; ++x) across[x] = row.darkness(x, 0);
  const double height = page.cy_mm - (row.top_mm + kHalfDevice_mm);
  std::vector<double> rays;
  for (int deg = 40; deg <= 140; deg += 10) {
    rays.push_back(page.cx_mm + height / std::tan(deg * kPi / 180));
  }
  for (const double rho : {100 * std::pow(0.89, 5)}) {
    const double half = std::sqrt(rho * rho - height * height);
    rays.push_back(page.cx_mm - half);
    rays.push_back(page.cx_mm + half);
  }
  expectCrossings(rays, inkCentres(across, row.left_mm));
}

}  // namespace
}  // namespace nb
