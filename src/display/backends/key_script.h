// SPDX-License-Identifier: GPL-2.0-or-later
// Key scripts of the headless runner: the keys a person would press, one
// after another, with waits, bursts and screen shots between them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display/backend.h"

namespace nb {

struct ScriptItem {
  // kShot writes the screen to shotPath; kPage adds it to the page book.
  enum class Kind { kPress, kWait, kShot, kPage };
  Kind kind = Kind::kPress;
  std::vector<Key> keys;        // kPress: one key, or all keys of a burst
  std::uint64_t waitTicks = 0;  // kWait
  std::string shotPath;         // kShot
};

// Parses a UTF-8 key script.  On a malformed script returns false and sets
// `error` to a one-line message naming what is wrong and where.
bool parseKeyScript(std::string_view script, std::vector<ScriptItem>& items,
                    std::string& error);

// True when a {shot FILE} is a PNG snapshot: FILE ends in ".png" (any case).
// Other shots are pages; the caller checks their extension.
bool isPngShotPath(std::string_view path);

}  // namespace nb
