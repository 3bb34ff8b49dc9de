// SPDX-License-Identifier: GPL-2.0-or-later
// The common end of every finished sheet of menu items 1 to 9.
#pragma once

#include "item_common/program.h"

namespace nb {

// Waits for a key (the sheet stays untouched), then discards it and every
// key typed ahead.  The menu loop redraws the menu when the item returns.
void waitKeyThenMenu(Program& program);

}  // namespace nb
