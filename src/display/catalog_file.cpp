// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/catalog_file.h"

#include <cstdint>

namespace nb {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

// A little- or big-endian word at `at`; false when it lies outside.
bool word(std::string_view bytes, std::size_t at, bool swapped, std::uint32_t& value) {
  if (at > bytes.size() || bytes.size() - at < 4) return false;
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(swapped ? i : 3 - i)]);
    v = (v << 8) | byte;
  }
  value = v;
  return true;
}

// The string a table entry names, up to its first NUL (a plural's first
// form); false when it lies outside the bytes.
bool entry(std::string_view bytes, std::size_t table, std::uint32_t index, bool swapped,
           std::string& text) {
  std::uint32_t length = 0, offset = 0;
  const std::size_t at = table + static_cast<std::size_t>(index) * 8;
  if (!word(bytes, at, swapped, length) || !word(bytes, at + 4, swapped, offset)) return false;
  if (offset > bytes.size() || bytes.size() - offset < length) return false;
  const std::string_view whole = bytes.substr(offset, length);
  text.assign(whole.substr(0, whole.find('\0')));
  return true;
}

}  // namespace

bool readCatalog(std::string_view bytes, std::unordered_map<std::string, std::string>& messages) {
  std::uint32_t magic = 0;
  if (!word(bytes, 0, false, magic) || (magic != kMagic && magic != kSwappedMagic)) return false;
  const bool swapped = magic == kSwappedMagic;
  std::uint32_t count = 0, originals = 0, translations = 0;
  if (!word(bytes, 8, swapped, count) || !word(bytes, 12, swapped, originals) ||
      !word(bytes, 16, swapped, translations)) {
    return false;
  }
  // Each entry takes 8 bytes of its table; a count beyond the file is bad.
  if (count > bytes.size() / 16) return false;
  std::unordered_map<std::string, std::string> read;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string original, translation;
    if (!entry(bytes, originals, i, swapped, original) ||
        !entry(bytes, translations, i, swapped, translation)) {
      return false;
    }
    if (!original.empty()) read.emplace(std::move(original), std::move(translation));
  }
  messages = std::move(read);
  return true;
}

}  // namespace nb
