// SPDX-License-Identifier: GPL-2.0-or-later
// A whole run of the program on the headless back end.
#pragma once

#include "shell/command_line.h"

namespace nb {

// Runs the program with the key script of `command_line`, then writes the
// requested PNG and tone log.  Returns the exit status (0, 1 or 2); messages
// go to standard error.
int runHeadless(const CommandLine& command_line);

}  // namespace nb
