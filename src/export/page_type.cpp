// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_type.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>
#include <string>

#include "display/backend.h"
#include "export/page_layout.h"
#include "export/type_setting.h"
#include "export/type_text.h"

namespace nb {

namespace {

// The screen colour most of a text kit text's box shows besides its own
// and the lines' (lines are what the halo is to keep off).
int groundUnder(const ListedFontText& font, const Frame& frame) {
  std::array<int, 16> counts{};
  for (int y = std::max<int>(font.top, 0); y < std::min<int>(font.bottom, kScreenHeight); ++y) {
    for (int x = std::max<int>(font.left, 0); x < std::min<int>(font.right, kScreenWidth); ++x) {
      const int colour = frame.at(x, y) & 15;
      if (colour != (font.colour & 15) && (frame.markAt(x, y) & pixel_mark::kLine) == 0) {
        ++counts[static_cast<std::size_t>(colour)];
      }
    }
  }
  int most = 0;
  for (int c = 1; c < 16; ++c) {
    if (counts[static_cast<std::size_t>(c)] > counts[static_cast<std::size_t>(most)]) most = c;
  }
  return most;
}

// Whether a line set any pixel of a text kit text's box or the pixel round
// it (where its type may reach): else nothing under it needs a halo (the
// further papers write their labels on blank patches).
bool linesNear(const ListedFontText& font, const Frame& frame) {
  for (int y = std::max(font.top - 1, 0); y < std::min(font.bottom + 1, kScreenHeight); ++y) {
    for (int x = std::max(font.left - 1, 0); x < std::min(font.right + 1, kScreenWidth); ++x) {
      if (frame.markAt(x, y) & pixel_mark::kLine) return true;
    }
  }
  return false;
}

// Whether every glyph of `set`, grown by `halo_pt`, lies inside the
// rectangle (the cells' ground): then the ground alone keeps lines off it.
bool inkInside(const SetText& set, double halo_pt, double left, double top, double right,
               double bottom) {
  const SetInkBox ink = inkBoxOf(set);
  return !ink.any || (ink.left - halo_pt >= left && ink.right + halo_pt <= right &&
                      ink.top - halo_pt >= top && ink.bottom + halo_pt <= bottom);
}

// What the drawing said of a text, for its type: the size on a sheet, the
// alignment, zeros written as the letter O.
void applyHints(PageText& text, bool sheet) {
  TypeText& type = text.type;
  if (sheet) type.capHeight_pt = sheetCapHeight_mm(type.style, text.hint) * kPointsPerMm;
  if (text.hint & text_hint::kTitle) type.align = TypeAlign::centre;
  if (text.hint & text_hint::kAlignRight) type.align = TypeAlign::right;
  for (char32_t& c : type.characters) {
    if ((text.hint & text_hint::kDigits) && c == U'O') c = U'0';
    if ((text.hint & text_hint::kBeta) && c == U'\u00DF') c = U'\u03B2';
  }
}

// A screen box in pixel edges: what a text's ground clears.
struct GroundBox {
  double left, top, right, bottom;
};

// The main and heavy lines across `box`, through its middle: vertical ones
// (`vertical`) or horizontal ones.
std::vector<const PageStroke*> linesThrough(const PagePicture& picture, const GroundBox& box,
                                            bool vertical) {
  std::vector<const PageStroke*> out;
  const double middle = vertical ? (box.top + box.bottom) / 2 : (box.left + box.right) / 2;
  const double low = vertical ? box.left : box.top, high = vertical ? box.right : box.bottom;
  for (const PageStroke& stroke : picture.strokes) {
    if (stroke.kind != PageStroke::Kind::solid || stroke.role == LineRole::thin) continue;
    if (vertical ? stroke.x1 != stroke.x2 : stroke.y1 != stroke.y2) continue;
    const double from = vertical ? std::min(stroke.y1, stroke.y2) : std::min(stroke.x1, stroke.x2);
    const double to = vertical ? std::max(stroke.y1, stroke.y2) : std::max(stroke.x1, stroke.x2);
    const double at = vertical ? stroke.x1 : stroke.y1;
    // Half its width, in pixels: a line along the ground's edge counts.
    const double half = stroke.width_pt / 2 /
                        (vertical ? picture.mapping.scaleX_pt : picture.mapping.scaleY_pt);
    if (from > middle || to < middle || at + half <= low || at - half >= high) continue;
    out.push_back(&stroke);
  }
  return out;
}

// Along one axis (pt): the type's ink from `ink_low` to `ink_high`, the
// ground from `ground_low` to `ground_high`, lines at `at` with half widths
// `half`.  The smallest shift that keeps the ink inside the ground and
// `clearance` off every line (0 when it is clear already); none when no
// such place exists.
std::optional<double> clearShift(double ink_low, double ink_high, double ground_low,
                                 double ground_high, const std::vector<double>& at,
                                 const std::vector<double>& half, double clearance) {
  auto clear = [&](double shift) {
    if (ink_low + shift < ground_low || ink_high + shift > ground_high) return false;
    for (std::size_t k = 0; k < at.size(); ++k) {
      if (ink_low + shift < at[k] + half[k] + clearance &&
          ink_high + shift > at[k] - half[k] - clearance) {
        return false;
      }
    }
    return true;
  };
  if (clear(0)) return 0.0;
  std::optional<double> best;
  for (std::size_t k = 0; k < at.size(); ++k) {
    for (double to : {at[k] + half[k] + clearance - ink_low,
                      at[k] - half[k] - clearance - ink_high}) {
      if (clear(to) && (!best || std::fabs(to) < std::fabs(*best))) best = to;
    }
  }
  return best;
}

// A label set smaller than the ground the screen cleared for it, that
// would stand on a main or heavy line through that ground (a decade label
// on the frame, a millimetre number on a 5 mm line, a slope label on a
// probability line), moves beside it as far as the ground lets it.  Every
// such line beside the type then runs on over the ground, so no main line
// breaks for a label; a line the type cannot leave (a title over several
// decades) stays cleared, as on the screen.  Returns the pieces of lines to
// stroke again over the ground.
std::vector<PageStroke> moveOffLines(PageText& text, const PagePicture& picture,
                                     const GroundBox& box, double clearance_pt) {
  std::vector<PageStroke> again;
  const PageMapping& mapping = picture.mapping;
  const SetInkBox ink = inkBoxOf(setType(text.type));
  if (!ink.any) return again;
  const double left = ink.left, right = ink.right, top = ink.top, bottom = ink.bottom;
  for (bool vertical : {true, false}) {
    const std::vector<const PageStroke*> lines = linesThrough(picture, box, vertical);
    if (lines.empty()) continue;
    std::vector<double> at, half;
    for (const PageStroke* line : lines) {
      at.push_back(vertical ? mapping.x_pt(line->x1) : mapping.y_pt(line->y1));
      half.push_back(line->width_pt / 2);
    }
    const double ink_low = vertical ? left : top, ink_high = vertical ? right : bottom;
    const std::optional<double> shift =
        vertical ? clearShift(left, right, mapping.x_pt(box.left), mapping.x_pt(box.right), at,
                              half, clearance_pt)
                 : clearShift(top, bottom, mapping.y_pt(box.top), mapping.y_pt(box.bottom), at,
                              half, clearance_pt);
    const double moved = shift.value_or(0);
    (vertical ? text.type.shift_pt : text.type.shiftDown_pt) = moved;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const bool beside = ink_low + moved >= at[k] + half[k] + clearance_pt ||
                          ink_high + moved <= at[k] - half[k] - clearance_pt;
      if (!beside) continue;
      // The piece the ground covers, end to end with the rest.
      PageStroke piece = *lines[k];
      double& from = vertical ? piece.y1 : piece.x1;
      double& to = vertical ? piece.y2 : piece.x2;
      const double low = std::min(from, to), high = std::max(from, to);
      from = std::max(low, vertical ? box.top : box.left);
      to = std::min(high, vertical ? box.bottom : box.right);
      piece.extend_pt = (vertical ? mapping.scaleY_pt : mapping.scaleX_pt) / 2;
      piece.join1_pt = piece.join2_pt = 0;
      if (to > from) again.push_back(piece);
    }
  }
  return again;
}

}  // namespace

void typesetPageTexts(PagePicture& picture, const Frame& frame, const PageColours& colours) {
  const PageMapping& mapping = picture.mapping;
  const double halo_pt = kTextHalo_mm * kPointsPerMm;
  // A sheet's texts are set at sizes chosen for print; a menu, a help page
  // or a question keeps the screen's, whose cells its lines and frames
  // were laid out for.
  const bool sheet = frame.unitX.length_px > 0 || frame.unitY.length_px > 0;
  // The last text (in drawing order) that wrote each cell of the grid.
  constexpr int kColumns = kScreenWidth / 8, kRows = kScreenHeight / 16;
  std::array<std::uint32_t, kColumns * kRows> last{};
  last.fill(UINT32_MAX);
  auto cellIndex = [](const ListedCell& cell) {
    const int row = cell.row - 1, column = cell.column - 1;
    return row >= 0 && row < kRows && column >= 0 && column < kColumns ? row * kColumns + column
                                                                       : -1;
  };
  for (std::uint32_t k = 0; k < picture.texts.size(); ++k) {
    for (const ListedCell& cell : picture.texts[k].cells) {
      const int index = cellIndex(cell);
      if (index >= 0) last[static_cast<std::size_t>(index)] = k;
    }
  }
  // Pieces of lines to stroke again over a text's ground, by text.
  std::vector<std::pair<std::uint32_t, std::vector<PageStroke>>> linesOverGround;
  for (std::uint32_t k = 0; k < picture.texts.size(); ++k) {
    PageText& text = picture.texts[k];
    text.typeset = true;
    text.halo_pt = halo_pt;
    text.haloRgb = colours.area[0];
    if (text.grid) {
      if (text.cells.empty()) continue;
      std::string codes;
      for (const ListedCell& cell : text.cells) {
        const int index = cellIndex(cell);
        const bool shown = index >= 0 && last[static_cast<std::size_t>(index)] == k;
        codes += shown ? static_cast<char>(cell.code) : ' ';
      }
      const ListedCell& first = text.cells.front();
      text.type = gridTypeText(codes, mapping.x_pt(first.left), mapping.y_pt(first.top),
                               mapping.scaleX_pt, mapping.scaleY_pt);
      applyHints(text, sheet);
      text.haloRgb = text.groundRgb;
      // The screen clears the cells: so does the page, and a halo is left
      // only where a glyph would come near a line outside them.
      text.groundUnderType = true;
      if (sheet) {
        const GroundBox cells{static_cast<double>(first.left), static_cast<double>(first.top),
                              static_cast<double>(text.cells.back().right),
                              static_cast<double>(first.bottom)};
        std::vector<PageStroke> again = moveOffLines(text, picture, cells, halo_pt);
        if (!again.empty()) linesOverGround.emplace_back(k, std::move(again));
      }
      const ListedCell& last_cell = text.cells.back();
      if (inkInside(setType(text.type), halo_pt, mapping.x_pt(first.left),
                    mapping.y_pt(first.top), mapping.x_pt(last_cell.right),
                    mapping.y_pt(last_cell.bottom))) {
        text.halo_pt = 0;
      }
      continue;
    }
    const ListedFontText& font = text.font;
    TypeText& type = text.type;
    type.style = styleOfSlot(font.slot);
    if (font.right <= font.left) continue;  // nothing of it on the screen
    type.characters = typeCharacters(font.text, type.style);
    type.cellLeft_pt = mapping.x_pt(font.x);
    type.inkLeft_pt = type.boxLeft_pt = mapping.x_pt(font.left);
    type.inkRight_pt = mapping.x_pt(font.right);
    // A right-aligned column lines up its advances, whose ends the screen's
    // glyphs keep a pixel of space before.
    if ((text.hint & text_hint::kAlignRight) && font.advanceRight > font.left &&
        font.advanceRight <= font.right + 1) {
      type.inkRight_pt = mapping.x_pt(font.advanceRight - 1);
    }
    // The screen text reaches to its last glyph's advance: the pixel of
    // space after its ink.
    type.boxRight_pt = mapping.x_pt(font.right + 1);
    type.baseline_pt = mapping.y_pt(font.baselineRow + 1);
    type.pixelY_pt = mapping.scaleY_pt;
    applyHints(text, sheet);
    text.haloRgb = colours.area[static_cast<std::size_t>(groundUnder(font, frame))];
    if (!linesNear(font, frame)) text.halo_pt = 0;
    if (sheet) {
      // The further papers clear a pixel round a label's ink; the type may
      // move a pixel further up or down, its halo clearing the thin lines
      // there.
      const GroundBox patch{font.left - 1.0, font.top - 2.0, font.right + 1.0, font.bottom + 2.0};
      std::vector<PageStroke> again = moveOffLines(text, picture, patch, halo_pt);
      if (!again.empty()) linesOverGround.emplace_back(k, std::move(again));
    }
  }
  for (PageText& text : picture.texts) {
    if ((text.haloRgb & 0xFFFFFF) == (text.rgb & 0xFFFFFF)) text.halo_pt = 0;
  }
  // The lines that run on over a text's ground follow the text.
  if (linesOverGround.empty()) return;
  std::vector<PageItem> items;
  items.reserve(picture.items.size() + linesOverGround.size());
  std::size_t next = 0;
  for (const PageItem& item : picture.items) {
    items.push_back(item);
    if (item.kind != PageItem::Kind::text || next == linesOverGround.size() ||
        linesOverGround[next].first != item.first) {
      continue;
    }
    const auto first = static_cast<std::uint32_t>(picture.strokes.size());
    for (const PageStroke& piece : linesOverGround[next].second) picture.strokes.push_back(piece);
    items.push_back(PageItem{PageItem::Kind::strokes, first,
                             static_cast<std::uint32_t>(linesOverGround[next].second.size())});
    ++next;
  }
  picture.items = std::move(items);
}

}  // namespace nb
