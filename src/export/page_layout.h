// SPDX-License-Identifier: GPL-2.0-or-later
// Where the 640 x 480 picture lies on the paper, in points (1/72 inch).
#pragma once

#include "export/page_options.h"

namespace nb {

inline constexpr double kPointsPerMm = 72.0 / 25.4;
// A picture narrower than this is no use on paper: such a margin is refused.
inline constexpr double kSmallestPictureWidth_mm = 32;
inline constexpr double kWidestLine_mm = 2;

struct PageLayout {
  double width_pt = 0;   // the paper as it lies (landscape: the long side)
  double height_pt = 0;
  double pixel_pt = 0;   // side of one screen pixel on the page
  double originX_pt = 0; // top left corner of pixel (0, 0)
  double originY_pt = 0;
  // The picture's width on paper.
  double pictureWidth_mm() const { return 640 * pixel_pt / kPointsPerMm; }
  // Pixels to skip to reach the picture when the page is rasterised at one
  // device pixel per screen pixel (the origin lies on that grid).
  long originPixelsX() const;
  long originPixelsY() const;
};

// The paper of `options` with the picture kept 4:3, scaled to fill the area
// inside the margins and centred, its origin moved (by at most half a
// pixel) onto a whole number of pixel sides so renderers meet pixel edges
// exactly.  A margin that leaves no room gives pixel_pt 0 or less.
PageLayout pageLayout(const PageOptions& options);

}  // namespace nb
