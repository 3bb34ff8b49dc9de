// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_type.h"

#include <algorithm>
#include <array>
#include <string>

#include "display/backend.h"
#include "export/page_layout.h"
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

}  // namespace

void typesetPageTexts(PagePicture& picture, const Frame& frame, const PageColours& colours) {
  const PageMapping& mapping = picture.mapping;
  const double halo_pt = kTextHalo_mm * kPointsPerMm;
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
      text.haloRgb = text.groundRgb;
      continue;
    }
    const ListedFontText& font = text.font;
    TypeText& type = text.type;
    type.style = styleOfSlot(font.slot);
    if (font.right <= font.left) continue;  // nothing of it on the screen
    type.characters = typeCharacters(font.text, type.style);
    type.cellLeft_pt = mapping.x_pt(font.x);
    type.inkLeft_pt = type.boxLeft_pt = mapping.x_pt(font.left);
    // The screen text reaches to its last glyph's advance: the pixel of
    // space after its ink.
    type.boxRight_pt = mapping.x_pt(font.right + 1);
    type.baseline_pt = mapping.y_pt(font.baselineRow + 1);
    type.pixelY_pt = mapping.scaleY_pt;
    text.haloRgb = colours.area[static_cast<std::size_t>(groundUnder(font, frame))];
    if (!linesNear(font, frame)) text.halo_pt = 0;
  }
  for (PageText& text : picture.texts) {
    if ((text.haloRgb & 0xFFFFFF) == (text.rgb & 0xFFFFFF)) text.halo_pt = 0;
  }
}

}  // namespace nb
