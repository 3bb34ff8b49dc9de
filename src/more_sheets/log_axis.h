// SPDX-License-Identifier: GPL-2.0-or-later
// What the log-scaled further kinds share: the lines of logarithmic axes,
// the decade labels and values with SI prefixes.
#pragma once

#include <optional>
#include <string>

#include "display/display.h"

namespace nb {

// The label of the decade boundary 10^exponent in the style of the log
// sheets: "1", "1O", "1OO" and an SI prefix for each third power ("1k",
// "1Om", "1OOµ"), the letter O for the zeros; code page 437.  Exponents
// from -15 to 14.
std::string decadeLabel(int exponent);

// A 1-2-5 value mantissa x 10^exponent (mantissa 1, 2 or 5) with its SI
// prefix and `unit`: "200µH", "1nF", "50mH"; code page 437.  Past the
// prefixes "5E-28F".
std::string prefixedValue(int mantissa, int exponent, const std::string& unit);

// The inner lines of `decades` decades along an axis whose first boundary
// lies at `start` (pixels; the axis grows toward start + decades x
// decade_px, or toward start - ... when `upward`): the boundaries between
// the decades (role main) and 2 .. 9 x each boundary (role thin), each
// across from `across_from` to `across_to`.  The outer boundaries are the
// sheet's frame and are left to it.  With `only`, the lines of that role
// alone (so a sheet can draw its thin lines first and its heavier ones over
// them).
void drawLogAxisLines(Display& display, bool vertical_lines, bool upward, double start,
                      double decade_px, int decades, double across_from, double across_to,
                      int main_colour, int thin_colour,
                      std::optional<LineRole> only = std::nullopt);

}  // namespace nb
