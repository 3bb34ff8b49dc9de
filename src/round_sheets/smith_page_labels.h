// SPDX-License-Identifier: GPL-2.0-or-later
// The Smith chart's labels on typeset pages: every labelled value of each
// grid beside its line (resistances and conductances along the real axis,
// reactances and susceptances from the rim inwards, turned along their
// lines), the rim's angle and wavelength numbers along the rim, and the
// radial scales' numbers at their marks; with the wavelength scale's ticks
// every 0.002 wavelength where they keep 0.5 mm apart (0.005 otherwise).
#pragma once

#include <string>
#include <vector>

#include "item_common/program.h"
#include "round_sheets/round_labels.h"

namespace nb {

struct SmithPageChart {
  double cx = 0, cy = 0, r = 0;  // the outer circle on the screen, pixels
  bool impedance = true, admittance = false, radialScales = false;
  double mm_per_px = 0.4;  // one screen pixel on the page
  // Screen texts every page keeps, which no page label may reach.
  std::vector<LabelBox> keepOut;
};

// Lists, for typeset pages only, the finer wavelength ticks and the page's
// labels; returns the labels that found no place (left out), each as its
// kind ("r", "x", "g", "b", "rim" or the radial scale's name) and text.
std::vector<std::string> listSmithPageLabels(Display& display, const SmithPageChart& chart);

}  // namespace nb
