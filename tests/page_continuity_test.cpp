// SPDX-License-Identifier: GPL-2.0-or-later
// Fine pages rasterised at 40 pixels per millimetre: every line runs
// unbroken across the lines crossing it, the heavier line on top; and the
// order of the drawing decides what covers what (small fixtures).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "display/display.h"
#include "export/ink_palette.h"
#include "export/page_export.h"
#include "export/page_layout.h"
#include "export/page_picture_making.h"
#include "support/page_raster.h"
#include "support/temp_folder.h"
#include "support/test_display.h"
#include "textkit/textkit.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::kDevicePerMm;

constexpr double kPi = 3.14159265358979323846;

// The default size is A4 landscape less a 10 mm margin on each side: 297 - 20 = 277 by 210 - 20 =
// 190 mm. A3 gives 400 by 277 in the same way. The size set here should fit the paper given to
// finePage, as the sheet is drawn for one and printed on the other.
HeadlessRun sheetOf(const std::string& keys, double width_mm = 277, double height_mm = 190) {
  return test::runScript(keys, 40, [=](Program& program) {
    program.moreSheets = true;
    program.pageWidth_mm = width_mm;
    program.pageHeight_mm = height_mm;
  });
}

// The texts as the screen's glyphs: a typeset label's halo stops the lines
// short of its strokes on purpose (typeset_pages_test measures that).
PageOptions finePage(Paper paper = Paper::a4) {
  PageOptions options;
  options.paper = paper;
  options.pageText = PageTextForm::pixels;
  options.creator = "netzbogen test";
  // Setting the line weights is what makes the page a fine one, with stroked lines in place of
  // screen pixels. The tests below use entry 0 as the heavy weight and entry 2 as the thin one.
  for (int role = 0; role < kLineRoles; ++role) {
    options.lineWeights_mm[role] = kPresetLineWeights_mm[role];
  }
  return options;
}

// A stroke of the page in page millimetres.
struct Shape {
  // Says which of the two groups of coordinates below holds; the other group stays zero. The half
  // width counts for both.
  bool arc = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;              // a line or a dot
  double cx = 0, cy = 0, r = 0, from = 0, sweep = 0;  // an arc (degrees, screen sense)
  double half_width = 0;
};

// Brings a stroke from screen pixels to millimetres through the picture's own mapping, so it can
// be looked up in a raster of the page file made from the same picture.
Shape shapeOf(const PageStroke& stroke, const PageMapping& mapping) {
  Shape shape;
  auto x = [&](double px) { return mapping.x_pt(px) / kPointsPerMm; };
  auto y = [&](double px) { return mapping.y_pt(px) / kPointsPerMm; };
  shape.half_width = stroke.width_pt / kPointsPerMm / 2;
  if (stroke.kind == PageStroke::Kind::arc) {
    shape.arc = true;
    shape.cx = x(stroke.cx), shape.cy = y(stroke.cy);
    // Only the horizontal scale is used, so an arc is taken to be part of a true circle on paper.
    shape.r = stroke.radius * mapping.scaleX_pt / kPointsPerMm;
    shape.from = stroke.from_deg, shape.sweep = stroke.sweep_deg;
  } else {
    shape.x1 = x(stroke.x1), shape.y1 = y(stroke.y1);
    shape.x2 = x(stroke.x2), shape.y2 = y(stroke.y2);
  }
  return shape;
}

// Points along a shape every `step` mm.
template <class Visit>
void alongShape(const Shape& s, double step, Visit&& visit) {
  // Visits both ends and n - 1 points between them. Since n is rounded down, the real step is a
  // little longer than asked: an arc of radius 10 and sweep 90 is 15.7 mm long, so a step of 0.5
  // gives n = 31. A shape shorter than one step, a dot included, still gets its two ends.
  if (s.arc) {
    const double length = s.r * s.sweep * kPi / 180;
    const int n = std::max(1, static_cast<int>(length / step));
    for (int k = 0; k <= n; ++k) {
      const double a = (s.from + s.sweep * k / n) * kPi / 180;
      // The sine is subtracted because y grows downwards on the page while the angles run
      // counter-clockwise.
      visit(s.cx + s.r * std::cos(a), s.cy - s.r * std::sin(a));
    }
    return;
  }
  const double length = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
  const int n = std::max(1, static_cast<int>(length / step));
  for (int k = 0; k <= n; ++k) {
    visit(s.x1 + (s.x2 - s.x1) * k / n, s.y1 + (s.y2 - s.y1) * k / n);
  }
}

// The distance is to the middle of the stroke, not to its edge; a caller that wants the edge has
// to allow for half_width itself.
double distanceTo(const Shape& s, double x, double y) {
  if (s.arc) {
    // The angle is measured from the arc's start and brought into 0 to 360, so an arc across 0
    // degrees needs no special case. With from = 300 and sweep = 120, a point at 20 degrees gives
    // 20 - 300 = -280, then 80, which is within the sweep.
    double angle = std::atan2(-(y - s.cy), x - s.cx) * 180 / kPi - s.from;
    angle = std::fmod(angle, 360.0);
    if (angle < 0) angle += 360;
    if (s.sweep >= 360 || angle <= s.sweep) return std::fabs(std::hypot(x - s.cx, y - s.cy) - s.r);
    // Beyond the sweep the nearest point of the arc is one of its two ends.
    double best = 1e9;
    for (const double a : {s.from, s.from + s.sweep}) {
      best = std::min(best, std::hypot(x - (s.cx + s.r * std::cos(a * kPi / 180)),
                                       y - (s.cy - s.r * std::sin(a * kPi / 180))));
    }
    return best;
  }
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double length2 = dx * dx + dy * dy;
  // The foot of the perpendicular, held between the ends of the line. A dot has length 0 and takes
  // t = 0, which avoids a division by zero.
  const double t =
      length2 > 0 ? std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / length2, 0.0, 1.0) : 0;
  return std::hypot(x - (s.x1 + t * dx), y - (s.y1 + t * dy));
}

// What gapsAlong found: the points it looked at, how many were white, how many separate white
// stretches they form, and the longest of these.
struct Gaps {
  long samples = 0;
  long white = 0;
  int gaps = 0;
  double longest_mm = 0;
};

// Along every stroke `checked` picks, at every device pixel, the points
// farther than `clear_mm` from the edge of every other stroke and from the
// cells and fills the drawing put over lines: how many are white paper.
template <class Pick>
Gaps gapsAlong(const std::string& pdf, const PagePicture& picture, double clear_mm, Pick&& checked,
               const test::TempFolder& folder) {
  // Kept in the order of picture.strokes, so one index serves both lists here and in the loops
  // below.
  std::vector<Shape> shapes;
  for (const PageStroke& stroke : picture.strokes) shapes.push_back(shapeOf(stroke, picture.mapping));
  // Which shapes come near each millimetre square.
  std::map<std::pair<int, int>, std::vector<int>> near;
  for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
    // Each stroke is entered in the square of every point visited and in the eight around it; a
    // point at (12.3, 5.9) fills squares 11 to 13 by 4 to 6. A later lookup then needs one square
    // only. This holds while clear_mm plus a half width stays well under a millimetre; with more,
    // a neighbour could be missed.
    alongShape(shapes[i], 0.5, [&](double x, double y) {
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          auto& list = near[{static_cast<int>(std::floor(x)) + dx, static_cast<int>(std::floor(y)) + dy}];
          // Strokes are entered in rising order, so a repeat can only be the last entry of the
          // list.
          if (list.empty() || list.back() != i) list.push_back(i);
        }
      }
    });
  }
  // Text grounds and fills may rightly hide a line, so points on them are not counted as breaks.
  // The typeset labels in picture.labels are not added, and the test of the round papers depends
  // on that.
  std::vector<PixelRect> covers;
  for (const PageText& text : picture.texts) covers.insert(covers.end(), text.ground.begin(), text.ground.end());
  for (const PageFill& fill : picture.fills) covers.insert(covers.end(), fill.rects.begin(), fill.rects.end());
  const PageMapping& m = picture.mapping;
  // The rectangles are in screen pixels, so they are mapped to millimetres and widened by clear_mm
  // on all sides, which keeps the soft edge of a cover out of the samples.
  auto covered = [&](double x, double y) {
    for (const PixelRect& r : covers) {
      const double left = m.x_pt(r.x) / kPointsPerMm - clear_mm;
      const double top = m.y_pt(r.y) / kPointsPerMm - clear_mm;
      const double right = m.x_pt(r.x + r.width) / kPointsPerMm + clear_mm;
      const double bottom = m.y_pt(r.y + r.height) / kPointsPerMm + clear_mm;
      if (x >= left && x <= right && y >= top && y <= bottom) return true;
    }
    return false;
  };
  // One device pixel to look at. The serial is its place in the walk along the strokes, so two
  // samples are neighbours only if their serials differ by one.
  struct Sample {
    long x, y;
    int shape;
    long serial;
  };
  std::vector<Sample> samples;
  long serial = 0;
  for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
    if (!checked(picture.strokes[i])) continue;
    ++serial;  // a new stroke: a gap never runs from one into the next
    alongShape(shapes[i], 1.0 / kDevicePerMm, [&](double x, double y) {
      // Counted before the point can be dropped: a skipped crossing leaves a hole in the numbers,
      // and white on both sides of it is not joined into one gap.
      ++serial;
      const auto found = near.find({static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))});
      if (found != near.end()) {
        for (const int j : found->second) {
          // Leaves the lambda, so only this point is dropped and the walk along the stroke goes
          // on.
          if (j != i && distanceTo(shapes[j], x, y) < clear_mm + shapes[j].half_width) return;
        }
      }
      if (covered(x, y)) return;
      // Device pixel k has its centre at (k + 0.5) / 40 mm, hence the half taken off: x = 1.0125
      // mm gives 40.5 - 0.5, which is pixel 40.
      samples.push_back({std::lround(x * kDevicePerMm - 0.5), std::lround(y * kDevicePerMm - 0.5), i,
                         serial});
    });
  }
  Gaps gaps;
  // Nothing to check gives zero counts and no failure here; the callers demand a least number of
  // samples so that such a run cannot pass.
  if (samples.empty()) return gaps;
  long left = samples[0].x, right = left, top = samples[0].y, bottom = top;
  for (const Sample& s : samples) {
    left = std::min(left, s.x), right = std::max(right, s.x);
    top = std::min(top, s.y), bottom = std::max(bottom, s.y);
  }
  std::vector<bool> white(samples.size(), false);
  constexpr long kBand = 1000;  // device rows rasterised at once (25 mm)
  // A page 190 mm high is 7600 device rows, so it is rasterised in bands to limit the size of each
  // raster. The samples lie in order of strokes, not of rows, so every band goes through all of
  // them and takes those that fall in it.
  for (long band = top; band <= bottom; band += kBand) {
    const test::PagePart part = test::rasterisePagePart(
        pdf, static_cast<double>(left) / kDevicePerMm, static_cast<double>(band) / kDevicePerMm,
        static_cast<double>(right - left + 1) / kDevicePerMm, static_cast<double>(kBand) / kDevicePerMm,
        folder.file("band"));
    EXPECT_GT(part.width, 0);
    // A failed raster is reported, and the result goes back with samples still at 0, so the
    // caller's check on the number fails too.
    if (part.width == 0) return gaps;
    for (std::size_t k = 0; k < samples.size(); ++k) {
      const long px = samples[k].x - left, py = samples[k].y - band;
      if (py < 0 || py >= part.height || px < 0 || px >= part.width) continue;
      // Nearly white counts as paper as well, so a faint trace of ink does not hide a break.
      white[k] = part.at(static_cast<int>(px), static_cast<int>(py)) >= 250;
    }
  }
  gaps.samples = static_cast<long>(samples.size());
  long run = 0;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    if (!white[k]) {
      run = 0;
      continue;
    }
    ++gaps.white;
    // A white point extends the current gap only if the one before it was white and directly next
    // to it on the stroke. White points with serials 7, 8 and 12 make two gaps, the longest of two
    // points, or 2 / 40 = 0.05 mm.
    const bool continues = k > 0 && white[k - 1] && samples[k - 1].serial + 1 == samples[k].serial;
    run = continues ? run + 1 : 1;
    if (!continues) ++gaps.gaps;
    gaps.longest_mm = std::max(gaps.longest_mm, static_cast<double>(run) / kDevicePerMm);
  }
  return gaps;
}

// Checks nothing itself: it puts the numbers into the test's result and on the output, so a
// failing run shows how bad the gaps are.
void report(const char* name, const Gaps& gaps) {
  ::testing::Test::RecordProperty(std::string(name) + "_gaps", gaps.gaps);
  ::testing::Test::RecordProperty(std::string(name) + "_samples", std::to_string(gaps.samples));
  std::printf("%s: %ld points checked, %ld white, %d gaps, longest %.3f mm\n", name, gaps.samples,
              gaps.white, gaps.gaps, gaps.longest_mm);
}

TEST(PageContinuity, MillimetreLinesRunUnbrokenOnA4AndA3) {
  struct Case {
    const char* name;
    Paper paper;
    double width_mm, height_mm;
  };
  for (const Case& c : {Case{"a4", Paper::a4, 277, 190}, Case{"a3", Paper::a3, 400, 277}}) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    const HeadlessRun run = sheetOf("w1n", c.width_mm, c.height_mm);
    const Frame& frame = run.display->frame();
    const PageOptions options = finePage(c.paper);
    // Made from the same frame and options as the file written next, since the positions taken
    // from these strokes are looked up in that file.
    const PagePicture picture = makePagePicture(frame, options);
    const std::string pdf = folder.file("mm.pdf");
    std::string error;
    ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, pdf, error)) << error;
    const double thin_pt = kPresetLineWeights_mm[2] * kPointsPerMm;
    // Only the thin solid lines are walked, but all the strokes still count as neighbours. At a
    // crossing the walk resumes 0.15 mm from the other line's edge, so a thin line cut back
    // further than that shows as white. The widths are computed values, hence the small tolerance.
    const Gaps gaps = gapsAlong(pdf, picture, 0.15, [&](const PageStroke& s) {
      return s.kind == PageStroke::Kind::solid && std::fabs(s.width_pt - thin_pt) < 1e-9;
    }, folder);
    report(c.name, gaps);
    // 100000 points, at 40 to the millimetre, are 2.5 m of line. Without this floor a page lacking
    // thin lines would pass with no white found.
    EXPECT_GT(gaps.samples, 100000);
    EXPECT_EQ(gaps.white, 0);
  }
}

// At a crossing of a heavy and a thin line the heavy line's colour shows.
TEST(PageContinuity, HeavyLinesLieOverThinOnesOnA3MillimetrePaper) {
  test::TempFolder folder;
  const HeadlessRun run = sheetOf("w1n", 400, 277);
  const Frame& frame = run.display->frame();
  PageOptions options = finePage(Paper::a3);
  options.printColours = PrintColours::grey;  // heavy dark, thin light
  const PagePicture picture = makePagePicture(frame, options);
  const std::string pdf = folder.file("a3.pdf");
  std::string error;
  ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, pdf, error)) << error;
  const double heavy_pt = kPresetLineWeights_mm[0] * kPointsPerMm;
  const double thin_pt = kPresetLineWeights_mm[2] * kPointsPerMm;
  std::vector<Shape> heavy_across, thin_down;
  // The directions are told by exact equality, which works because the ends are still in screen
  // pixels here; shapeOf converts them only afterwards.
  for (const PageStroke& s : picture.strokes) {
    if (s.kind != PageStroke::Kind::solid) continue;
    if (std::fabs(s.width_pt - heavy_pt) < 1e-9 && s.y1 == s.y2) heavy_across.push_back(shapeOf(s, picture.mapping));
    if (std::fabs(s.width_pt - thin_pt) < 1e-9 && s.x1 == s.x2) thin_down.push_back(shapeOf(s, picture.mapping));
  }
  // These floors also make sure that the middle row picked below exists.
  ASSERT_GE(heavy_across.size(), 10u);
  ASSERT_GE(thin_down.size(), 100u);
  // One heavy row, in the middle of the sheet: its crossings with the thin columns.
  const Shape& row = heavy_across[heavy_across.size() / 2];
  // A strip 2 mm high with the row in its middle, as long as the row itself.
  const test::PagePart part = test::rasterisePagePart(pdf, std::min(row.x1, row.x2), row.y1 - 1,
                                                      std::fabs(row.x2 - row.x1), 2, folder.file("row"));
  ASSERT_GT(part.width, 0);
  const int heavy_grey = 0x3C, thin_grey = 0xA8;  // the grey family's heavy and thin shades
  int crossings = 0, heavy_shown = 0;
  for (const Shape& column : thin_down) {
    // Columns within half a millimetre of the strip's ends are left out, because the row itself
    // ends there.
    if (column.x1 < part.left_mm + 0.5 || column.x1 > part.left_mm + part.width / double(kDevicePerMm) - 0.5) continue;
    ++crossings;
    const int x = static_cast<int>(std::lround((column.x1 - part.left_mm) * kDevicePerMm - 0.5));
    const int y = static_cast<int>(std::lround((row.y1 - part.top_mm) * kDevicePerMm - 0.5));
    // Compares which shade is nearer instead of asking for the exact value, which smoothing may
    // shift. The shades are 60 and 168, so anything darker than 114 counts as heavy.
    if (std::abs(part.at(x, y) - heavy_grey) < std::abs(part.at(x, y) - thin_grey)) ++heavy_shown;
  }
  EXPECT_GT(crossings, 300);
  EXPECT_EQ(heavy_shown, crossings);
}

TEST(PageContinuity, ReactanceGridAndDiagonalsRunUnbroken) {
  test::TempFolder folder;
  const HeadlessRun run = sheetOf("w410{Enter}5{Enter}0.1{Enter}5{Enter}Filter{Enter}");
  const Frame& frame = run.display->frame();
  const PageOptions options = finePage();
  const PagePicture picture = makePagePicture(frame, options);
  const std::string pdf = folder.file("x.pdf");
  std::string error;
  ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, pdf, error)) << error;
  // All solid strokes are walked, grid and diagonals alike. Dotted ones are left out, since the
  // paper between their dots would count as gaps.
  const Gaps gaps = gapsAlong(pdf, picture, 0.15, [](const PageStroke& s) {
    return s.kind == PageStroke::Kind::solid;
  }, folder);
  report("reactance", gaps);
  EXPECT_GT(gaps.samples, 100000);
  EXPECT_EQ(gaps.white, 0);
}

TEST(PageContinuity, SmithAdmittanceCurvesRunUnbrokenWithBothGrids) {
  test::TempFolder folder;
  const HeadlessRun run = sheetOf("w6b{Enter}n{Enter}");
  const Frame& frame = run.display->frame();
  const PageOptions options = finePage();
  const PagePicture picture = makePagePicture(frame, options);
  const std::string pdf = folder.file("smith.pdf");
  std::string error;
  ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, pdf, error)) << error;
  // Palette entry 1 of the frame, in the packed form the strokes carry, so the filter below can
  // pick one of the two grids by its colour.
  const std::uint32_t blue = packRgb(framePalette(frame)[1]);
  // Only the blue arcs are walked, while the other grid's strokes still count as neighbours, so
  // its crossings are skipped and not taken for breaks.
  const Gaps gaps = gapsAlong(pdf, picture, 0.15, [&](const PageStroke& s) {
    return s.kind == PageStroke::Kind::arc && s.rgb == blue;
  }, folder);
  report("smith", gaps);
  EXPECT_GT(gaps.samples, 100000);
  EXPECT_EQ(gaps.white, 0);
}

// Typeset, the round papers set their own labels (on grounds of paper,
// the Smith chart's turned along their lines): none of them stands on a
// main line or the rim, so those run unbroken, labels' places included.
TEST(PageContinuity, RoundPapersMainLinesRunUnbrokenUnderTypesetLabels) {
  struct Case {
    const char* keys;
    bool a3;
  } cases[] = {{"w6b{Enter}j{Enter}", false},
               {"w6z{Enter}n{Enter}", false},
               {"w6b{Enter}n{Enter}", true},
               {"w510{Enter}rgg3{Enter}{Enter}", false},
               {"w52{Enter}oua40{Enter}Antenne{Enter}", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    test::TempFolder folder;
    // The A3 case draws for a unit of 91 mm, and the same 91 goes into the page options below: the
    // sheet and the page have to agree on the unit.
    const HeadlessRun run = c.a3 ? test::runScript(c.keys, 40, [](Program& program) {
      program.moreSheets = true;
      program.pageUnitX_mm = 91;
    }) : sheetOf(c.keys);
    const Frame& frame = run.display->frame();
    PageOptions options = finePage(c.a3 ? Paper::a3 : Paper::a4);
    // Replaces the screen glyphs that finePage chose, as this test is about the typeset labels.
    options.pageText = PageTextForm::type;
    if (c.a3) options.xUnit_mm = 91;
    const PagePicture picture = makePagePicture(frame, options);
    // Without labels there would be nothing that could interrupt a line, and the test would prove
    // nothing.
    ASSERT_FALSE(picture.labels.empty());
    const std::string pdf = folder.file("smith.pdf");
    std::string error;
    ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, pdf, error)) << error;
    const double thin_pt = kPresetLineWeights_mm[2] * kPointsPerMm;
    // Takes arcs and straight lines clearly wider than the thin weight. The labels' grounds are
    // not among the covers gapsAlong leaves out, so a label standing on one of these lines shows
    // up as white.
    const Gaps gaps = gapsAlong(pdf, picture, 0.15, [&](const PageStroke& s) {
      return (s.kind == PageStroke::Kind::arc || s.kind == PageStroke::Kind::solid) &&
             s.width_pt > 1.5 * thin_pt;
    }, folder);
    // All cases report under one name, and a recorded property keeps only its last value; the
    // printed lines show every case.
    report("round_main", gaps);
    EXPECT_GT(gaps.samples, 50000);
    EXPECT_EQ(gaps.white, 0);
  }
}

// ---- the order of the drawing, through the display model ------------------

// The colour at the middle of screen pixel (x, y) of a fine page of `d`.
struct FixturePage {
  // Holds the page file and the raster's files, and lives as long as the page that is read from
  // them.
  test::TempFolder folder;
  PagePicture picture;
  test::PagePart part;
  // Takes the centre of the screen pixel, hence the 0.5, maps it to the page and then to a device
  // pixel of the raster. The range is not checked here, so the pixel must lie within the part that
  // printFixture rasterised.
  int grey(double x, double y) const {
    const double x_mm = picture.mapping.x_pt(x + 0.5) / kPointsPerMm;
    const double y_mm = picture.mapping.y_pt(y + 0.5) / kPointsPerMm;
    return part.at(static_cast<int>((x_mm - part.left_mm) * kDevicePerMm),
                   static_cast<int>((y_mm - part.top_mm) * kDevicePerMm));
  }
};

// Returns nothing because the ASSERT macros need a void function. A failure in here ends this
// function only; the calling test goes on.
void printFixture(const Display& d, FixturePage& page) {
  const PageOptions options = finePage();
  page.picture = makePagePicture(d.frame(), options);
  const std::string pdf = page.folder.file("f.pdf");
  std::string error;
  ASSERT_TRUE(writePageFile(d.frame(), PageFormat::pdf, options, pdf, error)) << error;
  const double left = page.picture.mapping.x_pt(0) / kPointsPerMm;
  const double top = page.picture.mapping.y_pt(0) / kPointsPerMm;
  // A window of 20 by 20 mm that begins 30 mm to the right of and below the picture's origin. The
  // pixels a test asks for have to fall inside it.
  page.part = test::rasterisePagePart(pdf, left + 30, top + 30, 20, 20, page.folder.file("f"));
  ASSERT_GT(page.part.width, 0);
}

// The frames of the four-quadrant fields stand at their true places: at
// 10 mm a division, each frame line lies whole divisions from the axes and
// the other frame line, to 0.01 mm (the heavy lines, black on white).
TEST(PageFrames, FieldFramesStandWholeDivisionsFromTheAxes) {
  struct Case {
    const char* name;
    const char* keys;
    double left_to_axis_mm, across_mm;
  };
  const Case cases[] = {
      {"centre axes", "8400{Enter}300{Enter}3{Enter}3{Enter}ws{Enter}sw{Enter}", 30, 60},
      {"free axes", "9600{Enter}400{Enter}12{Enter}8{Enter}2{Enter}3{Enter}ws{Enter}sw{Enter}", 30,
       120},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HeadlessRun run = test::runScript(c.keys, 40);
    PageOptions options = finePage();
    // At 10 mm a division the expected distances are whole divisions: 30 mm is three of them, 60
    // mm six and 120 mm twelve.
    options.xUnit_mm = options.yUnit_mm = 10;
    const PagePicture picture = makePagePicture(run.display->frame(), options);
    const std::string pdf = folder.file("field.pdf");
    std::string error;
    ASSERT_TRUE(writePageFile(run.display->frame(), PageFormat::pdf, options, pdf, error)) << error;
    // The heavy vertical lines: the frame's two sides and the Y axis.
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    // Finds where the frame should be from the strokes; this only places the strip, and the
    // distances are then measured in the raster of the file.
    for (const PageStroke& stroke : picture.strokes) {
      if (stroke.role != LineRole::heavy || stroke.x1 != stroke.x2) continue;
      left = std::min(left, picture.mapping.x_pt(stroke.x1) / kPointsPerMm);
      right = std::max(right, picture.mapping.x_pt(stroke.x1) / kPointsPerMm);
      top = std::min(top, picture.mapping.y_pt(std::min(stroke.y1, stroke.y2)) / kPointsPerMm);
      bottom = std::max(bottom, picture.mapping.y_pt(std::max(stroke.y1, stroke.y2)) / kPointsPerMm);
    }
    ASSERT_LT(left, right);
    // One millimetre high and 2 mm wider than the frame on each side, so the outer lines are seen
    // in full. At 37 % of the height it stays clear of the middle, where a centred horizontal axis
    // would fill it with ink.
    const test::PagePart strip = test::rasterisePagePart(
        pdf, left - 2, top + (bottom - top) * 0.37, right - left + 4, 1, folder.file("strip"));
    ASSERT_GT(strip.width, 0);
    std::vector<test::LineAcross> heavy;
    for (const test::LineAcross& line : test::linesAcross(strip, true, 0)) {
      if (line.width_mm > 0.2) heavy.push_back(line);  // the dotted lines hold less ink
    }
    // Exactly the frame's left side, the Y axis and its right side, read in that order; with any
    // other number the indices below would mean other lines.
    ASSERT_EQ(heavy.size(), 3u);
    // The tolerance is finer than a device pixel, which is 1 / 40 = 0.025 mm, so the line centres
    // have to be resolved to less than one pixel.
    EXPECT_NEAR(heavy[1].centre_mm - heavy[0].centre_mm, c.left_to_axis_mm, 0.01);
    EXPECT_NEAR(heavy[2].centre_mm - heavy[0].centre_mm, c.across_mm, 0.01);
  }
}

// A frame's corners are closed: where a doubled axis or a heavy edge ends
// on another heavy line, the outermost corner of the two is ink (no notch).
TEST(PageFrames, FrameCornersAreClosed) {
  test::TempFolder folder;
  for (const char* keys : {"1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}",
                           "2u2{Enter}3{Enter}Frequenzgang{Enter}Hz{Enter}",
                           "8400{Enter}300{Enter}3{Enter}3{Enter}ws{Enter}sw{Enter}"}) {
    SCOPED_TRACE(keys);
    const HeadlessRun run = test::runScript(keys, 40);
    const PageOptions options = finePage();
    const PagePicture picture = makePagePicture(run.display->frame(), options);
    const std::string pdf = folder.file("frame.pdf");
    std::string error;
    ASSERT_TRUE(writePageFile(run.display->frame(), PageFormat::pdf, options, pdf, error)) << error;
    // The frame's outer edges, from its heavy lines.
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    // Half the width is added outwards, so the limits are the outer edges of the ink and not the
    // middles of the lines. A notch at a corner lies between the two.
    for (const PageStroke& stroke : picture.strokes) {
      if (stroke.role != LineRole::heavy || stroke.kind != PageStroke::Kind::solid) continue;
      const Shape shape = shapeOf(stroke, picture.mapping);
      if (stroke.x1 == stroke.x2) {
        left = std::min(left, shape.x1 - shape.half_width);
        right = std::max(right, shape.x1 + shape.half_width);
      } else if (stroke.y1 == stroke.y2) {
        top = std::min(top, shape.y1 - shape.half_width);
        bottom = std::max(bottom, shape.y1 + shape.half_width);
      }
    }
    // With no heavy line found in a direction the limits keep their starting values, 1e9 and -1e9,
    // and this stops the test before it looks for corners.
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    // A tenth of a millimetre inside each corner, both ways: on the frame.
    for (const auto& [x, y] : {std::pair{left + 0.1, top + 0.1}, std::pair{right - 0.1, top + 0.1},
                               std::pair{left + 0.1, bottom - 0.1},
                               std::pair{right - 0.1, bottom - 0.1}}) {
      // 0.05 mm is two device pixels each way, centred on the point; the upper left one of the
      // four is read.
      const test::PagePart corner =
          test::rasterisePagePart(pdf, x - 0.025, y - 0.025, 0.05, 0.05, folder.file("corner"));
      ASSERT_GT(corner.width, 0);
      EXPECT_GT(corner.darkness(0, 0), 128) << "corner at " << x << ", " << y << " mm";
    }
  }
}

TEST(PageOrder, LaterItemsCoverEarlierOnesOnlyWhereTheyPaint) {
  // Colours in grey: 4 red 76, 1 blue 20, 14 yellow 225ish, 0 white.
  {
    SCOPED_TRACE("a fill drawn after a line covers it");
    test::TestDisplay t;
    Display& d = t.display;
    d.setGraphicsMode();
    d.setColours(8, 63);
    d.drawLine(70, 100, 130, 100, 1);
    d.fillBox(95, 90, 105, 110, 14);
    FixturePage page;
    printFixture(d, page);
    // Both points lie in the fill, the first on the line's row and the second off it, so equal
    // shades mean that nothing of the line shows through.
    EXPECT_EQ(page.grey(100, 100), page.grey(100, 95));  // the fill's colour on the line
    EXPECT_LT(page.grey(80, 100), 100);                  // the line beside the fill
  }
  {
    SCOPED_TRACE("a line drawn after a fill lies on it");
    test::TestDisplay t;
    Display& d = t.display;
    d.setGraphicsMode();
    d.setColours(8, 63);
    // The same two items as above in the other order, so only the order of drawing can change the
    // result.
    d.fillBox(95, 90, 105, 110, 14);
    d.drawLine(70, 100, 130, 100, 1);
    FixturePage page;
    printFixture(d, page);
    // The blue line is about 20 in grey and the yellow fill about 225, so a value below 100 can
    // only be the line.
    EXPECT_LT(page.grey(100, 100), 100);
    EXPECT_EQ(page.grey(80, 100), page.grey(120, 100));
  }
  {
    SCOPED_TRACE("an arc drawn before a line lies under it, one after it over it");
    test::TestDisplay t;
    Display& d = t.display;
    d.setGraphicsMode();
    d.setColours(8, 63);
    d.drawArc(100, 100, 20, 0, 360, 14, std::nullopt, LineRole::main);  // crosses y = 100 at x = 80, 120
    // The line and both circles have the same role and so the same weight: otherwise the heavier
    // one would lie on top and the order would not be tested.
    d.drawLine(70, 100, 130, 100, 1, std::nullopt, LineRole::main);
    d.drawArc(100, 100, 10, 0, 360, 4, std::nullopt, LineRole::main);  // at x = 90, 110
    FixturePage page;
    printFixture(d, page);
    EXPECT_EQ(page.grey(80, 100), page.grey(75, 100));    // the blue line on the yellow circle
    EXPECT_NE(page.grey(90, 100), page.grey(75, 100));    // the red circle on the line
    // Read at the top of the small circle, away from the line: at the crossing the red must be as
    // full as there, with no blue mixed in.
    EXPECT_EQ(page.grey(90, 100), page.grey(100, 90));    // red as elsewhere on its circle
  }
  {
    SCOPED_TRACE("a font text's glyphs cover a line only where their strokes are");
    test::TestDisplay t;
    Display& d = t.display;
    d.setGraphicsMode();
    d.setColours(8, 63);
    d.drawLine(70, 100, 130, 100, 1);
    TextKit kit(d);
    kit.startTextKit();
    // The font has to be registered under its number before the text that names this number is
    // drawn.
    kit.registerFont(34, *builtinFont(34));
    kit.drawFontText(92, 96, 4, 34, 0, "I");
    ASSERT_EQ(d.frame().list.texts.size(), 1u);
    const ListedFontText& text = d.frame().list.texts[0];
    const PixelRun* stroke = nullptr;
    // The text's glyphs are runs in a list shared by the whole frame, beginning at firstRun. This
    // picks the run on row 100, where the line lies; if there are several, the last one.
    for (std::uint32_t k = 0; k < text.runCount; ++k) {
      if (d.frame().list.runs[text.firstRun + k].y == 100) stroke = &d.frame().list.runs[text.firstRun + k];
    }
    // The text starts at row 96, and the test makes sense only if one of its strokes really
    // crosses row 100.
    ASSERT_NE(stroke, nullptr);
    FixturePage page;
    printFixture(d, page);
    EXPECT_NE(page.grey(stroke->xFrom, 100), page.grey(80, 100));  // the glyph's red
    // The pixels directly left and right of the run must show the line as it is far from the text,
    // so the glyph covers no box around itself. xTo is the run's last pixel, so xTo + 1 is the
    // first one beyond it.
    EXPECT_EQ(page.grey(stroke->xFrom - 1, 100), page.grey(80, 100));  // the line beside it
    EXPECT_EQ(page.grey(stroke->xTo + 1, 100), page.grey(80, 100));
  }
}

}  // namespace
}  // namespace nb
