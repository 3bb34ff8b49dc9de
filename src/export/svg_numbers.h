// SPDX-License-Identifier: GPL-2.0-or-later
// How the SVG writers spell numbers and colours, in one place so the page,
// its texts and its labels agree.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace nb {

// `value` with at most `decimals` places, trailing zeros and a bare point
// dropped, and never "-0": short attributes that read back exactly enough.
inline std::string svgNumber(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out == "-0" ? "0" : out;
}

// A colour as "#rrggbb" from its 0xRRGGBB value.
inline std::string svgColour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

}  // namespace nb
