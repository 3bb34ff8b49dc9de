// The two help pages on F1 and F2: they overlay the lower band of whatever
// the screen shows, wait for a key, blank the band and return.
#pragma once

#include "shell/program.h"

namespace nb {

void showHelpPage1(Program& program);
void showHelpPage2(Program& program);

}  // namespace nb
