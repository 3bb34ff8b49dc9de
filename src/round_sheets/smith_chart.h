// SPDX-License-Identifier: GPL-2.0-or-later
// The Smith chart ("Smith-Diagramm"): impedance, admittance or both grids,
// the rim scales and, when asked, the radial scales under the chart.
#pragma once

#include <vector>

#include "item_common/program.h"
#include "round_sheets/round_labels.h"

namespace nb {

// Where the chart's outer circle lies on the screen.
struct SmithLayout {
  float cx = 320, cy = 244, radius_px = 158;
};
SmithLayout smithLayout(const SmithChartSettings& settings);

// Circles and arcs of a value at or above this are drawn on the page only:
// at the point 1 the screen cannot keep them apart from their neighbours.
inline constexpr double kSmithPageOnlyFrom = 20;

// The dialog: asks the questions, stores each answer in program.smith at
// once.  False when the user cancelled (nothing drawn).
bool askSmithChart(Program& program);

// The colours of the impedance grid, the admittance grid and the scales.
inline constexpr int kImpedanceColour = 4, kAdmittanceColour = 1, kScaleColour = 8;

// The rim's scales: the angle of the reflection coefficient on the outer
// circle (ticks every degree, longer every 5 and 10), the wavelengths on a
// circle this far outside it (ticks every 0.01, longer every 0.05, both
// ways; toward the load numbered inside, toward the generator outside).
inline constexpr double kWavelengthCircle_px = 34;
// Their ticks' lengths (pixels): the angle's every degree, 5 and 10
// degrees; the wavelengths' every 0.01 and 0.05, each way.
inline constexpr double kAngleTick_px = 2, kAngleTick5_px = 3, kAngleTick10_px = 4;
inline constexpr double kWaveTick_px = 2, kWaveTick5_px = 4;

// The radial scales under the chart: rows this far apart, the first this
// far under the outer circle's lowest point.
inline constexpr double kRadialRowPitch_px = 15, kFirstRadialRow_px = 88;

// Clears the screen and draws the chart of program.smith; returns the
// labels as placed (a label that finds no clear place is left out).
std::vector<PlacedLabel> drawSmithPaper(Program& program);
void drawSmithChart(Program& program);

// The menu entry: dialog, chart, then wait for a key.
void runSmithChart(Program& program);

}  // namespace nb
