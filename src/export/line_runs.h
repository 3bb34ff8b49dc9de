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
// columns) are merged into one.  Directions that `claimed` (one byte a
// pixel, pixel_mark bits) names for a pixel are left out: those recorded
// lines print at their exact places (recorded_runs.h).
std::vector<LineRun> findLineRuns(const Frame& frame,
                                  const std::vector<std::uint8_t>* claimed = nullptr);
// The same for 640 x 480 colour numbers and pixel_mark bytes of a screen.
std::vector<LineRun> findLineRuns(const std::uint8_t* pixels, const std::uint8_t* marks,
                                  const std::vector<std::uint8_t>* claimed = nullptr);

// Whether a pixel of a horizontal or vertical line is printed as part of a
// fine line (and so not as a pixel).
inline bool strokedPixel(std::uint8_t mark) {
  return (mark & (pixel_mark::kHorizontal | pixel_mark::kVertical)) != 0;
}

}  // namespace nb
