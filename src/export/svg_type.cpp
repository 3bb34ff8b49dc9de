// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/svg_type.h"

#include <cstdio>
#include <utility>

#include "export/svg_numbers.h"

namespace nb {
namespace {

// The embedded faces go by names of their own, so a browser never takes an
// installed font of the same name instead; renderers without web fonts
// (librsvg) fall back to the installed DejaVu face named after them.
const char* familyList(TypeFace face) {
  switch (face) {
    case TypeFace::mono: return "netzbogen-mono, 'DejaVu Sans Mono', monospace";
    case TypeFace::sans: return "netzbogen-sans, 'DejaVu Sans', sans-serif";
    case TypeFace::condensed: return "netzbogen-condensed, 'DejaVu Sans Condensed', sans-serif";
  }
  return "sans-serif";
}

// Each name has to match the first family in familyList, or the text would not find its embedded
// face. readTypeFontFiles also relies on the shared ten-character prefix, which it cuts off to get
// the face's name.
const char* embeddedName(TypeFace face) {
  switch (face) {
    case TypeFace::mono: return "netzbogen-mono";
    case TypeFace::sans: return "netzbogen-sans";
    case TypeFace::condensed: return "netzbogen-condensed";
  }
  return "netzbogen-sans";
}

std::string number(double value) { return svgNumber(value, 3); }

// Going byte by byte is enough: in UTF-8 each byte of a multi-byte character is 0x80 or above, so
// none can equal an escaped sign. Quotes pass through, so the result fits element content but not
// an attribute value.
void appendEscaped(std::string& svg, std::string_view utf8) {
  for (char c : utf8) {
    switch (c) {
      case '&': svg += "&amp;"; break;
      case '<': svg += "&lt;"; break;
      case '>': svg += "&gt;"; break;
      default: svg += c;
    }
  }
}

std::string base64(const unsigned char* bytes, std::size_t size) {
  static const char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round for fewer than two bytes.
  for (; i + 2 < size; i += 3) {
    const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  // One or two bytes are left over; the missing ones count as zero bits and '=' fills the group to
  // four. The byte 0x4D alone gives "TQ==", 0x4D 0x61 gives "TWE=".
  if (i < size) {
    unsigned v = bytes[i] << 16;
    if (i + 1 < size) v |= bytes[i + 1] << 8;
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < size ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace

void appendSvgText(std::string& svg, const SetText& text, std::uint32_t rgb, double halo_pt,
                   std::uint32_t halo_rgb, std::array<bool, kTypeFaces>& used) {
  // Returning before the face is marked keeps a blank text from embedding a font nothing else
  // uses.
  bool any = false;
  for (const SetGlyph& glyph : text.glyphs) any = any || glyph.ink;
  if (!any || text.size_pt <= 0) return;
  used[static_cast<int>(text.face)] = true;
  // Every character at its own place (blanks too, so the text keeps them).
  svg += "<text xml:space=\"preserve\" x=\"";
  for (std::size_t i = 0; i < text.glyphs.size(); ++i) {
    if (i > 0) svg += ' ';
    svg += number(text.glyphs[i].x_pt);
  }
  svg += "\" y=\"";
  bool lifted = false;
  for (const SetGlyph& glyph : text.glyphs) lifted = lifted || glyph.dy_pt != 0;
  // A single y holds for the whole line; a list is written only when some glyph is raised. dy_pt
  // counts upwards and the page's y downwards, hence the minus: baseline 100 with dy 1.5 gives
  // 98.5.
  if (!lifted) svg += number(text.baseline_pt);
  for (std::size_t i = 0; lifted && i < text.glyphs.size(); ++i) {
    if (i > 0) svg += ' ';
    svg += number(text.baseline_pt - text.glyphs[i].dy_pt);
  }
  svg += std::string("\" font-family=\"") + familyList(text.face) +
         "\" font-size=\"" + number(text.size_pt) + "\"";
  if (text.face == TypeFace::condensed) svg += " font-stretch=\"condensed\"";
  svg += " fill=\"" + svgColour(rgb) + "\"";
  // A stroke is centred on the outline, so half its width falls outside: a halo of 0.7 needs a
  // stroke of 1.4.
  if (halo_pt > 0) {
    // The halo is the text's own stroke, painted under its fill.
    svg += " stroke=\"" + svgColour(halo_rgb) + "\" stroke-width=\"" + number(2 * halo_pt) +
           "\" stroke-linejoin=\"round\" paint-order=\"stroke\"";
  }
  svg += ">";
  appendEscaped(svg, text.utf8);
  svg += "</text>\n";
}

// After the magic come records up to the end: a length byte, the face's name, a four-byte size
// with the high byte first, then the font file.
bool readTypeFontFiles(std::string_view bytes, TypeFontFiles& files) {
  constexpr std::string_view kMagic = "nbfonts1";
  if (bytes.substr(0, kMagic.size()) != kMagic) return false;
  std::size_t at = kMagic.size();
  TypeFontFiles read;
  while (at < bytes.size()) {
    const std::size_t name_size = static_cast<unsigned char>(bytes[at]);
    // The loop keeps at below bytes.size(), so the subtraction cannot wrap.
    if (bytes.size() - at < 1 + name_size + 4) return false;
    const std::string_view name = bytes.substr(at + 1, name_size);
    at += 1 + name_size;
    std::size_t size = 0;
    for (int i = 0; i < 4; ++i) size = size << 8 | static_cast<unsigned char>(bytes[at + i]);
    at += 4;
    if (size == 0 || bytes.size() - at < size) return false;
    // A record with an unknown name is passed over; of two with the same name the later one stays.
    for (int k = 0; k < kTypeFaces; ++k) {
      // embeddedName is "netzbogen-" and the face's name.
      if (std::string_view(embeddedName(static_cast<TypeFace>(k))).substr(10) == name) {
        read[k] = bytes.substr(at, size);
      }
    }
    at += size;
  }
  // Filling a local array first leaves the caller's files untouched on each failing path.
  for (const std::string& file : read) {
    if (file.empty()) return false;
  }
  files = std::move(read);
  return true;
}

std::string svgFontFaces(const std::array<bool, kTypeFaces>& used, const TypeFontFiles* files) {
  std::string out;
  for (int k = 0; k < kTypeFaces; ++k) {
    if (!used[k]) continue;
    const TypeFaceData& data = typeFaceData(static_cast<TypeFace>(k));
    // Given files replace the compiled-in data for all faces; an empty entry does not fall back to
    // it.
    const auto* ttf = files ? reinterpret_cast<const unsigned char*>(files->at(k).data()) : data.ttf;
    const std::size_t ttf_size = files ? files->at(k).size() : data.ttfSize;
    if (ttf_size == 0) continue;
    if (out.empty()) out = "<style>\n";
    out += "@font-face { font-family: ";
    out += embeddedName(static_cast<TypeFace>(k));
    out += "; src: url(data:font/ttf;base64,";
    out += base64(ttf, ttf_size);
    out += ") format(\"truetype\"); }\n";
  }
  if (!out.empty()) out += "</style>\n";
  return out;
}

}  // namespace nb
