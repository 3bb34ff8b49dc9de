// SPDX-License-Identifier: GPL-2.0-or-later
// The counting loop of the linear scales: a single-precision position runs
// from a start by repeated addition of a step while it has not passed a
// limit, and each position is rounded to a pixel row or column.
#pragma once

#include <cstdint>
#include <functional>

namespace nb {

// Runs the loop "position = start; while not past limit: line at position,
// position += step" with every sum stored in single precision (not past:
// <= limit for a step >= 0, >= limit for a negative step), and calls
// visit(pixel, position) once for each pixel in first..last that a position
// rounds to (halves to even), in loop order, with the first position that
// reached it (the pixel itself where steps under a pixel reach every pixel).
//
// Bounded for any input: the loop stops where adding the step no longer
// changes the position (every later line would fall on the same pixel),
// and long runs of positions are passed over in closed form, so the cost
// depends on the pixels reached, not on the number of steps.  The pixels
// visited are exactly those of the literal loop.
void forEachDivisionPixel(float start, float limit, float step, int first, int last,
                          const std::function<void(int, float)>& visit);

}  // namespace nb
