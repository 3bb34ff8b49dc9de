// SPDX-License-Identifier: GPL-2.0-or-later
// The stretches of the recorded lines that still show on the screen, at
// the lines' exact places: what a fine-line page strokes.
#pragma once

#include <cstdint>
#include <vector>

#include "display/backend.h"

namespace nb {

// A visible stretch of one recorded line, in page pixel units (a screen
// coordinate c lies at c + 0.5, where the pixel it rounds to is centred).
struct RecordedRun {
  enum class Kind { solid, dotted, dot };
  Kind kind = Kind::solid;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double pitch_px = 2;  // dotted: from one dot to the next along the line
  // Neighbouring parallel lines one pixel apart (a doubled axis), printed
  // as one line of their joint width.
  int lines = 1;
  int colour = 0;
  LineRole role = LineRole::main;
  std::uint32_t order = 0;  // where its line stands in the drawing (a fine page's replay)
};

// The claims on each pixel: the pixel_mark direction bits of the recorded
// lines that print it, and the role of the last such line.
struct PixelClaims {
  std::vector<std::uint8_t> directions;  // one byte a pixel
  std::vector<LineRole> roles;
};

// Every visible stretch of frame.lines.  A line shows where its pixels still
// carry its direction and its colour: texts, fills and lines of another
// colour over it break it as on the screen.
// Page-only lines show whole.  `claims` receives what each pixel printed as
// (for the pixels no recorded line claims, e.g. beyond the record's bound).
std::vector<RecordedRun> findRecordedRuns(const Frame& frame, PixelClaims& claims);

// The stretches of `line` as drawn whole: cut only by the screen's edges
// (and by its style mask into dots), each tagged with `order`.  Appended to
// `out`.
void wholeLineRuns(const RecordedLine& line, std::uint32_t order, std::vector<RecordedRun>& out);

// Merges solid axis-parallel runs exactly one pixel apart that share their
// ends, colour and role into one run of their joint width (a doubled axis),
// and prints a line drawn twice at one place once.  The runs keep their
// order otherwise.
void mergeDoubledLines(std::vector<RecordedRun>& runs);

}  // namespace nb
