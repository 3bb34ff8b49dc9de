// SPDX-License-Identifier: GPL-2.0-or-later
// The polar paper's ring labels on typeset pages: each number just inside
// its ring beside the ray to the right (the logarithmic scale's "1" at the
// centre, "0 dB" at the rim), clear of every main ring and ray; and the
// title centred over the chart where the page has room for it there.
#pragma once

#include <string>
#include <vector>

#include "round_sheets/polar_sheet.h"
#include "round_sheets/round_labels.h"

namespace nb {

struct PolarPageChart {
  double cx = 0, cy = 0, r = 0;  // the rim on the screen, pixels
  double mm_per_px = 0.4;        // one screen pixel on the page
  std::vector<PolarRing> rings;  // as drawn, outermost first
  bool logarithmic = false, antenna = false;
  std::vector<double> mainRays_deg;  // screen angles of the rays from the centre
  double antennaRaysFrom_px = 0;     // antenna paper: where its rays start
  std::string title;                 // UTF-8; empty for none
  // Screen texts every page keeps (the degree numbers).
  std::vector<LabelBox> keepOut;
};

// Lists the ring labels for typeset pages only; true when the title found
// its place over the chart (the screen's title row then stays the
// screen's).  Returns the labels left out in `left_out` when given.
bool listPolarPageLabels(Display& display, const PolarPageChart& chart,
                         std::vector<std::string>* left_out = nullptr);

}  // namespace nb
