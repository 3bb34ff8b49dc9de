// SPDX-License-Identifier: GPL-2.0-or-later
// Dotted grid lines at whole multiples of a step, as the scope screens and
// the four-quadrant fields draw them.
//
// A grid of n divisions has n - 1 lines; a count of 1e30 makes far more
// lines than the screen has pixels.  All lines of one direction share their
// ends and their dot pattern, so two lines that land on the same pixel set
// the same pixels: drawing each hit pixel once gives exactly the screen of
// one line per multiple, in bounded time.
#pragma once

#include <cstdint>
#include <vector>

#include "display/display.h"

namespace nb {

// Every second pixel, starting at the end the line is traced from.
constexpr std::uint16_t kDottedStyle = 0xAAAA;

// The pixels 0 .. extent - 1 that the positions origin + k * step hit, for
// the whole numbers k = 1 .. last_multiple, each position evaluated in
// extended precision and stored single precision.  In the order of k, each
// pixel once.  Empty when last_multiple is below 1 or not finite (counts
// read as single precision never are), or when the step is not finite
// (such positions lie off every screen).  Costs at most about 130
// evaluations per pixel of `extent`, whatever the count.
// `positions`, when given, receives beside each pixel the position of the
// first multiple that hit it.
std::vector<int> multiplePixels(float origin, float step, long double last_multiple,
                                int extent, std::vector<float>* positions = nullptr);

// Dotted vertical lines from (x, top) to (x, bottom) at x = left + k * dx,
// k = 1 .. last_multiple, in `colour`.
void drawDottedVerticals(Display& display, float left, float dx,
                         long double last_multiple, float top, float bottom,
                         int colour);

// Dotted horizontal lines from (left, y) to (right, y) at y = top + k * dy,
// k = 1 .. last_multiple, in `colour`.
void drawDottedHorizontals(Display& display, float top, float dy,
                           long double last_multiple, float left, float right,
                           int colour);

}  // namespace nb
