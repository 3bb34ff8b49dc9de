// SPDX-License-Identifier: GPL-2.0-or-later
// PC keyboard codes shared by the back ends that read a real keyboard (the
// window and the browser page): scan codes of letters, digits, the cursor
// block and the function keys.  No platform types, so each back end maps
// its own key names onto these.
#pragma once

namespace nb::pckeys {

// The scan code Shift+Tab sends (with code 0 before it).
inline constexpr int kShiftTabScanCode = 15;

// PC scan code of the letter key 'a'..'z' (lower case), or 0.
int letterScanCode(char32_t letter);

// Alt + digit on a PC: '1'..'9' -> 120..128, '0' -> 129; 0 for any other.
int altDigitScanCode(char32_t digit);

// The keys of the cursor block.
enum class NavigationKey { Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete };

// Scan code of a cursor-block key (the keypad's, NumLock off, are the same).
int navigationScanCode(NavigationKey key);

// Scan code of F`number` (1..12) with the PC's shifted codes; Alt counts
// before Ctrl before Shift, as the BIOS checks them.  0 for other numbers.
int functionScanCode(int number, bool alt, bool ctrl, bool shift);

}  // namespace nb::pckeys
