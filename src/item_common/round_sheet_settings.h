// SPDX-License-Identifier: GPL-2.0-or-later
// The records of the round chart papers (polar paper and Smith chart):
// their dialogs write them, their drawings only read them.  They keep their
// values from one run of a sheet to the next.
#pragma once

#include <string>

namespace nb {

enum class PolarRings { linear, logarithmic, decibel, antennaDecibel };

struct PolarSheetSettings {
  float rayStep_deg = 10;  // 1, 2, 5, 10, 15 or 30
  bool zeroAtTop = true;   // else on the right
  bool clockwise = true;   // degrees count clockwise
  PolarRings rings = PolarRings::linear;
  int ringDivisions = 10;  // linear: 1..20
  int decades = 2;         // logarithmic: 1..4
  int floor_dB = 40;       // decibel rings: 10..60, a multiple of 10
  std::string titleText;   // code page 437
};

enum class SmithGrid { impedance, admittance, both };

struct SmithChartSettings {
  SmithGrid grid = SmithGrid::impedance;
  float reference_ohm = 50;  // the normalising impedance, > 0
  bool radialScales = false;
  std::string titleText;  // code page 437
};

}  // namespace nb
