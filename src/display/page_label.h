// SPDX-License-Identifier: GPL-2.0-or-later
// A label for typeset pages alone: text in type at a size in millimetres,
// turned to any angle, on a ground of the paper's colour.  The screen never
// shows it (its own labels are bitmaps, upright); a sheet lists it where
// the page has room for a label the screen has not, or needs one turned
// along its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nb {

struct PageLabel {
  std::u32string text;  // what to set
  // The middle of the text's box (its advance across, from the baseline to
  // the capitals' height up), in screen pixels.
  float x = 0, y = 0;
  // The direction it reads in, degrees counter-clockwise on the screen from
  // the right (0 reads left to right, 90 upwards).
  float angle_deg = 0;
  float capHeight_mm = 2;
  // The paper-coloured ground reaches this far round the text's ink.
  float ground_mm = 0.15f;
  std::uint8_t colour = 0;
};

// A typeset page holds at most this many (a Smith chart with both grids
// and its scales sets about 400).
inline constexpr std::size_t kMaxPageLabels = 2048;

// ASCII text as a label's characters.
inline std::u32string labelCharacters(std::string_view ascii) {
  return std::u32string(ascii.begin(), ascii.end());
}

}  // namespace nb
