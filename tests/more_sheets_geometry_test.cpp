// SPDX-License-Identifier: GPL-2.0-or-later
// The geometry of the further chart papers, from their formulas: first on
// the recorded lines (exact positions and roles), then on their pages,
// rasterised at 40 pixels per millimetre and measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include <boost/math/distributions/normal.hpp>

#include "export/page_export.h"
#include "export/page_layout.h"
#include "more_sheets/log_axis.h"
#include "more_sheets/millimetre_paper.h"
#include "more_sheets/probability_paper.h"
#include "more_sheets/probability_scales.h"
#include "more_sheets/reactance_paper.h"
#include "more_sheets/sheet_labels.h"
#include "support/page_raster.h"
#include "support/temp_folder.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::runCommand;

// Opens a further chart paper by its keys, with the page size set on the program through the
// set-up callback. The default size is A4 landscape less 10 mm margins: 297 - 20 by 210 - 20.
HeadlessRun sheetOf(const std::string& keys, double width_mm = 277, double height_mm = 190) {
  return test::runScript(keys, 40, [=](Program& program) {
    program.moreSheets = true;
    program.pageWidth_mm = width_mm;
    program.pageHeight_mm = height_mm;
  });
}

// Exact comparison is meant here: a line that is off by the least amount counts as neither
// vertical nor horizontal, and neither does one of no length. The reactance tests pick out their
// diagonals by both of these being false.
bool vertical(const RecordedLine& line) { return line.x1 == line.x2 && line.y1 != line.y2; }
bool horizontal(const RecordedLine& line) { return line.y1 == line.y2 && line.x1 != line.x2; }

// The standard normal quantile, as the test computes it itself.
double quantile(double p) { return boost::math::quantile(boost::math::normal(), p); }

// ---- recorded lines ---------------------------------------------------------

TEST(MillimetreLines, EveryMillimetreAtItsPlaceWithItsRole) {
  // A size that is a whole multiple of 10 mm gives one centimetre less than it measures: 190 gives
  // 18 and 400 gives 39, while 277 gives 27. A negative size still ends at one centimetre, so the
  // grid has at least one cell each way.
  struct Case {
    double width_mm, height_mm;
    int columns, rows;
    bool thin_on_screen;
  } cases[] = {
      {277, 190, 27, 18, true},    // A4 landscape, 10 mm margins
      {400, 277, 39, 27, false},   // A3 landscape: 1 mm under 2 screen pixels
      {190, 277, 18, 27, false},   // A4 portrait
      {5, -3, 1, 1, true},         // no room: one centimetre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width_mm) + " x " + std::to_string(c.height_mm));
    const MillimetreLayout layout = millimetreLayout(c.width_mm, c.height_mm);
    EXPECT_EQ(layout.columns_cm, c.columns);
    EXPECT_EQ(layout.rows_cm, c.rows);
    EXPECT_EQ(layout.millimetresOnScreen, c.thin_on_screen);
    // The whole sheet on the screen, centred.
    EXPECT_GE(layout.left, 0);
    EXPECT_LE(layout.right(), 639);
    EXPECT_LE(layout.bottom(), 479);
    EXPECT_NEAR(layout.left + layout.right(), 639, 1e-9);

    const HeadlessRun run = sheetOf("w1n", c.width_mm, c.height_mm);
    const Frame& frame = run.display->frame();
    const double mm_px = layout.cm_px / 10;
    // One counter for each millimetre line, both edges included: 27 columns need 271 counters.
    std::vector<int> seen_x(c.columns * 10 + 1), seen_y(c.rows * 10 + 1);
    for (const RecordedLine& line : frame.lines) {
      const bool is_vertical = vertical(line);
      ASSERT_TRUE(is_vertical || horizontal(line));
      const double at = is_vertical ? line.x1 : line.y1;
      const double origin = is_vertical ? layout.left : layout.top;
      const int mm = static_cast<int>(std::lround((at - origin) / mm_px));
      // The rounded number is used as an index right after this, so a line outside the sheet has
      // to stop the test here. The distance from the exact place is checked separately, since
      // rounding alone would accept a line nearly half a millimetre off.
      ASSERT_GE(mm, 0);
      ASSERT_LT(mm, static_cast<int>((is_vertical ? seen_x : seen_y).size()));
      ++(is_vertical ? seen_x : seen_y)[mm];
      EXPECT_NEAR(at, origin + mm * mm_px, 1e-3);
      const LineRole role = mm % 10 == 0  ? LineRole::heavy
                            : mm % 5 == 0 ? LineRole::main
                                          : LineRole::thin;
      EXPECT_EQ(line.role, role) << mm;
      // Where millimetres would crowd on the screen, the thin lines are still recorded, but marked
      // for the page alone. Heavy and main lines must stay on the screen at any of these sizes.
      EXPECT_EQ(line.pageOnly, role == LineRole::thin && !c.thin_on_screen) << mm;
      // Across the whole sheet (recorded in tracing order, either way).
      const float a = is_vertical ? line.y1 : line.x1, b = is_vertical ? line.y2 : line.x2;
      EXPECT_NEAR(std::min(a, b), is_vertical ? layout.top : layout.left, 1e-3);
      EXPECT_NEAR(std::max(a, b), is_vertical ? layout.bottom() : layout.right(), 1e-3);
    }
    // Comparing the number of ones with the number of counters catches both a missing line (0) and
    // one recorded twice (2).
    EXPECT_EQ(std::count(seen_x.begin(), seen_x.end(), 1), static_cast<long>(seen_x.size()));
    EXPECT_EQ(std::count(seen_y.begin(), seen_y.end(), 1), static_cast<long>(seen_y.size()));
    // The page's scale: one centimetre line step is 10 mm, and the page
    // centres the grid.
    EXPECT_EQ(frame.unitX.fixed_mm, 10);
    EXPECT_NEAR(frame.unitX.length_px, layout.cm_px, 1e-12);
    // The page area is given half a pixel beyond the line coordinate, at the centre of the pixel
    // on which the line lies. Index 0 holds the left side and index 3 the bottom.
    EXPECT_NEAR(frame.pageArea[0], layout.left + 0.5, 1e-3);
    EXPECT_NEAR(frame.pageArea[3], layout.bottom() + 0.5, 1e-3);
  }
}

TEST(MillimetreLines, CentimetreNumbersStandRightOfTheirLinesInsideTheSheet) {
  const MillimetreLayout layout = millimetreLayout(277, 190);
  const HeadlessRun with = sheetOf("w1j");
  const HeadlessRun without = sheetOf("w1n");
  // The numbers differ from the plain sheet only inside the first cell
  // after each centimetre line along the bottom edge.
  for (int cm = 1; cm < layout.columns_cm; ++cm) {
    const double x = layout.left + cm * layout.cm_px;
    int differing = 0;
    // Starts one pixel right of the centimetre line and stops before the next, so each number has
    // to show up in its own cell. The two edges of the sheet are left out by the range of cm.
    for (int px = static_cast<int>(x) + 1; px < static_cast<int>(x + layout.cm_px); ++px) {
      for (int py = static_cast<int>(layout.bottom()) - 11; py < layout.bottom(); ++py) {
        differing += with.pixel(px, py) != without.pixel(px, py);
      }
    }
    EXPECT_GT(differing, 3) << cm;
  }
  // Numbers are drawn as pixels and add no recorded lines, so switching them on must leave the
  // line count as it was.
  EXPECT_EQ(with.display->frame().lines.size(), without.display->frame().lines.size());
}

TEST(ProbabilityLines, NormalScaleAtTheQuantiles) {
  // Known values, independent of any library: the 99 % and 0.01 % points.
  EXPECT_NEAR(normalScalePosition(99), 2.326348, 1e-6);
  // normalScalePosition takes a percentage while quantile() takes a probability, so 0.01 here is
  // the same point as 0.0001 there. The calls below divide by 100 for that reason.
  EXPECT_NEAR(normalScalePosition(0.01), -3.719016, 1e-6);
  const ProbabilityGrid& grid = kProbabilityGrid;
  const double low = quantile(0.0001), high = quantile(0.9999);
  // The two scripts ask for different value axes. The percentage rows do not depend on that
  // choice, so the same table must come out of both.
  for (const char* keys : {"w2l10{Enter}{Enter}{Enter}", "w2g3{Enter}{Enter}{Enter}"}) {
    SCOPED_TRACE(keys);
    const HeadlessRun run = sheetOf(keys);
    std::vector<double> rows;
    for (const RecordedLine& line : run.display->frame().lines) {
      // Recorded coordinates are floats, so the grid's edges are cast to float before the exact
      // comparison. Asking for both edges keeps shorter pieces out of the count.
      if (horizontal(line) && line.x1 == static_cast<float>(grid.left) &&
          line.x2 == static_cast<float>(grid.right)) {
        rows.push_back(line.y1);
      }
    }
    // Every inner line of the table once, plus the frame's two edges.
    ASSERT_EQ(rows.size(), normalScaleLines().size());
    for (const ProbabilityLine& line : normalScaleLines()) {
      // Rows grow downwards, so a higher percentage gets a smaller y. At 50 % the quantile is 0
      // and low is -high, the fraction is therefore 0.5 and the row lies midway between bottom and
      // top.
      const double want = grid.bottom - (quantile(line.percent / 100) - low) / (high - low) *
                                            (grid.bottom - grid.top);
      // Together with the equal sizes asserted above, exactly one row per table entry means that
      // the drawing has neither extra lines nor doubled ones.
      EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                              [&](double y) { return std::fabs(y - want) < 1e-3; }),
                1)
          << line.percent;
    }
  }
}

TEST(ProbabilityLines, TheScreenShowsWhatStaysTwoPixelsApartThePageEveryLine) {
  const ProbabilityGrid& grid = kProbabilityGrid;
  struct Case {
    const char* keys;
    std::span<const ProbabilityLine> lines;
    double (*row_of)(double);
    int at_least;  // lines a bought sheet rules
  } cases[] = {
      {"w2l10{Enter}{Enter}{Enter}", normalScaleLines(), normalPaperY, 150},
      {"w32{Enter}{Enter}{Enter}", weibullScaleLines(), weibullPaperY, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_GE(static_cast<int>(c.lines.size()), c.at_least);
    const HeadlessRun run = sheetOf(c.keys);
    std::vector<double> screen_rows;
    int page_only = 0;
    for (const ProbabilityLine& line : c.lines) {
      if (line.percent == c.lines.front().percent || line.percent == c.lines.back().percent) {
        // The first and last percentages fall on the grid's frame. They skip the checks of role
        // and visibility, but still count as neighbours when the spacing is measured below.
        screen_rows.push_back(c.row_of(line.percent));  // the frame
        continue;
      }
      const double y = c.row_of(line.percent);
      // Its pieces across the grid (a page-only line stops at labels).
      bool on_screen = false, on_page = false;
      for (const RecordedLine& recorded : run.display->frame().lines) {
        if (!horizontal(recorded) || std::fabs(recorded.y1 - y) > 1e-3) continue;
        if (recorded.x1 < grid.left - 1e-3 || recorded.x2 > grid.right + 1e-3) continue;
        (recorded.pageOnly ? on_page : on_screen) = true;
        EXPECT_EQ(recorded.role, line.labelled() ? LineRole::main : LineRole::thin);
      }
      // Exactly one of the two has to be true. A line that is missing leaves both false, and one
      // with some pieces on the screen and others for the page alone sets both; either case fails.
      EXPECT_NE(on_screen, on_page) << line.percent;
      // Thinning out may take unlabelled lines off the screen, but not one whose number is printed
      // beside the grid.
      EXPECT_TRUE(on_screen || !line.labelled()) << line.percent;
      if (on_screen) screen_rows.push_back(y);
      page_only += on_page;
    }
    // The table runs by rising percentage, which is upwards on the sheet, so the rows arrive in
    // falling order. Without sorting, the differences below would be negative.
    std::sort(screen_rows.begin(), screen_rows.end());
    for (std::size_t k = 1; k < screen_rows.size(); ++k) {
      EXPECT_GE(screen_rows[k] - screen_rows[k - 1], 2 - 1e-9) << screen_rows[k];
    }
    // Guards the spacing check: the test has to see lines really held back for the page, not a
    // table so sparse that nothing needed thinning.
    EXPECT_GT(page_only, 40);
  }
  // Mirrored about 50 %: the normal scale's lines pair up.
  const std::span<const ProbabilityLine> normal = normalScaleLines();
  // Entry k is paired with the entry as far from the other end, so 0.01 meets 99.99 and the two
  // add up to 100. The level must match as well, or a line would be labelled on one side of 50 %
  // and plain on the other.
  for (std::size_t k = 0; k < normal.size(); ++k) {
    EXPECT_NEAR(normal[k].percent + normal[normal.size() - 1 - k].percent, 100, 1e-9);
    EXPECT_EQ(normal[k].level, normal[normal.size() - 1 - k].level);
  }
}

TEST(ProbabilityLines, LabelsStandLeftOfTheirLines) {
  const HeadlessRun run = sheetOf("w2l10{Enter}{Enter}{Enter}");
  const ProbabilityGrid& grid = kProbabilityGrid;
  for (const ProbabilityLine& line : normalScaleLines()) {
    if (!line.labelled()) continue;
    const int y = static_cast<int>(std::lround(normalPaperY(line.percent)));
    int ink_at = 0;
    // Searches a strip of 38 columns ending just short of the frame, three rows above and below
    // the line. More than four inked pixels are asked for, so that a stray dot does not pass for a
    // label.
    for (int x = static_cast<int>(grid.left) - 40; x < grid.left - 2; ++x) {
      for (int dy = -3; dy <= 3; ++dy) ink_at += run.pixel(x, y + dy) != 0;
    }
    EXPECT_GT(ink_at, 4) << line.percent;
  }
  // Labels use a decimal comma, and whole percentages have no decimals at all.
  EXPECT_EQ(probabilityLabel(0.01), "0,01");
  EXPECT_EQ(probabilityLabel(99.5), "99,5");
  EXPECT_EQ(probabilityLabel(50), "50");
  EXPECT_EQ(probabilityLabel(63.2), "63,2");
}

TEST(WeibullLines, ScaleAtLnMinusLnOneMinusFAndTheSlopeScale) {
  const ProbabilityGrid& grid = kProbabilityGrid;
  auto weibull = [](double percent) { return std::log(-std::log(1 - percent / 100)); };
  // The scale runs from 0.1 %, where ln(-ln 0.999) is about -6.91, to 99.9 %, where ln(-ln 0.001)
  // is about 1.93. The grid's height thus stands for about 8.84 units.
  const double low = weibull(0.1), high = weibull(99.9);
  for (int decades : {1, 2, 3}) {
    SCOPED_TRACE(decades);
    const HeadlessRun run = sheetOf("w3" + std::to_string(decades) + "{Enter}{Enter}{Enter}");
    std::vector<double> rows;
    for (const RecordedLine& line : run.display->frame().lines) {
      // Asks for the left edge alone, since a line may be broken further right to make room for a
      // label. The check below therefore looks for at least one match instead of counting.
      if (horizontal(line) && line.x1 == static_cast<float>(grid.left)) rows.push_back(line.y1);
    }
    for (const ProbabilityLine& line : weibullScaleLines()) {
      const double want = grid.bottom - (weibull(line.percent) - low) / (high - low) *
                                            (grid.bottom - grid.top);
      EXPECT_NEAR(weibullPaperY(line.percent), want, 1e-9) << line.percent;
      EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                              [&](double y) { return std::fabs(y - want) < 1e-3; }))
          << line.percent;
    }
    // A line of slope beta in (ln t, ln(-ln(1 - F))) through the pole meets
    // the scale one unit of ln t to the left at the row of beta.
    const WeibullSlopeScale scale = weibullSlopeScale(decades);
    // A decade of time is ln 10, about 2.3026, units of ln t. With one decade across the grid a
    // unit is the width divided by 2.3026; with three it is a third of that.
    const double ln_unit_px = (grid.right - grid.left) / decades / std::log(10.0);
    // Pixels for one unit of ln(-ln(1 - F)). The two axes have different units, so a slope has to
    // be converted with both numbers before it can be compared with rows.
    const double y_unit_px = (grid.bottom - grid.top) / (high - low);
    EXPECT_NEAR(scale.poleX - scale.scaleX, ln_unit_px, 1e-9);
    // The pole lies at 1 - 1/e, about 63.2 %, the percentage at which the scale's own value is 0.
    // Slopes can then be read off as distances from that row.
    EXPECT_NEAR(scale.poleY, weibullPaperY(100 * (1 - std::exp(-1.0))), 1e-9);
    EXPECT_NEAR(weibull(100 * (1 - std::exp(-1.0))), 0, 1e-12);
    for (double beta : {0.5, 1.0, 2.0, 6.0}) {
      // One unit to the left of the pole, a line of slope beta has fallen by beta units, and
      // falling means a larger y. Beta 6 arrives at -6, still above the scale's lower end of about
      // -6.91, so its row stays inside the grid.
      const double y = scale.poleY + beta * y_unit_px;
      EXPECT_NEAR(scale.rowOfBeta(beta), y, 1e-9);
      EXPECT_LE(y, grid.bottom);
      bool tick = false;
      for (const RecordedLine& line : run.display->frame().lines) {
        // A tick is recognised by its middle: it must be centred on the scale's column, whatever
        // its length.
        tick = tick || (horizontal(line) && std::fabs(line.y1 - y) < 1e-3 &&
                        std::fabs((line.x1 + line.x2) / 2 - scale.scaleX) < 1e-3);
      }
      EXPECT_TRUE(tick) << beta;
    }
  }
}

TEST(ReactanceLines, DiagonalsAtFortyFiveDegreesThroughTheirPoints) {
  // The exponents are those of the first values typed: 10 Hz gives 1, 0.1 ohm gives -1 and 1e9 ohm
  // gives 9. The cases take in wide, flat and very small grids, starting at values far apart.
  struct Case {
    const char* keys;
    int hz, hz_decades, ohm, ohm_decades;
  } cases[] = {
      {"w410{Enter}5{Enter}0.1{Enter}5{Enter}{Enter}", 1, 5, -1, 5},
      {"w41000{Enter}6{Enter}1{Enter}3{Enter}{Enter}", 3, 6, 0, 3},
      {"w40.001{Enter}1{Enter}1e9{Enter}1{Enter}{Enter}", -3, 1, 9, 1},
  };
  const double two_pi = 2 * std::numbers::pi;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const HeadlessRun run = sheetOf(c.keys);
    const ReactanceLayout layout = reactanceLayout(run.program->reactance);
    // The formulas below are built on these numbers, so a wrong grid stops the test here instead
    // of failing once for each diagonal.
    ASSERT_EQ(layout.firstHzExponent, c.hz);
    ASSERT_EQ(layout.ohmDecades, c.ohm_decades);
    // Square decades.
    EXPECT_NEAR(layout.right - layout.left, c.hz_decades * layout.decade_px, 1e-9);
    EXPECT_NEAR(layout.bottom - layout.top, c.ohm_decades * layout.decade_px, 1e-9);
    auto hz_at = [&](double x) {
      return std::pow(10.0, c.hz + (x - layout.left) / layout.decade_px);
    };
    auto y_of_ohm = [&](double ohms) {
      return layout.bottom - (std::log10(ohms) - c.ohm) * layout.decade_px;
    };
    int inductances = 0, capacitances = 0;
    for (const RecordedLine& line : run.display->frame().lines) {
      // Leaves out the frequency and impedance lines as well as the frame, so that what remains
      // are the diagonals.
      if (vertical(line) || horizontal(line)) continue;
      const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
      EXPECT_NEAR(std::fabs(dx), std::fabs(dy), 1e-3);
      EXPECT_EQ(line.role, LineRole::thin);
      // As y grows downwards, a line rises when dx and dy have opposite signs. Comparing signs
      // gives the same answer whichever end was recorded first. Inductive reactance 2 pi f L grows
      // with frequency, so rising lines are inductances and falling ones capacitances.
      const bool rising = (dx > 0) == (dy < 0);
      (rising ? inductances : capacitances) += 1;
      // The value from one end; the other end must lie on the same line.
      const double f1 = hz_at(line.x1), f2 = hz_at(line.x2);
      const double z1 = std::pow(10.0, c.ohm + (layout.bottom - line.y1) / layout.decade_px);
      if (rising) {
        // Solves Z = 2 pi f L for L at one end and puts that L back in at the other end's
        // frequency. A line with the right slope but bent or shifted at one end would miss the
        // expected row.
        const double henry = z1 / (two_pi * f1);
        EXPECT_NEAR(line.y2, y_of_ohm(two_pi * f2 * henry), 2e-3);
        // A 1-2-5 step: log10 of the value is a whole number plus 0,
        // log10 2 or log10 5.
        bool step = false;
        // For 5 mH, dividing by 5 leaves 0.001, whose log10 is the whole number -3, so the value
        // passes. A value of 3 mH leaves a fraction with each of the three mantissas.
        for (double mantissa : {1.0, 2.0, 5.0}) {
          const double rest = std::log10(henry / mantissa);
          step = step || std::fabs(rest - std::round(rest)) < 1e-4;
        }
        EXPECT_TRUE(step) << henry;
      } else {
        const double farad = 1 / (two_pi * f1 * z1);
        EXPECT_NEAR(line.y2, y_of_ohm(1 / (two_pi * f2 * farad)), 2e-3);
      }
      // Inside the grid.
      for (double x : {line.x1, line.x2}) {
        EXPECT_GE(x, layout.left - 1e-3);
        EXPECT_LE(x, layout.right + 1e-3);
      }
    }
    // Three steps a decade across the span of the values that cross.
    const double l_decades = c.hz_decades + c.ohm_decades;
    // L is Z / (2 pi f), so its range spans the decades of both axes together. Five and five give
    // ten decades with three lines each, about 30; the tolerance of 3 allows for values cut off at
    // the corners.
    EXPECT_NEAR(inductances, 3 * l_decades, 3);
    EXPECT_NEAR(capacitances, 3 * l_decades, 3);
  }
  // 1 mH crosses 10 Hz .. 1 MHz, 0.1 .. 10 kOhm.
  ReactanceSettings s;
  bool one_millihenry = false;
  // Uses the settings as they are by default, without running a sheet. The value is stored as
  // mantissa and exponent, so 1 mH is 1 and -3.
  for (const ReactanceDiagonal& d : reactanceDiagonals(reactanceLayout(s))) {
    one_millihenry = one_millihenry || (d.inductance && d.mantissa == 1 && d.exponent == -3);
  }
  EXPECT_TRUE(one_millihenry);
}

// Whether the segment passes over any pixel of `box` (a pixel covers half a
// pixel about its centre).
bool crosses(const PixelBox& box, double x1, double y1, double x2, double y2) {
  // Takes at least four samples per pixel of the longer side: one 10 pixels long gives 41 steps.
  // The added 1 keeps the division by steps valid for a segment of no length.
  const int steps = 4 * static_cast<int>(std::ceil(std::max(std::fabs(x2 - x1), std::fabs(y2 - y1)))) + 1;
  for (int k = 0; k <= steps; ++k) {
    const double x = x1 + (x2 - x1) * k / steps, y = y1 + (y2 - y1) * k / steps;
    // The box's right and bottom pixels belong to it, hence the half pixel added on those sides
    // too. The comparisons are strict, so a segment that just touches the border does not cross.
    if (x > box.left - 0.5 && x < box.right + 0.5 && y > box.top - 0.5 && y < box.bottom + 0.5) {
      return true;
    }
  }
  return false;
}

TEST(ReactanceLabels, StandAtTheUpperEndsOfTheirLinesClearOfThem) {
  const HeadlessRun run = sheetOf("w410{Enter}5{Enter}0.1{Enter}5{Enter}{Enter}");
  const ReactanceLayout grid = reactanceLayout(run.program->reactance);
  const SheetLabels labels = reactancePaperLabels(*run.program);
  int decades = 0, labelled = 0;
  for (const ReactanceDiagonal& d : reactanceDiagonals(grid)) {
    const std::string text = prefixedValue(d.mantissa, d.exponent, d.inductance ? "H" : "F");
    // Inductances rise to the right, so their upper end is the second point; capacitances fall, so
    // theirs is the first. This needs each diagonal to have its left end stored first.
    const double end_x = d.inductance ? d.x2 : d.x1, end_y = d.inductance ? d.y2 : d.y1;
    decades += d.mantissa == 1;
    for (const SheetLabel& label : labels.labels()) {
      // A label is tied to its diagonal by text alone. The unit H or F in the text keeps an
      // inductance and a capacitance of equal value apart.
      if (label.text != text) continue;
      // In the family's colour, beside the upper end, and its own line
      // does not run under it.
      EXPECT_EQ(label.colour, d.inductance ? 4 : 1) << text;
      const PixelBox near_end{static_cast<int>(end_x) - 60, static_cast<int>(end_y) - 14,
                              static_cast<int>(end_x) + 60, static_cast<int>(end_y) + 14};
      EXPECT_TRUE(near_end.overlaps(label.ink)) << text;
      // Either side of the text may be the near one, as a label can stand left or right of the
      // line's end. The smaller of the two gaps must be at most 4 pixels.
      EXPECT_LE(std::min(std::fabs(label.ink.left - end_x), std::fabs(label.ink.right - end_x)), 4)
          << text;
      // Tests the halo, the area kept clear around the ink, and not just the letters, against the
      // label's own line from end to end.
      EXPECT_FALSE(crosses(label.halo(), d.x1, d.y1, d.x2, d.y2)) << text;
      labelled += d.mantissa == 1;
    }
  }
  EXPECT_GE(decades, 8);
  // At least four fifths of the decade values need a label, compared in whole numbers: 8 of 10
  // gives 80 >= 80 and passes. Missing labels are tolerated to that extent; the check on decades
  // above keeps the share from being taken of almost nothing.
  EXPECT_GE(labelled * 10, decades * 8) << labelled << " of " << decades;
}

TEST(ReactanceLabels, ValuesWithTheirPrefixesAndDecadesInTheLogSheetsStyle) {
  // The exponent is brought down to a multiple of three and the rest goes into the number: 2 at -5
  // is 20 at -6, hence 20µH, and 5 at -1 is 500 at -3. Beyond the known prefixes, as at 27 and
  // -28, the text falls back to E notation.
  struct Case {
    int mantissa, exponent;
    const char* unit;
    const char* text;
  } values[] = {
      {1, -9, "H", "1nH"},  {2, -5, "H", "20µH"}, {5, -1, "H", "500mH"}, {1, 0, "H", "1H"},
      {2, -12, "F", "2pF"}, {5, -8, "F", "50nF"}, {1, -6, "F", "1µF"},   {1, -3, "F", "1mF"},
      {1, 27, "H", "1E27H"}, {5, -28, "F", "5E-28F"},
  };
  for (const Case& c : values) {
    EXPECT_EQ(prefixedValue(c.mantissa, c.exponent, c.unit), cp437(c.text));
  }
  EXPECT_EQ(decadeLabel(0), "1");
  // The zeros of these labels are capital letters O, not digits. Typing 100 here would make the
  // test fail although the two look alike.
  EXPECT_EQ(decadeLabel(2), "1OO");
  EXPECT_EQ(decadeLabel(4), "1Ok");
  EXPECT_EQ(decadeLabel(-1), "1OOm");
  EXPECT_EQ(decadeLabel(-6), cp437("1µ"));
  EXPECT_EQ(decadeLabel(9), "1G");
}

// ---- pages at 40 pixels per millimetre -------------------------------------

using test::kDevicePerMm;

using Folder = test::TempFolder;

using Grey = test::PagePart;

// The part of the page from (x_mm, y_mm), w_mm x h_mm, at 40 px/mm.
Grey rasterise(const Folder& folder, const std::string& pdf, double x_mm, double y_mm,
               double w_mm, double h_mm) {
  // Each call passes the same name, strip, inside the test's temporary folder, so a result has to
  // be taken from the returned part and not from a file kept for later.
  return test::rasterisePagePart(pdf, x_mm, y_mm, w_mm, h_mm, folder.file("strip"));
}

// One line as found on the page. A device pixel is 1/40 mm, or 0.025 mm, so widths come in steps
// of that size, while the weighted centre can lie between pixels.
struct Measured {
  double centre_mm, width_mm;
};

// The lines a profile crosses: runs of ink, each with its centre (weighted
// by the ink) and its width at half its darkest, in mm from `from_mm`.
std::vector<Measured> linesAlong(const std::vector<int>& profile, double from_mm) {
  std::vector<Measured> lines;
  std::size_t i = 0;
  while (i < profile.size()) {
    // Darkness below 8 counts as bare paper, which keeps faint smoothing at the edges from
    // starting a line. Two lines with no such pixel between them are measured as one, so callers
    // compare the number of lines found first or check only lines that lie apart.
    if (profile[i] < 8) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    double sum = 0, moment = 0;
    int peak = 0;
    while (i < profile.size() && profile[i] >= 8) {
      // Adding 0.5 puts the weight at the pixel's centre. Ink of 100, 200, 100 in pixels 1 to 3
      // gives a sum of 400 and a moment of 1000, so the centre is at 2.5 pixels, or 0.0625 mm. The
      // sum cannot be zero, since the run starts with a pixel of at least 8.
      sum += profile[i];
      moment += profile[i] * (i + 0.5);
      peak = std::max(peak, profile[i]);
      ++i;
    }
    // Doubling the pixel instead of halving the peak avoids losing an odd half. For 100, 200, 100
    // each pixel reaches half the peak, so the width is 3 pixels, or 0.075 mm.
    int half = 0;
    for (std::size_t k = start; k < i; ++k) half += 2 * profile[k] >= peak;
    lines.push_back({from_mm + moment / sum / kDevicePerMm,
                     static_cast<double>(half) / kDevicePerMm});
  }
  return lines;
}

PageOptions finePage() {
  PageOptions options;
  options.creator = "netzbogen test";
  // Sets a weight for each role explicitly, so the widths measured on the page do not hang on
  // whatever PageOptions starts with.
  for (int role = 0; role < kLineRoles; ++role) {
    options.lineWeights_mm[role] = kPresetLineWeights_mm[role];
  }
  return options;
}

// The page place of a screen coordinate (a line at c prints where pixel
// centre c + 0.5 would).
double pageMm(const PageLayout& layout, double origin_pt, double c) {
  // Works in points and turns the sum into millimetres last. With an origin of 0 and a pixel of 2
  // points, coordinate 10 lies at 21 points.
  return (origin_pt + (c + 0.5) * layout.pixel_pt) / kPointsPerMm;
}

TEST(MorePages, MillimetreLinesOneMillimetreApartOverTheWholeSheet) {
  Folder folder;
  const PageOptions options = finePage();
  const HeadlessRun run = sheetOf("w1n");
  const Frame& frame = run.display->frame();
  PageLayout layout;
  std::string error;
  ASSERT_TRUE(pageLayoutOf(frame, options, layout, error)) << error;
  const std::string pdf = folder.file("mm.pdf");
  ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, pdf, error)) << error;
  const MillimetreLayout mm = millimetreLayout(277, 190);
  // 10 mm per centimetre on the page: the pixel is 10 / cm_px mm.
  EXPECT_NEAR(layout.pixel_pt / kPointsPerMm, 10 / mm.cm_px, 1e-9);

  // Across the sheet half way between two millimetre lines of the top row,
  // and down it half way between two columns.
  for (const bool across : {true, false}) {
    SCOPED_TRACE(across ? "across" : "down");
    const double top_mm = pageMm(layout, layout.originY_pt, mm.top);
    const double left_mm = pageMm(layout, layout.originX_pt, mm.left);
    const int count = across ? mm.columns_cm * 10 + 1 : mm.rows_cm * 10 + 1;
    // The strip starts 2 mm before the first line and ends 2 mm after the last, so that the outer
    // heavy lines are measured at their full width. For 271 lines that makes 270 + 4 = 274 mm.
    const double start_mm = (across ? left_mm : top_mm) - 2;
    const double length_mm = count - 1 + 4;
    const Grey strip = across ? rasterise(folder, pdf, start_mm, top_mm + 22.5, length_mm, 0.1)
                              : rasterise(folder, pdf, left_mm + 22.5, start_mm, 0.1, length_mm);
    ASSERT_GT(strip.width, 0);
    std::vector<int> profile(across ? strip.width : strip.height);
    for (std::size_t k = 0; k < profile.size(); ++k) {
      profile[k] = across ? strip.darkness(static_cast<int>(k), 1)
                          : strip.darkness(1, static_cast<int>(k));
    }
    const std::vector<Measured> lines = linesAlong(profile, start_mm);
    // Must come before the loop, which takes lines[k] to be millimetre k. One missing, extra or
    // merged line would shift each one after it.
    ASSERT_EQ(static_cast<int>(lines.size()), count);
    const double first_mm = across ? left_mm : top_mm;
    // The two maxima find different errors: the step shows a single uneven gap, while the place
    // shows a small scale error adding up over the sheet.
    double worst_step = 0, worst_place = 0;
    for (int k = 0; k < count; ++k) {
      worst_place = std::max(worst_place, std::fabs(lines[k].centre_mm - (first_mm + k)));
      if (k > 0) {
        worst_step = std::max(worst_step,
                              std::fabs(lines[k].centre_mm - lines[k - 1].centre_mm - 1));
      }
      // Follows the roles of the recorded lines: heavy on centimetres, main on the fives, thin
      // between. The tolerance of 0.05 mm is two device pixels.
      const double weight = k % 10 == 0 ? 0.45 : k % 5 == 0 ? 0.25 : 0.1;
      EXPECT_NEAR(lines[k].width_mm, weight, 0.05) << k;
    }
    EXPECT_LT(worst_step, 0.02);
    EXPECT_LT(worst_place, 0.02);
    RecordProperty(across ? "worst_step_across_mm" : "worst_step_down_mm",
                   std::to_string(worst_step));
    RecordProperty(across ? "worst_place_across_mm" : "worst_place_down_mm",
                   std::to_string(worst_place));
    // Centred on the paper: a fine page is not moved onto the pixel grid.
    const double paper_mm = across ? 297 : 210;
    // The middle of the first and last line is compared with the middle of an A4 landscape page.
    // Across, 270 mm of grid centred on 148.5 mm run from 13.5 to 283.5 mm.
    const double off_centre_mm = (lines.front().centre_mm + lines.back().centre_mm) / 2 - paper_mm / 2;
    EXPECT_NEAR(off_centre_mm, 0, 0.05);
    RecordProperty(across ? "off_centre_across_mm" : "off_centre_down_mm", std::to_string(off_centre_mm));
  }
}

TEST(MorePages, ProbabilityLinesAtTheQuantiles) {
  Folder folder;
  const PageOptions options = finePage();
  const ProbabilityGrid& grid = kProbabilityGrid;
  struct Case {
    // The percentages start out empty and are filled in from the tables after this list, in the
    // same order as the cases; swapping the cases means swapping those two loops.
    const char* keys;
    std::vector<double> percents;
    std::function<double(double)> position;
    double first, last;
  } cases[] = {
      {"w2l10{Enter}{Enter}{Enter}", {}, [](double p) { return quantile(p / 100); }, 0.01, 99.99},
      {"w31{Enter}{Enter}{Enter}", {},
       [](double p) { return std::log(-std::log(1 - p / 100)); }, 0.1, 99.9},
  };
  for (const ProbabilityLine& line : normalScaleLines()) cases[0].percents.push_back(line.percent);
  for (const ProbabilityLine& line : weibullScaleLines()) cases[1].percents.push_back(line.percent);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const HeadlessRun run = sheetOf(c.keys);
    const Frame& frame = run.display->frame();
    PageLayout layout;
    std::string error;
    ASSERT_TRUE(pageLayoutOf(frame, options, layout, error)) << error;
    const std::string pdf = folder.file("p.pdf");
    ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, pdf, error)) << error;
    // A column in the last division, clear of labels and the slope scale.
    const double x_mm = pageMm(layout, layout.originX_pt, grid.right - 9);
    // Starts 2 mm above the grid and, by the 4 mm added to the height, ends 2 mm below it, so both
    // frame lines come into the profile and into the count.
    const double top_mm = pageMm(layout, layout.originY_pt, grid.top) - 2;
    const double height_mm = (grid.bottom - grid.top) * layout.pixel_pt / kPointsPerMm + 4;
    const Grey strip = rasterise(folder, pdf, x_mm, top_mm, 0.1, height_mm);
    ASSERT_GT(strip.height, 0);
    std::vector<int> profile(strip.height);
    for (int k = 0; k < strip.height; ++k) profile[k] = strip.darkness(1, k);
    const std::vector<Measured> lines = linesAlong(profile, top_mm);
    // Equal numbers show that even the closest neighbours print as separate lines. The strip runs
    // from the top down while the table runs from the bottom up, so the lines are matched below by
    // distance and not by index.
    ASSERT_EQ(lines.size(), c.percents.size());
    const double low = c.position(c.first), high = c.position(c.last);
    double worst = 0;
    for (double percent : c.percents) {
      const double y = grid.bottom - (c.position(percent) - low) / (high - low) *
                                         (grid.bottom - grid.top);
      const double want_mm = pageMm(layout, layout.originY_pt, y);
      double nearest = 1e9;
      for (const Measured& m : lines) nearest = std::min(nearest, std::fabs(m.centre_mm - want_mm));
      EXPECT_LT(nearest, 0.05) << percent << " %";
      worst = std::max(worst, nearest);
    }
    // Tells the two cases apart by their first percentage: 0.01 is the normal scale, 0.1 the
    // Weibull one.
    RecordProperty(c.first < 0.1 ? "worst_normal_mm" : "worst_weibull_mm", std::to_string(worst));
  }
}

TEST(MorePages, ReactanceDiagonalsThroughTheirPointsAtFortyFiveDegrees) {
  Folder folder;
  const PageOptions options = finePage();
  const HeadlessRun run = sheetOf("w410{Enter}3{Enter}1{Enter}3{Enter}{Enter}");
  const Frame& frame = run.display->frame();
  PageLayout layout;
  std::string error;
  ASSERT_TRUE(pageLayoutOf(frame, options, layout, error)) << error;
  const std::string pdf = folder.file("r.pdf");
  ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, pdf, error)) << error;
  const ReactanceLayout grid = reactanceLayout(run.program->reactance);
  const double pixel_mm = layout.pixel_pt / kPointsPerMm;
  const double two_pi = 2 * std::numbers::pi;

  // Two rows between the impedance lines at 10 and 20 ohms, 11.6 mm apart:
  // each diagonal crosses them where its formula says.
  const std::vector<ReactanceDiagonal> diagonals = reactanceDiagonals(grid);
  // Both values avoid the ruled impedance lines, since a strip laid along one of those would be
  // dark throughout.
  const double rows_ohm[2] = {11.0, 18.0};
  // The measured crossing of each diagonal on each row, where it lies alone.
  std::vector<std::array<double, 2>> measured(diagonals.size(), {-1.0, -1.0});
  for (int r = 0; r < 2; ++r) {
    const double z = rows_ohm[r];
    const double y_mm = pageMm(layout, layout.originY_pt, grid.yOfOhm(z));
    // Begins half a millimetre inside the left edge and, with 1 mm taken off the width, ends as
    // far inside the right one, which keeps the frame out of the profile.
    const double left_mm = pageMm(layout, layout.originX_pt, grid.left) + 0.5;
    const double width_mm = (grid.right - grid.left) * pixel_mm - 1;
    const Grey strip = rasterise(folder, pdf, left_mm, y_mm - 0.05, width_mm, 0.1);
    ASSERT_GT(strip.width, 0);
    std::vector<int> profile(strip.width);
    for (int k = 0; k < strip.width; ++k) profile[k] = strip.darkness(k, 1);
    const std::vector<Measured> lines = linesAlong(profile, left_mm);
    // What crosses the row: the frequency lines and the diagonals.
    std::vector<double> others;
    for (int decade = 0; decade < grid.hzDecades; ++decade) {
      for (int step = 1; step <= 9; ++step) {
        // Frequency lines stand at 1 to 9 times each decade's start, spaced by their logarithm:
        // step 2 lies 0.301 of a decade to the right of step 1.
        others.push_back(grid.left + grid.decade_px * (decade + std::log10(step)));
      }
    }
    std::vector<double> at(diagonals.size());
    for (std::size_t k = 0; k < diagonals.size(); ++k) {
      const ReactanceDiagonal& d = diagonals[k];
      const double value = d.mantissa * std::pow(10.0, d.exponent);
      // Solves each reactance formula for the frequency at which the diagonal meets this row. At
      // 11 ohms, 1 mH gives about 1751 Hz and 1 µF about 14469 Hz.
      const double hz = d.inductance ? z / (two_pi * value) : 1 / (two_pi * value * z);
      at[k] = grid.xOfHz(hz);
      others.push_back(at[k]);
    }
    int checked = 0;
    for (std::size_t k = 0; k < diagonals.size(); ++k) {
      // Many diagonals meet this row beyond the grid, where nothing is drawn. The 2 pixels kept
      // from each side also avoid the frame.
      if (!(at[k] > grid.left + 2 && at[k] < grid.right - 2)) continue;
      // Only where no other line comes within 0.3 mm.
      const long near = std::count_if(others.begin(), others.end(), [&](double other) {
        return std::fabs(other - at[k]) * pixel_mm <= 0.3;
      });
      // The list of others holds the diagonal itself, so a count of 1 means that it stands alone.
      // Anything closer would merge with it in the profile and pull the measured centre aside.
      if (near != 1) continue;
      // Nor where a label's text is near.
      bool text = false;
      for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
          const int px = static_cast<int>(at[k]) + dx;
          const int py = static_cast<int>(grid.yOfOhm(z)) + dy;
          // Ink whose pixel carries no mark is taken for text. One such pixel in the 13 by 9 field
          // around the crossing is enough to pass this diagonal over.
          text = text || (frame.at(px, py) != 0 && frame.markAt(px, py) == 0);
        }
      }
      if (text) continue;
      const double want_mm = pageMm(layout, layout.originX_pt, at[k]);
      const Measured* nearest = nullptr;
      for (const Measured& m : lines) {
        if (!nearest || std::fabs(m.centre_mm - want_mm) < std::fabs(nearest->centre_mm - want_mm)) {
          nearest = &m;
        }
      }
      ASSERT_NE(nearest, nullptr);
      EXPECT_LT(std::fabs(nearest->centre_mm - want_mm), 0.05) << "diagonal " << k;
      measured[k][r] = nearest->centre_mm;
      ++checked;
    }
    // With so many crossings skipped on purpose, this makes sure that enough remain for the row to
    // prove something.
    EXPECT_GE(checked, 10);
  }
  // 45 degrees on the page: between the two rows an inductance moves right
  // and a capacitance left by the rows' distance.
  const double rows_mm = (grid.yOfOhm(rows_ohm[0]) - grid.yOfOhm(rows_ohm[1])) * pixel_mm;
  int slopes = 0;
  for (std::size_t k = 0; k < diagonals.size(); ++k) {
    // A value of -1 still stands where a crossing was skipped. The slope needs both rows measured,
    // and real places on the page are positive.
    if (measured[k][0] < 0 || measured[k][1] < 0) continue;
    ++slopes;
    EXPECT_NEAR(measured[k][1] - measured[k][0], diagonals[k].inductance ? rows_mm : -rows_mm,
                0.05)
        << k;
  }
  // Fewer diagonals pass on both rows than on one, so the least number asked for is lower than for
  // a single row.
  EXPECT_GE(slopes, 4);
}

}  // namespace
}  // namespace nb
