// SPDX-License-Identifier: GPL-2.0-or-later
// The program's lines found again in a frame, from the marks the display
// model left on the pixels that lines drew (never guessed from colours, so
// a letter or the edge of a fill never becomes a line).
#pragma once

#include <vector>

#include "display/backend.h"

namespace nb {

// Horizontal or vertical line pixels of one colour: `lines` neighbouring
// parallel lines (rows for a horizontal run, columns for a vertical one)
// starting at `across`, each covering `from`..`to` along the line.
struct LineRun {
  enum class Kind { solid, dotted, dot };  // dotted: every other pixel
  Kind kind = Kind::solid;
  bool vertical = false;
  int across = 0;
  int lines = 1;
  int from = 0, to = 0;
  int colour = 0;
};

// Every run of horizontal and vertical line pixels.  Two or more touching
// pixels make a solid run, pixels two apart a dotted one, a pixel on no run
// a dot; runs of the same extent, kind and colour in neighbouring rows (or
// columns) are merged into one.  Slanted lines: findSlantedRuns.
std::vector<LineRun> findLineRuns(const Frame& frame);

// A piece of a recorded slanted line whose pixels still show it: from the
// centre of its first pixel to the centre of its last, or one dot.
struct SlantedRun {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int colour = 0;
  bool dot = false;
};

// The pieces of the frame's slanted lines (drawn in their colour, not
// covered since); a line with a style mask gives a dot per pixel.  Sets
// covered[y * 640 + x] for every pixel a piece prints; `covered` holds one
// byte per pixel.
std::vector<SlantedRun> findSlantedRuns(const Frame& frame, std::vector<std::uint8_t>& covered);

// Whether a pixel of a horizontal or vertical line is printed as part of a
// fine line (and so not as a pixel).
inline bool strokedPixel(std::uint8_t mark) {
  return (mark & (pixel_mark::kHorizontal | pixel_mark::kVertical)) != 0;
}

}  // namespace nb
