// SPDX-License-Identifier: GPL-2.0-or-later
// UTF-8 encoding of one character, inline so that the page module (loaded
// with dlopen, which sees only what the program exports) shares it with the
// display model.
#pragma once

#include <string>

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

}  // namespace nb
