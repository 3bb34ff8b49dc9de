// SPDX-License-Identifier: GPL-2.0-or-later
#include "more_sheets/probability_paper.h"

#include <cmath>
#include <string>

#include "item_common/wait_key_then_menu.h"
#include "more_sheets/log_axis.h"
#include "more_sheets/probability_scales.h"
#include "more_sheets/sheet_questions.h"

namespace nb {
namespace {

constexpr int kLineColour = 8, kThinColour = 7, kLabelColour = 8;
constexpr int kLabelSlot = 32;      // the 8 pixel font
constexpr int kLabelHeightPx = 8;
constexpr double kWeibullFirst = 0.1, kWeibullLast = 99.9;
constexpr double kNormalFirst = 0.01, kNormalLast = 99.99;
constexpr double kLn10 = 2.302585092994046;

const ProbabilityGrid& grid = kProbabilityGrid;

double gridWidth() { return grid.right - grid.left; }
double gridHeight() { return grid.bottom - grid.top; }

// The rows of a probability scale, its labels left of the grid (right
// aligned) and, for `right_label`, that one's label right of the grid.
template <typename Position>
void drawProbabilityAxis(Program& program, std::span<const ProbabilityLine> lines,
                         Position row_of, double right_label) {
  Display& d = program.display;
  for (const ProbabilityLine& line : lines) {
    const double y = row_of(line.percent);
    const bool edge = line.percent == lines.front().percent ||
                      line.percent == lines.back().percent;
    if (!edge) {
      d.drawLine(static_cast<float>(grid.left), static_cast<float>(y),
                 static_cast<float>(grid.right), static_cast<float>(y),
                 line.labelled ? kLineColour : kThinColour, std::nullopt,
                 line.labelled ? LineRole::main : LineRole::thin);
    }
    if (!line.labelled) continue;
    const std::string label = probabilityLabel(line.percent);
    const int top = static_cast<int>(std::lround(y - kLabelHeightPx / 2.0));
    if (line.percent == right_label) {
      program.text.drawFontText(top, static_cast<int>(grid.right) + 4, kLabelColour,
                                kLabelSlot, 0, label);
    } else {
      const int width = program.text.textAdvance(kLabelSlot, 0, label);
      program.text.drawFontText(top, static_cast<int>(grid.left) - 4 - width, kLabelColour,
                                kLabelSlot, 0, label);
    }
  }
}

// The X axis: `count` divisions, or `count` decades with their labels.
void drawXAxis(Program& program, bool log_x, int count) {
  Display& d = program.display;
  const double step = gridWidth() / count;
  if (log_x) {
    drawLogAxisLines(d, true, false, grid.left, step, count, grid.top, grid.bottom,
                     kLineColour, kThinColour);
    for (int decade = 0; decade <= count; ++decade) {
      const std::string label = decadeLabel(decade);
      const int width = program.text.textAdvance(kLabelSlot, 0, label);
      program.text.drawFontText(static_cast<int>(grid.bottom) + 4,
                                static_cast<int>(std::lround(grid.left + decade * step)) -
                                    width / 2,
                                kLabelColour, kLabelSlot, 0, label);
    }
    d.setAxisUnits(AxisUnit{step, "Dekade", 0}, AxisUnit{});
  } else {
    for (int division = 1; division < count; ++division) {
      const auto x = static_cast<float>(grid.left + division * step);
      d.drawLine(x, static_cast<float>(grid.top), x, static_cast<float>(grid.bottom),
                 kLineColour, std::nullopt, LineRole::main);
    }
    d.setAxisUnits(AxisUnit{step, "Teilung", 0}, AxisUnit{});
  }
}

// Title on row 1 and "──→ dimension" under the X axis, as the axis sheets
// print theirs.
void printTexts(Display& d, const std::string& title, const std::string& dimension) {
  d.locate(1, sheetTitleColumn(title));
  d.printText(title);
  d.setPageTitle(title);
  d.locate(29, 60);
  d.printText("\xC4\xC4\x1A ");
  d.printText(dimension);
}

void drawFrame(Display& d) {
  d.drawBox(static_cast<float>(grid.left), static_cast<float>(grid.top),
            static_cast<float>(grid.right), static_cast<float>(grid.bottom), kLineColour);
}

void drawSlopeScale(Program& program, int x_decades) {
  Display& d = program.display;
  const WeibullSlopeScale scale = weibullSlopeScale(x_decades);
  const auto x = static_cast<float>(scale.scaleX), px = static_cast<float>(scale.poleX),
             py = static_cast<float>(scale.poleY);
  // The pole: a small cross.
  d.drawLine(px - 4, py - 4, px + 4, py + 4, kLineColour, std::nullopt, LineRole::main);
  d.drawLine(px - 4, py + 4, px + 4, py - 4, kLineColour, std::nullopt, LineRole::main);
  const double betas[] = {0.5, 1, 1.5, 2, 3, 4, 5, 6};
  d.drawLine(x, py, x, static_cast<float>(scale.rowOfBeta(6)), kLineColour, std::nullopt,
             LineRole::main);
  for (double beta : betas) {
    const auto y = static_cast<float>(scale.rowOfBeta(beta));
    d.drawLine(x - 4, y, x + 4, y, kLineColour, std::nullopt, LineRole::main);
    // "0,5", "1,5", "2": the same decimal comma as the percentages.
    program.text.drawFontText(static_cast<int>(std::lround(y)) - kLabelHeightPx / 2,
                              static_cast<int>(x) + 7, kLabelColour, kLabelSlot, 0,
                              probabilityLabel(beta));
  }
  // Beta (code page 437 0xE1) over the scale.
  program.text.drawFontText(static_cast<int>(py) - 14, static_cast<int>(x) - 2, kLabelColour,
                            kLabelSlot, 0, "\xE1");
}

}  // namespace

double normalPaperY(double percent) {
  const double low = normalScalePosition(kNormalFirst);
  const double high = normalScalePosition(kNormalLast);
  return grid.bottom - (normalScalePosition(percent) - low) / (high - low) * gridHeight();
}

double weibullPaperY(double percent) {
  const double low = weibullScalePosition(kWeibullFirst);
  const double high = weibullScalePosition(kWeibullLast);
  return grid.bottom - (weibullScalePosition(percent) - low) / (high - low) * gridHeight();
}

double WeibullSlopeScale::rowOfBeta(double beta) const { return poleY + beta * unitY_px; }

WeibullSlopeScale weibullSlopeScale(int x_decades) {
  WeibullSlopeScale scale;
  const double ln_unit_px = gridWidth() / x_decades / kLn10;
  scale.unitY_px = gridHeight() / (weibullScalePosition(kWeibullLast) -
                                   weibullScalePosition(kWeibullFirst));
  scale.scaleX = grid.left + 16;
  scale.poleX = scale.scaleX + ln_unit_px;
  scale.poleY = weibullPaperY(100 * (1 - std::exp(-1.0)));  // the characteristic life
  return scale;
}

void drawProbabilityPaper(Program& program) {
  Display& d = program.display;
  const ProbabilitySettings& s = program.probability;
  d.clearScreen();
  printTexts(d, s.titleText, s.xDimensionText);
  drawXAxis(program, s.logX, s.xCount);
  drawProbabilityAxis(program, normalScaleLines(), normalPaperY, -1);
  drawFrame(d);
}

void drawWeibullPaper(Program& program) {
  Display& d = program.display;
  const WeibullSettings& s = program.weibull;
  d.clearScreen();
  printTexts(d, s.titleText, s.xDimensionText);
  drawXAxis(program, true, s.xDecades);
  drawProbabilityAxis(program, weibullScaleLines(), weibullPaperY, 63.2);
  drawSlopeScale(program, s.xDecades);
  drawFrame(d);
}

void runProbabilityPaper(Program& program) {
  Display& d = program.display;
  ProbabilitySettings& s = program.probability;
  const std::optional<char> axis =
      askSheetChoice(d, 20, "X-Achse linear (=l) oder logarithmisch (=g) ? ", "lg");
  if (!axis) return;
  s.logX = *axis == 'g';
  const std::optional<int> count =
      s.logX ? askSheetCount(d, 21, "Wieviele Dekaden soll die X-Achse haben (1 bis 4) ? ", 1, 4)
             : askSheetCount(d, 21, "Wieviele Teile soll die X-Achse haben (1 bis 50) ? ", 1, 50);
  if (!count) return;
  s.xCount = *count;
  s.titleText = askSheetText(d, 22, "Überschrift: ");
  s.xDimensionText = askSheetText(d, 23, "Dimension X-Achse: ");
  drawProbabilityPaper(program);
  waitKeyThenMenu(program);
}

void runWeibullPaper(Program& program) {
  Display& d = program.display;
  WeibullSettings& s = program.weibull;
  const std::optional<int> decades =
      askSheetCount(d, 20, "Wieviele Dekaden soll die X-Achse haben (1 bis 3) ? ", 1, 3);
  if (!decades) return;
  s.xDecades = *decades;
  s.titleText = askSheetText(d, 21, "Überschrift: ");
  s.xDimensionText = askSheetText(d, 22, "Dimension X-Achse: ");
  drawWeibullPaper(program);
  waitKeyThenMenu(program);
}

}  // namespace nb
