// Menu items 5 and 6: two diagrams on one sheet.
#pragma once

#include "shell/program.h"

namespace nb {

// Runs menu item 5 or 6 from its dialog to the finished sheet; returns to
// the menu loop when cancelled or after the final key.
void runTwoDiagramSheet(Program& program, int item);

}  // namespace nb
