// Menu item 7: oscilloscope screens.
#pragma once

#include "shell/program.h"

namespace nb {

// Runs menu item 7 from its questions to the finished sheet.
void runScopeSheet(Program& program);

}  // namespace nb
