// SPDX-License-Identifier: GPL-2.0-or-later
#include "item_common/wait_key_then_menu.h"

namespace nb {

void waitKeyThenMenu(Program& program) {
  Display& d = program.display;
  // A finished sheet: a script may well end here.
  const WaitingAt finished(d, "");
  d.noteSheetFinished();
  program.sheetWaiting = true;
  while (!d.keyWaiting()) d.waitPass();
  program.sheetWaiting = false;
  while (!d.pollKey().empty()) {
  }
}

}  // namespace nb
