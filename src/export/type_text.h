// SPDX-License-Identifier: GPL-2.0-or-later
// What a typeset page sets for a screen text: the characters (code page 437
// and the text kit's own glyphs to Unicode, decade labels with the digit 0)
// and the screen fonts' geometry the type is matched to.  Plain values and
// functions, shared by the page picture and the writers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "display/utf8.h"

namespace nb {

// The screen font a text was drawn in: the text grid's 8 x 16 cells, or
// one of the text kit's four slots.
enum class TextStyle : std::uint8_t { grid, slot31, slot32, slot34, slot35 };

// The style of a text kit slot; grid for any other number.
constexpr TextStyle styleOfSlot(int slot) {
  switch (slot) {
    case 31: return TextStyle::slot31;
    case 32: return TextStyle::slot32;
    case 34: return TextStyle::slot34;
    case 35: return TextStyle::slot35;
    default: return TextStyle::grid;
  }
}

// Where a screen font's capitals stand in its cell, in screen pixels: the
// cell's height, the capitals' top row and their height.  The baseline is
// the row under the capitals.
struct ScreenFontGeometry {
  int cellHeight;
  int capTop;
  int capHeight;
  constexpr int baselineRow() const { return capTop + capHeight; }
};
constexpr ScreenFontGeometry screenFontGeometry(TextStyle style) {
  switch (style) {
    case TextStyle::grid: return {16, 2, 10};
    case TextStyle::slot31: return {12, 1, 9};
    case TextStyle::slot32: return {8, 0, 7};
    case TextStyle::slot34: return {16, 3, 10};
    case TextStyle::slot35: return {12, 1, 9};
  }
  return {16, 2, 10};
}

// Whether the screen font of `style` shows `code` (the text kit skips codes
// its font lacks, without advance; the grid shows every code).
bool screenFontShows(TextStyle style, unsigned char code);

// The characters that stand for code page 437 `text` drawn in `style`, in
// Unicode: codes the screen font skips are left out, slot 31's arrowhead
// and circled R become U+25C0 and U+00AE, a no-break space a blank, and in
// a number written with the letter O for a zero (the decade labels "1O",
// "1OO", "1OOm") every such O becomes the digit 0.
std::u32string typeCharacters(std::string_view text, TextStyle style);

// UTF-8 of `characters`.
inline std::string utf8Of(const std::u32string& characters) {
  std::string out;
  for (char32_t c : characters) appendUtf8(out, c);
  return out;
}

// Where a typeset text smaller than the screen's stands in the screen's
// place: its left ink edge, its middle or its right ink edge where the
// screen's is.
enum class TypeAlign : std::uint8_t { left, centre, right };

// A screen text to set, on the page (points, y down).  The size follows
// the page's vertical scale and the width its horizontal one, so a page
// with different scales across and down sets undistorted type.
struct TypeText {
  TextStyle style = TextStyle::grid;
  std::u32string characters;  // what to set (typeCharacters)
  // The screen's left ink edge (its first set pixel's left side), where the
  // type's starts, and the box the type's ink stays in: the cells of a grid
  // text, the screen's ink of a text kit's.
  double inkLeft_pt = 0, inkRight_pt = 0;
  double boxLeft_pt = 0, boxRight_pt = 0;
  double baseline_pt = 0;  // the screen's baseline: under the capitals
  double pixelY_pt = 0;    // one screen pixel down, on the page
  // Text-grid cells: the first cell's left edge and one cell across; each
  // character is set in its own cell.  0 for the text kit's proportional
  // texts.
  double cellLeft_pt = 0, pitch_pt = 0;
  // The capitals' height wanted on the page (0: the screen's); the type
  // never grows past what the screen's box allows.  A grid text set
  // smaller than its cells runs as one line at the face's own spacing
  // (its words never spread apart), placed by `align`.
  double capHeight_pt = 0;
  TypeAlign align = TypeAlign::left;
  // Moved this far right and down after it is placed (off a line it would
  // sit on).
  double shift_pt = 0, shiftDown_pt = 0;
};

// The columns of the text grid's glyph for `code` that hold ink: from
// `left` to `right` (one past), both 0 for a blank.
void cellGlyphInk(unsigned char code, int& left, int& right);

// The type for text-grid characters `codes` in cells from (left_pt, top_pt)
// on, each cell `pixelX_pt` x 8 across and `pixelY_pt` x 16 down: the left
// edge and the box from the cells' glyphs, the baseline under their
// capitals.
TypeText gridTypeText(std::string_view codes, double left_pt, double top_pt, double pixelX_pt,
                      double pixelY_pt);

// The capitals' height, in mm, of a typeset text on a sheet (a screen that
// has a unit: chart papers, scope screens, fields): one size for each kind
// of text, whatever the paper and the unit, chosen for reading in print.
// `hint` holds text_hint bits (display_list.h).
double sheetCapHeight_mm(TextStyle style, std::uint8_t hint);

// The paper-coloured halo round every typeset glyph: a grid line under a
// label stops this far short of its strokes.
inline constexpr double kTextHalo_mm = 0.25;

}  // namespace nb
