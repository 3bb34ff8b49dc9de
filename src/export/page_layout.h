// SPDX-License-Identifier: GPL-2.0-or-later
// Where the 640 x 480 picture lies on the paper, in points (1/72 inch), at
// the scale fitting gives or at the scale the user chose, and where the
// ruler goes.
#pragma once

#include <string>

#include "display/backend.h"
#include "export/page_options.h"

namespace nb {

inline constexpr double kPointsPerMm = 72.0 / 25.4;
// A picture narrower than this is no use on paper: such a margin is refused.
inline constexpr double kSmallestPictureWidth_mm = 32;
inline constexpr double kWidestLine_mm = 2;
// A unit longer than a metre is no sheet at all.
inline constexpr double kLongestUnit_mm = 1000;
// The shortest unit a page takes: the ruler's line prints units to a
// hundredth of a millimetre, so a shorter one would read "0 mm".
inline constexpr double kShortestUnit_mm = 0.01;
// The ruler: a 100 mm bar with its ticks and, beside or under it, the
// scale; kept this far below the picture.
inline constexpr double kRulerLength_mm = 100;
inline constexpr double kRulerGap_mm = 3;
inline constexpr double kRulerHeight_mm = 9;
// Printers leave this much of the paper's edge blank: the ruler stays inside.
inline constexpr double kPrinterEdge_mm = 5;

struct PageLayout {
  double width_pt = 0;   // the paper as it lies (landscape: the long side)
  double height_pt = 0;
  // One screen pixel on the page: its width, and its height (the same but
  // where each axis has a scale of its own).
  double pixel_pt = 0;
  double pixelHeight_pt = 0;
  double originX_pt = 0; // top left corner of pixel (0, 0)
  double originY_pt = 0;
  // Where the page cuts the picture (a fixed-scale sheet larger than the
  // paper's inside): left, top, width, height in pt; width 0 for no cut.
  double clip_pt[4] = {0, 0, 0, 0};
  // Top left corner of the ruler's band (when asked).
  double rulerX_pt = 0, rulerY_pt = 0;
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

// The room a sheet has on the page, in mm: the paper inside the margins,
// less the ruler's band under it, and shrunk by a printer correction above
// 1.  The program draws sheets that follow the page (millimetre paper) for
// this room.
void sheetRoom_mm(const PageOptions& options, double& width_mm, double& height_mm);

// The layout of `frame`'s page: as pageLayout, or at the scales that the
// units of `options` or the sheet itself (a fixed unit) ask, with room for
// the ruler.  One unit asked keeps the pixels square; an X and a Y unit give
// each axis its own scale.  False and `error` set to a one-line message
// naming the options when the screen has no such unit, when two requests
// ask one shared axis for two scales, when a paper of one unit (a circle's
// radius) or an exact page is asked for two scales, or when the picture
// does not fit inside the margins at that scale: then the message names the
// largest unit that fits and what would make the asked one fit (a smaller
// --margin, no --ruler, the other orientation, a larger --paper), each
// checked to fit.
bool pageLayoutOf(const Frame& frame, const PageOptions& options, PageLayout& layout,
                  std::string& error);

}  // namespace nb
