// SPDX-License-Identifier: GPL-2.0-or-later
// The Smith chart ("Smith-Diagramm"): impedance, admittance or both grids,
// the rim scales and, when asked, the radial scales under the chart.
#pragma once

#include "item_common/program.h"

namespace nb {

// Where the chart's outer circle lies on the screen.
struct SmithLayout {
  float cx = 320, cy = 244, radius_px = 170;
};
SmithLayout smithLayout(const SmithChartSettings& settings);

// Circles and arcs of a value at or above this are drawn on the page only:
// at the point 1 the screen cannot keep them apart from their neighbours.
inline constexpr double kSmithPageOnlyFrom = 20;

// The dialog: asks the questions, stores each answer in program.smith at
// once.  False when the user cancelled (nothing drawn).
bool askSmithChart(Program& program);

// Clears the screen and draws the chart of program.smith.
void drawSmithChart(Program& program);

// The menu entry: dialog, chart, then wait for a key.
void runSmithChart(Program& program);

}  // namespace nb
