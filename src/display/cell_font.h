// SPDX-License-Identifier: GPL-2.0-or-later
// The 8 x 16 code page 437 character shapes of the text grid, compiled into
// the program from the system's console font at build time.
#pragma once

namespace nb {

// kCellFont[code][row]: bit 7 is the leftmost pixel of the row.
extern const unsigned char kCellFont[256][16];

}  // namespace nb
