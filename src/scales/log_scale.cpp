// SPDX-License-Identifier: GPL-2.0-or-later
#include "scales/log_scale.h"

#include <cmath>

#include "scales/grid_lines.h"

namespace nb {
namespace {

using Extended = long double;

// 10^38 is the last power of ten below the single-precision maximum.
constexpr int kLastFiniteDecade = 38;

struct DecadeLabel {
  int column;
  const char* text;
};

// A set for n decades has n + 1 labels, one on each decade boundary.
struct LabelSet {
  int decades;
  // Sized for five decades; shorter sets leave the remaining entries with null text, which the
  // printing loop must not reach.
  DecadeLabel labels[6];
};

constexpr LabelSet kLabelSets[] = {
    {1, {{3, "1O"}, {78, "1OO"}}},
    {2, {{3, "1O"}, {40, "1OO"}, {79, "1k"}}},
    {3, {{3, "1O"}, {28, "1OO"}, {54, "1k"}, {78, "1Ok"}}},
    {4, {{3, "1O"}, {22, "1OO"}, {41, "1k"}, {60, "1Ok"}, {77, "1OOk"}}},
    {5, {{3, "1O"}, {17, "1OO"}, {33, "1k"}, {48, "1Ok"}, {63, "1OOk"}, {79, "1M"}}},
};

}  // namespace

void forEachDecadeLine(float count, float log_scale,
                       const std::function<void(float, LineRole)>& line) {
  // Dividing by the count keeps the axis length fixed: with log_scale 200 and 2 decades the factor
  // is 100, so the value 100 lands at ln(100) x 100, about 460.5, just where 1000 lands with 3
  // decades.
  const float log_factor = static_cast<float>(static_cast<Extended>(log_scale) / count);
  const float last_index = static_cast<float>(static_cast<Extended>(count) - 1);
  // A fractional count draws whole decades only: 2.5 gives a last_index of 1.5, so indexes 0 and 1
  // run.
  for (int index = 0; index <= kLastFiniteDecade && static_cast<float>(index) <= last_index;
       ++index) {
    const float decade_base = static_cast<float>(std::pow(static_cast<Extended>(10), index));
    const float decade_end = static_cast<float>(static_cast<Extended>(decade_base) * 10);
    float scale_value = decade_base;
    // Both ends are included, so a boundary shared by two decades, such as 10, is passed to line
    // twice: as the end of one and as the base of the next.
    while (scale_value <= decade_end) {
      const bool boundary = scale_value == decade_base || scale_value == decade_end;
      line(static_cast<float>(std::log(static_cast<Extended>(scale_value)) * log_factor),
           boundary ? LineRole::main : LineRole::thin);
      const float next = static_cast<float>(static_cast<Extended>(scale_value) + decade_base);
      // In decade 38 the end overflows to infinity and the value runs 1e38, 2e38, 3e38, infinity;
      // without this exit infinity <= infinity would hold for ever.
      if (next == scale_value) break;  // overflowed: every later line is off the screen
      scale_value = next;
    }
  }
}

void drawXDecadeLines(Display& display, const AxisSheetSettings& axis) {
  forEachDecadeLine(axis.xCount, axis.xLogScale, [&](float log_offset, LineRole role) {
    const float x = static_cast<float>(static_cast<Extended>(axis.gridLeft) + log_offset);
    drawSolidColumn(display, x, axis.gridTop, axis.gridBottom, role);
  });
}

void drawYDecadeLines(Display& display, const AxisSheetSettings& axis, float base_row) {
  forEachDecadeLine(axis.yCount, axis.yLogScale, [&](float log_offset, LineRole role) {
    // Rows count downward, so subtracting the offset puts larger values higher on the screen.
    const float y = static_cast<float>(static_cast<Extended>(base_row) - log_offset);
    drawSolidRow(display, y, axis.gridLeft, axis.gridRight, role);
  });
}

void drawUpperHalfDecadeLines(Display& display, const AxisSheetSettings& axis) {
  drawYDecadeLines(display, axis, axis.xAxisY);
}

void drawDecadeLabels(Display& display, const AxisSheetSettings& axis, double set_number) {
  for (const LabelSet& set : kLabelSets) {
    // The comparison is exact, so a set number such as 2.5 matches no set.
    if (set_number != set.decades) continue;
    for (int i = 0; i <= set.decades; ++i) {
      display.locate(static_cast<int>(axis.xLabelRow), set.labels[i].column);
      display.printText(set.labels[i].text);
    }
  }
}

}  // namespace nb
