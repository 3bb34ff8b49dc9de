// SPDX-License-Identifier: GPL-2.0-or-later
// The round chart papers on pages rasterised at 40 pixels per millimetre:
// the polar paper's fine rings and degree scale, the Smith chart's full
// grid at its formulas' places, its fine lines ending on their coarser
// neighbours, the ink about the point 1, labels clear of the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "export/page_export.h"
#include "export/page_layout.h"
#include "round_sheets/polar_sheet.h"
#include "round_sheets/smith_chart.h"
#include "round_sheets/smith_geometry.h"
#include "support/page_raster.h"
#include "support/temp_folder.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::kDevicePerMm;
using Folder = test::TempFolder;
using Grey = test::PagePart;

constexpr double kPi = std::numbers::pi;
constexpr double kHalfDevice_mm = 0.5 / kDevicePerMm;

// A sheet drawn for a page on which its unit (the rim's radius) is
// `unit_mm` long.
HeadlessRun sheetFor(const std::string& keys, double unit_mm) {
  return test::runScript(keys, 40, [unit_mm](Program& program) {
    program.moreSheets = true;
    program.pageUnitX_mm = unit_mm;
  });
}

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

// A chart whose rim has `radius_mm` on fine A3 with the standard weights:
// the picture's centre and scale.
struct ChartPage {
  std::string pdf;
  double cx_mm = 0, cy_mm = 0, r_mm = 0, pixel_mm = 0;
  double x(double px) const { return cx_mm + px * pixel_mm; }
};

ChartPage chartPage(const Folder& folder, const Frame& frame, double cx, double cy,
                    double radius_px, double radius_mm) {
  PageOptions options;
  options.creator = "netzbogen test";
  options.paper = Paper::a3;
  options.xUnit_mm = radius_mm;  // the unit is the outer radius
  // The labels as the screen's glyphs, so the page's ink can be held
  // against their pixels (typeset labels: typeset_pages_test).
  options.pageText = PageTextForm::pixels;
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
  page.pixel_mm = layout.pixel_pt / kPointsPerMm;
  page.cx_mm = (layout.originX_pt + (cx + 0.5) * layout.pixel_pt) / kPointsPerMm;
  page.cy_mm = (layout.originY_pt + (cy + 0.5) * layout.pixel_pt) / kPointsPerMm;
  page.r_mm = radius_px * page.pixel_mm;
  return page;
}

// Each expected crossing that stands clear of the others (by `clear_mm`)
// has a run of ink within 0.05 mm of it, but for a share `may_miss` of
// them; with `no_extra`, each run of ink is one of the expected crossings.
void expectCrossings(const std::vector<double>& expected, const std::vector<double>& measured,
                     double clear_mm = 0.6, bool no_extra = false, double may_miss = 0) {
  int checked = 0, missed = 0;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    bool clear = true;
    for (std::size_t j = 0; j < expected.size(); ++j) {
      clear &= j == k || std::fabs(expected[j] - expected[k]) > clear_mm;
    }
    if (!clear) continue;
    double nearest = 1e9;
    for (const double m : measured) nearest = std::min(nearest, std::fabs(m - expected[k]));
    if (may_miss == 0) {
      EXPECT_LT(nearest, 0.05) << "crossing at " << expected[k] << " mm";
    }
    missed += nearest >= 0.05;
    ++checked;
  }
  EXPECT_GE(checked, static_cast<int>(expected.size()) * 2 / 3);
  EXPECT_LE(missed, may_miss * checked) << missed << " of " << checked << " crossings missed";
  if (!no_extra) return;
  for (const double m : measured) {
    double nearest = 1e9;
    for (const double e : expected) nearest = std::min(nearest, std::fabs(m - e));
    EXPECT_LT(nearest, 0.05) << "ink at " << m << " mm where no line belongs";
  }
}

// The ink along a row (dy = 0) or column of a rasterised strip.
std::vector<int> profileOf(const Grey& strip, bool row) {
  std::vector<int> profile(row ? strip.width : strip.height);
  for (std::size_t i = 0; i < profile.size(); ++i) {
    profile[i] = row ? strip.darkness(static_cast<int>(i), 0) : strip.darkness(0, static_cast<int>(i));
  }
  return profile;
}

// The ink between device pixel centres, interpolated; 0 outside.
double inkAt(const Grey& part, double px, double py) {
  const int x0 = static_cast<int>(std::floor(px - 0.5)), y0 = static_cast<int>(std::floor(py - 0.5));
  if (x0 < 0 || y0 < 0 || x0 + 1 >= part.width || y0 + 1 >= part.height) return 0.0;
  const double fx = px - 0.5 - x0, fy = py - 0.5 - y0;
  return (1 - fx) * (1 - fy) * part.darkness(x0, y0) + fx * (1 - fy) * part.darkness(x0 + 1, y0) +
         (1 - fx) * fy * part.darkness(x0, y0 + 1) + fx * fy * part.darkness(x0 + 1, y0 + 1);
}

// ---- polar paper ------------------------------------------------------------

TEST(RoundPages, PolarFineRingsAtTheirRadii) {
  struct Case {
    const char* keys;
    bool antenna;
    int floor_dB;
  } cases[] = {
      {"w510{Enter}oud60{Enter}{Enter}", false, 60},
      {"w510{Enter}oua40{Enter}{Enter}", true, 40},
      {"w510{Enter}oua60{Enter}{Enter}", true, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Folder folder;
    const HeadlessRun run = sheetFor(c.keys, 100);
    const ChartPage page = chartPage(folder, run.display->frame(), kPolarCentreX, kPolarCentreY,
                                     kPolarRadius_px, 100);
    ASSERT_NEAR(page.r_mm, 100, 1e-9);
    // Every dB where it keeps 0.5 mm from the next ring in, else every 2 dB.
    auto radius = [&](int d) {
      return c.antenna ? 100 * std::pow(0.89, d / 2.0) : 100 * (1 - static_cast<double>(d) / c.floor_dB);
    };
    std::vector<double> rings;
    for (int d = 0; d <= c.floor_dB; ++d) {
      if (radius(d) <= 0) continue;
      if (d % 2 == 1 && d != 3 && radius(d) - std::max(0.0, radius(d + 1)) < 0.5) continue;
      rings.push_back(radius(d));
    }
    // Left of the centre, 1 mm above the ray to 270 degrees, out to 6.5 mm
    // from the centre (where the rays beside it cross).
    const double from = page.cx_mm - 100.5, to = page.cx_mm - 6.5;
    const Grey strip = rasterise(folder, page.pdf, from, page.cy_mm - 1 - 0.0125, to - from, 0.025);
    ASSERT_GT(strip.width, 0);
    const double above = page.cy_mm - (strip.top_mm + kHalfDevice_mm);
    std::vector<double> expected;
    for (const double rho : rings) {
      if (rho > 6.6) expected.push_back(page.cx_mm - std::sqrt(rho * rho - above * above));
    }
    expectCrossings(expected, inkCentres(profileOf(strip, true), strip.left_mm), 0.3, true);
  }
}

TEST(RoundPages, PolarDegreeScaleTicksAtTheirAngles) {
  Folder folder;
  const HeadlessRun run = sheetFor("w530{Enter}rgl1{Enter}{Enter}", 100);  // 0 right, counter-clockwise
  const ChartPage page = chartPage(folder, run.display->frame(), kPolarCentreX, kPolarCentreY,
                                   kPolarRadius_px, 100);
  // Around the rim in windows of 6 degrees: along circles just outside the
  // rim every degree has its tick; further out only every 5, then every 10.
  for (const double mid_deg : {23.0, 68.0, 157.0, 246.0, 333.0}) {
    SCOPED_TRACE(mid_deg);
    const double a = mid_deg * kPi / 180;
    const double wx = page.cx_mm + 102 * std::cos(a), wy = page.cy_mm - 102 * std::sin(a);
    const Grey window = rasterise(folder, page.pdf, wx - 7, wy - 7, 14, 14);
    ASSERT_GT(window.width, 0);
    for (const auto& [radius_mm, every] :
         {std::pair{100.0 + 0.6 * page.pixel_mm / 0.5, 1}, {100.0 + 4 * page.pixel_mm, 5},
          {100.0 + 6 * page.pixel_mm, 10}}) {
      // The ink along the circle, a hundredth of a degree a sample.
      std::vector<int> profile;
      const double from_deg = mid_deg - 2.5;
      for (double deg = from_deg; deg <= mid_deg + 2.5; deg += 0.01) {
        const double t = deg * kPi / 180;
        const double x = (page.cx_mm + radius_mm * std::cos(t) - window.left_mm) * kDevicePerMm;
        const double y = (page.cy_mm - radius_mm * std::sin(t) - window.top_mm) * kDevicePerMm;
        profile.push_back(static_cast<int>(inkAt(window, x, y)));
      }
      // Centres in degrees (the profile's unit is a fortieth of a sample).
      std::vector<double> measured;
      for (const double c : inkCentres(profile, 0)) measured.push_back(from_deg + c * kDevicePerMm * 0.01);
      std::vector<double> expected;
      for (int deg = static_cast<int>(std::ceil(from_deg)); deg <= mid_deg + 2.5; ++deg) {
        if (deg % every == 0) expected.push_back(deg);
      }
      ASSERT_EQ(measured.size(), expected.size()) << radius_mm;
      for (std::size_t k = 0; k < measured.size(); ++k) {
        // 0.05 mm along the circle.
        EXPECT_NEAR(measured[k], expected[k], 0.05 / radius_mm * 180 / kPi) << radius_mm;
      }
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
  const double mid_x = (x - window.left_mm) * kDevicePerMm, mid_y = (y - window.top_mm) * kDevicePerMm;
  // Along the radius through the window's middle, in steps of a fortieth
  // of a millimetre, the ink's weighted distance from the centre.
  double sum = 0, moment = 0;
  for (double t = -0.9; t <= 0.9; t += 0.025) {
    const double dark = inkAt(window, mid_x + std::cos(a) * t * kDevicePerMm, mid_y - std::sin(a) * t * kDevicePerMm);
    if (dark < 8) continue;
    sum += dark;
    moment += dark * t;
  }
  return sum > 0 ? page.r_mm + moment / sum : 0;
}

TEST(RoundPages, OuterCircleOf100MillimetresIsRound) {
  Folder folder;
  // Polar paper: the rim meets rays every 30 degrees and a tick every
  // degree; half way between the ticks it is alone.
  const HeadlessRun run = sheetFor("w530{Enter}oul1{Enter}{Enter}", 100);
  const ChartPage page = chartPage(folder, run.display->frame(), kPolarCentreX, kPolarCentreY,
                                   kPolarRadius_px, 100);
  ASSERT_NEAR(page.r_mm, 100, 1e-9);
  double worst = 0;
  for (double deg = 3.5; deg < 360; deg += 6) {
    if (std::fmod(deg, 30) < 5 || std::fmod(deg, 30) > 25) continue;
    const double r = inkRadiusAt(folder, page, deg);
    ASSERT_GT(r, 0) << deg;
    worst = std::max(worst, std::fabs(r - 100));
  }
  EXPECT_LT(worst, 0.02);
  RecordProperty("worst_mm", std::to_string(worst));
}

// ---- Smith chart --------------------------------------------------------------

// Whether the page point lies on a label's ground (or near it).
bool nearLabel(const std::vector<PlacedLabel>& labels, const ChartPage& page, double cx_px,
               double cy_px, double x_mm, double y_mm, double margin_px) {
  const double px = cx_px + (x_mm - page.cx_mm) / page.pixel_mm;
  const double py = cy_px + (y_mm - page.cy_mm) / page.pixel_mm;
  for (const PlacedLabel& label : labels) {
    if (px > label.ink.left - margin_px && px < label.ink.right + margin_px &&
        py > label.ink.top - margin_px && py < label.ink.bottom + margin_px) {
      return true;
    }
  }
  return false;
}

TEST(RoundPages, SmithFullGridAtTheFormulasPlaces) {
  for (const auto& grid : {std::pair{"w6z{Enter}n{Enter}", 1.0}, {"w6y{Enter}j{Enter}", -1.0}}) {
    // Named copies: lambdas below take them (clang 14 captures no bindings).
    const char* const keys = grid.first;
    const double sign = grid.second;
    SCOPED_TRACE(keys);
    Folder folder;
    const HeadlessRun run = sheetFor(keys, 70);
    const std::vector<PlacedLabel> labels = drawSmithPaper(*run.program);
    const SmithLayout p = smithLayout(run.program->smith);
    const ChartPage page = chartPage(folder, run.display->frame(), p.cx, p.cy, p.radius_px, 70);
    // Whether a grid value's resistance circle (or reactance arc) is drawn
    // at the point (u, v).
    auto drawn = [&](const SmithGridValue& g, bool resistance, double u, double v) {
      const std::complex<double> gamma(sign * u, sign * v);
      const std::complex<double> z = (1.0 + gamma) / (1.0 - gamma);
      return resistance ? std::fabs(z.imag()) <= g.end : z.real() <= g.end;
    };
    for (const bool across : {true, false}) {
      // Across the chart 0.3 of the radius under the real axis, and down
      // through it 0.02 right of the centre: away from the labels.
      const double fixed = across ? -0.3 : 0.02;
      const double from = across ? -0.9 : -0.85, to = across ? 0.9 : -0.06;
      const Grey strip =
          across ? rasterise(folder, page.pdf, page.cx_mm + from * page.r_mm,
                             page.cy_mm - fixed * page.r_mm - 0.0125, (to - from) * page.r_mm, 0.025)
                 : rasterise(folder, page.pdf, page.cx_mm + fixed * page.r_mm - 0.0125,
                             page.cy_mm - to * page.r_mm, 0.025, (to - from) * page.r_mm);
      ASSERT_GT(strip.width, 0);
      const double at = across ? (page.cy_mm - (strip.top_mm + kHalfDevice_mm)) / page.r_mm
                               : (strip.left_mm + kHalfDevice_mm - page.cx_mm) / page.r_mm;
      std::vector<double> expected;
      // A crossing at (u, v) of the plane, kept unless under a label.
      auto add = [&](double u, double v) {
        const double s = across ? u : v;
        if (!(s > from && s < to)) return;
        const double x_mm = page.cx_mm + u * page.r_mm, y_mm = page.cy_mm - v * page.r_mm;
        if (nearLabel(labels, page, p.cx, p.cy, x_mm, y_mm, 2)) return;
        expected.push_back(across ? x_mm : y_mm);
      };
      // Each circle about (cu, cv) with radius rho crosses the line.
      auto crossings = [&](double cu, double cv, double rho, auto&& keep) {
        const double c_along = across ? cu : cv, c_off = across ? cv : cu;
        const double d = rho * rho - (at - c_off) * (at - c_off);
        if (d < 0) return;
        for (const double s : {c_along - std::sqrt(d), c_along + std::sqrt(d)}) {
          const double u = across ? s : at, v = across ? at : s;
          if (u * u + v * v <= 1 && keep(u, v)) add(u, v);
        }
      };
      for (const SmithGridValue& g : smithGridValues()) {
        const double r = g.value;
        crossings(sign * r / (1 + r), 0, 1 / (1 + r), [&](double u, double v) { return drawn(g, true, u, v); });
        for (const double x : {r, -r}) {
          crossings(sign, sign / x, 1 / r, [&](double u, double v) { return drawn(g, false, u, v); });
        }
      }
      const std::vector<double> measured = inkCentres(profileOf(strip, across), across ? strip.left_mm : strip.top_mm);
      // Where the strip passes next to the crossing of two lines, the
      // slanting one's ink runs into the other's (2 to 3 of about 150 a
      // strip): those few may miss.
      expectCrossings(expected, measured, 0.25, false, 0.03);
      RecordProperty(std::string(across ? "across_" : "down_") + (sign > 0 ? "z" : "y"),
                     std::to_string(expected.size()));
    }
  }
}

// The points of the chart's plane (in mm on the page) between two
// impedances, a hundredth of the way apart.
std::vector<std::pair<double, double>> pathOnPage(const ChartPage& page, std::complex<double> from,
                                                  std::complex<double> to, double sign) {
  std::vector<std::pair<double, double>> points;
  for (int k = 0; k <= 100; ++k) {
    const std::complex<double> z = from + (k / 100.0) * (to - from);
    const std::complex<double> g = sign * (z - 1.0) / (z + 1.0);
    points.emplace_back(page.cx_mm + g.real() * page.r_mm, page.cy_mm - g.imag() * page.r_mm);
  }
  return points;
}

// The share of the points that carry ink (at least a quarter of black).
double inkedShare(const Folder& folder, const ChartPage& page,
                  const std::vector<std::pair<double, double>>& points) {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const auto& [x, y] : points) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  const Grey part = rasterise(folder, page.pdf, left - 0.5, top - 0.5, right - left + 1, bottom - top + 1);
  if (part.width == 0) return -1;
  int inked = 0;
  for (const auto& [x, y] : points) {
    inked += inkAt(part, (x - part.left_mm) * kDevicePerMm, (y - part.top_mm) * kDevicePerMm) >= 64;
  }
  return static_cast<double>(inked) / static_cast<double>(points.size());
}

TEST(RoundPages, SmithFineLinesEndOnTheirCoarserNeighbours) {
  // Each fine line inked up to the coarser line it ends on, bare past it:
  // (value, resistance circle or reactance arc, where it ends), away from
  // the labels.
  struct Case {
    double value;
    bool resistance;
    double end;
  } cases[] = {
      {0.15, true, 0.5}, {0.26, true, 1}, {0.65, true, 2}, {3.4, true, 5},
      {-0.17, false, 0.5}, {0.36, false, 1}, {1.3, false, 2}, {7, false, 10},
  };
  for (const auto& grid : {std::pair{"w6z{Enter}n{Enter}", 1.0}, {"w6y{Enter}n{Enter}", -1.0}}) {
    const char* const keys = grid.first;
    const double sign = grid.second;
    SCOPED_TRACE(keys);
    Folder folder;
    const HeadlessRun run = sheetFor(keys, 70);
    const SmithLayout p = smithLayout(run.program->smith);
    const ChartPage page = chartPage(folder, run.display->frame(), p.cx, p.cy, p.radius_px, 70);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.value);
      // The stretches before and after the end, the other family's value
      // running.
      auto point = [&](double other) {
        return c.resistance ? std::complex<double>(c.value, other) : std::complex<double>(other, c.value);
      };
      const double before = inkedShare(folder, page, pathOnPage(page, point(c.end * 0.85), point(c.end * 0.97), sign));
      const double after = inkedShare(folder, page, pathOnPage(page, point(c.end * 1.04), point(c.end * 1.2), sign));
      EXPECT_GT(before, 0.9);
      EXPECT_GE(after, 0);
      EXPECT_LT(after, 0.3);
    }
  }
}

TEST(RoundPages, NoSolidWedgeAtThePointOne) {
  for (const char* keys : {"w6z{Enter}n{Enter}", "w6b{Enter}n{Enter}"}) {
    SCOPED_TRACE(keys);
    Folder folder;
    const HeadlessRun run = sheetFor(keys, 70);
    const SmithLayout p = smithLayout(run.program->smith);
    const ChartPage page = chartPage(folder, run.display->frame(), p.cx, p.cy, p.radius_px, 70);
    const double px = page.cx_mm + page.r_mm, py = page.cy_mm;
    const Grey window = rasterise(folder, page.pdf, px - 2.5, py - 2.5, 5, 5);
    ASSERT_GT(window.width, 0);
    // The ink in the circle of 5 mm about the point 1, as a share of black.
    double ink = 0;
    int samples = 0;
    for (int y = 0; y < window.height; ++y) {
      for (int x = 0; x < window.width; ++x) {
        const double dx = window.left_mm + (x + 0.5) / kDevicePerMm - px;
        const double dy = window.top_mm + (y + 0.5) / kDevicePerMm - py;
        if (dx * dx + dy * dy > 2.5 * 2.5) continue;
        ink += window.darkness(x, y) / 255.0;
        ++samples;
      }
    }
    const double coverage = ink / samples;
    EXPECT_LT(coverage, 0.5);
    RecordProperty(std::string(keys).substr(2, 1) + "_coverage", std::to_string(coverage));
  }
}

// On the page each label's ink box holds its glyph pixels' ink and nothing
// else: no stroked line, page-only or not, runs into it.
void expectLabelsClearOnPage(const Folder& folder, const ChartPage& page, const Frame& frame,
                             double cx_px, double cy_px, const std::vector<PlacedLabel>& labels) {
  for (const PlacedLabel& label : labels) {
    const double left_mm = page.x(label.ink.left - cx_px - 0.5);
    const double top_mm = page.cy_mm + (label.ink.top - cy_px - 0.5) * page.pixel_mm;
    const double w_mm = (label.ink.right - label.ink.left + 1) * page.pixel_mm;
    const double h_mm = (label.ink.bottom - label.ink.top + 1) * page.pixel_mm;
    const Grey part = rasterise(folder, page.pdf, left_mm, top_mm, w_mm, h_mm);
    ASSERT_GT(part.width, 0);
    int stray = 0;
    for (int y = 0; y < part.height; ++y) {
      for (int x = 0; x < part.width; ++x) {
        // The screen pixel this device pixel lies in, and how near its edge.
        const double sx = cx_px + 0.5 + (part.left_mm + (x + 0.5) / kDevicePerMm - page.cx_mm) / page.pixel_mm;
        const double sy = cy_px + 0.5 + (part.top_mm + (y + 0.5) / kDevicePerMm - page.cy_mm) / page.pixel_mm;
        const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
        const double edge = std::min({sx - ix, ix + 1 - sx, sy - iy, iy + 1 - sy});
        if (edge < 0.15) continue;  // antialiased pixel edges
        if (frame.at(ix, iy) != 0) continue;  // a glyph pixel
        stray += part.darkness(x, y) > 40;
      }
    }
    EXPECT_EQ(stray, 0) << utf8FromCp437(label.text);
  }
}

TEST(RoundPages, LabelsClearOfTheLinesOnThePage) {
  struct Case {
    const char* keys;
    std::vector<std::string> texts;
  } cases[] = {
      {"w510{Enter}rgg3{Enter}{Enter}", {"1000", "100", "10", "1"}},
      {"w52{Enter}oua40{Enter}{Enter}", {"-40", "-30", "-20", "-10", "-3", "0 dB"}},
      {"w6z{Enter}n{Enter}", {"180", "0", "0,25", "0,5", "1", "2", "-0,9", "-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Folder folder;
    const bool smith = c.keys[1] == '6';
    const HeadlessRun run = sheetFor(c.keys, smith ? 70 : 100);
    const std::vector<PlacedLabel> all = smith ? drawSmithPaper(*run.program) : drawPolarPaper(*run.program);
    const SmithLayout sp = smithLayout(run.program->smith);
    const double cx = smith ? sp.cx : kPolarCentreX, cy = smith ? sp.cy : kPolarCentreY;
    const double r = smith ? sp.radius_px : kPolarRadius_px;
    const ChartPage page = chartPage(folder, run.display->frame(), cx, cy, r, smith ? 70 : 100);
    std::vector<PlacedLabel> chosen;
    for (const PlacedLabel& label : all) {
      if (std::find(c.texts.begin(), c.texts.end(), utf8FromCp437(label.text)) != c.texts.end()) {
        chosen.push_back(label);
      }
    }
    EXPECT_GE(chosen.size(), c.texts.size());
    expectLabelsClearOnPage(folder, page, run.display->frame(), cx, cy, chosen);
  }
}

}  // namespace
}  // namespace nb
