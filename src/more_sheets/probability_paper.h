// SPDX-License-Identifier: GPL-2.0-or-later
// Probability papers: normal and log-normal paper (menu key 2) and Weibull
// paper (key 3).  The probability axis is Y, growing upward.
#pragma once

#include "item_common/program.h"
#include "more_sheets/sheet_labels.h"

namespace nb {

// The grid box of both papers on the screen (line coordinates).
struct ProbabilityGrid {
  double left = 64, top = 28, right = 616, bottom = 436;
};
inline constexpr ProbabilityGrid kProbabilityGrid{};

// The screen row of a normal-scale percentage: 0.01 % on the bottom edge,
// 99.99 % on the top edge, by the standard normal quantile.
double normalPaperY(double percent);

// The screen row of a Weibull percentage: 0.1 % at the bottom, 99.9 % at
// the top, linear in ln(-ln(1 - F)).
double weibullPaperY(double percent);

// Where the slope scale of the Weibull paper lies: its pole on the 63.2 %
// line and the vertical scale one unit of ln t to its left, where a line
// of slope beta through the pole meets it at the row of beta.
struct WeibullSlopeScale {
  double poleX = 0, poleY = 0, scaleX = 0;
  double rowOfBeta(double beta) const;
  double unitY_px = 0;  // pixels per unit of ln(-ln(1 - F))
};
WeibullSlopeScale weibullSlopeScale(int x_decades);

// The labels of the sheets of program.probability and program.weibull,
// where they stand (the drawing places them so).
SheetLabels probabilityPaperLabels(const Program& program);
SheetLabels weibullPaperLabels(const Program& program);

// Clears the screen and draws the sheet of program.probability.
void drawProbabilityPaper(Program& program);
// Clears the screen and draws the sheet of program.weibull.
void drawWeibullPaper(Program& program);

// The dialogs, the sheets and the wait for a key.
void runProbabilityPaper(Program& program);
void runWeibullPaper(Program& program);

}  // namespace nb
