// SPDX-License-Identifier: GPL-2.0-or-later
// UTF-8 encoding of one character, inline so that the page module (loaded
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

// `text` for a message: as it is up to `longest` bytes, else cut there (at
// a character's start) and marked "...", so a pasted page of text is not
// echoed whole.
inline std::string shortenedForMessage(std::string_view text, std::size_t longest = 60) {
  if (text.size() <= longest) return std::string(text);
  std::size_t cut = longest;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string shown(text.substr(0, cut));
  shown.append("...");
  return shown;
}

}  // namespace nb
