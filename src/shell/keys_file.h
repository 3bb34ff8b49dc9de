// SPDX-License-Identifier: GPL-2.0-or-later
// --keys-file: a key script read from a file or from standard input, with
// a bound on its size, so no input (a folder, /dev/zero, a huge file) can
// make a run wait or grow.  --sheets reads its packs the same way.
#pragma once

#include <cstddef>
#include <string>

namespace nb {

// The largest key script a file may hold, in bytes.
inline constexpr std::size_t kLongestKeysFile_bytes = 1 << 20;

// Reads the key script `name` names: a regular file, or "-" for standard
// input, of at most kLongestKeysFile_bytes.  False and `error` set to a
// one-line message naming the option otherwise (an empty name, a folder,
// a device, a file too long, one that cannot be read and why).
bool readKeysFile(const std::string& name, std::string& keys, std::string& error);

// The same for any option that reads a file (--sheets): at most `limit`
// bytes, messages naming `option`.
bool readInputFile(const std::string& option, const std::string& name, std::size_t limit,
                   std::string& text, std::string& error);

}  // namespace nb
