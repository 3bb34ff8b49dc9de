// SPDX-License-Identifier: GPL-2.0-or-later
// The look both menus share: the white screen with its frame, title bar,
// the two rules and the banner strip.  Each menu writes its own texts
// between the two halves.
#pragma once

#include "item_common/program.h"

namespace nb {

// Clears the screen, sets colours 8 and 63 and draws the title bar.
void drawMenuBackground(Program& program);

// The outline, the rule under the title bar, the rules at y 295 and 463 and
// the banner strip; drawn after the texts so the lines stay whole.
void drawMenuRules(Program& program);

}  // namespace nb
