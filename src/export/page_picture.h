// SPDX-License-Identifier: GPL-2.0-or-later
// A screen prepared for printing: the paper, the picture as colours and,
// for a fine page, the drawing replayed in order over it.  Plain values, so
// the page writers draw it without knowing frames, marks or palettes.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "display/display_list.h"
#include "export/type_faces.h"
#include "export/type_setting.h"
#include "export/type_text.h"

namespace nb {

// Screen pixel coordinates to page points: the one mapping every writer
// draws the picture with (pixel (x, y) spans x..x+1, y..y+1).  The two
// scales differ where each axis has a unit of its own.
struct PageMapping {
  double originX_pt = 0, originY_pt = 0;  // the top left corner of pixel (0, 0)
  double scaleX_pt = 1, scaleY_pt = 1;    // one pixel across and down, in pt
  double x_pt(double x_px) const { return originX_pt + x_px * scaleX_pt; }
  double y_pt(double y_px) const { return originY_pt + y_px * scaleY_pt; }
  // A length along neither axis in particular (line widths, dot sizes).
  double length_pt(double px) const { return px * (scaleX_pt + scaleY_pt) / 2; }
  double length_px(double pt) const { return pt * 2 / (scaleX_pt + scaleY_pt); }
  bool stretched() const { return scaleX_pt != scaleY_pt; }
};

// A fine line, dot or arc, in screen pixel coordinates (a pixel's centre is
// x + 0.5).
struct PageStroke {
  enum class Kind : std::uint8_t {
    solid,   // from (x1, y1) to (x2, y2), flat ends `extend_pt` past them
             // (along the line, in any direction)
    dotted,  // round dots of the width, every `pitch_px` from (x1, y1) on
    dot,     // one round dot at (x1, y1)
    arc,     // about (cx, cy), flat ends; dotted when pitch_px is above 0
  };
  Kind kind = Kind::solid;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width_pt = 0;  // across the line, on the page
  double extend_pt = 0;
  // A solid line's first and second end reach this much further on: a
  // frame's corner, where the end stops inside a crossing heavy line.
  double join1_pt = 0, join2_pt = 0;
  // dotted: from one dot to the next; an arc: 0 for a solid one.
  double pitch_px = 2;
  std::uint32_t rgb = 0;  // 0xRRGGBB
  LineRole role = LineRole::main;
  // An arc: centre, radius, and the angles in degrees counter-clockwise on
  // the screen from the right (the screen's y grows downwards); a sweep of
  // 360 is the whole circle.
  double cx = 0, cy = 0, radius = 0;
  double from_deg = 0, sweep_deg = 360;
};

// A rectangle of whole screen pixels.
struct PixelRect {
  std::int16_t x = 0, y = 0, width = 0, height = 0;
};

// Pixels one colour painted over what lies under them (fills, points).
struct PageFill {
  std::uint32_t rgb = 0;
  std::vector<PixelRect> rects;
  bool bounded = false;  // a flood fill: it stops at the lines round it
};

// A text as the program drew it: a font text, or a row of text-grid cells.
// It prints as its glyph pixels (and, for cells, the cells' ground under
// them); the listed fields say what it was, for a writer that sets type.
struct PageText {
  bool grid = false;
  ListedFontText font;            // !grid
  std::vector<ListedCell> cells;  // grid: neighbours on one row, one colour
  std::uint32_t rgb = 0;          // the glyphs
  std::uint32_t groundRgb = 0;    // grid: the cells' ground
  std::vector<PixelRect> ground;  // grid: the cells
  std::vector<PixelRect> glyphs;
  std::uint8_t hint = 0;  // text_hint bits the drawing gave it
  // Set in type (--page-text type on a fine page): what to set, in page
  // points, over a halo of halo_pt in haloRgb (the paper's colour) in place
  // of the glyph pixels and the cells' ground.
  bool typeset = false;
  // Set in type over the cells' ground (a grid text: the screen clears its
  // cells, so no line runs through the type).
  bool groundUnderType = false;
  TypeText type;
  double halo_pt = 0;
  std::uint32_t haloRgb = 0xFFFFFF;
};

// A label of the typeset page alone (display/page_label.h), in page
// points: its type laid out about the middle of its text box, turned by
// `angle_deg` counter-clockwise on the page and moved to (x_pt, y_pt),
// over a rectangle of `groundRgb` from ground_pt[0] to [2] across and
// [1] to [3] down (in the label's own frame, points, y down).
struct PageLabelType {
  SetText type;
  double x_pt = 0, y_pt = 0, angle_deg = 0;
  double ground_pt[4] = {0, 0, 0, 0};
  std::uint32_t rgb = 0, groundRgb = 0xFFFFFF;
};

// One step of a fine page, drawn over what came before it: strokes
// [first, first + count) of PagePicture::strokes, or fill, text or label
// `first`.
struct PageItem {
  enum class Kind : std::uint8_t { strokes, fill, text, label };
  Kind kind = Kind::strokes;
  std::uint32_t first = 0, count = 0;
};

// A filled rectangle in page points (the ruler, its ticks and its text).
struct PageRect {
  double x_pt = 0, y_pt = 0, width_pt = 0, height_pt = 0;
  std::uint32_t rgb = 0;
};

struct PagePicture {
  double width_pt = 0, height_pt = 0;  // the paper
  PageMapping mapping;
  // The picture is cut to this box (left, top, width, height in pt); width
  // 0 for no cut.
  double clip_pt[4] = {0, 0, 0, 0};
  // Everything on the page is scaled by these about the paper's centre, to
  // make up for a printer's stretch.
  double correctionX = 1, correctionY = 1;
  // Drawn over everything, outside the picture: the ruler and the scale,
  // and, on a typeset page, their texts to set in type.
  std::vector<PageRect> marks;
  std::vector<TypeText> markTexts;  // in black
  // Ask viewers to print at 100 % (chart paper at a true scale).
  bool actualSize = false;
  // A fine page (its items replay the drawing); otherwise an exact one.
  bool fine = false;
  // 640 x 480 colours 0x00RRGGBB, row by row: an exact page's pixels; a
  // fine page's ground, which its items are drawn on.
  std::vector<std::uint32_t> rgb;
  // A fine page: what the screen's drawing made, in its order (a later item
  // covers an earlier one only where it paints).
  std::vector<PageItem> items;
  std::vector<PageStroke> strokes;
  std::vector<PageFill> fills;
  std::vector<PageText> texts;
  std::vector<PageLabelType> labels;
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

// Where the path of a solid or dotted stroke runs in a writer's space, in
// which a pixel is `kx` x `ky` units (pt from the picture's corner when the
// mapping is stretched, pixels otherwise): its ends, a solid stroke's pushed
// out by its flat ends.
struct StrokeEnds {
  double x1, y1, x2, y2;
};
inline StrokeEnds strokeEnds(const PageStroke& stroke, const PageMapping& mapping, double kx,
                             double ky) {
  StrokeEnds ends{stroke.x1 * kx, stroke.y1 * ky, stroke.x2 * kx, stroke.y2 * ky};
  if (stroke.kind == PageStroke::Kind::solid) {
    auto units = [&](double pt) { return mapping.stretched() ? pt : mapping.length_px(pt); };
    extendEnds(units(stroke.extend_pt), ends.x1, ends.y1, ends.x2, ends.y2);
    if (stroke.join1_pt > 0 || stroke.join2_pt > 0) {
      const double dx = ends.x2 - ends.x1, dy = ends.y2 - ends.y1;
      const double length = std::sqrt(dx * dx + dy * dy);
      if (length > 0) {
        const double ux = dx / length, uy = dy / length;
        ends.x1 -= ux * units(stroke.join1_pt), ends.y1 -= uy * units(stroke.join1_pt);
        ends.x2 += ux * units(stroke.join2_pt), ends.y2 += uy * units(stroke.join2_pt);
      }
    }
  }
  return ends;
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

// The page length (pt) of one pixel along a straight stroke.
inline double strokePixel_pt(const PageMapping& mapping, const PageStroke& stroke) {
  return pixelAlong_pt(stroke.x2 - stroke.x1, stroke.y2 - stroke.y1, mapping.scaleX_pt,
                       mapping.scaleY_pt);
}

// What a whole document carries beside its pages.
struct DocumentInfo {
  std::string creator;     // UTF-8
  std::string createDate;  // ISO 8601 ("2024-05-01T12:00:00Z")
  // SVG pages' font files in place of the compiled-in ones (the page loads
  // them apart from the program); null for the compiled-in ones.
  const TypeFontFiles* fontFiles = nullptr;
};

}  // namespace nb
