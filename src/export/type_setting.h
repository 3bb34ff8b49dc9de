// SPDX-License-Identifier: GPL-2.0-or-later
// Setting a screen text in type: which face and size, and where each
// glyph goes, so the typeset text stands where the screen's stands (the
// same left ink edge and baseline, a cap height matched to the screen
// font's) and never reaches past the screen text's ink.  Works from the
// compiled-in metrics (type_faces.h), so the PDF, PostScript and SVG pages
// lay a text out alike; no cairo here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/type_faces.h"
#include "export/type_text.h"

namespace nb {

struct SetGlyph {
  char32_t code = 0;
  double x_pt = 0;   // the glyph's origin on the baseline
  bool ink = false;  // false for a blank (nothing to draw)
  std::uint8_t utf8Bytes = 1;  // its share of SetText::utf8
  double dy_pt = 0;  // up from the baseline (an arrow's shaft)
};

struct SetText {
  TypeFace face = TypeFace::mono;
  double size_pt = 0;  // the em
  double baseline_pt = 0;
  std::vector<SetGlyph> glyphs;  // one per character, blanks included
  std::string utf8;              // the characters, in order
};

// Lays `text` out; an empty result (no glyphs) for a text of blanks.
SetText setType(const TypeText& text);

// The box (pt) round the inked glyphs of a set text, from the faces'
// metrics; `any` false for a text with no ink.
struct SetInkBox {
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  bool any = false;
};
SetInkBox inkBoxOf(const SetText& set);

// The metrics of `code` in `face` (the blank's for a character the face
// lacks, which the build rules out for every character the program shows).
const TypeGlyph& typeGlyph(TypeFace face, char32_t code);

}  // namespace nb
