// SPDX-License-Identifier: GPL-2.0-or-later
// Turns a placement key into the geometry of an axis sheet: grid edges, X
// axis rows, text rows of the marks, steps and scales.  Pure computation on
// the settings record, in single precision.
#pragma once

#include <optional>
#include <string_view>

#include "scales/axis_sheet_settings.h"

namespace nb {

// Where the X axis lies: bottom ("u"), middle ("m") or top ("o").
enum class Placement { Bottom, Middle, Top };

// The placement of a key: "u"/"U", "m"/"M", "o"/"O"; nothing for any other
// key (compared exactly, so "uu" or "" is no placement).
std::optional<Placement> placementOfKey(std::string_view key);

// One-axis sheet (items 1 to 4): writes the fixed geometry of `placement`,
// then the steps and grid-line ends from yCount and xCount, each operation
// in single precision in the order yStep, yGridStart, yGridEnd, (lower
// half), xStep, xGridStart, xGridEnd.  Fields a placement does not set keep
// their values.
void placeOneAxis(AxisSheetSettings& axis, Placement placement);

// Two-diagram sheet (items 5 and 6), with activeDiagram already 1 or 2:
// writes the per-diagram fields of both diagrams and the shared fields for
// `placement`, runs selectActiveDiagram, then derives the X axis rows,
// steps and grid-line ends of the active diagram from activeYCount and
// xCount.
void placeTwoDiagram(AxisSheetSettings& axis, Placement placement);

// Copies the per-diagram fields, counts, title and title column of the
// diagram named by activeDiagram (1 upper, 2 lower) into the working
// fields; for any other value copies nothing.
void selectActiveDiagram(AxisSheetSettings& axis);

}  // namespace nb
