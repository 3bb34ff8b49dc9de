// Menu items 1 to 4: one diagram per sheet.
#pragma once

#include "shell/program.h"

namespace nb {

// Runs menu item 1, 2, 3 or 4 from its dialog to the finished sheet; returns
// to the menu loop when cancelled or after the final key.
void runOneAxisSheet(Program& program, int item);

}  // namespace nb
