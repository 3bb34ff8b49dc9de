// SPDX-License-Identifier: GPL-2.0-or-later
// Coordinates are single-precision numbers rounded to whole pixels only when
// drawn, an exact half going to the even neighbour.
#include <cfenv>
#include <cmath>

#include "display/display.h"

namespace nb {

namespace {
// Far enough off the screen that clipping treats it as outside, small
// enough that line arithmetic cannot overflow.
constexpr double kFarOff = 1099511627776.0;  // 2^40
}  // namespace

double roundHalfEven(double value) {
  // nearbyint follows the rounding mode, which the program never changes
  // from round-to-nearest-even.
  return std::nearbyint(value);
}

std::int64_t roundPixel(double coordinate) {
  if (std::isnan(coordinate)) return -static_cast<std::int64_t>(kFarOff);
  if (coordinate > kFarOff) coordinate = kFarOff;
  if (coordinate < -kFarOff) coordinate = -kFarOff;
  return static_cast<std::int64_t>(roundHalfEven(coordinate));
}

}  // namespace nb
