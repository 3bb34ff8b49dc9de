// SPDX-License-Identifier: GPL-2.0-or-later
// Conversions between UTF-8 and code page 437, the character set of every
// text the program shows.
#include <array>
#include <string>

#include "display/display.h"
#include "display/utf8.h"

namespace nb {
namespace {

// Unicode of the glyphs of codes 1..31 and 127..255.  Codes 1..31 are only
// looked up for graphic characters; control characters map to themselves.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by code - 127, so entry 0 is code 127 and entry 128 is code 255; each full row starts at
// a code divisible by 8.
constexpr std::array<char32_t, 129> kHighGlyphs = {
    0x2302,  // 127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Codes 1 to 31 come back as their graphic characters, so byte 10 gives U+25D9, not a line feed.
// Code 0 has no glyph and stays 0.
char32_t unicodeOf(unsigned char code) {
  if (code >= 127) return kHighGlyphs[code - 127];
  if (code >= 32) return code;
  return kLowGlyphs[code] ? kLowGlyphs[code] : code;
}

}  // namespace

// Characters below 128 return before the tables are searched, which keeps control characters as
// they are: both U+000A and U+25D9 give 10.
int cp437Code(char32_t character) {
  if (character < 128) return static_cast<int>(character);
  // The tables hold no U+03B2; 225 is the code listed for U+00DF.
  if (character == 0x03B2) return 225;  // beta typed for sharp s
  // Entry 0 is a placeholder, so the search starts at 1.
  for (int code = 1; code < 32; ++code) {
    if (kLowGlyphs[code] == character) return code;
  }
  for (int code = 127; code < 256; ++code) {
    if (kHighGlyphs[code - 127] == character) return code;
  }
  return -1;
}

std::string cp437(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = 0;
    const int length = decodeUtf8(utf8, i, c);
    if (length == 0) {
      ++i;  // a byte of no well-formed character
      continue;
    }
    i += length;
    const int code = cp437Code(c);
    if (code >= 0) out += static_cast<char>(code);
  }
  return out;
}

std::string utf8FromCp437(std::string_view text) {
  std::string out;
  for (char ch : text) appendUtf8(out, unicodeOf(static_cast<unsigned char>(ch)));
  return out;
}

// Each channel has a strong bit worth 42 and a weak one worth 21, giving levels 0, 85, 170 and
// 255. Code 20 sets bits 4 and 2: red 170, green 85, blue 0. The mask keeps codes outside 0..63 in
// range.
Rgb egaColour(int code) {
  code &= 63;
  auto level = [code](int high_bit, int low_bit) {
    const int v = ((code >> high_bit) & 1) * 42 + ((code >> low_bit) & 1) * 21;
    return static_cast<std::uint8_t>(v * 255 / 63);
  };
  return Rgb{level(2, 5), level(1, 4), level(0, 3)};
}

std::array<Rgb, 16> framePalette(const Frame& frame) {
  // The standard 16 colours as codes of the 64-colour palette (brown is the
  // dim-green variant of dark yellow).
  static constexpr int kStandardCodes[16] = {0,  1,  2,  3,  4,  5,  20, 7,
                                             56, 57, 58, 59, 60, 61, 62, 63};
  std::array<Rgb, 16> palette{};
  // Only colour 0 varies with the frame; the loop therefore starts at 1.
  palette[0] = egaColour(frame.backgroundCode);
  for (int i = 1; i < 16; ++i) palette[i] = egaColour(kStandardCodes[i]);
  return palette;
}

}  // namespace nb
