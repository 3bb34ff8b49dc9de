// SPDX-License-Identifier: GPL-2.0-or-later
#include "more_sheets/probability_paper.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "display/translation.h"
#include "item_common/wait_key_then_menu.h"
#include "more_sheets/log_axis.h"
#include "more_sheets/more_sheet_kinds.h"
#include "more_sheets/probability_scales.h"
#include "more_sheets/sheet_labels.h"
#include "more_sheets/sheet_questions.h"

namespace nb {
namespace {

// Draws normal and Weibull probability paper and runs their dialogs. A dialog fills the paper's
// settings in Program; the drawing then first works out where the labels stand, clears the screen,
// prints the texts, draws the thin and then the main lines, and ends with labels, axis unit and
// frame. Both papers share the helpers for rows, X lines and labels, which take a list of
// percentages and a function that turns a percentage into a screen row. Texts, frame and slope
// marks are reserved in the label set before the labels they could collide with are placed.
constexpr int kLineColour = 8, kThinColour = 7, kLabelColour = 8;
constexpr int kLabelHeightPx = 8;
constexpr double kClosestScreenStepPx = 2;
// Both ranges stop short of 0 and 100 %, where the scales run off to infinity. They also have to
// match the ends of the line lists, which drawProbabilityRows leaves to the frame.
constexpr double kWeibullFirst = 0.1, kWeibullLast = 99.9;
constexpr double kNormalFirst = 0.01, kNormalLast = 99.99;
constexpr double kLn10 = 2.302585092994046;
// The text rows under the grid: "──→ dimension" on row 29 from column 60,
// moved left when a long dimension needs the room.
constexpr int kDimensionRow = 29, kDimensionColumn = 60;
// One byte for each text cell, so kArrowLength is this string's length, blank included.
const char* const kArrow = "\xC4\xC4\x1A ";
constexpr int kArrowLength = 4;
// The slope values on the Weibull paper's scale.
constexpr double kBetas[] = {0.5, 1, 1.5, 2, 3, 4, 5, 6};

const ProbabilityGrid& grid = kProbabilityGrid;

// With the present grid 552 pixels, so ten parts are 55.2 pixels wide; steps therefore stay
// doubles until a line is drawn or a label placed.
double gridWidth() { return grid.right - grid.left; }
double gridHeight() { return grid.bottom - grid.top; }

// Rounds to the nearest pixel, where a plain cast would cut the decimals off and shift labels up
// or left by up to a pixel.
int roundedPx(double coordinate) { return static_cast<int>(std::lround(coordinate)); }

// Which lines of a scale the screen shows: between two labelled lines the
// coarse set when all its lines (and the two labelled ones) stay 2 pixels
// apart, and the fine set with it on the same terms.  The labelled lines
// always show.
template <typename Position>
std::vector<bool> shownOnScreen(std::span<const ProbabilityLine> lines, Position row_of) {
  // Starts with everything shown; the loop changes only lines strictly between two labelled ones,
  // so labelled lines keep this value. The first stretch begins at index 0.
  std::vector<bool> shown(lines.size(), true);
  std::size_t start = 0;
  for (std::size_t end = 1; end < lines.size(); ++end) {
    if (!lines[end].labelled()) continue;
    auto apart = [&](bool with_fine) {
      double last = row_of(lines[start].percent);
      for (std::size_t k = start + 1; k <= end; ++k) {
        // A skipped fine line does not move `last`, so the next distance is measured from the last
        // line that would really be drawn.
        if (lines[k].level == ScaleLevel::fine && !with_fine) continue;
        const double row = row_of(lines[k].percent);
        if (std::fabs(row - last) < kClosestScreenStepPx) return false;
        last = row;
      }
      return true;
    };
    const bool coarse = apart(false);
    // The fine set is tested together with the coarse lines, so it cannot pass where these already
    // stand too close.
    const bool fine = coarse && apart(true);
    for (std::size_t k = start + 1; k < end; ++k) {
      shown[k] = lines[k].level == ScaleLevel::coarse ? coarse : fine;
    }
    start = end;
  }
  return shown;
}

// The dimension cut to what row 29 holds behind the arrow.
std::string dimensionOnRow(const std::string& dimension) {
  return dimension.substr(0, static_cast<std::size_t>(kTextColumns - kArrowLength));
}

// Expects the text already cut by dimensionOnRow, which keeps the result at column 1 or more. On a
// row of 80 columns, 17 characters still start at column 60, while 30 move the start to 47.
int dimensionColumn(const std::string& shown) {
  return std::min(kDimensionColumn,
                  kTextColumns + 1 - kArrowLength - static_cast<int>(shown.size()));
}

// The title and the dimension as the labels see them: text cells kept clear.
void keepTextsClear(SheetLabels& labels, const std::string& title,
                    const std::string& dimension) {
  // Reserves the same cut texts at the same columns as printTexts uses; if one of the two changes
  // alone, labels may land on the title or the dimension.
  const std::string shown_title = titleOnRow(title);
  labels.keepClear(textCellsBox(1, sheetTitleColumn(title), static_cast<int>(shown_title.size())));
  const std::string shown = dimensionOnRow(dimension);
  labels.keepClear(textCellsBox(kDimensionRow, dimensionColumn(shown),
                                kArrowLength + static_cast<int>(shown.size())));
}

// Title on row 1 and "──→ dimension" under the X axis, as the axis sheets
// print theirs.
void printTexts(Display& d, const std::string& title, const std::string& dimension) {
  d.locate(1, sheetTitleColumn(title));
  d.hintNextText(text_hint::kTitle);
  d.printText(titleOnRow(title));
  // The page is given the whole title, while row 1 holds what titleOnRow makes of it.
  d.setPageTitle(title);
  const std::string shown = dimensionOnRow(dimension);
  d.locate(kDimensionRow, dimensionColumn(shown));
  // Printed even when the dimension is empty, so the X axis keeps its arrow. The dimension follows
  // without a new position and continues behind the arrow's blank.
  d.printText(kArrow);
  d.printText(shown);
}

// The labels of a probability scale: left of the grid, right aligned, and
// `right_label`'s right of it; then, on a log X axis, the decade labels.
template <typename Position>
void placeAxisLabels(SheetLabels& labels, std::span<const ProbabilityLine> lines,
                     Position row_of, double right_label, bool log_x, int count) {
  for (const ProbabilityLine& line : lines) {
    if (!line.labelled()) continue;
    const std::string label = probabilityLabel(line.percent);
    // Centres the label on its line: for a line at row 232 the 8 pixel label starts at 228.
    const int top = roundedPx(row_of(line.percent) - kLabelHeightPx / 2.0);
    // An exact comparison, so the caller has to pass the very value that stands in the list; one
    // that is not a percentage, such as -1, puts every label on the left.
    if (line.percent == right_label) {
      placeRightOf(labels, static_cast<int>(grid.right) + 4, top, kLabelColour, label);
    } else {
      // The position is the label's left edge, so its width is taken off: a label 24 pixels wide
      // starts at 36 and ends 4 pixels before the grid's edge at 64.
      labels.place(static_cast<int>(grid.left) - 4 - labels.advance(label), top, kLabelColour,
                   label, text_hint::kAlignRight);
    }
  }
  if (!log_x) return;
  const double step = gridWidth() / count;
  // Runs up to and including count, as three decades have four boundaries: 64, 248, 432 and 616.
  for (int decade = 0; decade <= count; ++decade) {
    const std::string label = decadeLabel(decade);
    placeUnderLine(labels, roundedPx(grid.left + decade * step),
                   static_cast<int>(grid.bottom) + 4, kLabelColour, label);
  }
}

// The rows of a probability scale of one role: the labelled lines (main),
// or the others (thin; on the page alone where the screen would crowd
// them).
template <typename Position>
void drawProbabilityRows(Display& d, const SheetLabels& labels,
                         std::span<const ProbabilityLine> lines, Position row_of,
                         LineRole role) {
  // Worked out over the whole list for either role, since a line's place on the screen depends on
  // its neighbours of other levels.
  const std::vector<bool> shown = shownOnScreen(lines, row_of);
  for (std::size_t k = 1; k + 1 < lines.size(); ++k) {  // the ends are the frame
    const ProbabilityLine& line = lines[k];
    // Each inner line passes this test for one of the two roles only, so the two passes draw it
    // once.
    if ((role == LineRole::main) != line.labelled()) continue;
    const double y = row_of(line.percent);
    const int colour = line.labelled() ? kLineColour : kThinColour;
    if (shown[k]) {
      d.drawLine(static_cast<float>(grid.left), static_cast<float>(y),
                 static_cast<float>(grid.right), static_cast<float>(y), colour, std::nullopt,
                 role);
    } else {
      // Only unlabelled lines get here, because shownOnScreen leaves the labelled ones shown.
      labels.recordPageLineAround(d, grid.left, y, grid.right, y, colour, role);
    }
  }
}

// The X axis lines of one role: `count` divisions (main), or `count`
// decades.
void drawXLines(Display& d, bool log_x, int count, LineRole role) {
  // count has to be at least 1; the answers are held to that before they are stored.
  const double step = gridWidth() / count;
  if (log_x) {
    drawLogAxisLines(d, true, false, grid.left, step, count, grid.top, grid.bottom,
                     kLineColour, kThinColour, role);
  } else if (role == LineRole::main) {
    // Leaves out 0 and count, whose lines are the frame's sides, so a single part draws nothing
    // here.
    for (int division = 1; division < count; ++division) {
      const auto x = static_cast<float>(grid.left + division * step);
      d.drawLine(x, static_cast<float>(grid.top), x, static_cast<float>(grid.bottom),
                 kLineColour, std::nullopt, LineRole::main);
    }
  }
}

void setXUnit(Display& d, bool log_x, int count) {
  const double step = gridWidth() / count;
  // The Y axis gets an empty unit, since equal steps in percent are not equally far apart on a
  // probability scale.
  d.setAxisUnits(AxisUnit{step, log_x ? N_("Dekade") : "Teilung", 0}, AxisUnit{});
}

// Reserves the four sides as separate boxes without thickness. One box over the whole grid would
// also block its inside, where the slope scale's values stand.
void keepFrameClear(SheetLabels& labels) {
  const int left = static_cast<int>(grid.left), top = static_cast<int>(grid.top);
  const int right = static_cast<int>(grid.right), bottom = static_cast<int>(grid.bottom);
  labels.keepClear({left, top, right, top});
  labels.keepClear({left, bottom, right, bottom});
  labels.keepClear({left, top, left, bottom});
  labels.keepClear({right, top, right, bottom});
}

void drawFrame(Display& d) {
  d.drawBox(static_cast<float>(grid.left), static_cast<float>(grid.top),
            static_cast<float>(grid.right), static_cast<float>(grid.bottom), kLineColour);
}

// The slope scale's marks: kept clear of labels, then its values right of
// its ticks and beta (code page 437 0xE1) heading them, half way between
// the pole's row and the first tick.
void placeSlopeLabels(SheetLabels& labels, const WeibullSlopeScale& scale) {
  const int x = static_cast<int>(scale.scaleX);
  const int px = roundedPx(scale.poleX), py = roundedPx(scale.poleY);
  labels.keepClear({px - 4, py - 4, px + 4, py + 4});
  // Takes the last entry of kBetas as the scale's lower end, so that list has to stay in ascending
  // order; drawSlopeMarks relies on the same.
  labels.keepClear({x, py, x, roundedPx(scale.rowOfBeta(kBetas[std::size(kBetas) - 1]))});
  for (double beta : kBetas) {
    const int y = roundedPx(scale.rowOfBeta(beta));
    labels.keepClear({x - 4, y, x + 4, y});
  }
  // As the first value is 0.5, this is a quarter of a vertical unit below the pole, about 12
  // pixels.
  const double beta_row = (scale.poleY + scale.rowOfBeta(kBetas[0])) / 2;
  labels.place(x + 7, roundedPx(beta_row) - kLabelHeightPx / 2, kLabelColour, "\xE1",
               text_hint::kBeta);
  for (double beta : kBetas) {
    // "0,5", "1,5", "2": the same decimal comma as the percentages.
    labels.place(x + 7, roundedPx(scale.rowOfBeta(beta)) - kLabelHeightPx / 2, kLabelColour,
                 probabilityLabel(beta));
  }
}

void drawSlopeMarks(Display& d, const WeibullSlopeScale& scale) {
  const auto x = static_cast<float>(scale.scaleX), px = static_cast<float>(scale.poleX),
             py = static_cast<float>(scale.poleY);
  // The pole: a small cross.
  d.drawLine(px - 4, py - 4, px + 4, py + 4, kLineColour, std::nullopt, LineRole::main);
  d.drawLine(px - 4, py + 4, px + 4, py - 4, kLineColour, std::nullopt, LineRole::main);
  // The scale's line starts level with the pole, the row of slope 0, and ends at the largest
  // slope.
  d.drawLine(x, py, x, static_cast<float>(scale.rowOfBeta(kBetas[std::size(kBetas) - 1])),
             kLineColour, std::nullopt, LineRole::main);
  for (double beta : kBetas) {
    const auto y = static_cast<float>(scale.rowOfBeta(beta));
    d.drawLine(x - 4, y, x + 4, y, kLineColour, std::nullopt, LineRole::main);
  }
}

}  // namespace

// Takes the percentage's share of the way between the two end positions and subtracts it from the
// bottom, since rows count downward: 0.01 % gives 436, 99.99 % gives 28 and 50 %, the middle of a
// symmetric scale, gives 232.
double normalPaperY(double percent) {
  const double low = normalScalePosition(kNormalFirst);
  const double high = normalScalePosition(kNormalLast);
  return grid.bottom - (normalScalePosition(percent) - low) / (high - low) * gridHeight();
}

// The same mapping with the Weibull ends. The scale is not symmetric: 63.2 % already lies near row
// 117, and the lower percentages take up most of the height.
double weibullPaperY(double percent) {
  const double low = weibullScalePosition(kWeibullFirst);
  const double high = weibullScalePosition(kWeibullLast);
  return grid.bottom - (weibullScalePosition(percent) - low) / (high - low) * gridHeight();
}

// Going one unit of ln t to the left, a line of slope beta drops by beta vertical units. At about
// 46 pixels a unit, slope 2 meets the scale 92 pixels below the pole; slope 6 still lies inside
// the grid, while 7 would fall below it.
double WeibullSlopeScale::rowOfBeta(double beta) const { return poleY + beta * unitY_px; }

WeibullSlopeScale weibullSlopeScale(int x_decades) {
  WeibullSlopeScale scale;
  // A decade is ln 10 units wide, so two decades of 276 pixels give about 120 pixels per unit. The
  // pole thus moves with the number of decades while the scale itself stays 16 pixels inside the
  // left edge.
  const double ln_unit_px = gridWidth() / x_decades / kLn10;
  scale.unitY_px = gridHeight() / (weibullScalePosition(kWeibullLast) -
                                   weibullScalePosition(kWeibullFirst));
  scale.scaleX = grid.left + 16;
  scale.poleX = scale.scaleX + ln_unit_px;
  // Uses the exact value, about 63.21 %, where ln(-ln(1 - F)) is 0; the line labelled 63.2 lies a
  // small fraction of a pixel away.
  scale.poleY = weibullPaperY(100 * (1 - std::exp(-1.0)));  // the characteristic life
  return scale;
}

SheetLabels probabilityPaperLabels(const Program& program) {
  const ProbabilitySettings& s = program.probability;
  SheetLabels labels(program.text);
  keepTextsClear(labels, s.titleText, s.xDimensionText);
  keepFrameClear(labels);
  // No percentage equals -1, so this paper has all its percentages on the left.
  placeAxisLabels(labels, normalScaleLines(), normalPaperY, -1, s.logX, s.xCount);
  return labels;
}

SheetLabels weibullPaperLabels(const Program& program) {
  const WeibullSettings& s = program.weibull;
  SheetLabels labels(program.text);
  keepTextsClear(labels, s.titleText, s.xDimensionText);
  keepFrameClear(labels);
  // The 63.2 % label alone goes to the right, on the line where the slope scale has its pole.
  placeAxisLabels(labels, weibullScaleLines(), weibullPaperY, 63.2, true, s.xDecades);
  placeSlopeLabels(labels, weibullSlopeScale(s.xDecades));
  return labels;
}

// Thin lines first, the heavier ones over them, the frame last.
void drawProbabilityPaper(Program& program) {
  Display& d = program.display;
  const ProbabilitySettings& s = program.probability;
  // Needed before any line is drawn, because the lines recorded for the page alone are recorded
  // through this label set.
  const SheetLabels labels = probabilityPaperLabels(program);
  d.clearScreen();
  printTexts(d, s.titleText, s.xDimensionText);
  for (LineRole role : {LineRole::thin, LineRole::main}) {
    drawXLines(d, s.logX, s.xCount, role);
    drawProbabilityRows(d, labels, normalScaleLines(), normalPaperY, role);
  }
  labels.draw(program);
  setXUnit(d, s.logX, s.xCount);
  drawFrame(d);
}

void drawWeibullPaper(Program& program) {
  Display& d = program.display;
  const WeibullSettings& s = program.weibull;
  const SheetLabels labels = weibullPaperLabels(program);
  d.clearScreen();
  printTexts(d, s.titleText, s.xDimensionText);
  for (LineRole role : {LineRole::thin, LineRole::main}) {
    drawXLines(d, true, s.xDecades, role);
    drawProbabilityRows(d, labels, weibullScaleLines(), weibullPaperY, role);
  }
  // Drawn after the grid's lines so that the cross and the ticks lie over them.
  drawSlopeMarks(d, weibullSlopeScale(s.xDecades));
  labels.draw(program);
  setXUnit(d, true, s.xDecades);
  drawFrame(d);
}

void runProbabilityPaper(Program& program) {
  Display& d = program.display;
  ProbabilitySettings& s = program.probability;
  const std::span<const SheetAnswer> table = probabilityKind().answers;
  const std::optional<char> axis = askSheetChoice(
      d, 20, table[kProbabilityAxis].question, NC_("X-Achse linear (=l) oder logarithmisch (=g) ? ", "lg"));
  // No answer leads back to the menu with the settings still untouched.
  if (!axis) return;
  s.logX = *axis == 'g';
  const SheetAnswer& x = table[kProbabilityX];
  // Both forms start at the table's lowest value, but its highest is for linear parts, so the log
  // axis brings its own limit of 4.
  const std::optional<int> count =
      s.logX ? askSheetCount(d, 21, x.otherQuestion, static_cast<int>(x.lowest),
                             kProbabilityLogDecades)
             : askSheetCount(d, 21, x.question, static_cast<int>(x.lowest),
                             static_cast<int>(x.highest));
  if (!count) return;
  s.xCount = *count;
  // The texts are taken as they come: unlike the two questions before, they offer no way back, and
  // the sheet is drawn next.
  s.titleText = askSheetText(d, 22, table[kProbabilityTitle].question);
  s.xDimensionText = askSheetText(d, 23, table[kProbabilityDimension].question);
  drawProbabilityPaper(program);
  // Marked once the sheet is complete and before the wait, so the mark is already set while the
  // sheet stands on the screen.
  markSheetFinished(program, probabilityKind());
  waitKeyThenMenu(program);
}

void runWeibullPaper(Program& program) {
  Display& d = program.display;
  WeibullSettings& s = program.weibull;
  const std::span<const SheetAnswer> table = weibullKind().answers;
  const SheetAnswer& x = table[kWeibullX];
  // The limits come from the answer table, so the dialog and a stored answer share the range 1 to
  // 3.
  const std::optional<int> decades = askSheetCount(
      d, 20, x.question, static_cast<int>(x.lowest), static_cast<int>(x.highest));
  if (!decades) return;
  s.xDecades = *decades;
  s.titleText = askSheetText(d, 21, table[kWeibullTitle].question);
  s.xDimensionText = askSheetText(d, 22, table[kWeibullDimension].question);
  drawWeibullPaper(program);
  markSheetFinished(program, weibullKind());
  waitKeyThenMenu(program);
}

}  // namespace nb
