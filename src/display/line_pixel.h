// SPDX-License-Identifier: GPL-2.0-or-later
// The one way a line or arc sets a pixel (screen_drawing.cpp,
// arc_drawing.cpp): the colour, its direction mark and what it covers.
#pragma once

#include "display/display.h"

namespace nb {

// Inlined into the line loops: it runs once per line pixel.
[[gnu::always_inline]] inline void Display::putLinePixel(std::int64_t x, std::int64_t y,
                                                         int colour, std::uint8_t direction) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  const std::size_t index = static_cast<std::size_t>(y * kScreenWidth + x);
  const std::uint8_t mark = frame_.marks[index];
  const std::uint8_t pixel = frame_.pixels[index];
  const auto c = static_cast<std::uint8_t>(colour & 15);
  // The first line here remembers what it covers; a line of the same colour
  // adds its direction (a crossing or a corner); a line of another colour
  // hides the older one.
  const std::uint8_t under = (mark & pixel_mark::kLine) == 0
                                 ? static_cast<std::uint8_t>(pixel << pixel_mark::kUnderShift)
                                 : static_cast<std::uint8_t>(mark & 0xF0);
  const std::uint8_t kept = (mark & pixel_mark::kLine) != 0 && pixel == c
                                ? static_cast<std::uint8_t>(mark & pixel_mark::kLine)
                                : std::uint8_t{0};
  frame_.marks[index] = static_cast<std::uint8_t>(under | kept | direction);
  frame_.pixels[index] = c;
}

}  // namespace nb
