// SPDX-License-Identifier: GPL-2.0-or-later
// Text in the program's four proportional bitmap fonts at pixel positions.
//
// Fonts live in slots 31, 32, 34 and 35.  Drawing is transparent: only the
// glyph pixels are set, so drawing a glyph again in the colour of the ground
// erases it.  Text on the 8 x 16 text grid does not come through here.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace nb {

class Display;

struct FontGlyph {
  bool present = false;
  std::uint8_t width = 0;  // advance in pixels, without the spacing
  // One word per cell row; bit c set = pixel in column c (c from 0 at left).
  std::array<std::uint32_t, 16> rows{};
};

// The pixels a text sets, relative to its top-left corner: columns
// left..right and rows top..bottom, both ends included; empty when it
// sets none.
struct TextInk {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left; }
};

struct FontData {
  int cellHeight = 0;
  int firstCode = 0;  // codes outside firstCode..lastCode are not in the font
  int lastCode = -1;
  std::array<FontGlyph, 256> glyphs{};
};

// The font compiled into the program for `slot` (31, 32, 34 or 35), or
// nullptr for any other slot.
const FontData* builtinFont(int slot);

class TextKit {
 public:
  explicit TextKit(Display& display) : display_(display) {}

  // Makes the kit ready; forgets registered fonts.  Once at start-up.
  void startTextKit();
  // Makes `font` known under `slot`; the font must outlive the kit.
  void registerFont(int slot, const FontData& font);
  // Draws code page 437 `text` with its top-left corner at (x, y): only
  // glyph pixels are set, in `colour`; each character advances by its width
  // plus `spacing`.  Codes outside the font are skipped without advance;
  // nothing wraps.  An unregistered slot draws nothing.
  void drawFontText(int y, int x, int colour, int slot, int spacing,
                    std::string_view text);
  // The total advance of `text` (widths plus spacing after every character).
  int textAdvance(int slot, int spacing, std::string_view text) const;
  // Where drawFontText would set pixels for `text`, relative to (x, y).
  TextInk textInk(int slot, int spacing, std::string_view text) const;

 private:
  const FontData* fontIn(int slot) const;

  Display& display_;
  std::array<const FontData*, 4> fonts_{};  // slots 31, 32, 34, 35
};

}  // namespace nb
