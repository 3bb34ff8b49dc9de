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
  enum class Kind { kPress, kWait, kShot };
  Kind kind = Kind::kPress;
  std::vector<Key> keys;        // kPress: one key, or all keys of a burst
  std::uint64_t waitTicks = 0;  // kWait
  std::string shotPath;         // kShot
};

// Parses a UTF-8 key script.  On a malformed script returns false and sets
// `error` to a one-line message naming what is wrong and where.
bool parseKeyScript(std::string_view script, std::vector<ScriptItem>& items,
                    std::string& error);

}  // namespace nb
