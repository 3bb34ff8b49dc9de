// Menu items 8 and 9: four-quadrant fields.
#pragma once

#include "shell/program.h"

namespace nb {

// Runs menu item 8 (axes through the middle) from its questions to the
// finished sheet.
void runCentreAxesField(Program& program);

// Runs menu item 9 (freely placed axes) from its questions to the finished
// sheet.
void runFreeAxesField(Program& program);

}  // namespace nb
