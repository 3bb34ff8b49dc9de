// SPDX-License-Identifier: GPL-2.0-or-later
// A screen prepared for printing: the paper, the picture as colours and the
// fine lines to stroke over it.  Plain values, so the cairo module draws it
// without knowing frames, marks or palettes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nb {

// A fine line or dot, in screen pixel coordinates (pixel (x, y) spans
// x..x+1, y..y+1, so a pixel's centre is x + 0.5).
struct PageStroke {
  enum class Kind : std::uint8_t {
    solid,   // from (x1, y1) to (x2, y2), flat ends `extend_pt` past them
             // (along the line, in any direction)
    dotted,  // round dots of the width, every `pitch_px` from (x1, y1) on
    dot,     // one round dot at (x1, y1)
  };
  Kind kind = Kind::solid;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width_pt = 0;  // across the line, on the page
  double extend_pt = 0;
  double pitch_px = 2;
  std::uint32_t rgb = 0;  // 0xRRGGBB
};

struct PagePicture {
  double width_pt = 0, height_pt = 0;  // the paper
  double originX_pt = 0, originY_pt = 0, pixel_pt = 1;
  // 640 x 480 colours 0x00RRGGBB, row by row: every pixel that is not
  // stroked, and what lies under the strokes.
  std::vector<std::uint32_t> rgb;
  std::vector<PageStroke> strokes;
  std::string title;  // UTF-8, never empty
};

// What a whole document carries beside its pages.
struct DocumentInfo {
  std::string creator;     // UTF-8
  std::string createDate;  // ISO 8601 ("2024-05-01T12:00:00Z")
};

}  // namespace nb
