// SPDX-License-Identifier: GPL-2.0-or-later
// UTF-8 encoding and decoding of one character, inline so that the page module (loaded
// with dlopen, which sees only what the program exports) shares it with the
// display model.
#pragma once

#include <string>
#include <string_view>

namespace nb {

// Appends the UTF-8 bytes of `c` (the program's characters stay below
// U+10000).
inline void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes the UTF-8 character at `at` of `text` into `out`; returns its
// length in bytes, or 0 where the bytes there are no well-formed character:
// a stray or missing continuation byte, an overlong form ("C0 AF" for "/"),
// a surrogate, or a code above U+10FFFF.  Input from outside (scripts,
// descriptions) must not smuggle a character past a check in another form.
inline int decodeUtf8(std::string_view text, std::size_t at, char32_t& out) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  const int length = lead < 0x80 ? 1
                     : (lead & 0xE0) == 0xC0 ? 2
                     : (lead & 0xF0) == 0xE0 ? 3
                     : (lead & 0xF8) == 0xF0 ? 4
                                             : 0;
  if (length == 0 || at + length > text.size()) return 0;
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kShortest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0;
  out = c;
  return length;
}

// `text` for a message: as it is up to `longest` bytes, else cut there (at
// a character's start) and marked "...", so a pasted page of text is not
// echoed whole; and always one line of well-formed UTF-8, each control
// character (a line break, an escape) and each byte of no character shown
// as "?".
inline std::string shortenedForMessage(std::string_view text, std::size_t longest = 60) {
  std::size_t cut = text.size();
  if (cut > longest) {
    cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string shown;
  for (std::size_t at = 0; at < cut;) {
    char32_t c = 0;
    const int length = decodeUtf8(text.substr(0, cut), at, c);
    const bool control = c < 32 || c == 0x7F || (c >= 0x80 && c < 0xA0);
    if (length == 0 || control) {
      shown += '?';
      at += length == 0 ? 1 : length;
      continue;
    }
    shown.append(text.substr(at, length));
    at += length;
  }
  if (cut < text.size()) shown.append("...");
  return shown;
}

}  // namespace nb
