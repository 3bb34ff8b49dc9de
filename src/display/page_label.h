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

// The characters of UTF-8 text (a byte that starts no character of up to
// three bytes stands for itself, so no text is lost).
inline std::u32string charactersOfUtf8(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    auto follow = [&](std::size_t k) {
      return i + k < utf8.size() && (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
    };
    if (b >= 0xC2 && b < 0xE0 && follow(1)) {
      out += static_cast<char32_t>((b & 0x1F) << 6 | (utf8[i + 1] & 0x3F));
      i += 2;
    } else if (b >= 0xE0 && b < 0xF0 && follow(1) && follow(2)) {
      out += static_cast<char32_t>((b & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F));
      i += 3;
    } else {
      out += static_cast<char32_t>(b);
      i += 1;
    }
  }
  return out;
}

}  // namespace nb
