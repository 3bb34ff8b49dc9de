// SPDX-License-Identifier: GPL-2.0-or-later
// Parts of a PDF page rasterised at 40 device pixels per millimetre, to
// measure where lines and circles lie on paper.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nb::test {

inline constexpr int kDevicePerMm = 40;

struct PagePart {
  int width = 0, height = 0;
  // Where the part starts on the page: on a whole device pixel.
  double left_mm = 0, top_mm = 0;
  std::vector<std::uint8_t> grey;  // row by row, 255 white paper
  std::uint8_t at(int x, int y) const { return grey[static_cast<std::size_t>(y) * width + x]; }
  int darkness(int x, int y) const { return 255 - at(x, y); }
};

// The part of the first page of `pdf` from (x_mm, y_mm), w_mm x h_mm, in
// grey, rendered by pdftocairo with antialiasing (pdftoppm's stroke
// adjustment would snap thin lines to whole device pixels) into
// `out`.png.  Empty (width 0) when it cannot be rendered.
PagePart rasterisePagePart(const std::string& pdf, double x_mm, double y_mm, double w_mm,
                           double h_mm, const std::string& out);

// A line crossing a part: its centre (mm from the page's edge) and its
// width (the ink it holds, in mm).
struct LineAcross {
  double centre_mm = 0, width_mm = 0;
};

// The lines crossing `part` along X (vertical lines: the part's columns) or
// along Y (its rows), from the mean darkness of each column or row against
// white paper and the lines' `ink` grey.
std::vector<LineAcross> linesAcross(const PagePart& part, bool along_x, int ink);

}  // namespace nb::test
