// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/backends/pc_keys.h"

namespace nb::pckeys {

// Maps keys to PC scan codes with a table, a switch and plain arithmetic; nothing is stored
// between calls, and 0 means the key has no code here. Letters must arrive in lower case, as
// capitals give 0.
int letterScanCode(char32_t letter) {
  static constexpr unsigned char kLetters[26] = {
      30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,   // a..m
      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};  // n..z
  if (letter >= U'a' && letter <= U'z') return kLetters[letter - U'a'];
  return 0;
}

int altDigitScanCode(char32_t digit) {
  // '0' follows '9' in the code order, so it needs its own case.
  if (digit >= U'1' && digit <= U'9') return 120 + static_cast<int>(digit - U'1');
  if (digit == U'0') return 129;
  return 0;
}

int navigationScanCode(NavigationKey key) {
  switch (key) {
    case NavigationKey::Home: return 71;
    case NavigationKey::Up: return 72;
    case NavigationKey::PageUp: return 73;
    case NavigationKey::Left: return 75;
    case NavigationKey::Right: return 77;
    case NavigationKey::End: return 79;
    case NavigationKey::Down: return 80;
    case NavigationKey::PageDown: return 81;
    case NavigationKey::Insert: return 82;
    case NavigationKey::Delete: return 83;
  }
  return 0;
}

int functionScanCode(int number, bool alt, bool ctrl, bool shift) {
  if (number < 1 || number > 12) return 0;
  const int index = number - 1;  // 0..11
  // Each modifier has its own run of ten codes: Ctrl+F3 has index 2 and gives 96.
  if (index < 10) {
    if (alt) return 104 + index;
    if (ctrl) return 94 + index;
    if (shift) return 84 + index;
    return 59 + index;
  }
  // F11 and F12 lie outside those runs, in pairs from 133: Alt+F12 gives 140.
  const int f11 = index - 10;  // 0 for F11, 1 for F12
  if (alt) return 139 + f11;
  if (ctrl) return 137 + f11;
  if (shift) return 135 + f11;
  return 133 + f11;
}

}  // namespace nb::pckeys
