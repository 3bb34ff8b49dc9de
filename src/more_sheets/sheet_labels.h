// SPDX-License-Identifier: GPL-2.0-or-later
// The labels of the further chart papers: where each stands, the pixels it
// covers, and the blank patch about it (its halo) that keeps the grid's
// lines out from under it on the screen and on the page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "item_common/program.h"

namespace nb {

// A rectangle of screen pixels, both ends included.
struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left || bottom < top; }
  PixelBox grown(int px) const { return {left - px, top - px, right + px, bottom + px}; }
  bool overlaps(const PixelBox& other) const {
    return !empty() && !other.empty() && left <= other.right && other.left <= right &&
           top <= other.bottom && other.top <= bottom;
  }
};

// The blank border about a label's ink, in pixels.
inline constexpr int kLabelHaloPx = 1;

struct SheetLabel {
  int x = 0, y = 0;  // the top-left corner, as drawFontText takes it
  int colour = 0;
  std::string text;  // code page 437
  PixelBox ink;      // the pixels its glyphs set
  std::uint8_t hint = 0;  // text_hint bits for the page
  PixelBox halo() const { return ink.grown(kLabelHaloPx); }
};

// The cells text on the text grid covers: `length` characters from
// (row, column), clipped to the row.
PixelBox textCellsBox(int row, int column, int length);

// The labels of one sheet in the 8 pixel font (slot 32), placed one by one:
// a label is refused when its halo would touch another's or cover a part
// kept clear.  Lines are drawn first, then draw() blanks each halo and
// writes the labels over it.
class SheetLabels {
 public:
  explicit SheetLabels(const TextKit& text) : text_(text) {}

  // The ink `text` would set with its top-left corner at (x, y).
  PixelBox inkAt(int x, int y, std::string_view text) const;
  // The advance of `text` (the width drawFontText moves by).
  int advance(std::string_view text) const;
  // True when the label could stand at (x, y) (see place); places nothing.
  bool fits(int x, int y, std::string_view text) const;
  // Places the label and returns true when it fits; else false, nothing
  // placed.  A label without ink is refused.
  bool place(int x, int y, int colour, std::string_view text, std::uint8_t hint = 0);
  // A part of the sheet no halo may cover: a frame, a scale, text cells.
  void keepClear(const PixelBox& box) { kept_.push_back(box); }

  const std::vector<SheetLabel>& labels() const { return labels_; }
  const std::vector<PixelBox>& keptClear() const { return kept_; }

  // Records an axis-parallel line for the page only, leaving out the
  // stretches that would run under a halo (page-only lines print whole,
  // so the blank patch alone would not stop them).
  void recordPageLineAround(Display& display, double x1, double y1, double x2, double y2,
                            int colour, LineRole role) const;
  // Blanks every halo in colour 0 and draws the labels over them.
  void draw(Program& program) const;

 private:
  const TextKit& text_;
  std::vector<SheetLabel> labels_;
  std::vector<PixelBox> kept_;
};

// A value under the vertical line at x: centred under it, or where that
// place is taken (the corner beside the first value of the other axis)
// moved right by up to half its width.  False when it finds no place.
bool placeUnderLine(SheetLabels& labels, int x, int y, int colour, std::string_view text);

// A value right of the grid's edge at x, vertically at y: at x, or moved
// left toward the edge (keeping its halo off it) when the screen ends
// first.  False when it finds no place.
bool placeRightOf(SheetLabels& labels, int x, int y, int colour, std::string_view text);

}  // namespace nb
