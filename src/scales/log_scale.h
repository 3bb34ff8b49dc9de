// SPDX-License-Identifier: GPL-2.0-or-later
// Decades of a logarithmic axis: a solid line for 1, 2, ... 10 times each
// decade's base at ln(value) x logFactor from the base edge, and the decade
// labels under a logarithmic X axis.  Formulas are carried in extended
// precision, every stored value in single precision.
#pragma once

#include <functional>

#include "display/display.h"
#include "scales/axis_sheet_settings.h"

namespace nb {

// Calls line(logOffset, role) for every decade line of an axis with `count`
// decades and `log_scale` pixels per unit of ln before division by the
// count, in drawing order: decade index 0, 1, ... up to count - 1, in each
// ten values base, 2 x base, ... 10 x base.  A count below 1 gives no line.
// Stops at the last decade whose base is finite in single precision (later
// bases overflow and their lines lie off any screen), and where adding the
// base no longer changes the value.  The role is main on a decade's
// boundaries (base and 10 x base), thin inside.
void forEachDecadeLine(float count, float log_scale,
                       const std::function<void(float, LineRole)>& line);

// Vertical decade lines over the full grid height at gridLeft + offset,
// from xCount and xLogScale.
void drawXDecadeLines(Display& display, const AxisSheetSettings& axis);

// Horizontal decade lines over the full grid width at base_row - offset,
// from yCount and yLogScale; values grow upward.
void drawYDecadeLines(Display& display, const AxisSheetSettings& axis, float base_row);

// The second stack of a logarithmic Y axis with the middle placement: the
// same lines counted upward from the X axis row.
void drawUpperHalfDecadeLines(Display& display, const AxisSheetSettings& axis);

// Prints label set 1 to 5 ("1O", "1OO", "1k", ...; the letter O for the
// zeros) on row xLabelRow under the decade boundaries; any other set number
// prints nothing.
void drawDecadeLabels(Display& display, const AxisSheetSettings& axis, double set_number);

}  // namespace nb
