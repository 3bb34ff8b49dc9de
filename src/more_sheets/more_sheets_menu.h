// SPDX-License-Identifier: GPL-2.0-or-later
// The "Weitere Netze" menu of --more-sheets: the further chart papers,
// each under its own key, in the look of the main menu.
#pragma once

#include <span>

#include "item_common/program.h"

namespace nb {

// One kind in the menu: its key, its menu text (UTF-8) and what runs it
// (its dialog, the sheet and the wait for a key).
struct MoreSheetsRow {
  char key;
  const char* text;
  void (*run)(Program&);
};

// The rows in menu order.
std::span<const MoreSheetsRow> moreSheetsRows();

// The main menu's letter of this menu, lower case ("w" in German).
std::string moreSheetsMenuLetter();
// True for that letter in either case.
bool isMoreSheetsMenuKey(const Key& key);

// Draws the menu from scratch.
void drawMoreSheetsMenu(Program& program);

// Shows the menu and runs the chosen kinds until Esc or 0; then returns to
// the main menu loop.  Keys that name no row are not taken.
void runMoreSheetsMenu(Program& program);

}  // namespace nb
