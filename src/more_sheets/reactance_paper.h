// SPDX-License-Identifier: GPL-2.0-or-later
// Reactance paper: log-log, frequency on X and impedance on Y, with the
// diagonals of constant inductance (X = 2 pi f L, rising) and constant
// capacitance (X = 1 / (2 pi f C), falling) at the 1-2-5 steps.
#pragma once

#include <vector>

#include "item_common/program.h"
#include "more_sheets/sheet_labels.h"

namespace nb {

// The grid on the screen: square decades (so the diagonals lie at 45
// degrees), as large as fit, centred in the sheet's area.
struct ReactanceLayout {
  double decade_px = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
  int firstHzExponent = 0, hzDecades = 1, firstOhmExponent = 0, ohmDecades = 1;
  // Screen position of frequency f (Hz) and impedance z (ohms).
  double xOfHz(double hz) const;
  double yOfOhm(double ohms) const;
};
ReactanceLayout reactanceLayout(const ReactanceSettings& settings);

// One diagonal clipped to the grid: a 1-2-5 value mantissa x 10^exponent
// henry (inductance) or farad (capacitance), from (x1, y1) to (x2, y2).
struct ReactanceDiagonal {
  bool inductance = true;
  int mantissa = 1, exponent = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// Every diagonal that crosses the grid's inside, inductances first, each
// family in rising value.
std::vector<ReactanceDiagonal> reactanceDiagonals(const ReactanceLayout& layout);

// The labels of the sheet of program.reactance, where they stand.
SheetLabels reactancePaperLabels(const Program& program);

// Clears the screen and draws the sheet of program.reactance.
void drawReactancePaper(Program& program);

// The dialog, the sheet and the wait for a key.
void runReactancePaper(Program& program);

}  // namespace nb
