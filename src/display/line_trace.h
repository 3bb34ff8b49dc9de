// SPDX-License-Identifier: GPL-2.0-or-later
// The pixels of a straight line as drawLine sets them, shared with the page
// export, which strokes slanted lines along the same pixels.
#pragma once

#include <algorithm>
#include <cstdint>

#include "display/backend.h"

namespace nb {

namespace line_trace_detail {
// Line arithmetic on far-off endpoints needs more than 64 bits.
__extension__ typedef __int128 Wide;

// Pixel i of a line of `steps` steps along its major axis: the minor
// offset is the exact ratio rounded to nearest (halves away from the start).
inline std::int64_t minorOffset(std::int64_t i, std::int64_t minor_delta, std::int64_t steps) {
  if (steps == 0) return 0;
  const Wide numerator =
      static_cast<Wide>(2) * i * minor_delta + (minor_delta >= 0 ? steps : -steps);
  return static_cast<std::int64_t>(numerator / (2 * static_cast<Wide>(steps)));
}
}  // namespace line_trace_detail

// Calls visit(i, x, y) for each step i of the line from (sx, sy) to
// (ex, ey), sx <= ex, whose major coordinate lies on the screen (the minor
// one may not), in order from the start.  Huge lines cost no more than
// short ones.
template <class Visit>
void traceLine(std::int64_t sx, std::int64_t sy, std::int64_t ex, std::int64_t ey,
               Visit&& visit) {
  using line_trace_detail::minorOffset;
  const std::int64_t dx = ex - sx;  // >= 0
  const std::int64_t dy = ey - sy;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  const bool x_major = dx >= ady;
  const std::int64_t steps = x_major ? dx : ady;
  std::int64_t first = 0, last = steps;
  if (x_major) {
    first = std::max<std::int64_t>(first, -sx);
    last = std::min<std::int64_t>(last, kScreenWidth - 1 - sx);
  } else if (dy >= 0) {
    first = std::max<std::int64_t>(first, -sy);
    last = std::min<std::int64_t>(last, kScreenHeight - 1 - sy);
  } else {
    first = std::max<std::int64_t>(first, sy - (kScreenHeight - 1));
    last = std::min<std::int64_t>(last, sy);
  }
  for (std::int64_t i = first; i <= last; ++i) {
    if (x_major) {
      visit(i, sx + i, sy + minorOffset(i, dy, steps));
    } else {
      visit(i, sx + minorOffset(i, dx, steps), sy + (dy >= 0 ? i : -i));
    }
  }
}

}  // namespace nb
