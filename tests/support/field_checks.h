// SPDX-License-Identifier: GPL-2.0-or-later
// Pixel checks for the four-quadrant fields: which columns of a row and
// which rows of a column carry the grid colour, and the frame.
#pragma once

#include <set>

#include "support/test_display.h"

namespace nb::test {

// Along row y from x_from to x_to, `colour` exactly at `columns`.
void expectColumnsOnRow(const HeadlessRun& run, int colour, int y, int x_from, int x_to,
                        const std::set<int>& columns);

// Down column x from y_from to y_to, `colour` exactly at `rows`.
void expectRowsOnColumn(const HeadlessRun& run, int colour, int x, int y_from, int y_to,
                        const std::set<int>& rows);

// The outline of the rectangle in `colour`.
void expectFrame(const HeadlessRun& run, int colour, int left, int top, int right, int bottom);

}  // namespace nb::test
