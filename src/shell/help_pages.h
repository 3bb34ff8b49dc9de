// SPDX-License-Identifier: GPL-2.0-or-later
// The two help pages on F1 and F2: they overlay the lower band of whatever
// the screen shows, wait for a key, blank the band and return.
#pragma once

#include "item_common/program.h"

namespace nb {

// F1: what the program does.  Draws the rule and the text over y 341..462
// and the prompt in the banner strip, waits for a key (consumed), then
// blanks y 341..462 and x 1..200 of the strip and returns.
void showHelpPage1(Program& program);

// F2: resolution and screen capture; the same band, ending and blanking.
void showHelpPage2(Program& program);

}  // namespace nb
