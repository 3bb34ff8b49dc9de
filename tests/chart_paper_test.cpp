// SPDX-License-Identifier: GPL-2.0-or-later
// Pages as chart paper: lines measured where their scale puts them on pages
// rasterised at 40 pixels per millimetre, line weights by role, the ruler
// and the printer correction, the record against the screen for every
// sheet kind, and the options' errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "export/ink_palette.h"
#include "export/page_export.h"
#include "export/page_layout.h"
#include "export/page_picture_making.h"
#include "export/recorded_runs.h"
#include "support/page_raster.h"
#include "support/temp_folder.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::runCommand;
using test::runScript;

using test::kDevicePerMm;

const char* const kLogLog = "2u2{Enter}3{Enter}Frequenzgang{Enter}Hz{Enter}";  // 3 x 2 decades
const char* const kLinLog = "4u3{Enter}10{Enter}Messung{Enter}s{Enter}";       // y: 3 decades
const char* const kLinLin = "3u10{Enter}10{Enter}Kennlinie{Enter}V{Enter}";    // 10 x 10 divisions
const char* const kAllKinds[] = {
    "1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}",
    kLogLog,
    "3u5{Enter}3{Enter}Kennlinie{Enter}V{Enter}",
    kLinLog,
    "5uo4{Enter}10{Enter}5{Enter}8{Enter}Strom{Enter}Zeit{Enter}",
    "6um4{Enter}3{Enter}5{Enter}3{Enter}Amplitude{Enter}Phase{Enter}",
    "74{Enter}bl{Enter}ws{Enter}",
    "8400{Enter}300{Enter}5{Enter}3{Enter}ws{Enter}sw{Enter}",
    "9600{Enter}400{Enter}12{Enter}8{Enter}2{Enter}4{Enter}ws{Enter}bl{Enter}",
};

Frame frameOf(const std::string& keys) { return runScript(keys, 40).display->frame(); }

using Folder = test::TempFolder;

using Grey = test::PagePart;

// A box of the page (in mm from its top left corner) at 40 px/mm.
Grey rasterise(const std::string& pdf, double left_mm, double top_mm, double width_mm,
               double height_mm, const std::string& out) {
  return test::rasterisePagePart(pdf, left_mm, top_mm, width_mm, height_mm, out);
}

// A line across the profile: its centre and its width (the ink it holds).
using Measured = test::LineAcross;

// The lines crossing a strip (see linesAcross).
std::vector<Measured> linesIn(const Grey& strip, bool along_x, int ink) {
  return test::linesAcross(strip, along_x, ink);
}

double pageMm(double pt) { return pt / kPointsPerMm; }

const Measured* nearest(const std::vector<Measured>& lines, double want_mm) {
  const Measured* best = nullptr;
  for (const Measured& line : lines) {
    if (!best || std::fabs(line.centre_mm - want_mm) < std::fabs(best->centre_mm - want_mm)) {
      best = &line;
    }
  }
  return best;
}

struct Sheet {
  Frame frame;
  AxisSheetSettings axis;
};

Sheet sheetOf(const std::string& keys) {
  auto run = runScript(keys, 40);
  return {run.display->frame(), run.program->axis};
}

PageOptions weighted() {
  PageOptions options;
  std::copy(std::begin(kPresetLineWeights_mm), std::end(kPresetLineWeights_mm),
            options.lineWeights_mm);
  options.creator = "netzbogen test";
  return options;
}

int inkOf(const Frame& frame, int colour) {
  return (pageColours(frame, false).ink[colour & 15] >> 8) & 0xFF;
}

// The X positions of a log axis's lines, in mm from the line of its first
// value, for `decades` decades at `unit_mm` per decade.
std::vector<double> decadeLines_mm(int decades, double unit_mm) {
  std::vector<double> out;
  for (int d = 0; d < decades; ++d) {
    for (int k = 1; k <= 10; ++k) out.push_back(unit_mm * (d + std::log10(k)));
  }
  return out;
}

TEST(ChartPaper, LogLinesLieWhereTheScalePutsThem) {
  Folder folder;
  struct Case {
    const char* name;
    const char* keys;
    bool x_axis;
    double unit_mm;  // 0: the fitted page
  };
  const Case cases[] = {
      {"x decades at 60 mm", kLogLog, true, 60},
      {"y decades at 50 mm", kLinLog, false, 50},
      {"fitted x decades", kLogLog, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Sheet sheet = sheetOf(c.keys);
    PageOptions options = weighted();
    (c.x_axis ? options.xUnit_mm : options.yUnit_mm) = c.unit_mm;
    PageLayout layout;
    std::string error;
    ASSERT_TRUE(pageLayoutOf(sheet.frame, options, layout, error)) << error;
    const std::string pdf = folder.file("log.pdf");
    ASSERT_TRUE(writePageFile(sheet.frame, PageFormat::pdf, options, pdf, error)) << error;

    const double px_mm = pageMm(layout.pixel_pt);
    const double unit_mm = c.unit_mm > 0 ? c.unit_mm
                                         : std::log(10.0) * px_mm *
                                               (c.x_axis ? sheet.axis.xLogScale / sheet.axis.xCount
                                                         : sheet.axis.yLogScale / sheet.axis.yCount);
    const int decades = static_cast<int>(c.x_axis ? sheet.axis.xCount : sheet.axis.yCount);
    // A strip across the lines, through the grid's middle between lines.
    const double ox = pageMm(layout.originX_pt), oy = pageMm(layout.originY_pt);
    const double grid_left = ox + (sheet.axis.gridLeft + 0.5) * px_mm;
    const double grid_bottom = oy + (sheet.axis.gridBottom + 0.5) * px_mm;
    const double grid_top = oy + (sheet.axis.gridTop + 0.5) * px_mm;
    const double grid_right = ox + (sheet.axis.gridRight + 0.5) * px_mm;
    std::vector<Measured> lines;
    if (c.x_axis) {
      // Low in the grid, between the lowest two horizontal lines.
      const double y = grid_top + 0.92 * (grid_bottom - grid_top);
      const Grey strip = rasterise(pdf, grid_left - 2, y - 0.5, grid_right - grid_left + 4, 1,
                                   folder.file("strip"));
      lines = linesIn(strip, true, inkOf(sheet.frame, sheet.frame.lines.back().colour));
    } else {
      // Half a division right of the frame, between the dotted columns.
      const double x = grid_left + 0.5 * std::fabs(sheet.axis.xStep) * px_mm;
      const Grey strip = rasterise(pdf, x - 0.5, grid_top - 2, 1, grid_bottom - grid_top + 4,
                                   folder.file("strip"));
      lines = linesIn(strip, false, inkOf(sheet.frame, sheet.frame.lines.back().colour));
    }
    ASSERT_GT(lines.size(), 10u);
    const double first = c.x_axis ? grid_left : grid_bottom;
    int checked = 0;
    const std::vector<double> offsets = decadeLines_mm(decades, unit_mm);
    for (const double offset : offsets) {
      // The frame lies on the first and the last value's line.
      if (offset == 0 || offset == offsets.back()) continue;
      const double want = c.x_axis ? first + offset : first - offset;
      const Measured* got = nearest(lines, want);
      ASSERT_NE(got, nullptr);
      EXPECT_NEAR(got->centre_mm, want, 0.05) << "line " << offset << " mm from the first";
      ++checked;
    }
    EXPECT_EQ(checked, decades * 10 - 2);
  }
}

TEST(ChartPaper, LinearDivisionsAtTwentyMillimetres) {
  Folder folder;
  const Sheet sheet = sheetOf(kLinLin);
  PageOptions options = weighted();
  options.xUnit_mm = 20;
  PageLayout layout;
  std::string error;
  ASSERT_TRUE(pageLayoutOf(sheet.frame, options, layout, error)) << error;
  const std::string pdf = folder.file("lin.pdf");
  ASSERT_TRUE(writePageFile(sheet.frame, PageFormat::pdf, options, pdf, error)) << error;
  const double px_mm = pageMm(layout.pixel_pt);
  const double ox = pageMm(layout.originX_pt), oy = pageMm(layout.originY_pt);
  const double left = ox + (sheet.axis.gridLeft + 0.5) * px_mm;
  const double right = ox + (sheet.axis.gridRight + 0.5) * px_mm;
  // A band between two dotted rows (the columns' dots average out in it).
  const double top = oy + (sheet.axis.gridTop + 0.5) * px_mm;
  const double y = top + 0.5 * std::fabs(sheet.axis.yStep) * px_mm;
  const Grey strip = rasterise(pdf, left + 5, y - 2, right - left - 10, 4, folder.file("s"));
  const auto lines = linesIn(strip, true, inkOf(sheet.frame, sheet.frame.lines.back().colour));
  ASSERT_EQ(lines.size(), 9u);  // the divisions inside the frame
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_NEAR(lines[k].centre_mm - left, 20.0 * (k + 1), 0.05) << k;
  }
}

TEST(ChartPaper, WeightsByRoleAndTheRulerWithTheCorrection) {
  Folder folder;
  const Sheet sheet = sheetOf(kLogLog);
  PageOptions options = weighted();
  options.xUnit_mm = 60;
  options.ruler = true;
  for (const double correction : {1.0, 0.99}) {
    SCOPED_TRACE(correction);
    options.correctionX = correction;
    PageLayout layout;
    std::string error;
    ASSERT_TRUE(pageLayoutOf(sheet.frame, options, layout, error)) << error;
    const std::string pdf = folder.file("weights.pdf");
    ASSERT_TRUE(writePageFile(sheet.frame, PageFormat::pdf, options, pdf, error)) << error;
    const double page_w = pageMm(layout.width_pt);
    // X positions on the corrected page: scaled about the paper's centre.
    auto corrected = [&](double x_mm) { return page_w / 2 + (x_mm - page_w / 2) * correction; };
    const double px_mm = pageMm(layout.pixel_pt);
    const double ox = pageMm(layout.originX_pt), oy = pageMm(layout.originY_pt);
    const double left = ox + (sheet.axis.gridLeft + 0.5) * px_mm;
    const double top = oy + (sheet.axis.gridTop + 0.5) * px_mm;
    const double bottom = oy + (sheet.axis.gridBottom + 0.5) * px_mm;
    const double y = top + 0.92 * (bottom - top);
    const Grey strip = rasterise(pdf, corrected(left) + 1, y - 0.5, 190, 1, folder.file("w"));
    const int ink = inkOf(sheet.frame, sheet.frame.lines.back().colour);
    const auto lines = linesIn(strip, true, ink);
    // The decade of 10 to 100 spans 60 mm on paper, times the correction.
    const Measured* ten = nearest(lines, corrected(left + 60));
    const Measured* hundred = nearest(lines, corrected(left + 120));
    const Measured* inner = nearest(lines, corrected(left + 60 + 60 * std::log10(5.0)));
    ASSERT_TRUE(ten && hundred && inner);
    EXPECT_NEAR(hundred->centre_mm - ten->centre_mm, 60 * correction, 0.05);
    EXPECT_NEAR(ten->width_mm, kPresetLineWeights_mm[1], 0.25 * kPresetLineWeights_mm[1]);
    EXPECT_NEAR(inner->width_mm, kPresetLineWeights_mm[2], 0.25 * kPresetLineWeights_mm[2]);

    // The top frame line, in a column between two decade lines.
    const double x = corrected(left + 60 * std::log10(1.5));
    const Grey column = rasterise(pdf, x - 0.5, top - 3, 1, 6, folder.file("f"));
    const auto rows = linesIn(column, false, ink);
    const Measured* frame_line = nearest(rows, top);
    ASSERT_NE(frame_line, nullptr);
    EXPECT_NEAR(frame_line->width_mm, kPresetLineWeights_mm[0], 0.25 * kPresetLineWeights_mm[0]);
    EXPECT_NEAR(frame_line->centre_mm, top, 0.05);

    // The ruler's ticks 1 mm below the top of the tallest: 0 and 100 mm.
    const double base = pageMm(layout.rulerY_pt) + 4.5;
    const double ruler_left = corrected(pageMm(layout.rulerX_pt));
    const Grey bar = rasterise(pdf, ruler_left - 2, base - 1.5, 104, 0.5, folder.file("r"));
    const auto ticks =
        linesIn(bar, true, 0);
    ASSERT_EQ(ticks.size(), 101u);
    EXPECT_NEAR(ticks.back().centre_mm - ticks.front().centre_mm, 100 * correction, 0.1);
  }
}

// Every sheet kind: its busiest screen stays inside the display list's
// bound, each stroke lies on a recorded line, and every recorded line
// prints whole, uncut by the lines crossing it.
TEST(ChartPaper, EveryKindPrintsEveryRecordedLineWhole) {
  for (const char* keys : kAllKinds) {
    SCOPED_TRACE(keys);
    const Frame frame = frameOf(keys);
    EXPECT_FALSE(frame.list.fromSnapshot());
    EXPECT_LT(frame.list.items.size(), kMaxListedItems);
    EXPECT_EQ(frame.list.lines.size(), frame.lines.size());
    PagePicture picture;
    std::string error;
    ASSERT_TRUE(makePagePicture(frame, weighted(), picture, error)) << error;
    const double px_mm = pageMm(picture.mapping.scaleX_pt);
    for (const PageStroke& stroke : picture.strokes) {
      // Distance of both ends from the nearest recorded line, in mm.
      double worst = 0;
      for (const auto& [x, y] : {std::pair{stroke.x1, stroke.y1}, std::pair{stroke.x2, stroke.y2}}) {
        double best = 1e9;
        for (const RecordedLine& line : frame.lines) {
          const double ax = line.x1 + 0.5, ay = line.y1 + 0.5;
          const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
          const double length2 = dx * dx + dy * dy;
          const double t = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0)
                                       : 0;
          best = std::min(best, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
        }
        // A merged doubled line lies half a pixel from each of its two.
        const double allowed = stroke.width_pt > kPresetLineWeights_mm[0] * kPointsPerMm + 1e-9
                                   ? 0.5
                                   : 0;
        worst = std::max(worst, (best - allowed) * px_mm);
      }
      EXPECT_LT(worst, 0.02);
    }
    // Each solid line on the screen has one stroke from end to end.
    for (const RecordedLine& line : frame.lines) {
      const bool on_screen = std::min(line.x1, line.x2) >= 0 && std::max(line.x1, line.x2) <= 639 &&
                             std::min(line.y1, line.y2) >= 0 && std::max(line.y1, line.y2) <= 479;
      if (line.mask != 0xFFFF || !on_screen) continue;
      const bool whole = std::any_of(picture.strokes.begin(), picture.strokes.end(), [&](const PageStroke& s) {
        auto near = [](double a, double b) { return std::fabs(a - b) <= 0.5 + 1e-6; };
        return near(s.x1, line.x1 + 0.5) && near(s.y1, line.y1 + 0.5) && near(s.x2, line.x2 + 0.5) &&
               near(s.y2, line.y2 + 0.5);
      });
      EXPECT_TRUE(whole) << line.x1 << "," << line.y1 << " " << line.x2 << "," << line.y2;
    }
  }
  // A title over the grid still breaks it: its cells are painted after the
  // lines they cover.
  const Frame frame = frameOf(kLogLog);
  const PagePicture picture = makePagePicture(frame, weighted());
  ASSERT_FALSE(picture.items.empty());
  EXPECT_EQ(picture.items.front().kind, PageItem::Kind::strokes);
  const auto title = std::find_if(picture.texts.begin(), picture.texts.end(), [](const PageText& t) {
    return t.grid && t.cells.size() >= 7 && t.cells.front().code == 'F';  // "Frequenzgang"
  });
  ASSERT_NE(title, picture.texts.end());
  EXPECT_EQ(title->ground.size(), 1u);
  EXPECT_EQ(title->ground.front().width, 8 * static_cast<int>(title->cells.size()));
}

// Past the display list's bound the page starts from the screen as it then
// stood (its lines found from their pixels, centred on them), and what comes
// after prints at its exact place.
TEST(ChartPaper, PastTheListsBoundThePageStartsFromTheScreen) {
  test::TestDisplay t;
  Display& d = t.display;
  d.setGraphicsMode();
  d.drawLine(100, 50, 100, 200, 14);  // before the bound: from its pixels
  for (std::size_t k = 0; k < kMaxListedItems; ++k) d.plotPoint(10, 10, 7);
  ASSERT_TRUE(d.frame().list.fromSnapshot());
  d.drawLine(200.3f, 50, 200.3f, 200, 14);  // after it: at its place
  d.fillBox(90, 100, 210, 110, 4);          // over both
  PagePicture picture;
  std::string error;
  ASSERT_TRUE(makePagePicture(d.frame(), weighted(), picture, error)) << error;
  auto at = [&](double x) {
    return std::find_if(picture.strokes.begin(), picture.strokes.end(),
                        [&](const PageStroke& s) { return s.x1 == s.x2 && std::fabs(s.x1 - x) < 1e-4; });
  };
  ASSERT_NE(at(100.5), picture.strokes.end());
  EXPECT_EQ(at(100.5)->y1, 50.5);
  EXPECT_EQ(at(100.5)->y2, 200.5);
  EXPECT_NEAR(at(100.5)->width_pt, kPresetLineWeights_mm[1] * kPointsPerMm, 1e-9);
  ASSERT_NE(at(200.8), picture.strokes.end());
  // The point is in the ground picture; the fill comes last, over both lines.
  EXPECT_EQ(picture.rgb[10 * 640 + 10], packRgb(framePalette(d.frame())[7]));
  EXPECT_EQ(picture.rgb[100 * 640 + 100], packRgb(framePalette(d.frame())[0]));
  ASSERT_FALSE(picture.items.empty());
  EXPECT_EQ(picture.items.back().kind, PageItem::Kind::fill);
}

// Exact pages depend on the pixels alone: whatever the record holds, the
// bytes stay those the screen has always given.
TEST(ChartPaper, ExactPagesIgnoreTheRecord) {
  Folder folder;
  const Frame frame = frameOf(kLogLog);
  Frame stripped = frame;
  stripped.lines.clear();
  stripped.unitX = stripped.unitY = AxisUnit{};
  PageOptions options;
  options.creator = "netzbogen test";
  std::string error;
  for (const PageFormat format : {PageFormat::pdf, PageFormat::svg}) {
    const std::string a = folder.file("a"), b = folder.file("b");
    ASSERT_TRUE(writePageFile(frame, format, options, a, error)) << error;
    ASSERT_TRUE(writePageFile(stripped, format, options, b, error)) << error;
    EXPECT_EQ(runCommand("cmp -s '" + a + "' '" + b + "'"), 0);
  }
}

TEST(ChartPaper, OptionErrorsExitTwoNameTheOptionAndWriteNothing) {
  Folder folder;
  struct Case {
    const char* keys;
    const char* options;
    const char* named;
  };
  const Case cases[] = {
      {kLogLog, "--x-unit-mm 200", "--x-unit-mm"},
      {kLogLog, "--y-unit-mm=400 --ruler", "--y-unit-mm"},
      {"", "--x-unit-mm 50", "--x-unit-mm"},
      {"{F1}", "--y-unit-mm 50", "--y-unit-mm"},
      {kLogLog, "--x-unit-mm 50 --y-unit-mm 50", "--y-unit-mm"},
      {kLogLog, "--x-unit-mm -3", "--x-unit-mm"},
      {kLogLog, "--correction 1.2,1", "--correction"},
      {kLogLog, "--correction 1", "--correction"},
      {kLogLog, "--line-weights 0.4,0.2", "--line-weights"},
      {kLogLog, "--line-weights 0.4,0.2,3", "--line-weights"},
      {kLogLog, "--line-weights standard --line-width 0.2", "--line-weights"},
      {kLogLog, "--print-colours pink", "--print-colours"},
      {kLogLog, "--ruler=yes", "--ruler"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const std::string png = folder.file("o.png"), pdf = folder.file("o.pdf");
    std::string output;
    const int status = runCommand(test::binaryPath() + " --headless --idle-ticks 40 --keys '" +
                                      c.keys + "' --png '" + png + "' --pdf '" + pdf + "' " +
                                      c.options + " 2>&1",
                                  &output);
    EXPECT_EQ(status, 2) << output;
    EXPECT_NE(output.find(c.named), std::string::npos) << output;
    EXPECT_EQ(output.find('\n'), output.size() - 1) << output;  // one line
    EXPECT_NE(access(png.c_str(), F_OK), 0);
    EXPECT_NE(access(pdf.c_str(), F_OK), 0);
  }
  // A page shot in the middle of a run: the same status, and no file.
  {
    const std::string shot = folder.file("shot.pdf");
    std::string output;
    EXPECT_EQ(runCommand(test::binaryPath() + " --headless --keys '{shot " + shot +
                             "}' --x-unit-mm 50 2>&1",
                         &output),
              2)
        << output;
    EXPECT_NE(output.find("--x-unit-mm"), std::string::npos) << output;
    EXPECT_NE(access(shot.c_str(), F_OK), 0);
  }
  // The largest unit that fits is named, and it does fit.
  std::string output;
  runCommand(test::binaryPath() + " --headless --keys '" + std::string(kLogLog) +
                 "' --pdf '" + folder.file("x.pdf") + "' --x-unit-mm 200 2>&1",
             &output);
  const std::size_t at = output.find("fits is ");
  ASSERT_NE(at, std::string::npos) << output;
  const std::string largest = output.substr(at + 8, output.find(" mm", at + 8) - at - 8);
  EXPECT_EQ(runCommand(test::binaryPath() + " --headless --keys '" + std::string(kLogLog) +
                       "' --pdf '" + folder.file("x.pdf") + "' --x-unit-mm=" + largest),
            0);
}

TEST(ChartPaper, PrintColoursByRoleAndTheViewerAsksForActualSize) {
  const Frame frame = frameOf(kLogLog);
  PageOptions options = weighted();
  options.printColours = PrintColours::blue;
  const PagePicture picture = makePagePicture(frame, options);
  std::vector<std::uint32_t> seen;
  for (const PageStroke& stroke : picture.strokes) {
    if (std::find(seen.begin(), seen.end(), stroke.rgb) == seen.end()) seen.push_back(stroke.rgb);
  }
  std::sort(seen.begin(), seen.end());
  std::vector<std::uint32_t> family;
  for (const LineRole role : {LineRole::heavy, LineRole::main, LineRole::thin}) {
    family.push_back(*chartPaperColour(PrintColours::blue, role));
  }
  std::sort(family.begin(), family.end());
  EXPECT_EQ(seen, family);
  EXPECT_TRUE(picture.actualSize);
  // Exact pages in the chart colours: line pixels take their role's shade.
  PageOptions exact;
  exact.printColours = PrintColours::grey;
  const PagePicture pixels = makePagePicture(frame, exact);
  EXPECT_TRUE(pixels.strokes.empty());
  const std::uint32_t heavy = *chartPaperColour(PrintColours::grey, LineRole::heavy);
  EXPECT_EQ(pixels.rgb[static_cast<std::size_t>(frameOf(kLogLog).lines.front().y1) * 640 + 320],
            heavy);
  EXPECT_FALSE(makePagePicture(frame, PageOptions{}).actualSize);

  Folder folder;
  std::string error;
  const std::string pdf = folder.file("true.pdf");
  options.ruler = true;
  ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, pdf, error)) << error;
  std::string info;
  EXPECT_EQ(runCommand("pdfinfo '" + pdf + "'", &info), 0) << info;
  EXPECT_EQ(runCommand("grep -a -q '/PrintScaling /None' '" + pdf + "'"), 0);
}

// In one family of print colours the reactance paper keeps its line
// families apart: the inductance diagonals (rising), the capacitance
// diagonals (falling) and the grid's thin lines, all thin, print in three
// shades of grey.
TEST(ChartPaper, PrintColoursKeepTheReactanceFamiliesApart) {
  const test::HeadlessRun run =
      runScript("w410{Enter}5{Enter}0.1{Enter}5{Enter}Filter{Enter}", 40,
                [](Program& program) { program.moreSheets = true; });
  PageOptions options = weighted();
  options.printColours = PrintColours::grey;
  const PagePicture picture = makePagePicture(run.display->frame(), options);
  std::vector<std::uint32_t> rising, falling, grid;
  auto add = [](std::vector<std::uint32_t>& seen, std::uint32_t rgb) {
    if (std::find(seen.begin(), seen.end(), rgb) == seen.end()) seen.push_back(rgb);
  };
  const double thin_pt = kPresetLineWeights_mm[2] * kPointsPerMm;
  for (const PageStroke& stroke : picture.strokes) {
    if (stroke.kind != PageStroke::Kind::solid || std::fabs(stroke.width_pt - thin_pt) > 1e-9) {
      continue;
    }
    const double dx = stroke.x2 - stroke.x1, dy = stroke.y2 - stroke.y1;
    if (dx == 0 || dy == 0) {
      add(grid, stroke.rgb);
    } else {
      add(dx * dy < 0 ? rising : falling, stroke.rgb);  // the screen's y grows downwards
    }
  }
  ASSERT_EQ(rising.size(), 1u);
  ASSERT_EQ(falling.size(), 1u);
  ASSERT_EQ(grid.size(), 1u);
  EXPECT_NE(rising[0], falling[0]);
  EXPECT_NE(rising[0], grid[0]);
  EXPECT_NE(falling[0], grid[0]);
  EXPECT_EQ(grid[0], *chartPaperColour(PrintColours::grey, LineRole::thin));
}

}  // namespace
}  // namespace nb
