// SPDX-License-Identifier: GPL-2.0-or-later
// The round chart papers: their dialogs (main path, cancels, odd answers),
// their geometry from the formulas on the recorded circles, arcs and rays,
// and their labels clear of each other and of the lines.  Their pages at
// 40 pixels per millimetre: round_sheets_page_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "round_sheets/polar_sheet.h"
#include "round_sheets/smith_chart.h"
#include "round_sheets/smith_geometry.h"
#include "support/test_display.h"
#include "textkit/textkit.h"

namespace nb {
namespace {

using test::HeadlessRun;

constexpr double kPi = std::numbers::pi;

// Every test gets its paper by typing: the keys run through the real menus and dialogs with
// moreSheets switched on, and the result holds both the program, for its settings, and the
// display, for its recorded frame. "w5" leads to the polar dialog and "w6" to the Smith dialog, so
// the tests depend on these menu keys.
HeadlessRun sheetOf(const std::string& keys) {
  return test::runScript(keys, 40, [](Program& program) { program.moreSheets = true; });
}

// ---- dialogs ----------------------------------------------------------------

TEST(RoundDialogs, PolarAnswersAsATable) {
  // The keys answer the dialog in its order: ray step, zero at the top (o) or right (r), clockwise
  // (u) or not (g), ring kind (l, g, d or a), amount, title. In the first row 10, o, u, l, 8 and
  // "Antenne" are those six answers. A row that cancels leaves the remaining fields at fillers,
  // which are not compared.
  struct Case {
    const char* name;
    const char* keys;  // after "w5"
    bool drawn;
    // The step goes to an offered value: 7.5 lies midway between 5 and 10 and becomes 10, -4
    // becomes 1 and 1e30 becomes 30. These are whole numbers, so comparing floats for equality is
    // exact.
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
    // An assertion, not an expectation: without a drawn paper the settings below would say nothing
    // about the answers typed.
    ASSERT_FALSE(frame.arcs.empty());
    EXPECT_EQ(s.rayStep_deg, c.step);
    EXPECT_EQ(s.zeroAtTop, c.top);
    EXPECT_EQ(s.clockwise, c.clockwise);
    EXPECT_EQ(s.rings, c.rings);
    // One table column serves three settings, chosen by the ring kind. Both decibel kinds share
    // floor_dB, so the last branch covers decibel and antennaDecibel alike; "-38" typed there is
    // stored as 40, without its sign.
    const int amount = c.rings == PolarRings::linear        ? s.ringDivisions
                       : c.rings == PolarRings::logarithmic ? s.decades
                                                            : s.floor_dB;
    EXPECT_EQ(amount, c.amount);
  }
  // A typed title reaches the frame as it is, while an empty one falls back to the default name of
  // the sheet.
  EXPECT_EQ(sheetOf("w510{Enter}oul8{Enter}Antenne{Enter}").display->frame().title, "Antenne");
  EXPECT_EQ(sheetOf("w510{Enter}oul8{Enter}{Enter}").display->frame().title, "Polarnetz");
}

TEST(RoundDialogs, SmithAnswersAsATable) {
  // The answers come in the order grid (z, y or b), reference ohms, radial scales (j or n), title.
  // Enter alone or blanks give 50 ohms, and text after a number is ignored, so "0.5 Ohm" gives
  // 0.5. Zero, negative numbers and plain words cancel instead of falling back to 50.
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
      // A cancel must leave no arc behind and must show the menu again, so both are checked;
      // either alone could hold on a half-finished paper.
      EXPECT_TRUE(frame.arcs.empty());
      EXPECT_TRUE(test::showsAt(run, 3, 3, " Weitere Netze"));
      continue;
    }
    ASSERT_FALSE(frame.arcs.empty());
    EXPECT_EQ(s.grid, c.grid);
    EXPECT_EQ(s.reference_ohm, c.ohm);
    EXPECT_EQ(s.radialScales, c.radial);
  }
  // The reference value is printed on the chart itself, and the empty title answer gives the
  // default title.
  const HeadlessRun run = sheetOf("w6z75{Enter}n{Enter}");
  EXPECT_TRUE(test::showsAt(run, 2, 2, "Z0 = 75 Ω"));
  EXPECT_EQ(run.display->frame().title, "Smith-Diagramm");
}

// ---- recorded geometry ------------------------------------------------------

// The impedance at a point of the chart's plane: (1 + G) / (1 - G).
std::complex<double> impedanceAt(double u, double v) {
  // The result is normalised to the reference: the centre G = 0 gives 1 and the left end G = -1
  // gives 0. At G = 1 the divisor is zero, so callers must not use the result there.
  const std::complex<double> g(u, v);
  return (1.0 + g) / (1.0 - g);
}

bool near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// The recorded arcs about (cx, cy) with this radius.
std::vector<RecordedArc> arcsAt(const Frame& frame, double cx, double cy, double radius) {
  // A circle may be recorded in several pieces, so all matches are returned, and an empty result
  // means that no such line was drawn. The tolerances grow with the numbers: a centre at 300 may
  // be off by 0.3 pixels and a radius of 200 by 0.02. This matters for reactance arcs, whose
  // radius at x = 0.01 is 100 times that of the chart.
  std::vector<RecordedArc> found;
  for (const RecordedArc& arc : frame.arcs) {
    if (near(arc.cx, cx, 1e-3 * std::max(1.0, std::fabs(cx))) &&
        near(arc.cy, cy, 1e-3 * std::max(1.0, std::fabs(cy))) &&
        near(arc.radius, radius, 1e-4 * std::max(1.0, radius))) {
      found.push_back(arc);
    }
  }
  return found;
}

// The ends of a recorded arc in the chart's plane (units of the radius).
std::array<std::pair<double, double>, 2> arcEnds(const RecordedArc& arc, const SmithLayout& p) {
  // Element 0 is the start and element 1 the start plus the sweep. Angles run counter-clockwise
  // while screen y grows downwards, hence the subtracted sine; the second subtraction turns v
  // upwards again, as impedanceAt expects.
  std::array<std::pair<double, double>, 2> ends;
  for (int k = 0; k < 2; ++k) {
    const double a = (arc.from_deg + k * arc.sweep_deg) * kPi / 180;
    ends[k] = {(arc.cx + arc.radius * std::cos(a) - p.cx) / p.radius_px,
               (p.cy - (arc.cy - arc.radius * std::sin(a))) / p.radius_px};
  }
  return ends;
}

// Whether the point (u, v) lies on one of the arcs (within their sweeps).
bool onArcs(const std::vector<RecordedArc>& arcs, const SmithLayout& p, double u, double v) {
  for (const RecordedArc& arc : arcs) {
    // The offset from the arc's own centre, with y turned upwards to match the recorded angles.
    const double x = p.cx + u * p.radius_px - arc.cx, y = arc.cy - (p.cy - v * p.radius_px);
    if (!near(std::hypot(x, y), arc.radius, 0.01)) continue;
    const double at = std::atan2(y, x) * 180 / kPi;
    // The angle past the arc's start, brought into 0 to 360. The inner fmod can be negative, so
    // 360 is added before the outer one: a point at -170 on an arc from 180 gives -350 and then
    // 10.
    const double into = std::fmod(std::fmod(at - arc.from_deg, 360) + 360, 360);
    // The second condition accepts a point just before the start, which rounding would otherwise
    // place almost a full turn into the sweep.
    if (into <= arc.sweep_deg + 0.01 || into >= 360 - 0.01) return true;
  }
  return false;
}

TEST(SmithGeometry, TheFullChartsValuesAsPrintedForms) {
  // Every 0.01 to 0.2, 0.02 to 0.5, 0.05 to 1, 0.1 to 2, 0.2 to 5, 1 to 10,
  // 2 to 20, 10 to 50.
  std::vector<double> expected;
  // Each range after the first starts one step past the end of the one before, so no value appears
  // twice: 20 / 100 is 0.2 and the next range opens with 11 / 50 = 0.22. Dividing whole numbers
  // keeps rounding errors from adding up.
  for (int k = 1; k <= 20; ++k) expected.push_back(k / 100.0);
  for (int k = 11; k <= 25; ++k) expected.push_back(k / 50.0);
  for (int k = 11; k <= 20; ++k) expected.push_back(k / 20.0);
  for (int k = 11; k <= 20; ++k) expected.push_back(k / 10.0);
  for (int k = 11; k <= 25; ++k) expected.push_back(k / 5.0);
  for (const double v : {6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 30, 40, 50}) expected.push_back(v);
  const auto& values = smithGridValues();
  // The sizes must agree before the loop uses one index for both lists.
  ASSERT_EQ(values.size(), expected.size());
  int labelled = 0;
  for (std::size_t k = 0; k < values.size(); ++k) {
    EXPECT_NEAR(values[k].value, expected[k], 1e-12) << k;
    labelled += values[k].labelled;
  }
  EXPECT_EQ(labelled, 21);
}

TEST(SmithGeometry, EveryLineOnItsFormulaEndingOnACoarserLine) {
  // One run per grid kind, also with and without the radial scales, so that the mirrored
  // admittance grid goes through the same formulas.
  for (const char* keys : {"w6z{Enter}n{Enter}", "w6y{Enter}j{Enter}"}) {
    SCOPED_TRACE(keys);
    const HeadlessRun run = sheetOf(keys);
    // The placed labels are needed because a line may stop short of its nominal end at a label;
    // underLabel looks these places up.
    const std::vector<PlacedLabel> labels = drawSmithPaper(*run.program);
    const Frame& frame = run.display->frame();
    const SmithLayout p = smithLayout(run.program->smith);
    // The reflection coefficient of 1 / z is the negative of that of z, so the admittance grid is
    // the impedance grid turned by half a turn about the centre. Multiplying both coordinates by
    // this sign lets one set of formulas serve both.
    const double sign = run.program->smith.grid == SmithGrid::impedance ? 1 : -1;
    // A line's end under a label stops at the label's ground.
    auto underLabel = [&](double r, double x) {
      // The inverse of impedanceAt: it finds the chart point of r + jx, which is then turned into
      // pixels. For z = 1 it is the centre, for z = 0 the left end of the impedance chart.
      const std::complex<double> z(r, x), gamma = (z - 1.0) / (z + 1.0);
      const double px = p.cx + sign * gamma.real() * p.radius_px;
      const double py = p.cy - sign * gamma.imag() * p.radius_px;
      for (const PlacedLabel& label : labels) {
        // Three pixels around the ink count as belonging to the label, since its cleared ground
        // reaches beyond the glyphs.
        if (px > label.ink.left - 3 && px < label.ink.right + 3 && py > label.ink.top - 3 &&
            py < label.ink.bottom + 3) {
          return true;
        }
      }
      return false;
    };
    auto resistance = [&](double r) {
      // In units of the chart's radius, the circle of constant r has its centre at r / (1 + r) on
      // the real axis and the radius 1 / (1 + r), so it passes through the point 1. For r = 1 both
      // are 0.5.
      return arcsAt(frame, p.cx + sign * p.radius_px * r / (1 + r), p.cy, p.radius_px / (1 + r));
    };
    auto reactance = [&](double x) {
      // The circle of constant x has its centre at (1, 1 / x) and the radius 1 / |x|: x = 1 gives
      // (1, 1) and 1, x = -1 the mirror image below the axis. x must not be 0, whose line is the
      // straight real axis.
      return arcsAt(frame, p.cx + sign * p.radius_px, p.cy - sign * p.radius_px / x,
                    p.radius_px / std::fabs(x));
    };
    for (const SmithGridValue& g : smithGridValues()) {
      SCOPED_TRACE(g.value);
      const double v = g.value;
      // The resistance circle: its parts reach the reactances -end and end.
      const std::vector<RecordedArc> circle = resistance(v);
      ASSERT_FALSE(circle.empty());
      // The sweep is summed for circles that run all the way round, the reach for those that stop
      // at a coarser line. Both gather over all pieces, because a single piece need not reach an
      // end.
      double sweep = 0, reach = 0;
      for (const RecordedArc& arc : circle) {
        sweep += arc.sweep_deg;
        for (const auto& [u, w] : arcEnds(arc, p)) {
          const std::complex<double> z = impedanceAt(sign * u, sign * w);
          // A line with an infinite end runs to the point 1, where impedanceAt divides by zero, so
          // its ends are not converted and only its total sweep is checked.
          if (std::isfinite(g.end)) {
            reach = std::max(reach, std::fabs(z.imag()));
            EXPECT_NEAR(z.real(), v, 1e-3 * (1 + v));
          }
        }
      }
      if (std::isinf(g.end)) {
        EXPECT_NEAR(sweep, 360, 0.01);
      } else {
        // The reach is the largest over both halves, so one end free of labels is enough to
        // measure it; the check is dropped only if labels hide both.
        if (!underLabel(v, g.end) || !underLabel(v, -g.end)) {
          EXPECT_NEAR(reach, g.end, 2e-3 * g.end);
        }
        // It ends where the reactance arcs +-end cross it, and they run
        // at least that far.
        for (const double x : {g.end, -g.end}) {
          // Recorded lines are compared at the crossing itself: for v = 0.02 with an end at x the
          // point is the image of 0.02 + jx, and the reactance arc's sweep must include it.
          const std::complex<double> z(v, x), gamma = (z - 1.0) / (z + 1.0);
          EXPECT_TRUE(onArcs(reactance(x), p, sign * gamma.real(), sign * gamma.imag())) << x;
        }
      }
      // The reactance arcs: from the rim (r = 0) to the resistance end.
      for (const double x : {v, -v}) {
        const std::vector<RecordedArc> arcs = reactance(x);
        ASSERT_FALSE(arcs.empty()) << x;
        // The starting values are out of the way of any real end: the first end found replaces the
        // lowest, and resistances on the chart are not below 0 apart from rounding.
        double lowest = 1e9, highest = 0;
        for (const RecordedArc& arc : arcs) {
          for (const auto& [u, w] : arcEnds(arc, p)) {
            const std::complex<double> z = impedanceAt(sign * u, sign * w);
            // An end at the point 1 stands for infinite resistance. The formula would divide by
            // almost nothing there, so a large number takes its place and lets min and max work as
            // usual.
            const double r = std::hypot(sign * u - 1, sign * w) < 1e-6 ? 1e9 : z.real();
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
          }
        }
        EXPECT_NEAR(lowest, 0, 1e-3) << x;
        if (std::isinf(g.end)) {
          EXPECT_GT(highest, 1e4) << x;  // to the point 1
        } else {
          // An arc of one reactance has a single inner end, so one label over it is enough to drop
          // this check, unlike the circles with their two ends.
          if (!underLabel(g.end, x)) {
            EXPECT_NEAR(highest, g.end, 2e-3 * g.end) << x;
          }
          // The counterpart of the crossing check above: the resistance circle that stops this arc
          // must itself reach the meeting point.
          const std::complex<double> z(g.end, x), gamma = (z - 1.0) / (z + 1.0);
          EXPECT_TRUE(onArcs(resistance(g.end), p, sign * gamma.real(), sign * gamma.imag())) << x;
        }
      }
    }
  }
}

TEST(SmithGeometry, TheScreenKeepsWhatStaysApartThePageTheRest) {
  const HeadlessRun run = sheetOf("w6z{Enter}n{Enter}");
  const Frame& frame = run.display->frame();
  const SmithLayout p = smithLayout(run.program->smith);
  // 20 and 50 are on the page only, and the circles of 0.01 steps (about
  // 3 pixels apart at best); those of 0.02 steps are on the screen near
  // the real axis and on the page near their ends.
  for (const double v : {20.0, 50.0, 0.05}) {
    for (const RecordedArc& arc : arcsAt(frame, p.cx + p.radius_px * v / (1 + v), p.cy,
                                         p.radius_px / (1 + v))) {
      EXPECT_TRUE(arc.pageOnly) << v;
    }
  }
  // The circle of 0.24 is recorded in pieces of both kinds; each piece raises one of the two
  // flags, and both must be up at the end.
  bool screen = false, page = false;
  for (const RecordedArc& arc : arcsAt(frame, p.cx + p.radius_px * 0.24 / 1.24, p.cy, p.radius_px / 1.24)) {
    (arc.pageOnly ? page : screen) = true;
  }
  EXPECT_TRUE(screen);
  EXPECT_TRUE(page);
  EXPECT_LE(frame.arcs.size(), kMaxRecordedArcs);
  // Both grids stay within the record's bound.
  const HeadlessRun both = sheetOf("w6b{Enter}j{Enter}");
  // Drawing both grids with the radial scales is the fullest Smith paper here. The counts must
  // stay strictly below the bounds and are also written to the test report, where their growth can
  // be followed.
  EXPECT_LT(both.display->frame().arcs.size(), kMaxRecordedArcs);
  EXPECT_LT(both.display->frame().lines.size(), kMaxRecordedLines);
  RecordProperty("arcs_both_grids", std::to_string(both.display->frame().arcs.size()));
  RecordProperty("lines_both_grids", std::to_string(both.display->frame().lines.size()));
}

TEST(PolarGeometry, RingsAndRaysWhereTheScalePutsThem) {
  struct Case {
    const char* keys;
    // The radii of the main rings as parts of the outer radius, in ascending order. With a floor
    // of 30 dB the 3 dB ring lies at 27 / 30 = 0.9 and the floor is the centre, without a ring.
    // The antenna scale puts d dB at 0.89 to the power d / 2, so there even -40 dB keeps a ring,
    // at about 0.097.
    std::vector<double> main_fractions;
  } cases[] = {
      {"w510{Enter}oul4{Enter}{Enter}", {0.25, 0.5, 0.75, 1}},
      {"w510{Enter}oug2{Enter}{Enter}", {0.5, 1}},
      {"w510{Enter}oud30{Enter}{Enter}", {1.0 / 3, 2.0 / 3, 0.9, 1}},
      {"w510{Enter}oua40{Enter}{Enter}",
       {std::pow(0.89, 20), std::pow(0.89, 15), std::pow(0.89, 10), std::pow(0.89, 5),
        std::pow(0.89, 1.5), 1}},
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
    // Sorting makes the comparison independent of the order in which the rings were drawn.
    std::sort(main.begin(), main.end());
    ASSERT_EQ(main.size(), c.main_fractions.size());
    for (std::size_t k = 0; k < main.size(); ++k) EXPECT_NEAR(main[k], c.main_fractions[k], 1e-6);
  }
  // Logarithmic: thin rings at log10(m) of each decade.
  const HeadlessRun log = sheetOf("w510{Enter}oug1{Enter}{Enter}");
  // With one decade the ring for 2 lies at 0.301 of the radius. 1 is the centre and 10 the outer
  // ring, so neither is looked for among the thin ones.
  for (int m = 2; m <= 9; ++m) {
    EXPECT_FALSE(arcsAt(log.display->frame(), kPolarCentreX, kPolarCentreY,
                        kPolarRadius_px * std::log10(m))
                     .empty())
        << m;
  }
  // Rays: 0 at the top counting clockwise puts 30 degrees at screen angle
  // 60; 0 on the right counting counter-clockwise puts it at 30.  The
  // degree scale adds a tick a degree.
  for (const auto& [keys, screen_deg] :
       {std::pair{"w530{Enter}oul1{Enter}{Enter}", 60.0}, {"w530{Enter}rgl1{Enter}{Enter}", 30.0},
        {"w530{Enter}ogl1{Enter}{Enter}", 120.0}, {"w530{Enter}rul1{Enter}{Enter}", -30.0}}) {
    const HeadlessRun run = sheetOf(keys);
    const Frame& frame = run.display->frame();
    // 360 / 30 = 12 rays and one tick for each degree.
    ASSERT_EQ(frame.lines.size(), 12u + 360u) << keys;
    bool found = false;
    const double a = screen_deg * kPi / 180;
    for (const RecordedLine& line : frame.lines) {
      // Either end of a line may be the outer one, so both are tried. The length test keeps out
      // the short degree tick, which could end at the same point of the rim as the ray.
      for (const auto& [x, y] : {std::pair{line.x1, line.y1}, std::pair{line.x2, line.y2}}) {
        found |= std::fabs(x - (kPolarCentreX + kPolarRadius_px * std::cos(a))) < 1e-3 &&
                 std::fabs(y - (kPolarCentreY - kPolarRadius_px * std::sin(a))) < 1e-3 &&
                 std::hypot(line.x1 - line.x2, line.y1 - line.y2) > kPolarRadius_px / 2;
      }
    }
    EXPECT_TRUE(found) << keys;
  }
  // Every ray of a 1-degree paper is there, the finest starting further out.
  const HeadlessRun fine = sheetOf("w51{Enter}oul1{Enter}{Enter}");
  EXPECT_EQ(fine.display->frame().lines.size(), 360u + 360u);
}

TEST(PolarGeometry, FineRingsByTheirDistanceOnThePage) {
  PolarSheetSettings s;
  // Both helpers hold s by reference, so each call uses the settings as last changed below. Main
  // rings are left out of both; count also separates the page-only rings from those on the screen.
  auto count = [&](double radius_mm, bool page_only) {
    int n = 0;
    for (const PolarRing& ring : polarRings(s, radius_mm)) n += !ring.main && ring.pageOnly == page_only;
    return n;
  };
  auto fine = [&](double radius_mm) {
    int n = 0;
    for (const PolarRing& ring : polarRings(s, radius_mm)) n += !ring.main;
    return n;
  };
  // Evenly spaced dB: 1 dB is 79 / 60 mm on A4, so every dB has its ring.
  s.rings = PolarRings::decibel;
  s.floor_dB = 60;
  EXPECT_EQ(fine(79), 60 - 1 - 6);  // 1 .. 59 without the main rings (10s and 3)
  // Antenna scale at 100 mm: odd rings only while 1 dB keeps 0.5 mm.
  s.rings = PolarRings::antennaDecibel;
  int odd = 0;
  // The expected number is worked out from the gap between ring d and the next even one, which
  // shrinks towards the centre: at d = 41 it is 0.52 mm, at d = 43 only 0.46 mm. Ring 3 is a main
  // ring and is not counted.
  for (int d = 1; d < 60; d += 2) {
    if (d != 3 && 100 * (std::pow(0.89, d / 2.0) - std::pow(0.89, (d + 1) / 2.0)) >= 0.5) ++odd;
  }
  EXPECT_EQ(fine(100), 30 - 6 + odd);  // the even ones but the 10s, plus the odd that fit
  EXPECT_GT(count(100, true), 0);      // near the centre for the page only
  EXPECT_GT(count(100, false), 0);
  // Linear: ten parts a division while 0.5 mm apart, else five.
  s.rings = PolarRings::linear;
  s.ringDivisions = 10;
  // 79 mm over 10 divisions of ten parts is 0.79 mm a part, with nine rings inside each division.
  // With 20 divisions ten parts would be 0.395 mm, so five parts with four inner rings are used.
  EXPECT_EQ(fine(79), 10 * 9);
  s.ringDivisions = 20;
  EXPECT_EQ(fine(79), 20 * 4);
  EXPECT_EQ(count(79, false), 0);  // 2 pixels apart: the screen cannot keep them
}

// ---- labels -----------------------------------------------------------------

// Every pixel of each label's ground shows the paper or one of the label's
// own glyph pixels, and each glyph pixel shows in the label's colour: no
// line crosses a label, and no label covers another.  A band's name keeps
// its arrow over the glyphs.
void expectLabelsClear(const Frame& frame, const std::vector<PlacedLabel>& labels) {
  const FontData* font = builtinFont(32);
  ASSERT_NE(font, nullptr);
  for (const PlacedLabel& label : labels) {
    // The label's glyph pixels are rebuilt from the font, independently of the drawing code, so
    // that its own ink can be told from foreign ink in the frame.
    std::set<std::pair<int, int>> glyph;
    int pen = label.x, glyph_top = kScreenHeight;
    for (const char ch : label.text) {
      const auto code = static_cast<unsigned char>(ch);
      // Characters the font does not have take no room: the pen stays where it is.
      if (code < font->firstCode || code > font->lastCode || !font->glyphs[code].present) continue;
      const FontGlyph& g = font->glyphs[code];
      for (int row = 0; row < font->cellHeight; ++row) {
        for (int column = 0; column < g.width; ++column) {
          // The lowest bit of a row is the leftmost column.
          if ((g.rows[row] >> column) & 1) {
            glyph.insert({pen + column, label.y + row});
            glyph_top = std::min(glyph_top, label.y + row);
          }
        }
      }
      pen += g.width;
    }
    int wrong = 0;
    const LabelBox& ink = label.ink;
    // The scan goes one pixel beyond the ink on each side, so a line that merely touches the label
    // counts as well.
    for (int y = static_cast<int>(ink.top) - 1; y <= ink.bottom + 1; ++y) {
      for (int x = static_cast<int>(ink.left) - 1; x <= ink.right + 1; ++x) {
        const int colour = frame.at(x, y);
        if (glyph.count({x, y})) {
          wrong += colour != label.colour;
        } else if (colour != 0) {
          // Ink outside the glyphs passes only above the topmost glyph row and in the label's own
          // colour; everything else that is not paper is an error.
          wrong += !(y < glyph_top && colour == label.colour);  // a name's arrow
        }
      }
    }
    EXPECT_EQ(wrong, 0) << utf8FromCp437(label.text) << " at " << label.x << "," << label.y;
    EXPECT_EQ(label.text.find('.'), std::string::npos) << label.text;
  }
  // The page-only lines pass by every label's ink.
  for (const RecordedArc& arc : frame.arcs) {
    if (!arc.pageOnly) continue;
    for (double t = 0; t <= arc.sweep_deg; t += 0.02) {
      const double a = (arc.from_deg + t) * kPi / 180;
      const double x = arc.cx + arc.radius * std::cos(a), y = arc.cy - arc.radius * std::sin(a);
      for (const PlacedLabel& label : labels) {
        // The assertion leaves the function at the first hit, as one bad arc would otherwise
        // report a failure for each sample inside the label.
        ASSERT_FALSE(x > label.ink.left - 0.5 && x < label.ink.right + 0.5 && y > label.ink.top - 0.5 &&
                     y < label.ink.bottom + 0.5)
            << "page-only arc over " << utf8FromCp437(label.text);
      }
    }
  }
  for (const RecordedLine& line : frame.lines) {
    if (!line.pageOnly) continue;
    // Page-only lines are checked in the same way, at hundredths of their length.
    for (double t = 0; t <= 1; t += 0.01) {
      const double x = line.x1 + t * (line.x2 - line.x1), y = line.y1 + t * (line.y2 - line.y1);
      for (const PlacedLabel& label : labels) {
        ASSERT_FALSE(x > label.ink.left - 0.5 && x < label.ink.right + 0.5 && y > label.ink.top - 0.5 &&
                     y < label.ink.bottom + 0.5)
            << "page-only line over " << utf8FromCp437(label.text);
      }
    }
  }
}

std::string longTitle() { return std::string(255, 'T'); }

TEST(RoundLabels, ClearOfEachOtherAndOfTheLinesOnBothKinds) {
  const std::string sets[] = {
      "w52{Enter}oua40{Enter}" + longTitle() + "{Enter}",
      "w510{Enter}rgg3{Enter}Muster{Enter}",
      "w51{Enter}ogd60{Enter}{Enter}",
      "w515{Enter}rul20{Enter}{Enter}",
  };
  for (const std::string& keys : sets) {
    // Only the first 30 characters are traced, to keep the long title out of the messages.
    SCOPED_TRACE(keys.substr(0, 30));
    const HeadlessRun run = sheetOf(keys);
    const std::vector<PlacedLabel> labels = drawPolarPaper(*run.program);
    // The lower limit guards the check that follows, which would pass on an empty list.
    EXPECT_GT(labels.size(), 10u);
    expectLabelsClear(run.display->frame(), labels);
  }
  for (const char* keys : {"w6z{Enter}nAnpassung{Enter}", "w6y{Enter}j{Enter}", "w6b{Enter}j{Enter}"}) {
    SCOPED_TRACE(keys);
    const HeadlessRun run = sheetOf(keys);
    const std::vector<PlacedLabel> labels = drawSmithPaper(*run.program);
    EXPECT_GT(labels.size(), 60u);
    expectLabelsClear(run.display->frame(), labels);
  }
}

// Label texts are held in code page 437 and are converted before comparing with the UTF-8 literals
// of the tests. The first match is returned, or null if there is none; the pointer is valid only
// while the vector lives unchanged.
const PlacedLabel* labelOf(const std::vector<PlacedLabel>& labels, const std::string& text) {
  for (const PlacedLabel& label : labels) {
    if (utf8FromCp437(label.text) == text) return &label;
  }
  return nullptr;
}

TEST(RoundLabels, TheCollisionsOnceSeenAsATable) {
  struct Case {
    const char* name;
    std::string keys;
    std::vector<std::string> present;  // each placed, clear (see above)
  } cases[] = {
      {"Smith rim at the short circuit", "w6z{Enter}n{Enter}", {"180", "0", "0,05", "0,45"}},
      {"Smith reactances -0,9 and -1", "w6z{Enter}n{Enter}", {"-0,9", "-1", "0,9", "1", "0,5"}},
      {"polar 1000 over the log rings", "w510{Enter}rgg3{Enter}{Enter}", {"1000", "100", "10", "1"}},
      {"polar -40 and -30 of antenna dB", "w510{Enter}oua40{Enter}{Enter}", {"-40", "-30", "-20", "-10", "0 dB"}},
      {"polar long title over 350, 0, 10", "w510{Enter}oua40{Enter}" + longTitle() + "{Enter}",
       {"350", "0", "10"}},
      {"polar ring labels at a 2 degree step", "w52{Enter}oud40{Enter}{Enter}", {"-10", "-20", "-30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HeadlessRun run = sheetOf(c.keys);
    // The second key of the script picks the sheet, and the matching draw function must be called
    // to get its labels.
    const bool smith = c.keys[1] == '6';
    const std::vector<PlacedLabel> labels =
        smith ? drawSmithPaper(*run.program) : drawPolarPaper(*run.program);
    for (const std::string& text : c.present) EXPECT_NE(labelOf(labels, text), nullptr) << text;
    expectLabelsClear(run.display->frame(), labels);
  }
  // The short circuit's three numbers stand apart at the left of the rim.
  const HeadlessRun smith = sheetOf("w6z{Enter}n{Enter}");
  const std::vector<PlacedLabel> labels = drawSmithPaper(*smith.program);
  const SmithLayout p = smithLayout(smith.program->smith);
  int at_left = 0;
  for (const PlacedLabel& label : labels) {
    const double mid_y = (label.ink.top + label.ink.bottom) / 2;
    // Counted are "0" and "180" labels wholly left of the rim and within 16 pixels of the real
    // axis. Their number shows that none was dropped; expectLabelsClear has already shown that
    // they do not overlap.
    at_left += label.ink.right < p.cx - p.radius_px && std::fabs(mid_y - p.cy) < 16 &&
               (label.text == "0" || label.text == "180");
  }
  EXPECT_EQ(at_left, 3);
  // A long title stays on row 1.
  const HeadlessRun titled = sheetOf("w510{Enter}oua40{Enter}" + longTitle() + "{Enter}");
  // The screen row shows 78 characters of the title, while the frame keeps all 255.
  EXPECT_TRUE(test::showsAt(titled, 1, 2, std::string(78, 'T')));
  EXPECT_EQ(titled.display->frame().title, longTitle());
}

}  // namespace
}  // namespace nb
