// SPDX-License-Identifier: GPL-2.0-or-later
// The round papers' own labels on typeset pages.  The Smith chart: every
// labelled value of each grid in its colour, the radial scales numbered at
// their marks, no two labels closer than 0.2 mm, the wavelength scale's
// finer ticks; the screen and the pages of the screen's texts as they
// were.  The polar paper: ring numbers at their rings, one "0" per ray,
// the title over the chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "export/ink_palette.h"
#include "export/page_export.h"
#include "export/page_layout.h"
#include "export/page_picture_making.h"
#include "export/svg_page.h"
#include "round_sheets/polar_sheet.h"
#include "round_sheets/round_labels.h"
#include "round_sheets/smith_chart.h"
#include "round_sheets/smith_geometry.h"
#include "round_sheets/smith_scales.h"
#include "shell/page_area.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;

constexpr double kPi = 3.14159265358979323846;

// A chart of `grid` ("z", "y", "b"), with or without the radial scales,
// drawn for a typeset page: A4 fitted (52 mm with the scales) or A3 at a
// radius of 91 mm (the largest); or fitted to an upright A5 page (`a5`),
// the smallest of the papers.
struct ChartCase {
  const char* grid;
  bool radial;
  bool a3;
  bool a5 = false;
};

struct TypesetChart {
  HeadlessRun run;
  PageOptions options;
  PagePicture picture;
  double radius_mm = 0;
};

TypesetChart typesetChart(const ChartCase& c) {
  TypesetChart out;
  out.options.creator = "netzbogen test";
  out.options.paper = c.a3 ? Paper::a3 : c.a5 ? Paper::a5 : Paper::a4;
  out.options.portrait = c.a5;
  if (c.a3) out.options.xUnit_mm = 91;
  for (int role = 0; role < kLineRoles; ++role) {
    out.options.lineWeights_mm[role] = kPresetLineWeights_mm[role];
  }
  const std::string keys = std::string("w6") + c.grid + "{Enter}" + (c.radial ? "j" : "n") + "{Enter}";
  out.run = test::runScript(keys, 40, [&](Program& program) {
    program.moreSheets = true;
    if (c.a3) {
      program.pageWidth_mm = 400;
      program.pageHeight_mm = 277;
      program.pageUnitX_mm = 91;
    }
    if (c.a5) applyPageArea(out.options, program);
  });
  std::string error;
  EXPECT_TRUE(makePagePicture(out.run.display->frame(), out.options, out.picture, error)) << error;
  out.radius_mm = out.picture.mapping.scaleX_pt / kPointsPerMm *
                  smithLayout(out.run.program->smith).radius_px;
  return out;
}

// The texts of an SVG page's <text> elements in one colour.
std::multiset<std::string> svgTexts(const std::string& svg, std::uint32_t rgb) {
  char colour[16];
  std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(rgb));
  std::multiset<std::string> out;
  static const std::regex text(R"re(<text [^>]*fill="(#[0-9a-f]{6})"[^>]*>([^<]*)</text>)re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
    if ((*it)[1] == colour) out.insert((*it)[2]);
  }
  return out;
}

TEST(SmithPageLabels, EveryLabelledValueOfBothGridsInItsColour) {
  for (const ChartCase c : {ChartCase{"z", true, false}, ChartCase{"y", true, false},
                            ChartCase{"b", true, false}, ChartCase{"z", false, true},
                            ChartCase{"y", false, true}, ChartCase{"b", false, true}}) {
    SCOPED_TRACE(std::string(c.grid) + (c.a3 ? " A3" : " A4"));
    const TypesetChart chart = typesetChart(c);
    std::string svg, error;
    ASSERT_TRUE(writeSvgPage(chart.picture, DocumentInfo{}, svg, error)) << error;
    const auto palette = framePalette(chart.run.display->frame());
    const bool impedance = std::string(c.grid) != "y", admittance = std::string(c.grid) != "z";
    for (const bool grid : {false, true}) {
      if (!(grid ? admittance : impedance)) continue;
      const std::multiset<std::string> texts = svgTexts(svg, packRgb(palette[grid ? 1 : 4]));
      for (const double v : kSmithValues) {
        // The resistance (conductance), also 20 and 50, whose circles lie
        // between the reactance arcs of 5 and 10 hugging the axis at the
        // point 1, and, under 20, the reactances (susceptances) of both
        // signs.
        std::multiset<std::string> expected;
        expected.insert(labelNumber(v));
        if (v < kSmithPageOnlyFrom) {
          expected.insert(labelNumber(v));
          expected.insert(labelNumber(-v));
        }
        for (const std::string& t : std::set<std::string>(expected.begin(), expected.end())) {
          EXPECT_GE(texts.count(t), expected.count(t))
              << (grid ? "admittance " : "impedance ") << t << " at " << chart.radius_mm << " mm";
        }
      }
    }
  }
}

// A page label's ink box grown by `margin_mm`, as four corners in mm.
std::array<std::pair<double, double>, 4> labelBox(const PageLabelType& label, double margin_mm) {
  // ground_pt is the ink box and its ground's margin (0.15 mm).
  const double shrink = (0.15 - margin_mm) * kPointsPerMm;
  const double left = label.ground_pt[0] + shrink, top = label.ground_pt[1] + shrink;
  const double right = label.ground_pt[2] - shrink, bottom = label.ground_pt[3] - shrink;
  const double a = -label.angle_deg * kPi / 180;  // y runs down on the page
  std::array<std::pair<double, double>, 4> out;
  int i = 0;
  for (const double x : {left, right}) {
    for (const double y : {top, bottom}) {
      out[i++] = {(label.x_pt + x * std::cos(a) - y * std::sin(a)) / kPointsPerMm,
                  (label.y_pt + x * std::sin(a) + y * std::cos(a)) / kPointsPerMm};
    }
  }
  return out;
}

bool overlapping(const std::array<std::pair<double, double>, 4>& a,
                 const std::array<std::pair<double, double>, 4>& b) {
  for (const auto* box : {&a, &b}) {
    for (const auto& [i, j] : {std::pair{0, 1}, std::pair{0, 2}}) {
      const double ax = (*box)[j].first - (*box)[i].first, ay = (*box)[j].second - (*box)[i].second;
      double min1 = 1e18, max1 = -1e18, min2 = 1e18, max2 = -1e18;
      for (const auto& [x, y] : a) min1 = std::min(min1, x * ax + y * ay), max1 = std::max(max1, x * ax + y * ay);
      for (const auto& [x, y] : b) min2 = std::min(min2, x * ax + y * ay), max2 = std::max(max2, x * ax + y * ay);
      if (max1 < min2 || max2 < min1) return false;
    }
  }
  return true;
}

TEST(SmithPageLabels, NoTwoLabelsWithinATenthOfAMillimetreEachSide) {
  for (const ChartCase c : {ChartCase{"b", true, false}, ChartCase{"b", false, true}}) {
    const TypesetChart chart = typesetChart(c);
    const std::vector<PageLabelType>& labels = chart.picture.labels;
    ASSERT_GT(labels.size(), 150u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        EXPECT_FALSE(overlapping(labelBox(labels[i], 0.1), labelBox(labels[j], 0.1)))
            << labels[i].type.utf8 << " and " << labels[j].type.utf8;
      }
    }
  }
}

// On the A4 chart every radial-scale number stands at its mark; on the
// smallest (upright A5), with its labels set smaller, all but one, those
// crowded at the centre moved outwards by up to their width.
TEST(SmithPageLabels, RadialScalesNumberedAtTheirMarks) {
  for (const ChartCase c : {ChartCase{"z", true, false}, ChartCase{"z", true, false, true}}) {
    SCOPED_TRACE(c.a5 ? "A5 upright" : "A4");
    const TypesetChart chart = typesetChart(c);
    const SmithLayout layout = smithLayout(chart.run.program->smith);
    const PageMapping& m = chart.picture.mapping;
    double y = layout.cy + layout.radius_px + kFirstRadialRow_px;
    int missing = 0;
    for (const auto& [left, right] : radialScaleRows()) {
      for (const RadialScale* scale : {&left, &right}) {
        SCOPED_TRACE(scale->name);
        for (const double v : scale->labelled) {
          const double mark_x = layout.cx + (scale->left ? -1 : 1) * layout.radius_px *
                                                std::clamp(scale->magnitude(v), 0.0, 1.0);
          const double mark_mm = m.x_pt(mark_x + 0.5) / kPointsPerMm;
          const double row_mm = m.y_pt(y + 0.5) / kPointsPerMm;
          // Upright over the mark: its middle within 4 mm above the row and
          // the mark under its ink or at most 0.6 mm beside it (on A5 its
          // width; the numbers at the centre stand each on its own scale's
          // side).
          int found = 0;
          for (const PageLabelType& label : chart.picture.labels) {
            if (label.type.utf8 != labelNumber(v) || label.angle_deg != 0) continue;
            const double x = label.x_pt / kPointsPerMm, middle = label.y_pt / kPointsPerMm;
            const double ink_left = x + label.ground_pt[0] / kPointsPerMm + 0.15;
            const double ink_right = x + label.ground_pt[2] / kPointsPerMm - 0.15;
            const double centre_mm = m.x_pt(layout.cx + 0.5) / kPointsPerMm;
            const bool own_side = (scale->left ? centre_mm - x : x - centre_mm) > 0;
            const double beside_mm = c.a5 ? ink_right - ink_left + 0.3 : 0.6;
            if (middle < row_mm && middle > row_mm - 4 && own_side &&
                mark_mm > ink_left - beside_mm && mark_mm < ink_right + beside_mm) {
              ++found;
            }
          }
          EXPECT_LE(found, 1) << labelNumber(v);
          if (found == 0) ++missing;
          if (!c.a5) {
            EXPECT_EQ(found, 1) << labelNumber(v);
          }
        }
      }
      y += kRadialRowPitch_px;
    }
    EXPECT_LE(missing, c.a5 ? 1 : 0);
  }
}

// Labels keep one size on the A4 chart and larger; a smaller chart sets
// them smaller in proportion to its pixel, down to 1.2 mm capitals (the
// upright A5 chart's pixel is 0.2 mm: half the A4 one's would be 1.0 mm).
TEST(SmithPageLabels, SmallChartsSetTheirLabelsSmaller) {
  auto sizes = [](const TypesetChart& chart) {
    std::set<long> out;  // em sizes in thousandths of a point
    for (const PageLabelType& label : chart.picture.labels) {
      out.insert(std::lround(label.type.size_pt * 1000));
    }
    return out;
  };
  const TypesetChart a4 = typesetChart({"b", true, false});
  const TypesetChart a3 = typesetChart({"b", false, true});
  const TypesetChart a5 = typesetChart({"b", true, false, true});
  const std::set<long> full = sizes(a4);
  ASSERT_EQ(full.size(), 2u);  // the grids' labels and the scales' numbers, 0.9 of them
  EXPECT_EQ(sizes(a3), full);
  EXPECT_NEAR(static_cast<double>(*full.begin()) / *full.rbegin(), 0.9, 0.002);
  const std::set<long> small = sizes(a5);
  ASSERT_EQ(small.size(), 2u);
  EXPECT_NEAR(static_cast<double>(*small.rbegin()) / *full.rbegin(), 1.2 / 2.0, 0.002);
  EXPECT_NEAR(static_cast<double>(*small.begin()) / *full.begin(), 1.2 / 2.0, 0.002);
}

TEST(SmithPageLabels, WavelengthScaleTickedEveryTwoThousandths) {
  const TypesetChart chart = typesetChart({"z", true, false});
  const SmithLayout layout = smithLayout(chart.run.program->smith);
  const double rw = layout.radius_px + kWavelengthCircle_px;
  std::set<long> angles;  // in thousandths of a wavelength
  for (const PageStroke& s : chart.picture.strokes) {
    if (s.kind != PageStroke::Kind::solid) continue;
    // Strokes run through pixel middles: the centre's is (cx + 0.5, cy + 0.5).
    const double mx = (s.x1 + s.x2) / 2 - (layout.cx + 0.5);
    const double my = (s.y1 + s.y2) / 2 - (layout.cy + 0.5);
    if (std::fabs(std::hypot(mx, my) - rw) > 0.5) continue;
    // A tick runs along the radius.
    const double length = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    if (std::fabs(mx * (s.y2 - s.y1) - my * (s.x2 - s.x1)) > 0.05 * std::hypot(mx, my) * length) {
      continue;
    }
    const double deg = std::atan2(-my, mx) * 180 / kPi;
    angles.insert(std::lround(std::fmod(180 - deg + 720, 360) / 720 * 1000));
  }
  for (long k = 0; k < 500; k += 2) EXPECT_TRUE(angles.count(k)) << k / 1000.0 << " wavelength";
  // The ticks stand 1.44 degrees apart on the page: 1.3 mm on this chart.
  EXPECT_GT(2 * kPi * rw * chart.picture.mapping.scaleX_pt / kPointsPerMm * 0.004, 0.5);
}

TEST(SmithPageLabels, ScreenAndPagesOfTheScreensTextsKeepTheScreensLabels) {
  const TypesetChart chart = typesetChart({"b", true, false});
  const std::vector<PlacedLabel> screen = drawSmithPaper(*chart.run.program);
  // On pages of the screen's texts: the screen's labels, no page labels.
  PageOptions pixels = chart.options;
  pixels.pageText = PageTextForm::pixels;
  const PagePicture picture = makePagePicture(chart.run.display->frame(), pixels);
  EXPECT_TRUE(picture.labels.empty());
  std::size_t font_texts = 0;
  for (const PageText& text : picture.texts) font_texts += text.grid ? 0 : 1;
  EXPECT_EQ(font_texts, screen.size());
  // Typeset: only the names (and arrows) of the screen's labels are left.
  std::size_t kept = 0;
  for (const PlacedLabel& label : screen) kept += label.typesetOwn ? 0 : 1;
  const PagePicture typeset = makePagePicture(chart.run.display->frame(), chart.options);
  font_texts = 0;
  for (const PageText& text : typeset.texts) font_texts += text.grid ? 0 : 1;
  EXPECT_EQ(font_texts, kept);
  EXPECT_GT(kept, 8u);
  EXPECT_FALSE(typeset.labels.empty());
}

// ---- polar paper --------------------------------------------------------------

struct PolarPage {
  HeadlessRun run;
  PagePicture picture;
  double cx_mm = 0, cy_mm = 0, r_mm = 0;
};

PolarPage polarPage(const std::string& keys, bool a5 = false) {
  PolarPage out;
  out.run = test::runScript(keys, 40, [a5](Program& program) {
    program.moreSheets = true;
    if (a5) program.pageWidth_mm = 190, program.pageHeight_mm = 128;
  });
  PageOptions options;
  if (a5) options.paper = Paper::a5;
  options.creator = "netzbogen test";
  for (int role = 0; role < kLineRoles; ++role) options.lineWeights_mm[role] = kPresetLineWeights_mm[role];
  std::string error;
  EXPECT_TRUE(makePagePicture(out.run.display->frame(), options, out.picture, error)) << error;
  const PageMapping& m = out.picture.mapping;
  out.cx_mm = m.x_pt(kPolarCentreX + 0.5) / kPointsPerMm;
  out.cy_mm = m.y_pt(kPolarCentreY + 0.5) / kPointsPerMm;
  out.r_mm = kPolarRadius_px * m.scaleX_pt / kPointsPerMm;
  return out;
}

// The page labels of one text.
std::vector<const PageLabelType*> labelsOf(const PagePicture& picture, const std::string& text) {
  std::vector<const PageLabelType*> out;
  for (const PageLabelType& label : picture.labels) {
    if (label.type.utf8 == text) out.push_back(&label);
  }
  return out;
}

TEST(PolarPageLabels, RingNumbersJustInsideTheirRingsBesideTheRay) {
  struct Case {
    const char* keys;
    std::vector<std::pair<std::string, double>> rings;  // text, radius as a share of the rim's
  } cases[] = {
      {"w510{Enter}rgg3{Enter}{Enter}", {{"1000", 1}, {"100", 2.0 / 3}, {"10", 1.0 / 3}}},
      {"w52{Enter}oua40{Enter}{Enter}",
       {{"0 dB", 1}, {"-3", std::pow(0.89, 1.5)}, {"-10", std::pow(0.89, 5)}, {"-20", std::pow(0.89, 10)},
        {"-30", std::pow(0.89, 15)}}},
      {"w510{Enter}rud30{Enter}{Enter}", {{"0 dB", 1}, {"-10", 2.0 / 3}, {"-20", 1.0 / 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const PolarPage page = polarPage(c.keys);
    for (const auto& [text, share] : c.rings) {
      const auto found = labelsOf(page.picture, text);
      ASSERT_EQ(found.size(), 1u) << text;
      const PageLabelType& label = *found.front();
      // Its ink's right edge 0.1 to 1 mm inside the ring, its middle within
      // 2.5 mm of the ray to the right.
      const double right = (label.x_pt + label.ground_pt[2]) / kPointsPerMm - 0.15;
      const double ring = page.cx_mm + page.r_mm * share;
      EXPECT_LT(right, ring - 0.1) << text;
      EXPECT_GT(right, ring - 1.0) << text;
      EXPECT_LT(std::fabs(label.y_pt / kPointsPerMm - page.cy_mm), 2.5) << text;
    }
  }
}

TEST(PolarPageLabels, LogarithmicOneAtTheCentreAndOneZeroPerRay) {
  const PolarPage log = polarPage("w510{Enter}rgg3{Enter}{Enter}");
  const auto one = labelsOf(log.picture, "1");
  ASSERT_EQ(one.size(), 1u);
  // Inside the ring of 2, by the centre.
  const double x = one.front()->x_pt / kPointsPerMm - log.cx_mm;
  EXPECT_GT(x, 0);
  EXPECT_LT(x + 1, log.r_mm * std::log10(2.0) / 3);
  // dB rings, 0 degrees to the right: the ray's "0" is the degree number
  // alone, the rim's number reads "0 dB".
  const PolarPage db = polarPage("w510{Enter}rud30{Enter}{Enter}");
  EXPECT_TRUE(labelsOf(db.picture, "0").empty());
  EXPECT_EQ(labelsOf(db.picture, "0 dB").size(), 1u);
  int zeros = 0;
  for (const PageText& text : db.picture.texts) zeros += !text.grid && text.font.text == "0";
  EXPECT_EQ(zeros, 1);
}

TEST(PolarPageLabels, TitleOverTheChartWhereThePageHasRoom) {
  const PolarPage page = polarPage("w510{Enter}oul8{Enter}Antenne{Enter}");
  const auto title = labelsOf(page.picture, "Antenne");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_NEAR(title.front()->x_pt / kPointsPerMm, page.cx_mm, 0.01);
  const double above = page.cy_mm - page.r_mm - title.front()->y_pt / kPointsPerMm;
  EXPECT_GT(above, 3);   // over the degree numbers
  EXPECT_LT(above, 15);
  // The screen's title row is not set as well.
  for (const PageText& text : page.picture.texts) EXPECT_FALSE(text.grid && text.cells.front().row == 1);
  // A title too long for the room over the chart (the whole row on A5)
  // keeps its row.
  const std::string row(kTextColumns - 2, 'X');
  const PolarPage long_title = polarPage("w510{Enter}oul8{Enter}" + row + "{Enter}", true);
  EXPECT_TRUE(long_title.picture.labels.size() > 0);
  EXPECT_TRUE(labelsOf(long_title.picture, row).empty());
  bool row_one = false;
  for (const PageText& text : long_title.picture.texts) row_one |= text.grid && text.cells.front().row == 1;
  EXPECT_TRUE(row_one);
}

// ---- the mechanism, on a small fixture ------------------------------------------

TEST(PageLabels, EachPageTakesItsOwnSetAndOddLabelsAreDropped) {
  test::TestDisplay t;
  Display& d = t.display;
  d.setGraphicsMode();
  d.setColours(8, 63);
  d.drawLine(10, 10, 100, 10, 1);  // every page
  d.setPageSet(PageSet::screen);
  d.fillBox(40, 5, 60, 15, 0);  // a screen label's ground
  d.setPageSet(PageSet::typeset);
  d.recordPageLine(10, 20, 100, 20, 1, LineRole::thin);
  PageLabel label;
  label.text = U"0,5";
  label.x = 50, label.y = 30, label.angle_deg = 90;
  d.addPageLabel(label);
  label.x = std::nanf("");
  d.addPageLabel(label);  // no place: dropped
  label.x = 50, label.capHeight_mm = -1;
  d.addPageLabel(label);  // no size: dropped
  d.setPageSet(PageSet::every);
  // The screen's record of lines leaves out what typeset pages alone print.
  EXPECT_EQ(d.frame().lines.size(), 1u);
  PageOptions options;
  options.lineWeights_mm[0] = options.lineWeights_mm[1] = options.lineWeights_mm[2] = 0.2;
  const PagePicture typeset = makePagePicture(d.frame(), options);
  options.pageText = PageTextForm::pixels;
  const PagePicture pixels = makePagePicture(d.frame(), options);
  ASSERT_EQ(typeset.labels.size(), 1u);
  EXPECT_EQ(typeset.labels.front().type.utf8, "0,5");
  EXPECT_NEAR(typeset.labels.front().angle_deg, 90, 1e-9);
  EXPECT_TRUE(typeset.fills.empty());
  EXPECT_EQ(typeset.strokes.size(), 2u);
  EXPECT_TRUE(pixels.labels.empty());
  EXPECT_EQ(pixels.fills.size(), 1u);
  EXPECT_EQ(pixels.strokes.size(), 1u);
  // A new screen lists for every page again.
  d.setPageSet(PageSet::screen);
  d.clearScreen();
  d.drawLine(10, 10, 100, 10, 1);
  EXPECT_EQ(d.frame().list.items.back().set, PageSet::every);
}

}  // namespace
}  // namespace nb
