// SPDX-License-Identifier: GPL-2.0-or-later
#include "more_sheets/sheet_labels.h"

#include <algorithm>
#include <cmath>

namespace nb {
namespace {

// Decides where labels can stand by testing the pixels their glyphs set, not their nominal text
// cells. Placement is first come, first served: a label is tested against those already accepted
// and the boxes passed to keepClear, so the caller reserves boxes first and places the more
// important labels earlier. The accepted list then drives both the cuts in page lines and the
// blanking and writing in draw().
constexpr int kLabelSlot = 32;  // the 8 pixel font
constexpr int kCellWidthPx = 8, kCellHeightPx = 16;
constexpr int kLabelGapPx = 2;
// A cut page-only line ends this far (pixels) short of a halo, so its
// stroke's square end stays off the blank patch at any weight up to 2 mm
// on A4 (about 5 pixels): a full pixel keeps the usual weights clear.
constexpr double kCutMarginPx = 1.0;

}  // namespace

// Cells count from 1, pixels from 0: row 2, column 2, length 7 gives left 8, top 16, right 63,
// bottom 31. A length of zero or less gives the empty box, which overlaps nothing.
PixelBox textCellsBox(int row, int column, int length) {
  const int first = std::clamp(column, 1, kTextColumns);
  const int last = std::clamp(column + length - 1, first, kTextColumns);
  if (length <= 0) return {};
  return {(first - 1) * kCellWidthPx, (row - 1) * kCellHeightPx, last * kCellWidthPx - 1,
          row * kCellHeightPx - 1};
}

PixelBox SheetLabels::inkAt(int x, int y, std::string_view text) const {
  const TextInk ink = text_.textInk(kLabelSlot, 0, text);
  if (ink.empty()) return {};
  return {x + ink.left, y + ink.top, x + ink.right, y + ink.bottom};
}

int SheetLabels::advance(std::string_view text) const {
  return text_.textAdvance(kLabelSlot, 0, text);
}

bool SheetLabels::fits(int x, int y, std::string_view text) const {
  const PixelBox ink = inkAt(x, y, text);
  // Tested before growing: the default empty box grown by one pixel would become a real 2 by 2
  // box.
  if (ink.empty()) return false;
  const PixelBox halo = ink.grown(kLabelHaloPx);
  // Free pixels between two halos: labels closer read as one.
  const PixelBox reach = halo.grown(kLabelGapPx);
  // With a halo ending at pixel 20 the reach ends at 22, so the next halo may start at 23. Kept
  // boxes below are tested against the bare halo and may adjoin it.
  for (const SheetLabel& other : labels_) {
    if (reach.overlaps(other.halo())) return false;
  }
  for (const PixelBox& box : kept_) {
    if (halo.overlaps(box)) return false;
  }
  return halo.left >= 0 && halo.top >= 0 && halo.right < kScreenWidth &&
         halo.bottom < kScreenHeight;
}

bool SheetLabels::place(int x, int y, int colour, std::string_view text, std::uint8_t hint) {
  if (!fits(x, y, text)) return false;
  labels_.push_back(SheetLabel{x, y, colour, std::string(text), inkAt(x, y, text), hint});
  return true;
}

void SheetLabels::recordPageLineAround(Display& display, double x1, double y1, double x2,
                                       double y2, int colour, LineRole role) const {
  // Any line whose two y values differ is taken as vertical at x1, and x2 is then ignored.
  const bool horizontal = y1 == y2;
  // Along the line: from `from` to `to` in its own coordinate; across: `at`.
  double from = horizontal ? std::min(x1, x2) : std::min(y1, y2);
  const double to = horizontal ? std::max(x1, x2) : std::max(y1, y2);
  const double at = horizontal ? y1 : x1;
  std::vector<std::pair<double, double>> gaps;
  for (const SheetLabel& label : labels_) {
    const PixelBox h = label.halo();
    // Pixel p covers coordinates [p - 0.5, p + 0.5].
    const double across_low = (horizontal ? h.top : h.left) - 0.5 - kCutMarginPx;
    const double across_high = (horizontal ? h.bottom : h.right) + 0.5 + kCutMarginPx;
    if (at < across_low || at > across_high) continue;
    gaps.emplace_back((horizontal ? h.left : h.top) - 0.5 - kCutMarginPx,
                      (horizontal ? h.right : h.bottom) + 0.5 + kCutMarginPx);
  }
  // Sorted by start, the gaps can be walked once. A line from 0 to 100 past a halo over pixels 40
  // to 50 has the gap 38.5 to 51.5 and is recorded as 0 to 38.5 and 51.5 to 100.
  std::sort(gaps.begin(), gaps.end());
  auto piece = [&](double a, double b) {
    // A gap that starts before the current position, or runs past the line's end, leaves no piece
    // to record.
    if (!(b > a)) return;
    const auto fa = static_cast<float>(a), fb = static_cast<float>(b);
    const auto fat = static_cast<float>(at);
    if (horizontal) {
      display.recordPageLine(fa, fat, fb, fat, colour, role);
    } else {
      display.recordPageLine(fat, fa, fat, fb, colour, role);
    }
  };
  for (const auto& [gap_from, gap_to] : gaps) {
    if (gap_to <= from) continue;
    if (gap_from >= to) break;
    piece(from, gap_from);
    // The maximum keeps a short gap lying inside an earlier, longer one from moving the position
    // back under a halo.
    from = std::max(from, gap_to);
  }
  piece(from, to);
}

bool placeUnderLine(SheetLabels& labels, int x, int y, int colour, std::string_view text) {
  const int width = labels.advance(text);
  // The first free place wins, so the label stays as near the centre as it can: a width of 24
  // tries left corners from x - 12 to x.
  for (int shift = 0; shift <= width / 2; ++shift) {
    if (labels.place(x - width / 2 + shift, y, colour, text)) return true;
  }
  return false;
}

bool placeRightOf(SheetLabels& labels, int x, int y, int colour, std::string_view text) {
  const PixelBox ink = labels.inkAt(x, y, text);
  const int over = ink.right + kLabelHaloPx - (kScreenWidth - 1);
  // The shift covers the overrun past the last screen column, but stops where the halo's left side
  // would pass x - 2. If that is not enough, place() refuses the label.
  const int shift = std::clamp(over, 0, std::max(0, ink.left - kLabelHaloPx - (x - 2)));
  return labels.place(x - shift, y, colour, text);
}

void SheetLabels::draw(Program& program) const {
  for (const SheetLabel& label : labels_) {
    const PixelBox h = label.halo();
    program.display.fillBox(static_cast<float>(h.left), static_cast<float>(h.top),
                            static_cast<float>(h.right), static_cast<float>(h.bottom), 0);
  }
  for (const SheetLabel& label : labels_) {
    program.display.hintNextText(label.hint);
    program.text.drawFontText(label.y, label.x, label.colour, kLabelSlot, 0, label.text);
  }
}

}  // namespace nb
