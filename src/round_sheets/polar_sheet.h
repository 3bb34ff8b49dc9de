// SPDX-License-Identifier: GPL-2.0-or-later
// Polar paper ("Polarnetz"): rays every chosen number of degrees, labelled
// at the rim, and rings on a linear, logarithmic or decibel scale.
#pragma once

#include <string>
#include <vector>

#include "item_common/program.h"

namespace nb {

// Where the paper lies on the screen: the rim's centre and radius in pixels.
inline constexpr float kPolarCentreX = 320, kPolarCentreY = 250, kPolarRadius_px = 200;

// The ray steps offered, in degrees.
inline constexpr float kPolarRaySteps_deg[] = {1, 2, 5, 10, 15, 30};

// The offered ray step nearest to `answer` (a tie goes to the larger).
float nearestRayStep(float answer);

// The screen angle (degrees counter-clockwise from the right, as drawArc
// takes them) of the ray labelled `degrees` under the settings' zero and
// direction.
double polarScreenAngle(const PolarSheetSettings& settings, double degrees);

// A ring of the paper: its radius as a fraction of the rim's (0..1] and
// whether it is a main ring (a division, decade or 10 dB step), labelled
// with `label` (code page 437), or a thin one inside a decade.
struct PolarRing {
  double fraction = 1;
  bool main = true;
  std::string label;
};
// Every ring of the settings' scale, the rim included.
std::vector<PolarRing> polarRings(const PolarSheetSettings& settings);

// The dialog: asks the questions, stores each answer in program.polar at
// once.  False when the user cancelled (nothing drawn).
bool askPolarSheet(Program& program);

// Clears the screen and draws the paper of program.polar.
void drawPolarSheet(Program& program);

// The menu entry: dialog, sheet, then wait for a key.
void runPolarSheet(Program& program);

}  // namespace nb
