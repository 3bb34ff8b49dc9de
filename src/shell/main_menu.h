// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up and the main menu with its blinking key question.
#pragma once

#include "item_common/program.h"

namespace nb {

// Start-up in its order (notes, text kit and fonts, hot keys, graphics
// mode), then the menu loop.  Returns only by RunEnded (endProgram).
void startProgram(Program& program);

// Start-up in its order without the menu loop: a program ready for
// drawSheetRequest.
void prepareProgram(Program& program);

struct SheetRequest;
// Start-up, the sheet of `request` drawn, and after any key the menu loop,
// as a dialog's sheet returns to it.  Returns only by RunEnded.
[[noreturn]] void startProgramWithSheet(Program& program, const SheetRequest& request);

// Draws the whole menu screen from scratch (colours 8 and 63) and binds the
// hot keys to the help pages.
void drawMainMenu(Program& program);

// The one menu loop: draw the menu, ask the key at row 8, column 42, echo
// it, blank the lower area and dispatch.  Every item returns here.
[[noreturn]] void runMenuLoop(Program& program);

// The menu choice of a key: its digit 0..9, 0 for every other key.
int menuChoice(const Key& key);

}  // namespace nb
