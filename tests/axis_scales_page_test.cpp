// SPDX-License-Identifier: GPL-2.0-or-later
// Pages with a scale of their own for each axis: decades and divisions
// measured where their units put them on pages rasterised at 40 pixels per
// millimetre, the labels' shapes, the two diagrams' scales, and the
// messages of requests that conflict or do not fit, each named remedy
// tried.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "export/ink_palette.h"
#include "export/page_export.h"
#include "export/page_layout.h"
#include "export/page_ruler.h"
#include "shell/command_line.h"
#include "support/page_raster.h"
#include "support/temp_folder.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::LineAcross;
using test::runCommand;

const char* const kLogLog = "2u2{Enter}3{Enter}Frequenzgang{Enter}Hz{Enter}";  // 3 x 2 decades
const char* const kLinLog = "4u3{Enter}10{Enter}Messung{Enter}s{Enter}";  // 10 divisions, 3 decades
const char* const kQuadrants = "8400{Enter}300{Enter}5{Enter}3{Enter}ws{Enter}sw{Enter}";
// The upper diagram: 4 x 10 divisions, the lower 5 x 8.
const char* const kTwoDiagrams =
    "5uo4{Enter}10{Enter}5{Enter}8{Enter}Strom{Enter}Spannung{Enter}";

struct Sheet {
  Frame frame;
  AxisSheetSettings axis;
};

Sheet sheetOf(const std::string& keys) {
  auto run = test::runScript(keys, 40);
  return {run.display->frame(), run.program->axis};
}

PageOptions weighted() {
  PageOptions options;
  std::copy(std::begin(kPresetLineWeights_mm), std::end(kPresetLineWeights_mm),
            options.lineWeights_mm);
  options.creator = "netzbogen test";
  return options;
}

double mm(double pt) { return pt / kPointsPerMm; }

// Where screen coordinates print on a page: a line at c prints at c + 0.5.
struct PageMap {
  double ox, oy, px, py;  // mm
  explicit PageMap(const PageLayout& layout)
      : ox(mm(layout.originX_pt)),
        oy(mm(layout.originY_pt)),
        px(mm(layout.pixel_pt)),
        py(mm(layout.pixelHeight_pt)) {}
  double x(double c) const { return ox + (c + 0.5) * px; }
  double y(double c) const { return oy + (c + 0.5) * py; }
};

const LineAcross* nearest(const std::vector<LineAcross>& lines, double want_mm) {
  const LineAcross* best = nullptr;
  for (const LineAcross& line : lines) {
    if (!best || std::fabs(line.centre_mm - want_mm) < std::fabs(best->centre_mm - want_mm)) {
      best = &line;
    }
  }
  return best;
}

int inkOf(const Frame& frame) {
  return (pageColours(frame, false).ink[frame.lines.back().colour & 15] >> 8) & 0xFF;
}

// Lines at these offsets (mm) from `first`, each found within 0.05 mm;
// forwards along the page (`sign` 1) or backwards (-1).
void expectLinesAt(const std::vector<LineAcross>& lines, double first, int sign,
                   const std::vector<double>& offsets, const char* what) {
  for (const double offset : offsets) {
    const double want = first + sign * offset;
    const LineAcross* got = nearest(lines, want);
    ASSERT_NE(got, nullptr) << what;
    EXPECT_NEAR(got->centre_mm, want, 0.05) << what << " line " << offset << " mm from the first";
  }
}

// The lines inside `decades` log decades of `unit_mm`, without the first
// and the last (the frame lies there).
std::vector<double> decadeOffsets(int decades, double unit_mm) {
  std::vector<double> out;
  for (int d = 0; d < decades; ++d) {
    for (int k = 1; k <= 10; ++k) {
      const double offset = unit_mm * (d + std::log10(k));
      if (offset > 0 && offset < unit_mm * decades - 1e-9) out.push_back(offset);
    }
  }
  return out;
}

// The page of `sheet` for `options`, written as a PDF; the layout beside it.
PageLayout writePage(const Sheet& sheet, const PageOptions& options, const std::string& pdf) {
  PageLayout layout;
  std::string error;
  EXPECT_TRUE(pageLayoutOf(sheet.frame, options, layout, error)) << error;
  EXPECT_TRUE(writePageFile(sheet.frame, PageFormat::pdf, options, pdf, error)) << error;
  return layout;
}

// The options of a command line's page part ("--unit-mm 50").
PageOptions pageOptionsOf(const std::vector<std::string>& arguments) {
  CommandLine command_line;
  std::string error;
  EXPECT_TRUE(parseCommandLine(arguments, command_line, error)) << error;
  return command_line.page;
}

TEST(AxisScales, SquareLogLogDecadesOfFiftyMillimetres) {
  test::TempFolder folder;
  // A later value replaces an earlier one, axis by axis.
  const PageOptions later = pageOptionsOf({"--unit-mm", "50", "--y-unit-mm", "40"});
  EXPECT_EQ(later.xUnit_mm, 50);
  EXPECT_EQ(later.yUnit_mm, 40);
  const Sheet sheet = sheetOf(kLogLog);
  const std::vector<std::vector<std::string>> forms = {
      {"--x-unit-mm", "50", "--y-unit-mm", "50", "--line-weights", "standard"},
      {"--unit-mm=50", "--line-weights", "standard"},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form[0]);
    const PageOptions options = pageOptionsOf(form);
    ASSERT_EQ(options.xUnit_mm, 50);
    ASSERT_EQ(options.yUnit_mm, 50);
    const std::string pdf = folder.file("square.pdf");
    const PageMap map(writePage(sheet, options, pdf));
    EXPECT_NE(map.px, map.py);  // the screen's 4:3 is not kept
    // The SVG writer's page, measured through librsvg's PDF of it.
    const std::string svg = folder.file("square.svg"), svg_pdf = folder.file("svg.pdf");
    std::string error;
    ASSERT_TRUE(writePageFile(sheet.frame, PageFormat::svg, options, svg, error)) << error;
    ASSERT_EQ(runCommand("rsvg-convert -f pdf -o '" + svg_pdf + "' '" + svg + "'"), 0);
    for (const std::string& page : {pdf, svg_pdf}) {
      SCOPED_TRACE(page);
      const double left = map.x(sheet.axis.gridLeft), right = map.x(sheet.axis.gridRight);
      const double top = map.y(sheet.axis.gridTop), bottom = map.y(sheet.axis.gridBottom);
      const int ink = inkOf(sheet.frame);

      // X: a strip low in the grid, under the first Y line inside a decade.
      const test::PagePart across = test::rasterisePagePart(page, left - 2, bottom - 8,
                                                            right - left + 4, 1, folder.file("x"));
      const auto columns = test::linesAcross(across, true, ink);
      expectLinesAt(columns, left, 1, decadeOffsets(3, 50), "X");
      // Y: a strip in the first X decade, right of its first inner line.
      const test::PagePart down = test::rasterisePagePart(page, left + 7.5, top - 2, 1,
                                                          bottom - top + 4, folder.file("y"));
      const auto rows = test::linesAcross(down, false, ink);
      expectLinesAt(rows, bottom, -1, decadeOffsets(2, 50), "Y");
      // Each decade 50.00 mm: a line inside one and the same line a decade on.
      for (const int k : {2, 5}) {
        const LineAcross* x0 = nearest(columns, left + 50 * std::log10(k));
        const LineAcross* x1 = nearest(columns, left + 50 + 50 * std::log10(k));
        const LineAcross* y0 = nearest(rows, bottom - 50 * std::log10(k));
        const LineAcross* y1 = nearest(rows, bottom - 50 - 50 * std::log10(k));
        ASSERT_TRUE(x0 && x1 && y0 && y1);
        EXPECT_NEAR(x1->centre_mm - x0->centre_mm, 50.0, 0.05) << k;
        EXPECT_NEAR(y0->centre_mm - y1->centre_mm, 50.0, 0.05) << k;
      }
    }
    // The scale line states both units.
    PageLayout layout;
    ASSERT_TRUE(pageLayoutOf(sheet.frame, options, layout, error)) << error;
    EXPECT_EQ(scaleText(sheet.frame, layout), "X: 1 Dekade = 50 mm   Y: 1 Dekade = 50 mm");
  }
}

TEST(AxisScales, QuadrantCellsAndSemiLogDivisionsAtTheirOwnScales) {
  test::TempFolder folder;
  struct Case {
    const char* keys;
    double x_mm, y_mm;
    bool y_log;
    int x_lines, y_lines;  // division lines to look for from the start
    bool centre;           // the divisions start at axes through the middle
  };
  const Case cases[] = {
      {kQuadrants, 10, 10, false, 4, 2, true},
      {kLinLog, 20, 40, true, 9, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const Sheet sheet = sheetOf(c.keys);
    PageOptions options = weighted();
    options.xUnit_mm = c.x_mm;
    options.yUnit_mm = c.y_mm;
    const std::string pdf = folder.file("cells.pdf");
    const PageLayout layout = writePage(sheet, options, pdf);
    const PageMap map(layout);
    const double unit_x = sheet.frame.unitX.length_px, unit_y = sheet.frame.unitY.length_px;
    EXPECT_NEAR(unit_x * map.px, c.x_mm, 1e-9);
    EXPECT_NEAR(unit_y * map.py, c.y_mm, 1e-9);
    const int ink = inkOf(sheet.frame);
    // Where the divisions start: the grid's left and bottom edge, or the
    // field's axes through its middle (its heavy lines inside the screen).
    double left_px = sheet.axis.gridLeft, bottom_px = sheet.axis.gridBottom;
    if (c.centre) {
      for (const RecordedLine& line : sheet.frame.lines) {
        if (line.role != LineRole::heavy) continue;
        if (line.x1 == line.x2 && line.x1 > 100 && line.x1 < 540) left_px = line.x1;
        if (line.y1 == line.y2 && line.y1 > 100 && line.y1 < 380) bottom_px = line.y1;
      }
    }
    const double left = map.x(left_px), bottom = map.y(bottom_px);
    // X divisions: a band half a Y unit above the bottom edge, between rows.
    const double band_y = bottom - (c.y_log ? 0.15 : 0.5) * c.y_mm;
    const test::PagePart across = test::rasterisePagePart(
        pdf, left + 1, band_y - 1, c.x_mm * c.x_lines + 2, 2, folder.file("x"));
    const auto columns = test::linesAcross(across, true, ink);
    std::vector<double> x_offsets;
    for (int k = 1; k <= c.x_lines; ++k) x_offsets.push_back(k * c.x_mm);
    expectLinesAt(columns, left, 1, x_offsets, "X");
    // Y: a band half an X unit right of the left edge, between columns.
    const double band_x = left + 0.5 * c.x_mm;
    const double height = c.y_log ? 3 * c.y_mm : (c.y_lines + 0.5) * c.y_mm;
    const test::PagePart down = test::rasterisePagePart(pdf, band_x - 1, bottom - height, 2,
                                                        height - 1, folder.file("y"));
    const auto rows = test::linesAcross(down, false, ink);
    std::vector<double> y_offsets;
    if (c.y_log) {
      y_offsets = decadeOffsets(3, c.y_mm);
      y_offsets.erase(std::remove_if(y_offsets.begin(), y_offsets.end(),
                                     [&](double o) { return o > height - 2; }),
                      y_offsets.end());
    } else {
      for (int k = 1; k <= c.y_lines; ++k) y_offsets.push_back(k * c.y_mm);
    }
    expectLinesAt(rows, bottom, -1, y_offsets, "Y");
  }
}

TEST(AxisScales, TwoDiagramsNameBothScalesAndTakeAUnitForTheUpperOne) {
  test::TempFolder folder;
  const Sheet sheet = sheetOf(kTwoDiagrams);
  ASSERT_GT(sheet.frame.upperUnitX.length_px, 0);
  // Today's request: the lower diagram's X unit; the upper one follows.
  PageOptions options;
  options.xUnit_mm = 10;
  PageLayout layout;
  std::string error;
  ASSERT_TRUE(pageLayoutOf(sheet.frame, options, layout, error)) << error;
  EXPECT_EQ(scaleText(sheet.frame, layout),
            "oben X: 1 Teilung = 8 mm   Y: 1 Teilung = 7,1 mm; "
            "unten X: 1 Teilung = 10 mm   Y: 1 Teilung = 5,68 mm");

  // The upper diagram's X unit and the lower one's Y unit, measured in the
  // upper diagram's band: its X divisions lie 12 mm apart.
  options = weighted();
  options.upperXUnit_mm = 12;
  options.yUnit_mm = 6;
  const std::string pdf = folder.file("two.pdf");
  const PageMap map(writePage(sheet, options, pdf));
  ASSERT_TRUE(pageLayoutOf(sheet.frame, options, layout, error)) << error;
  EXPECT_EQ(scaleText(sheet.frame, layout),
            "oben X: 1 Teilung = 12 mm   Y: 1 Teilung = 7,5 mm; "
            "unten X: 1 Teilung = 15 mm   Y: 1 Teilung = 6 mm");
  const double left = map.x(19);
  // The upper band (bottom placement, rows 0 to 220, Y divisions of 55
  // pixels): a strip between its top edge and its first row of dots.
  const double y = map.y(0.5 * 55);
  const test::PagePart strip =
      test::rasterisePagePart(pdf, left + 1, y - 1, 12 * 9 + 2, 2, folder.file("u"));
  const auto columns = test::linesAcross(strip, true, inkOf(sheet.frame));
  std::vector<double> offsets;
  for (int k = 1; k <= 9; ++k) offsets.push_back(12.0 * k);
  expectLinesAt(columns, left, 1, offsets, "upper X");
  // The page says it, in type (blanks as pdftotext lays them out).
  std::string text;
  ASSERT_EQ(runCommand("pdftotext -layout '" + pdf + "' -", &text), 0);
  auto squeezed = [](const std::string& in) {
    std::string out;
    for (const char c : in) {
      if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    }
    return out;
  };
  EXPECT_NE(squeezed(text).find("oben X: 1 Teilung = 12 mm Y: 1 Teilung = 7,5 mm; "
                                "unten X: 1 Teilung = 15 mm Y: 1 Teilung = 6 mm"),
            std::string::npos)
      << text;
}

// Runs the program on `keys` with `options` writing a PDF; the exit status,
// what it said, and whether the PDF exists.
struct Outcome {
  int status;
  std::string said;
  bool written;
};
Outcome runWith(const test::TempFolder& folder, const std::string& keys,
                const std::string& options) {
  const std::string pdf = folder.file("o.pdf");
  std::remove(pdf.c_str());
  Outcome outcome{};
  outcome.status = runCommand(test::binaryPath() + " --headless --idle-ticks 40 --keys '" + keys +
                                  "' --pdf '" + pdf + "' " + options + " 2>&1",
                              &outcome.said);
  outcome.written = access(pdf.c_str(), F_OK) == 0;
  return outcome;
}

TEST(AxisScales, RequestsThatCannotBeMetExitTwoNamingWhy) {
  test::TempFolder folder;
  struct Case {
    const char* keys;
    const char* options;
    std::vector<const char*> named;
  };
  const Case cases[] = {
      {kTwoDiagrams, "--x-unit-mm 10 --upper-x-unit-mm 10",
       {"--x-unit-mm and --upper-x-unit-mm conflict", "the upper X unit is 8 mm, not 10 mm"}},
      {kTwoDiagrams, "--unit-mm 10 --upper-unit-mm 10 --line-width 0.2",
       {"options --unit-mm and --upper-unit-mm conflict", "for X"}},
      {kTwoDiagrams, "--y-unit-mm 6 --upper-y-unit-mm 6 --line-width 0.2",
       {"--y-unit-mm and --upper-y-unit-mm conflict", "for Y"}},
      {kLogLog, "--upper-unit-mm 40", {"option --upper-unit-mm", "no upper diagram"}},
      {kLogLog, "--x-unit-mm 50 --y-unit-mm 50",
       {"options --x-unit-mm and --y-unit-mm", "square", "--line-weights"}},
      {kLogLog, "--unit-mm 50", {"option --unit-mm:", "square"}},
      {"w510{Enter}oul8{Enter}Antenne{Enter}", "--more-sheets --x-unit-mm 40 --y-unit-mm 50 --line-width 0.2",
       {"options --x-unit-mm and --y-unit-mm", "one unit", "radius"}},
      {"w6z{Enter}n{Enter}", "--more-sheets --unit-mm 40 --y-unit-mm 30 --line-width 0.2",
       {"options --unit-mm and --y-unit-mm", "one unit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Outcome outcome = runWith(folder, c.keys, c.options);
    EXPECT_EQ(outcome.status, 2) << outcome.said;
    for (const char* part : c.named) {
      EXPECT_NE(outcome.said.find(part), std::string::npos) << part << ": " << outcome.said;
    }
    EXPECT_EQ(outcome.said.find('\n'), outcome.said.size() - 1) << outcome.said;  // one line
    EXPECT_FALSE(outcome.written);
  }
  // One length for a round paper's radius is one unit, whichever option.
  for (const char* keys : {"w510{Enter}oul8{Enter}Antenne{Enter}", "w6z{Enter}n{Enter}"}) {
    const Outcome outcome = runWith(folder, keys, "--more-sheets --unit-mm 40 --line-width 0.2");
    EXPECT_EQ(outcome.status, 0) << keys << ": " << outcome.said;
    EXPECT_TRUE(outcome.written) << keys;
  }
}

// The phrases after "fits " / "fit " in a fit message: "with --margin 6".
std::vector<std::string> remediesIn(const std::string& said) {
  std::vector<std::string> out;
  std::size_t at = said.rfind(" fits with");
  if (at == std::string::npos) at = said.rfind(" fit with");
  if (at == std::string::npos) at = said.rfind(" fits without");
  if (at == std::string::npos) at = said.rfind(" fit without");
  if (at == std::string::npos) return out;
  std::string rest = said.substr(said.find(' ', at + 1) + 1);
  if (!rest.empty() && rest.back() == '\n') rest.pop_back();
  for (std::size_t start = 0; start < rest.size();) {
    std::size_t end = std::min(rest.find(", ", start), rest.find(" or ", start));
    out.push_back(rest.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + (rest.compare(end, 2, ", ") == 0 ? 2 : 4);
  }
  return out;
}

// `options` changed as a remedy says: "with --margin 6" appended (a later
// value replaces an earlier one), "without --ruler" taken out.
std::string applied(std::string options, const std::string& remedy) {
  if (remedy.rfind("with ", 0) == 0) return options + " " + remedy.substr(5);
  const std::string dropped = remedy.substr(8);  // "without "
  const std::size_t at = options.find(dropped);
  if (at != std::string::npos) options.erase(at, dropped.size());
  return options;
}

TEST(AxisScales, FitMessagesNameRemediesThatEachWork) {
  test::TempFolder folder;
  const char* const kScope = "74{Enter}bl{Enter}ws{Enter}";
  struct Case {
    const char* keys;
    const char* options;
    const char* largest;  // what the message names as the largest unit
    std::vector<std::string> remedies;
  };
  const Case cases[] = {
      {kScope, "--x-unit-mm 10 --ruler", "the largest unit that fits is 9.2 mm",
       {"with --margin 3", "with --paper a3"}},
      {kLogLog, "--x-unit-mm 80 --ruler", "the largest unit that fits is 76.5 mm",
       {"with --margin 6", "without --ruler", "with --paper a3"}},
      {kLogLog, "--x-unit-mm 30 --y-unit-mm 100 --line-width 0.2",
       "the largest Y unit that fits is 91.1 mm",
       {"with --margin 0.7", "with --portrait", "with --paper a3"}},
      {kLogLog, "--unit-mm 70 --portrait --line-width 0.2", "the largest X unit that fits is 61.",
       {"without --portrait", "with --paper a3"}},
      {kLogLog, "--x-unit-mm 400", "the largest unit that fits is 81.7 mm", {}},
      // Millimetre paper fills the page with whole centimetres: a larger
      // paper or smaller margin brings more of them, so mostly nothing helps.
      {"w1n", "--more-sheets --x-unit-mm 11", "the largest unit that fits is 10.2 mm", {}},
      {"w1n", "--more-sheets --y-unit-mm 10.6 --portrait", "the largest unit that fits is 10.2 mm",
       {}},
      {"w1n", "--more-sheets --x-unit-mm 10.3 --paper a5 --margin 14 --ruler",
       "the largest unit that fits is 10.1 mm",
       {"with --margin 12.3", "with --portrait", "with --paper a4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Outcome refused = runWith(folder, c.keys, c.options);
    EXPECT_EQ(refused.status, 2) << refused.said;
    EXPECT_FALSE(refused.written);
    EXPECT_NE(refused.said.find(c.largest), std::string::npos) << refused.said;
    const std::vector<std::string> named = remediesIn(refused.said);
    EXPECT_EQ(named, c.remedies) << refused.said;
    for (const std::string& remedy : named) {
      const Outcome taken = runWith(folder, c.keys, applied(c.options, remedy));
      EXPECT_EQ(taken.status, 0) << remedy << ": " << taken.said;
      EXPECT_TRUE(taken.written) << remedy;
    }
  }
}

// The ink of the texts in a strip of a page, as clusters of columns
// (gaps of at least `gap_mm` between): left, width and height in mm.
struct InkBox {
  double left_mm, width_mm, height_mm;
};
std::vector<InkBox> inkBoxes(const test::PagePart& part, double gap_mm) {
  std::vector<InkBox> out;
  const int gap = static_cast<int>(gap_mm * test::kDevicePerMm);
  auto dark = [&](int x, int y) { return part.at(x, y) < 128; };
  int x = 0;
  while (x < part.width) {
    bool any = false;
    for (int y = 0; y < part.height && !any; ++y) any = dark(x, y);
    if (!any) {
      ++x;
      continue;
    }
    int last = x, top = part.height, bottom = -1;
    for (int c = x; c < part.width && c - last <= gap; ++c) {
      for (int y = 0; y < part.height; ++y) {
        if (!dark(c, y)) continue;
        last = c;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    out.push_back({part.left_mm + static_cast<double>(x) / test::kDevicePerMm,
                   static_cast<double>(last - x + 1) / test::kDevicePerMm,
                   static_cast<double>(bottom - top + 1) / test::kDevicePerMm});
    x = last + gap + 1;
  }
  return out;
}

// Typeset labels keep their shapes on a stretched page: each glyph of the
// decade labels and the unit as wide and as high as on a page of square
// pixels at the same Y scale; pixel texts stretch with the picture.
TEST(AxisScales, LabelsKeepTheirShapesUnderTwoScales) {
  test::TempFolder folder;
  const Sheet sheet = sheetOf(kLogLog);
  // The glyphs of text row 30, under the doubled X axis (rows 461 and
  // 462), left of the dimension arrow: letters and digits, each apart.
  auto glyphs = [&](const PageOptions& options, const char* name) {
    const std::string pdf = folder.file(std::string(name) + ".pdf");
    const PageMap map(writePage(sheet, options, pdf));
    const double top = map.y(463) + 0.1, bottom = map.y(479.5);
    const test::PagePart strip = test::rasterisePagePart(pdf, map.x(-0.5), top, 640 * map.px,
                                                         bottom - top, folder.file(name));
    std::vector<InkBox> out;
    for (const InkBox& box : inkBoxes(strip, 0.12)) {
      if (box.height_mm > 1) out.push_back(box);  // not the arrow's line
    }
    return out;
  };
  PageOptions square = weighted();
  square.yUnit_mm = 50;
  PageOptions stretched = weighted();
  stretched.xUnit_mm = stretched.yUnit_mm = 50;
  const auto at_one = glyphs(square, "one");
  const auto at_two = glyphs(stretched, "two");
  ASSERT_GE(at_one.size(), 10u);  // 10, 100, 1k, 10k and Hz
  ASSERT_EQ(at_one.size(), at_two.size());
  for (std::size_t k = 0; k < at_one.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(at_two[k].height_mm, at_one[k].height_mm, 0.05);
    EXPECT_NEAR(at_two[k].width_mm, at_one[k].width_mm, 0.05);
  }
  // The screen's glyphs instead: as high, wider by the ratio of the scales.
  square.pageText = stretched.pageText = PageTextForm::pixels;
  const auto pixels_one = glyphs(square, "pixels_one");
  const auto pixels_two = glyphs(stretched, "pixels_two");
  ASSERT_GE(pixels_one.size(), 10u);
  ASSERT_EQ(pixels_one.size(), pixels_two.size());
  const double ratio = sheet.frame.unitY.length_px / sheet.frame.unitX.length_px;
  for (std::size_t k = 0; k < pixels_one.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(pixels_two[k].height_mm, pixels_one[k].height_mm, 0.05);
    EXPECT_NEAR(pixels_two[k].width_mm, pixels_one[k].width_mm * ratio, 0.05);
  }
}

}  // namespace
}  // namespace nb
