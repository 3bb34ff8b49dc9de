// SPDX-License-Identifier: GPL-2.0-or-later
#include "textkit/textkit.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <tuple>

#include "display/display.h"

namespace nb {
namespace {

// Draws and measures proportional text from bitmap glyphs. A slot number becomes an index into a
// table of font pointers, which registration fills and the drawing and measuring methods read, so
// a slot must be registered before it yields pixels or widths. Drawing, advance and ink skip the
// same glyphs and add width plus spacing for the others; change that rule in one and measured
// positions no longer match drawn ones.
int slotIndex(int slot) {
  switch (slot) {
    case 31: return 0;
    case 32: return 1;
    case 34: return 2;
    case 35: return 3;
    default: return -1;
  }
}

// The glyph `code` draws with, or nullptr when the font skips it.
const FontGlyph* glyphFor(const FontData& font, unsigned char code) {
  // A default FontData has lastCode -1 and so skips every code.
  if (code < font.firstCode || code > font.lastCode) return nullptr;
  const FontGlyph& glyph = font.glyphs[code];
  return glyph.present ? &glyph : nullptr;
}

// The lowest cell row of the capital H: where a text's baseline lies.
int capitalsBottomRow(const FontData& font) {
  const FontGlyph* glyph = glyphFor(font, 'H');
  int bottom = font.cellHeight - 1;
  // Without an H, or with a blank one, the last cell row serves as the baseline.
  if (glyph == nullptr) return bottom;
  for (int r = 0; r < static_cast<int>(glyph->rows.size()); ++r) {
    if (glyph->rows[r] != 0) bottom = r;
  }
  return bottom;
}

}  // namespace

void TextKit::startTextKit() { fonts_.fill(nullptr); }

void TextKit::registerFont(int slot, const FontData& font) {
  const int index = slotIndex(slot);
  if (index >= 0) fonts_[index] = &font;
}

const FontData* TextKit::fontIn(int slot) const {
  const int index = slotIndex(slot);
  return index < 0 ? nullptr : fonts_[index];
}

void TextKit::drawFontText(int y, int x, int colour, int slot, int spacing,
                           std::string_view text) {
  // One hot-key boundary per string, never inside it: a help page must not
  // open with half a line drawn.
  display_.stepBoundary();
  const FontData* font = fontIn(slot);
  // The hot-key boundary has run by now, but an unregistered slot reaches neither beginFontText
  // nor endFontText, so the two stay paired.
  if (font == nullptr) return;
  constexpr int kMaxRows = std::tuple_size_v<decltype(FontGlyph::rows)>;
  const int rows = std::min(font->cellHeight, kMaxRows);
  display_.beginFontText(y, x, colour, slot, spacing, text, y + capitalsBottomRow(*font));
  // 64-bit pen: a long text with a large spacing must clip, not wrap round.
  std::int64_t penX = x;
  for (unsigned char code : text) {
    const FontGlyph* glyph = glyphFor(*font, code);
    if (glyph == nullptr) continue;
    // A row word has 32 columns, and shifting it by 32 or more is undefined, so the pixels are
    // limited; the pen still moves by the full width.
    const int width = std::min<int>(glyph->width, 32);
    for (int r = 0; r < rows; ++r) {
      const std::uint32_t bits = glyph->rows[r];
      if (bits == 0) continue;
      for (int c = 0; c < width; ++c)
        if (bits >> c & 1u) display_.putPixel(penX + c, std::int64_t{y} + r, colour);
    }
    penX += glyph->width + spacing;
  }
  display_.endFontText(penX);
  display_.markChanged();
}

int TextKit::textAdvance(int slot, int spacing, std::string_view text) const {
  const FontData* font = fontIn(slot);
  if (font == nullptr) return 0;
  std::int64_t total = 0;
  for (unsigned char code : text) {
    const FontGlyph* glyph = glyphFor(*font, code);
    if (glyph != nullptr) total += glyph->width + spacing;
  }
  return static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
}

TextInk TextKit::textInk(int slot, int spacing, std::string_view text) const {
  TextInk ink;
  const FontData* font = fontIn(slot);
  if (font == nullptr) return ink;
  constexpr int kMaxRows = std::tuple_size_v<decltype(FontGlyph::rows)>;
  const int rows = std::min(font->cellHeight, kMaxRows);
  std::int64_t pen = 0;
  for (unsigned char code : text) {
    const FontGlyph* glyph = glyphFor(*font, code);
    if (glyph == nullptr) continue;
    const int width = std::min<int>(glyph->width, 32);
    for (int r = 0; r < rows; ++r) {
      // Cuts the columns drawFontText does not draw: width 8 gives the mask 0xFF. Width 32 needs
      // its own case because 1u << 32 is undefined.
      const std::uint32_t bits = glyph->rows[r] & (width >= 32 ? ~0u : (1u << width) - 1);
      if (bits == 0) continue;
      // For bits 0b111100 the zero counts are 2 and 26, so first is 2 and last is 5. A zero row,
      // skipped above, would give 32 and -1.
      const int first = std::countr_zero(bits), last = 31 - std::countl_zero(bits);
      const auto left = static_cast<int>(std::clamp<std::int64_t>(pen + first, INT_MIN, INT_MAX));
      const auto right = static_cast<int>(std::clamp<std::int64_t>(pen + last, INT_MIN, INT_MAX));
      // The first inked row replaces the empty box outright; merging with its zeros could pull
      // left and top to 0.
      if (ink.empty()) {
        ink = TextInk{left, r, right, r};
      } else {
        ink.left = std::min(ink.left, left);
        ink.right = std::max(ink.right, right);
        ink.top = std::min(ink.top, r);
        ink.bottom = std::max(ink.bottom, r);
      }
    }
    pen += glyph->width + spacing;
  }
  return ink;
}

}  // namespace nb
