// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_type.h"

#include <array>
#include <string>

#include "display/backend.h"
#include "export/page_layout.h"
#include "export/type_text.h"

namespace nb {

void typesetPageTexts(PagePicture& picture, std::uint32_t paper_rgb) {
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
    text.haloRgb = paper_rgb;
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
    type.boxRight_pt = mapping.x_pt(font.right);
    type.baseline_pt = mapping.y_pt(font.baselineRow + 1);
    type.pixelY_pt = mapping.scaleY_pt;
  }
}

}  // namespace nb
