// SPDX-License-Identifier: GPL-2.0-or-later
// Polar paper ("Polarnetz"): rays every chosen number of degrees, labelled
// at the rim, and rings on a linear, logarithmic or decibel scale.
#pragma once

#include <string>
#include <vector>

#include "item_common/program.h"
#include "round_sheets/round_labels.h"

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

// Rings of the fine grid stay at least this far apart on the page (else a
// coarser step).  On the screen a ring is drawn only where its pixels stay
// at least 2 apart from the next ring's: rounding to pixels may take one
// of the gap, so the exact rings must lie 3 pixels apart.
inline constexpr double kClosestPageRings_mm = 0.5;
inline constexpr double kClosestScreenRings_px = 3;

// A ring of the paper: its radius as a fraction of the rim's (0..1] and
// whether it is a main ring (a division, decade, 10 dB step or the -3 dB
// ring), labelled with `label` (code page 437), or a thin one of the fine
// grid; thin rings closer than 2 pixels to the next ring inside them are
// on the page only.
struct PolarRing {
  double fraction = 1;
  bool main = true;
  std::string label;
  bool pageOnly = false;
};
// Every ring of the settings' scale, the rim included, outermost first,
// for a rim of `page_radius_mm` on the page: dB rings every 1 dB where
// they stay 0.5 mm apart there, else every 2 dB; linear divisions split in
// ten, or in five where ten would come closer than 0.5 mm.
std::vector<PolarRing> polarRings(const PolarSheetSettings& settings, double page_radius_mm);

// The degree scale outside the rim: a tick every degree, longer every 5
// and 10 degrees (pixels).
inline constexpr double kDegreeTick_px = 3, kDegreeTick5_px = 5, kDegreeTick10_px = 7;

// The dialog: asks the questions, stores each answer in program.polar at
// once.  False when the user cancelled (nothing drawn).
bool askPolarSheet(Program& program);

// Clears the screen and draws the paper of program.polar; returns the
// labels as placed (a label that finds no clear place is left out).
std::vector<PlacedLabel> drawPolarPaper(Program& program);
void drawPolarSheet(Program& program);

// The menu entry: dialog, sheet, then wait for a key.
void runPolarSheet(Program& program);

}  // namespace nb
