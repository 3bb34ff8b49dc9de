// SPDX-License-Identifier: GPL-2.0-or-later
// Menu choice 0: the question whether to leave the program, with its cues.
#pragma once

#include "item_common/program.h"

namespace nb {

// Asks, with the opening cue; ends the run (RunEnded) unless the answer is
// "n" or "N", in which case it returns to the menu loop.
void confirmExit(Program& program);

}  // namespace nb
