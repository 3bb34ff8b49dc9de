// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/type_setting.h"

#include <algorithm>

namespace nb {
namespace {

// The face a style sets in first, and the narrower one it turns to when a
// text would be wider than the screen's (the grid's cells take the
// monospaced face, which has none).
struct StyleFaces {
  TypeFace face;
  bool narrows;
};

StyleFaces facesOf(TextStyle style) {
  switch (style) {
    case TextStyle::grid: return {TypeFace::mono, false};
    case TextStyle::slot31:
    case TextStyle::slot34: return {TypeFace::sans, true};
    case TextStyle::slot32:
    case TextStyle::slot35: return {TypeFace::condensed, false};
  }
  return {TypeFace::mono, false};
}

// The em of `face` for a screen font, in screen pixels: the capitals as
// high as the screen's, but no accent more than a pixel above the cell and
// no descender more than a pixel below it (outline faces reach further
// above and below their capitals than the small bitmaps do), and on the
// grid no glyph wider than its cell.
double emOf(TypeFace face, const ScreenFontGeometry& screen, bool cells) {
  const TypeFaceData& data = typeFaceData(face);
  const double units = data.unitsPerEm;
  const double accent = typeGlyph(face, U'\u00C4').yMax / units;  // the highest: Ä
  const double descender = -typeGlyph(face, U'g').yMin / units;
  double em = screen.capHeight / (data.capHeight / units);
  em = std::min(em, (screen.baselineRow() + 1) / accent);
  em = std::min(em, (screen.cellHeight - screen.baselineRow() + 1) / descender);
  if (cells) em = std::min(em, 8 / (typeGlyph(face, U'M').advance / units));
  return em;
}

struct Placed {
  std::vector<SetGlyph> glyphs;
  double inkLeft = 0, inkRight = 0;  // in pt, before any shift
  bool any = false;
};

// Places the glyphs at `em` pt: one after the other from the first cell's
// edge, or on the grid each word from its first cell on.  A word's letters
// follow each other at the face's advance, or a cell apart where a cell is
// narrower: with the same scale across and down each letter stands in its
// cell (centred there), and a page wider than high keeps its words whole
// instead of spreading their letters over the wider cells.  `run` sets a
// grid text as one line at the face's advance, blanks included, as type
// smaller than its cells is set: the words keep the screen's spacing.
Placed place(const TypeText& text, TypeFace face, double em, bool run) {
  Placed out;
  const double units = typeFaceData(face).unitsPerEm;
  const bool cells = text.pitch_pt > 0 && !run;
  double pen = text.cellLeft_pt;
  bool after_blank = true;
  for (std::size_t i = 0; i < text.characters.size(); ++i) {
    const char32_t c = text.characters[i];
    const TypeGlyph& glyph = typeGlyph(face, c);
    const double advance = glyph.advance / units * em;
    const bool blank = glyph.xMax <= glyph.xMin;
    if (cells) {
      const double step = std::min(text.pitch_pt, advance);
      if (after_blank) {
        pen = text.cellLeft_pt + static_cast<double>(i) * text.pitch_pt;
        if (text.pitch_pt < 1.1 * step) pen += (text.pitch_pt - advance) / 2;
      }
      out.glyphs.push_back(SetGlyph{c, pen, !blank,
                                    static_cast<std::uint8_t>(utf8Of(std::u32string(1, c)).size())});
      pen += step;
    } else {
      out.glyphs.push_back(SetGlyph{c, pen, !blank,
                                    static_cast<std::uint8_t>(utf8Of(std::u32string(1, c)).size())});
      pen += advance;
    }
    after_blank = blank;
    if (blank) continue;
    const double x = out.glyphs.back().x_pt;
    const double left = x + glyph.xMin / units * em;
    const double right = x + glyph.xMax / units * em;
    out.inkLeft = out.any ? std::min(out.inkLeft, left) : left;
    out.inkRight = out.any ? std::max(out.inkRight, right) : right;
    out.any = true;
  }
  return out;
}

// Box-drawing pieces beside an arrow ("──→", the dimension's arrow) stand
// on the arrow's shaft: the face draws its pieces on the middle of the
// line and its arrows lower, which would kink the arrow.
void alignShaftsToArrows(SetText& set) {
  const TypeGlyph& arrow = typeGlyph(set.face, U'\u2192');
  const TypeGlyph& piece = typeGlyph(set.face, U'\u2500');
  const double units = typeFaceData(set.face).unitsPerEm;
  const double lift_pt =
      ((arrow.yMin + arrow.yMax) - (piece.yMin + piece.yMax)) / 2.0 / units * set.size_pt;
  for (std::size_t i = 0; i < set.glyphs.size(); ++i) {
    if (set.glyphs[i].code != U'\u2500') continue;
    std::size_t j = i;
    while (j < set.glyphs.size() && set.glyphs[j].code == U'\u2500') ++j;
    if (j < set.glyphs.size() && set.glyphs[j].code == U'\u2192') {
      for (std::size_t k = i; k < j; ++k) set.glyphs[k].dy_pt = lift_pt;
    }
    i = j;
  }
}

}  // namespace

const TypeGlyph& typeGlyph(TypeFace face, char32_t code) {
  const TypeFaceData& data = typeFaceData(face);
  const TypeGlyph* end = data.glyphs + data.glyphCount;
  const TypeGlyph* at = std::lower_bound(
      data.glyphs, end, code, [](const TypeGlyph& g, char32_t c) { return g.code < c; });
  if (at != end && at->code == code) return *at;
  return code == U' ' ? *data.glyphs : typeGlyph(face, U' ');
}

SetText setType(const TypeText& text) {
  SetText out;
  out.utf8 = utf8Of(text.characters);
  out.baseline_pt = text.baseline_pt + text.shiftDown_pt;
  const ScreenFontGeometry screen = screenFontGeometry(text.style);
  const bool cells = text.pitch_pt > 0;
  const StyleFaces faces = facesOf(text.style);
  const double align = std::max(text.inkLeft_pt, text.boxLeft_pt);
  const double room = text.boxRight_pt - align;
  TypeFace face = faces.face;
  // The screen's size, or the one asked where that is smaller.
  auto emFor = [&](TypeFace f) {
    const double screen_em = emOf(f, screen, cells) * text.pixelY_pt;
    if (text.capHeight_pt <= 0) return screen_em;
    const TypeFaceData& data = typeFaceData(f);
    return std::min(screen_em, text.capHeight_pt * data.unitsPerEm / data.capHeight);
  };
  double em = emFor(face);
  // Type at a size of its own runs as a line: its cells would spread it.
  const bool run = cells && text.capHeight_pt > 0;
  Placed placed = place(text, face, em, run);
  if (!placed.any) return out;
  // Never wider than the screen's text: first the narrower face, then a
  // smaller size (every size keeps the left edge and the baseline).
  if (placed.inkRight - placed.inkLeft > room && faces.narrows) {
    face = TypeFace::condensed;
    em = emFor(face);
    placed = place(text, face, em, run);
  }
  if (!cells) {
    const double width = placed.inkRight - placed.inkLeft;
    if (width > room && width > 0) {
      em *= std::max(room, 0.0) / width;
      placed = place(text, face, em, run);
    }
  } else {
    // Cells keep their places, so a smaller size narrows the ink less than
    // in proportion: a few steps down until it fits the cells.
    for (int step = 0; step < 20 && placed.inkRight - placed.inkLeft >
                                        text.boxRight_pt - text.boxLeft_pt; ++step) {
      em *= 0.97;
      placed = place(text, face, em, run);
    }
  }
  // The left ink edge (the middle, the right edge) where the screen's is,
  // as far as the box allows.
  double shift = align - placed.inkLeft;
  const double screen_right = text.inkRight_pt > text.inkLeft_pt ? text.inkRight_pt
                                                                  : text.boxRight_pt;
  if (text.align == TypeAlign::right) {
    shift = screen_right - placed.inkRight;
  } else if (text.align == TypeAlign::centre) {
    shift = (align + screen_right) / 2 - (placed.inkLeft + placed.inkRight) / 2;
  }
  shift = std::min(shift, text.boxRight_pt - placed.inkRight);
  shift = std::max(shift, text.boxLeft_pt - placed.inkLeft);
  shift += text.shift_pt;
  for (SetGlyph& glyph : placed.glyphs) glyph.x_pt += shift;
  out.face = face;
  out.size_pt = em;
  out.glyphs = std::move(placed.glyphs);
  alignShaftsToArrows(out);
  return out;
}

SetInkBox inkBoxOf(const SetText& set) {
  SetInkBox box;
  const double scale = set.size_pt / typeFaceData(set.face).unitsPerEm;
  for (const SetGlyph& glyph : set.glyphs) {
    if (!glyph.ink) continue;
    const TypeGlyph& g = typeGlyph(set.face, glyph.code);
    const double y = set.baseline_pt - glyph.dy_pt;
    box.left = std::min(box.left, glyph.x_pt + g.xMin * scale);
    box.right = std::max(box.right, glyph.x_pt + g.xMax * scale);
    box.top = std::min(box.top, y - g.yMax * scale);
    box.bottom = std::max(box.bottom, y - g.yMin * scale);
    box.any = true;
  }
  return box;
}

}  // namespace nb
