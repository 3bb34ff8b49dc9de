// SPDX-License-Identifier: GPL-2.0-or-later
// Small labels of the round chart papers, in font 32 (8 pixels high).
#pragma once

#include <string>
#include <string_view>

#include "item_common/program.h"

namespace nb {

// Draws code page 437 `text` centred on (x, y) in `colour`.
void drawCentredLabel(Program& program, double x, double y, int colour, std::string_view text);

// Draws `text` with its left edge at x, centred on y.
void drawLeftLabel(Program& program, double x, double y, int colour, std::string_view text);

// A scale value as a label: at most three decimals, no trailing zeros, a
// decimal point ("0.1", "1.2", "10", "-20").
std::string labelNumber(double value);

}  // namespace nb
