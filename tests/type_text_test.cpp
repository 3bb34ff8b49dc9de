// SPDX-License-Identifier: GPL-2.0-or-later
// What a typeset page sets for a screen text: the characters (code page 437
// to Unicode, the text kit's own glyphs, the decade labels' zeros), the
// screen fonts' geometry the type is matched to, and the layout's rules
// (left edge and baseline kept, never wider than the screen's text).

#include <gtest/gtest.h>

#include <string>

#include "display/cell_font.h"
#include "display/display.h"
#include "export/type_setting.h"
#include "export/type_text.h"
#include "textkit/textkit.h"

namespace nb {
namespace {

TEST(TypeText, DecadeLabelsGetTheDigitZeroAndOtherWordsKeepTheirLetters) {
  const struct {
    const char* screen;
    const char* typeset;
  } cases[] = {
      {"1O", "10"},           {"1OO", "100"},       {"1OOm", "100m"},
      {"1Ok", "10k"},         {"1OOk", "100k"},     {"1M", "1M"},
      {" 1O  1OO ", " 10  100 "},
      {"O", "O"},             // the origin mark of a linear axis
      {"OOm", "OOm"},         // no digit first: a word
      {"10Ohm", "10Ohm"},     // more than a unit prefix after the number
      {"Oszilloskop-Schirme", "Oszilloskop-Schirme"},
      {"Z0 = 50 Ohm", "Z0 = 50 Ohm"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8Of(typeCharacters(c.screen, TextStyle::grid)), c.typeset) << c.screen;
  }
}

TEST(TypeText, EveryCodeMapsToTheCharacterItStandsFor) {
  // Umlauts, sharp s, micro, omega, arrows, box drawing: code page 437.
  EXPECT_EQ(utf8Of(typeCharacters(cp437("Größe Ä µ Ω ↑↓→ ─┘┌"), TextStyle::grid)),
            "Größe Ä µ Ω ↑↓→ ─┘┌");
  // Slot 31's own glyphs: the arrowhead (code 7) and the circled R (13).
  EXPECT_EQ(utf8Of(typeCharacters("\x07 tafelwerk\x0d", TextStyle::slot31)),
            "\u25C0 tafelwerk\u00AE");
  // Codes a slot's font lacks are skipped, as on the screen.
  EXPECT_EQ(utf8Of(typeCharacters("a\x01" "b", TextStyle::slot34)), "ab");
}

TEST(TypeText, SlotRepertoireAndGeometryAgreeWithTheBuiltInFonts) {
  for (int slot : {31, 32, 34, 35}) {
    const FontData& font = *builtinFont(slot);
    const TextStyle style = styleOfSlot(slot);
    for (int code = 0; code < 256; ++code) {
      const bool in_font = code >= font.firstCode && code <= font.lastCode &&
                           font.glyphs[code].present;
      EXPECT_EQ(screenFontShows(style, static_cast<unsigned char>(code)), in_font)
          << "slot " << slot << " code " << code;
    }
    const FontGlyph& h = font.glyphs['H'];
    int top = -1, bottom = -1;
    for (int row = 0; row < 16; ++row) {
      if (h.rows[row] == 0) continue;
      if (top < 0) top = row;
      bottom = row;
    }
    const ScreenFontGeometry geometry = screenFontGeometry(style);
    EXPECT_EQ(geometry.cellHeight, font.cellHeight) << slot;
    EXPECT_EQ(geometry.capTop, top) << slot;
    EXPECT_EQ(geometry.baselineRow(), bottom + 1) << slot;
  }
  int top = -1, bottom = -1;
  for (int row = 0; row < 16; ++row) {
    if (kCellFont[static_cast<unsigned char>('H')][row] == 0) continue;
    if (top < 0) top = row;
    bottom = row;
  }
  EXPECT_EQ(screenFontGeometry(TextStyle::grid).capTop, top);
  EXPECT_EQ(screenFontGeometry(TextStyle::grid).baselineRow(), bottom + 1);
}

// The ink of a set text, from the faces' metrics.
struct Ink {
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
};
Ink inkOf(const SetText& set) {
  Ink ink;
  const double units = typeFaceData(set.face).unitsPerEm;
  for (const SetGlyph& glyph : set.glyphs) {
    if (!glyph.ink) continue;
    const TypeGlyph& g = typeGlyph(set.face, glyph.code);
    ink.left = std::min(ink.left, glyph.x_pt + g.xMin / units * set.size_pt);
    ink.right = std::max(ink.right, glyph.x_pt + g.xMax / units * set.size_pt);
    ink.top = std::min(ink.top, set.baseline_pt - g.yMax / units * set.size_pt);
    ink.bottom = std::max(ink.bottom, set.baseline_pt - g.yMin / units * set.size_pt);
  }
  return ink;
}

TEST(TypeSetting, KeepsTheLeftEdgeAndStaysInsideTheScreensBox) {
  // A4 landscape: one screen pixel 1.1221 pt.
  const double px = 0.395833 * 72 / 25.4;
  // A grid label "1k" in cells 3 and 4 of row 20 (screen ink from x = 18).
  TypeText grid;
  grid.style = TextStyle::grid;
  grid.characters = U"1k";
  grid.cellLeft_pt = 16 * px;
  grid.pitch_pt = 8 * px;
  grid.inkLeft_pt = 18 * px;
  grid.boxLeft_pt = 16 * px;
  grid.boxRight_pt = 32 * px;
  grid.baseline_pt = (19 * 16 + 12) * px;
  grid.pixelY_pt = px;
  const SetText set = setType(grid);
  ASSERT_EQ(set.glyphs.size(), 2u);
  const Ink ink = inkOf(set);
  // As close as the cells allow: within 0.1 mm.
  EXPECT_NEAR(ink.left, grid.inkLeft_pt, 0.1 * 72 / 25.4);
  EXPECT_LE(ink.right, grid.boxRight_pt + 1e-9);
  // Capitals matched to the screen's ten rows, a few per cent smaller where
  // a cell holds the glyph's width.
  const double cap = typeFaceData(set.face).capHeight /
                     static_cast<double>(typeFaceData(set.face).unitsPerEm) * set.size_pt;
  EXPECT_GT(cap, 9.4 * px);
  EXPECT_LE(cap, 10 * px + 1e-9);

  // A long text kit line where the screen's ink is narrow: narrower face,
  // then smaller, the left edge kept.
  TypeText font;
  font.style = TextStyle::slot34;
  font.characters = U"Wieviele Oszilloskop-Schirmbilder soll die Seite haben (1, 2 oder 4) ?";
  font.cellLeft_pt = 20 * px;
  font.inkLeft_pt = 21 * px;
  font.boxLeft_pt = 21 * px;
  font.boxRight_pt = 300 * px;
  font.baseline_pt = 100 * px;
  font.pixelY_pt = px;
  const SetText narrow = setType(font);
  const Ink narrow_ink = inkOf(narrow);
  EXPECT_EQ(narrow.face, TypeFace::condensed);
  EXPECT_NEAR(narrow_ink.left, font.inkLeft_pt, 1e-9);
  EXPECT_LE(narrow_ink.right, font.boxRight_pt + 1e-9);
  EXPECT_DOUBLE_EQ(narrow.baseline_pt, font.baseline_pt);

  // Blanks only: nothing to draw.
  font.characters = U"   ";
  for (const SetGlyph& glyph : setType(font).glyphs) EXPECT_FALSE(glyph.ink);
}

TEST(TypeSetting, CellsWiderThanHighKeepWordsWholeAndWordsInTheirCells) {
  // The grid at twice the scale across as down: "10 k" in cells 0 to 3.
  TypeText grid = gridTypeText("10 k", 0, 0, 2, 1);
  const SetText set = setType(grid);
  ASSERT_EQ(set.glyphs.size(), 4u);
  const double advance = typeGlyph(set.face, U'1').advance /
                         static_cast<double>(typeFaceData(set.face).unitsPerEm) * set.size_pt;
  EXPECT_LT(advance, grid.pitch_pt / 1.5);
  EXPECT_NEAR(set.glyphs[1].x_pt - set.glyphs[0].x_pt, advance, 1e-9);  // one word
  // The next word starts at its own cell (3), as far from the first as there.
  EXPECT_NEAR(set.glyphs[3].x_pt - set.glyphs[0].x_pt, 3 * grid.pitch_pt, 1e-9);
}

TEST(TypeSetting, SizeFollowsTheVerticalScaleAndWidthTheHorizontal) {
  TypeText text;
  text.style = TextStyle::slot32;
  text.characters = U"0.5";
  text.cellLeft_pt = text.inkLeft_pt = text.boxLeft_pt = 10;
  text.boxRight_pt = 1000;  // room enough
  text.baseline_pt = 50;
  text.pixelY_pt = 1;
  const double em1 = setType(text).size_pt;
  text.pixelY_pt = 2;
  EXPECT_NEAR(setType(text).size_pt, 2 * em1, 1e-9);
}

}  // namespace
}  // namespace nb
