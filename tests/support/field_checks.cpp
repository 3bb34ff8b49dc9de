// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/field_checks.h"

#include <gtest/gtest.h>

namespace nb::test {

// Walks inclusive pixel ranges of a run's frame, demanding the colour exactly where the set names
// a coordinate and its absence elsewhere in the range. Set entries outside the range go unchecked.
// The first wrong pixel returns from the helper, but the calling test goes on.
void expectColumnsOnRow(const HeadlessRun& run, int colour, int y, int x_from, int x_to,
                        const std::set<int>& columns) {
  for (int x = x_from; x <= x_to; ++x) {
    ASSERT_EQ(run.pixel(x, y) == colour, columns.count(x) == 1) << "x " << x << ", y " << y;
  }
}

void expectRowsOnColumn(const HeadlessRun& run, int colour, int x, int y_from, int y_to,
                        const std::set<int>& rows) {
  for (int y = y_from; y <= y_to; ++y) {
    ASSERT_EQ(run.pixel(x, y) == colour, rows.count(y) == 1) << "x " << x << ", y " << y;
  }
}

// The corners are tested by both loops; pixels inside are not looked at.
void expectFrame(const HeadlessRun& run, int colour, int left, int top, int right, int bottom) {
  for (int x = left; x <= right; ++x) {
    ASSERT_EQ(run.pixel(x, top), colour) << x;
    ASSERT_EQ(run.pixel(x, bottom), colour) << x;
  }
  for (int y = top; y <= bottom; ++y) {
    ASSERT_EQ(run.pixel(left, y), colour) << y;
    ASSERT_EQ(run.pixel(right, y), colour) << y;
  }
}

}  // namespace nb::test
