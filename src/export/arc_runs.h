// SPDX-License-Identifier: GPL-2.0-or-later
// The stretches of the recorded circles and arcs that still show on the
// screen, as true arcs: what a fine-line page strokes for them.
#pragma once

#include <vector>

#include "display/backend.h"
#include "export/recorded_runs.h"

namespace nb {

// A visible stretch of one recorded arc, in page pixel units (the centre
// of an arc drawn about (cx, cy) lies at (cx + 0.5, cy + 0.5)).  Angles as
// drawArc takes them: degrees counter-clockwise on the screen from the
// right; a sweep of 360 is the whole circle.
struct ArcRun {
  enum class Kind { solid, dotted, dot };
  Kind kind = Kind::solid;
  double cx = 0, cy = 0, radius = 0;
  double from_deg = 0, sweep_deg = 360;
  double pitch_px = 2;  // dotted: from one dot to the next along the arc
  int colour = 0;
  LineRole role = LineRole::main;
  std::uint32_t order = 0;  // where its arc stands in the drawing (a fine page's replay)
};

// Every visible stretch of frame.arcs.  An arc shows where its pixels (by
// drawArc's rule) still carry a line mark and its colour; texts, fills and
// lines of another colour over it break it, and so does the screen's edge.
// Page-only arcs show whole.  The pixels of the shown stretches are added
// to `claims` (the slanted direction and the arc's role), so the page
// paints what lies under them instead of their staircase.
std::vector<ArcRun> findArcRuns(const Frame& frame, PixelClaims& claims);

// The stretches of `arc` as drawn whole: cut only by the screen's edges
// (page-only arcs whole), each tagged with `order`.  Appended to `out`.
void wholeArcRuns(const RecordedArc& arc, std::uint32_t order, std::vector<ArcRun>& out);

}  // namespace nb
