// SPDX-License-Identifier: GPL-2.0-or-later
// The outline fonts typeset pages use, compiled in at build time from
// subsets of Debian's DejaVu fonts (tools/type2cpp): their metrics, which
// the layout measures with, and the subset font files, which pages that
// carry their fonts (SVG) embed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace nb {

// The faces: the text grid's monospaced one and the proportional ones of
// the text kit's slots (normal and condensed).
enum class TypeFace : std::uint8_t { mono, sans, condensed };
inline constexpr int kTypeFaces = 3;

// One character's metrics in font units: the advance and the ink box
// (x to the right, y up from the baseline; all 0 for a blank).
struct TypeGlyph {
  char32_t code;
  std::int32_t advance, xMin, yMin, xMax, yMax;
};

struct TypeFaceData {
  const char* family;  // "DejaVu Sans Mono"
  const char* style;   // "Book"
  int unitsPerEm;
  int capHeight;
  int ascender, descender;  // descender below 0
  const TypeGlyph* glyphs;  // sorted by code
  std::size_t glyphCount;
  const unsigned char* ttf;  // the subset font file; null in the page's
  std::size_t ttfSize;       // build, which loads it apart (TypeFontFiles)
};

// The faces' font files by TypeFace, for a build that keeps them apart from
// the program (the page's); an empty one is missing.
using TypeFontFiles = std::array<std::string, kTypeFaces>;

// The compiled-in data of `face`.
const TypeFaceData& typeFaceData(TypeFace face);

}  // namespace nb
