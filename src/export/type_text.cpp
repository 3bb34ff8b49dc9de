// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/type_text.h"

#include "display/cell_font.h"
#include "display/display.h"

namespace nb {
namespace {

// The codes beyond printable ASCII that each slot's font holds (the
// umlauts, sharp s, the inverted question mark, the guillemets; slot 31
// also a line piece, its arrowhead and circled R; slot 32 micro and omega).
constexpr unsigned char kSlotExtras[] = {129, 132, 142, 148, 153, 154, 168, 174, 175, 225};

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isBlank(char32_t c) { return c == U' '; }

// The decade labels' zeros: in a word that starts with a digit and goes on
// with digits and the letter O up to at most one letter (a unit prefix),
// every O is a zero.  "1OOm" and "1Ok" are numbers; "10Ohm" is not.
void zerosForOs(std::u32string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (isBlank(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !isBlank(text[end])) ++end;
    std::size_t k = i;
    while (k < end && (isDigit(text[k]) || text[k] == U'O')) ++k;
    const bool number = isDigit(text[i]) && end - k <= 1 &&
                        (k == end || !isDigit(text[k]));
    if (number) {
      for (std::size_t j = i; j < k; ++j) {
        if (text[j] == U'O') text[j] = U'0';
      }
    }
    i = end;
  }
}

char32_t decodeOne(const std::string& utf8) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
  if (utf8.empty()) return 0;
  if (byte(0) < 0x80) return byte(0);
  if ((byte(0) & 0xE0) == 0xC0 && utf8.size() >= 2) {
    return (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
  }
  if (utf8.size() >= 3) {
    return (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
  }
  return 0;
}

}  // namespace

bool screenFontShows(TextStyle style, unsigned char code) {
  if (style == TextStyle::grid) return true;
  if (code >= 32 && code < 127) return true;
  for (unsigned char extra : kSlotExtras) {
    if (code == extra) return true;
  }
  switch (style) {
    case TextStyle::slot31: return code == 7 || code == 13 || code == 196 || code == 217;
    case TextStyle::slot32: return code == 230 || code == 234;
    default: return false;
  }
}

std::u32string typeCharacters(std::string_view text, TextStyle style) {
  std::u32string out;
  for (char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    if (!screenFontShows(style, code)) continue;
    if (style == TextStyle::slot31 && code == 7) {
      out += U'\u25C0';
    } else if (style == TextStyle::slot31 && code == 13) {
      out += U'\u00AE';
    } else if (code == 0 || code == 255) {
      out += U' ';  // nothing to see: a blank
    } else {
      out += decodeOne(utf8FromCp437(std::string_view(&ch, 1)));
    }
  }
  zerosForOs(out);
  return out;
}

double sheetCapHeight_mm(TextStyle style, std::uint8_t hint) {
  // Titles stand out; the grid's labels, dimensions and axis marks read at
  // a glance without punching holes into the grid; the small labels of the
  // further and round papers (slot 32) are set as bought paper sets its
  // numbers.
  if (hint & text_hint::kTitle) return 3.5;
  switch (style) {
    case TextStyle::grid: return 2.5;
    case TextStyle::slot32: return 2.0;
    case TextStyle::slot35: return 2.5;
    case TextStyle::slot31:
    case TextStyle::slot34: return 3.0;
  }
  return 2.5;
}

void cellGlyphInk(unsigned char code, int& left, int& right) {
  unsigned columns = 0;
  for (int row = 0; row < 16; ++row) columns |= kCellFont[code][row];
  left = right = 0;
  if (columns == 0) return;
  // Bit 7 is the leftmost column.
  left = 0;
  while (!(columns & (0x80u >> left))) ++left;
  right = 8;
  while (!(columns & (0x80u >> (right - 1)))) --right;
}

TypeText gridTypeText(std::string_view codes, double left_pt, double top_pt, double pixelX_pt,
                      double pixelY_pt) {
  TypeText text;
  text.style = TextStyle::grid;
  text.characters = typeCharacters(codes, TextStyle::grid);
  text.cellLeft_pt = text.boxLeft_pt = left_pt;
  text.pitch_pt = 8 * pixelX_pt;
  text.boxRight_pt = left_pt + static_cast<double>(codes.size()) * text.pitch_pt;
  text.baseline_pt = top_pt + screenFontGeometry(TextStyle::grid).baselineRow() * pixelY_pt;
  text.pixelY_pt = pixelY_pt;
  text.inkLeft_pt = text.inkRight_pt = left_pt;
  bool any = false;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    int ink_left = 0, ink_right = 0;
    cellGlyphInk(static_cast<unsigned char>(codes[i]), ink_left, ink_right);
    if (ink_right <= ink_left) continue;
    if (!any) text.inkLeft_pt = left_pt + (static_cast<double>(i) * 8 + ink_left) * pixelX_pt;
    text.inkRight_pt = left_pt + (static_cast<double>(i) * 8 + ink_right) * pixelX_pt;
    any = true;
  }
  return text;
}

}  // namespace nb
