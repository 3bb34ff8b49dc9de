// SPDX-License-Identifier: GPL-2.0-or-later
// The labels of millimetre, probability, Weibull and reactance paper: clear
// of each other and of every mark they do not belong to, on the screen and
// on the page (rasterised at 40 pixels per millimetre), at three sets of
// answers each; then the collisions once seen, case by case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "export/page_export.h"
#include "export/page_layout.h"
#include "more_sheets/millimetre_paper.h"
#include "more_sheets/probability_paper.h"
#include "more_sheets/reactance_paper.h"
#include "more_sheets/sheet_labels.h"
#include "support/page_raster.h"
#include "support/temp_folder.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;

enum class Kind { millimetre, probability, weibull, reactance };

struct Sheet {
  const char* name;
  Kind kind;
  std::string keys;
  double width_mm = 277, height_mm = 190;
};

HeadlessRun run(const Sheet& sheet) {
  return test::runScript(sheet.keys, 40, [&](Program& program) {
    program.moreSheets = true;
    program.pageWidth_mm = sheet.width_mm;
    program.pageHeight_mm = sheet.height_mm;
  });
}

SheetLabels labelsOf(Kind kind, const Program& program) {
  switch (kind) {
    case Kind::millimetre: return millimetreNumbers(program);
    case Kind::probability: return probabilityPaperLabels(program);
    case Kind::weibull: return weibullPaperLabels(program);
    case Kind::reactance: return reactancePaperLabels(program);
  }
  return SheetLabels(program.text);
}

const std::string kLongTitle(255, 'T');

std::vector<Sheet> sheets() {
  return {
      {"millimetre A4", Kind::millimetre, "w1j"},
      {"millimetre A3 landscape", Kind::millimetre, "w1j", 400, 277},
      {"millimetre A3 portrait", Kind::millimetre, "w1j", 277, 400},
      {"log-normal", Kind::probability, "w2g3{Enter}Lebensdauer{Enter}t / h{Enter}"},
      {"normal, 50 parts, long texts", Kind::probability,
       "w2l50{Enter}" + kLongTitle + "{Enter}" + std::string(90, 'd') + "{Enter}"},
      {"log-normal, 4 decades", Kind::probability, "w2g4{Enter}{Enter}{Enter}"},
      {"Weibull 1", Kind::weibull, "w31{Enter}{Enter}{Enter}"},
      {"Weibull 2, long title", Kind::weibull, "w32{Enter}" + kLongTitle + "{Enter}t{Enter}"},
      {"Weibull 3", Kind::weibull, "w33{Enter}Ausfallverhalten{Enter}t / h{Enter}"},
      {"reactance 10 Hz, 0.1 ohm, 5 x 5", Kind::reactance,
       "w410{Enter}5{Enter}0.1{Enter}5{Enter}Filter{Enter}"},
      {"reactance 1 kHz, 6 x 3", Kind::reactance,
       "w41000{Enter}6{Enter}1{Enter}3{Enter}{Enter}"},
      {"reactance 1 mHz, 1 x 6, long title", Kind::reactance,
       "w40.001{Enter}1{Enter}1e3{Enter}6{Enter}" + kLongTitle + "{Enter}"},
  };
}

// Whether the segment passes over any pixel of `box` (a pixel covers half
// a pixel about its centre).
bool crosses(const PixelBox& box, double x1, double y1, double x2, double y2) {
  const double length = std::max(std::fabs(x2 - x1), std::fabs(y2 - y1));
  const int steps = 4 * static_cast<int>(std::ceil(length)) + 1;
  for (int k = 0; k <= steps; ++k) {
    const double x = x1 + (x2 - x1) * k / steps, y = y1 + (y2 - y1) * k / steps;
    if (x > box.left - 0.5 && x < box.right + 0.5 && y > box.top - 0.5 &&
        y < box.bottom + 0.5) {
      return true;
    }
  }
  return false;
}

// The pixels a label's glyphs set, drawn alone on an empty screen.
std::vector<std::uint8_t> glyphPixels(const SheetLabel& label) {
  test::TestDisplay alone;
  TextKit text(alone.display);
  text.registerFont(32, *builtinFont(32));
  text.drawFontText(label.y, label.x, 15, 32, 0, label.text);
  return {alone.display.frame().pixels.begin(), alone.display.frame().pixels.end()};
}

// On the screen: every label has ink on the screen; no two come within a
// free pixel of each other's halo; inside a halo there is nothing but the
// label's own glyphs (no line pixel, no line mark, no other text); no
// page-only line runs under a halo; the title row and the text row under
// the grid hold no label.
void expectClearOnScreen(const HeadlessRun& r, const std::vector<SheetLabel>& labels,
                         bool text_rows) {
  const Frame& frame = r.display->frame();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const SheetLabel& a = labels[i];
    SCOPED_TRACE(utf8FromCp437(a.text));
    ASSERT_FALSE(a.ink.empty());
    const PixelBox halo = a.halo();
    ASSERT_GE(halo.left, 0);
    ASSERT_LT(halo.right, kScreenWidth);
    if (text_rows) {
      EXPECT_GE(halo.top, 16);                          // not on the title row
      EXPECT_FALSE(halo.overlaps({0, 448, 639, 463}));  // nor on the row of the texts below
    }
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      EXPECT_FALSE(halo.grown(1).overlaps(labels[j].halo())) << utf8FromCp437(labels[j].text);
    }
    const std::vector<std::uint8_t> glyphs = glyphPixels(a);
    int wrong = 0, ink = 0;
    for (int y = halo.top; y <= halo.bottom; ++y) {
      for (int x = halo.left; x <= halo.right; ++x) {
        const bool glyph = glyphs[static_cast<std::size_t>(y) * kScreenWidth + x] != 0;
        ink += glyph && frame.at(x, y) == a.colour;
        wrong += (glyph ? frame.at(x, y) != a.colour : frame.at(x, y) != 0) ||
                 (frame.markAt(x, y) & pixel_mark::kLine) != 0;
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(ink, 3);
    for (const RecordedLine& line : frame.lines) {
      if (!line.pageOnly) continue;
      EXPECT_FALSE(crosses(halo, line.x1, line.y1, line.x2, line.y2))
          << line.x1 << "," << line.y1 << " " << line.x2 << "," << line.y2;
    }
  }
}

// The texts as the screen's glyphs, so the page's ink can be held against
// the screen's blank pixels (typeset labels: typeset_pages_test).
PageOptions finePage() {
  PageOptions options;
  options.creator = "netzbogen test";
  options.pageText = PageTextForm::pixels;
  for (int role = 0; role < kLineRoles; ++role) {
    options.lineWeights_mm[role] = kPresetLineWeights_mm[role];
  }
  return options;
}

// On the page at 40 px/mm: where the screen leaves a halo blank the paper
// stays white, away from the glyphs by 4 device pixels (their edges' anti-
// aliasing and the picture's placement on the device grid) and from the halo's outer edge by half the heaviest line's
// width (a stroke's square end may reach that far into its hidden
// neighbour pixel).
constexpr double kCapReach_mm = 0.45 / 2;
constexpr double kGlyphEdgeDevice = 4;

void expectClearOnPage(const HeadlessRun& r, const Sheet& sheet,
                       const std::vector<SheetLabel>& labels) {
  test::TempFolder folder;
  const Frame& frame = r.display->frame();
  PageOptions options = finePage();
  // The paper the sheet's area was taken from (10 mm margins).
  if (sheet.width_mm > 300 || sheet.height_mm > 300) options.paper = Paper::a3;
  options.portrait = sheet.height_mm > sheet.width_mm;
  PageLayout layout;
  std::string error;
  ASSERT_TRUE(pageLayoutOf(frame, options, layout, error)) << error;
  const std::string pdf = folder.file("labels.pdf");
  ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, pdf, error)) << error;
  const double pixel_mm = layout.pixel_pt / kPointsPerMm;
  const double left_mm = layout.originX_pt / kPointsPerMm;
  const double top_mm = layout.originY_pt / kPointsPerMm;
  int checked = 0;
  for (const SheetLabel& label : labels) {
    SCOPED_TRACE(utf8FromCp437(label.text));
    const PixelBox halo = label.halo();
    const test::PagePart part = test::rasterisePagePart(
        pdf, left_mm + halo.left * pixel_mm, top_mm + halo.top * pixel_mm,
        (halo.right - halo.left + 1) * pixel_mm, (halo.bottom - halo.top + 1) * pixel_mm,
        folder.file("halo"));
    ASSERT_GT(part.width, 0);
    int inked = 0;
    for (int v = 0; v < part.height; ++v) {
      for (int u = 0; u < part.width; ++u) {
        // The screen pixel this device pixel shows, and how far it lies
        // from that pixel's edges.
        const double sx = (part.left_mm + (u + 0.5) / test::kDevicePerMm - left_mm) / pixel_mm;
        const double sy = (part.top_mm + (v + 0.5) / test::kDevicePerMm - top_mm) / pixel_mm;
        const int px = static_cast<int>(std::floor(sx)), py = static_cast<int>(std::floor(sy));
        if (px < halo.left || px > halo.right || py < halo.top || py > halo.bottom) continue;
        const double cap = kCapReach_mm / pixel_mm;
        if (sx < halo.left + cap || sx > halo.right + 1 - cap || sy < halo.top + cap ||
            sy > halo.bottom + 1 - cap) {
          continue;
        }
        const double edge = kGlyphEdgeDevice / test::kDevicePerMm / pixel_mm;
        auto blank = [&](int x, int y) { return frame.at(x, y) == 0; };
        const double fx = sx - px, fy = sy - py;
        const int nx = fx < edge ? px - 1 : fx > 1 - edge ? px + 1 : px;
        const int ny = fy < edge ? py - 1 : fy > 1 - edge ? py + 1 : py;
        if (!blank(px, py) || !blank(nx, py) || !blank(px, ny) || !blank(nx, ny)) continue;
        ++checked;
        if (part.darkness(u, v) > 40 && inked++ == 0) {
          ADD_FAILURE() << "ink at screen pixel " << px << "," << py << " (halo " << halo.left
                        << "," << halo.top << " - " << halo.right << "," << halo.bottom
                        << "), darkness " << part.darkness(u, v) << " at " << u << "," << v;
        }
      }
    }
    EXPECT_EQ(inked, 0);
  }
  EXPECT_GT(checked, 100);
}

TEST(SheetLabels, ClearOfEachOtherAndOfOtherMarksOnScreenAndPage) {
  for (const Sheet& sheet : sheets()) {
    SCOPED_TRACE(sheet.name);
    const HeadlessRun r = run(sheet);
    const SheetLabels labels = labelsOf(sheet.kind, *r.program);
    ASSERT_FALSE(labels.labels().empty());
    expectClearOnScreen(r, labels.labels(), sheet.kind != Kind::millimetre);
    expectClearOnPage(r, sheet, labels.labels());
  }
}

TEST(SheetLabels, EveryScaleValueIsLabelled) {
  struct Case {
    Sheet sheet;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {{"log-normal", Kind::probability, "w2g3{Enter}{Enter}{Enter}"},
       {"0,01", "0,1", "0,5", "1", "2", "5", "10", "20", "50", "80", "95", "98", "99,5",
        "99,9", "99,99", "1O", "1OO", "1k"}},
      {{"Weibull", Kind::weibull, "w32{Enter}{Enter}{Enter}"},
       {"0,1", "0,2", "0,5", "3", "63,2", "99", "99,9", "0,5", "1,5", "6", "\xE1", "1OO"}},
      {{"reactance", Kind::reactance, "w410{Enter}5{Enter}0.1{Enter}5{Enter}{Enter}"},
       {"1O", "1OO", "1k", "1OOk", "1M", "1OOm", "1Ok"}},
      {{"millimetre A4", Kind::millimetre, "w1j"}, {"1", "9", "17", "26"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet.name);
    const HeadlessRun r = run(c.sheet);
    const SheetLabels labels = labelsOf(c.sheet.kind, *r.program);
    for (const std::string& text : c.texts) {
      EXPECT_TRUE(std::any_of(labels.labels().begin(), labels.labels().end(),
                              [&](const SheetLabel& l) { return l.text == text; }))
          << utf8FromCp437(text);
    }
  }
}

const SheetLabel* find(const SheetLabels& labels, const std::string& text) {
  for (const SheetLabel& label : labels.labels()) {
    if (label.text == text) return &label;
  }
  return nullptr;
}

// Whether the screen row `y` shows line pixels inside `box`.
bool lineInside(const Frame& frame, const PixelBox& box, int y) {
  for (int x = box.left; x <= box.right; ++x) {
    if ((frame.markAt(x, y) & pixel_mark::kLine) != 0) return true;
  }
  return false;
}

TEST(SheetLabels, TheCollisionsOnceSeen) {
  // Weibull paper: beta stood on the 70 % line, the slope values 1, 1,5
  // and 3 on the 30, 20 and 5 % lines.
  {
    const HeadlessRun r = run({"Weibull", Kind::weibull, "w33{Enter}{Enter}{Enter}"});
    const SheetLabels labels = weibullPaperLabels(*r.program);
    const Frame& frame = r.display->frame();
    const SheetLabel* beta = find(labels, "\xE1");
    ASSERT_NE(beta, nullptr);
    const int row70 = static_cast<int>(std::lround(weibullPaperY(70)));
    EXPECT_FALSE(beta->halo().top <= row70 && row70 <= beta->halo().bottom);
    const struct {
      const char* value;
      double percent;
    } slopes[] = {{"1", 30}, {"1,5", 20}, {"3", 5}};
    for (const auto& s : slopes) {
      SCOPED_TRACE(s.value);
      // The value keeps its place by its tick; the line stops at its halo.
      const SheetLabel* label = nullptr;
      for (const SheetLabel& l : labels.labels()) {
        if (l.text == s.value && l.x > kProbabilityGrid.left) label = &l;
      }
      ASSERT_NE(label, nullptr);
      const int row = static_cast<int>(std::lround(weibullPaperY(s.percent)));
      ASSERT_TRUE(label->halo().top <= row && row <= label->halo().bottom);
      EXPECT_FALSE(lineInside(frame, label->halo(), row));
      EXPECT_TRUE(lineInside(frame, {label->halo().right + 1, row, 600, row}, row));
    }
  }
  // Reactance paper: "20mH" and "10mH" touched along the top edge.
  {
    const HeadlessRun r =
        run({"reactance", Kind::reactance, "w410{Enter}5{Enter}0.1{Enter}5{Enter}{Enter}"});
    const SheetLabels labels = reactancePaperLabels(*r.program);
    const SheetLabel* twenty = find(labels, "20mH");
    const SheetLabel* ten = find(labels, "10mH");
    ASSERT_NE(ten, nullptr);  // decade values go first
    if (twenty != nullptr) {
      EXPECT_GE(std::max(twenty->ink.left - ten->ink.right, ten->ink.left - twenty->ink.right), 5);
    }
  }
  // Millimetre paper on A3: the 1 mm lines (page only) ran through the
  // centimetre numbers.
  {
    const HeadlessRun r = run({"millimetre A3", Kind::millimetre, "w1j", 400, 277});
    const SheetLabels numbers = millimetreNumbers(*r.program);
    ASSERT_GE(numbers.labels().size(), 60u);
    int page_only = 0;
    for (const RecordedLine& line : r.display->frame().lines) {
      if (!line.pageOnly) continue;
      ++page_only;
      for (const SheetLabel& number : numbers.labels()) {
        EXPECT_FALSE(crosses(number.halo(), line.x1, line.y1, line.x2, line.y2));
      }
    }
    EXPECT_GT(page_only, 600);
  }
  // A title of 255 characters wrapped over the grid's top labels: it keeps
  // to row 1 now, and the page is still named after all of it.
  {
    const HeadlessRun r = run({"long title", Kind::probability,
                               "w2l10{Enter}" + kLongTitle + "{Enter}{Enter}"});
    EXPECT_EQ(r.cellText(2, 1, 80).find('T'), std::string::npos);
    EXPECT_EQ(r.display->frame().title, kLongTitle);
    EXPECT_NE(find(probabilityPaperLabels(*r.program), "99,99"), nullptr);
  }
}

}  // namespace
}  // namespace nb
