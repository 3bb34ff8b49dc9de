// SPDX-License-Identifier: GPL-2.0-or-later
// A screen prepared for printing: the paper, the picture as colours and the
// fine lines to stroke over it.  Plain values, so the page writers draw it
// without knowing frames, marks or palettes.
#pragma once

#include <cmath>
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

// A fine circle or arc in screen pixel coordinates: centre, radius, and
// the angles in degrees counter-clockwise on the screen from the right
// (the screen's y grows downwards); a sweep of 360 is the whole circle.
struct PageArc {
  bool dotted = false;  // round dots of the width, every `pitch_px` along it
  double cx = 0, cy = 0, radius = 0;
  double from_deg = 0, sweep_deg = 360;
  double width_pt = 0;
  double pitch_px = 2;
  std::uint32_t rgb = 0;  // 0xRRGGBB
};

// A filled rectangle in page points (the ruler, its ticks and its text).
struct PageRect {
  double x_pt = 0, y_pt = 0, width_pt = 0, height_pt = 0;
  std::uint32_t rgb = 0;
};

struct PagePicture {
  double width_pt = 0, height_pt = 0;  // the paper
  double originX_pt = 0, originY_pt = 0;
  // One screen pixel's width and height on the page (they differ where
  // each axis has a scale of its own).
  double pixel_pt = 1, pixelHeight_pt = 1;
  bool stretched() const { return pixelHeight_pt != pixel_pt; }
  // The picture is cut to this box (left, top, width, height in pt); width
  // 0 for no cut.
  double clip_pt[4] = {0, 0, 0, 0};
  // Everything on the page is scaled by these about the paper's centre, to
  // make up for a printer's stretch.
  double correctionX = 1, correctionY = 1;
  // Drawn over everything, outside the picture: the ruler and the scale.
  std::vector<PageRect> marks;
  // Ask viewers to print at 100 % (chart paper at a true scale).
  bool actualSize = false;
  // 640 x 480 colours 0x00RRGGBB, row by row: every pixel that is not
  // stroked, and what lies under the strokes.
  std::vector<std::uint32_t> rgb;
  std::vector<PageStroke> strokes;
  std::vector<PageArc> arcs;  // stroked after the strokes
  std::string title;  // UTF-8, never empty
};

// Moves both ends of a line `extend` further out along it (the flat ends of
// a solid stroke: a square cap would grow with the width of merged lines).
inline void extendEnds(double extend, double& x1, double& y1, double& x2, double& y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return;
  const double ux = dx / length * extend, uy = dy / length * extend;
  x1 -= ux, y1 -= uy;
  x2 += ux, y2 += uy;
}

// The page length (pt) of one screen pixel along the direction (dx, dy),
// for pixels `pixel_pt` wide and `pixelHeight_pt` high.
inline double pixelAlong_pt(double dx, double dy, double pixel_pt, double pixelHeight_pt) {
  if (pixel_pt == pixelHeight_pt) return pixel_pt;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return std::sqrt(pixel_pt * pixelHeight_pt);
  const double across = dx / length * pixel_pt, down = dy / length * pixelHeight_pt;
  return std::sqrt(across * across + down * down);
}

// What a whole document carries beside its pages.
struct DocumentInfo {
  std::string creator;     // UTF-8
  std::string createDate;  // ISO 8601 ("2024-05-01T12:00:00Z")
};

}  // namespace nb
