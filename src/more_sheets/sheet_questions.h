// SPDX-License-Identifier: GPL-2.0-or-later
// The questions of the further kinds, in the form of the axis sheet
// dialogs: a question at a text cell, the answer line behind it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "display/display.h"

namespace nb {

// Writes the UTF-8 German `question` (translated) at (row, 2), reads an answer line behind it
// (no "? " added, line end) and returns its number: 0 for an empty or
// unreadable line, which cancels every dialog of these kinds.
float askSheetNumber(Display& display, int row, std::string_view question);

// A count question: 0 (or no number) gives nothing, the dialog ends;
// any other answer is rounded to a whole number and held within
// [lowest, highest].
std::optional<int> askSheetCount(Display& display, int row, std::string_view question,
                                 int lowest, int highest);

// A start value question: 0 (or no number) gives nothing; a negative
// answer is refused (the row is blanked and asked again); a positive one
// gives the exponent of the power of ten at or below it, held within
// [lowest, highest].
std::optional<int> askSheetDecade(Display& display, int row, std::string_view question,
                                  int lowest, int highest);

// Writes `question` (German UTF-8, translated) at (row, 2) and waits
// behind it for one of its letters in the language in effect (`choices`
// are the German ones, lower case; either case is taken), or Esc or 0;
// other keys are not taken.  Echoes the key typed and returns the German
// letter of its choice, or nothing for Esc and 0 (the dialog ends).
std::optional<char> askSheetChoice(Display& display, int row, std::string_view question,
                                   std::string_view choices);

// Reads a text answer behind the UTF-8 German `prompt` (translated) and "? " at (row, 2).
std::string askSheetText(Display& display, int row, std::string_view prompt);

// Column where a title of this length starts centred: as on the axis
// sheets, 2 + floor((80 - length) / 2), at least 1.
int sheetTitleColumn(std::string_view title);

// The part of `title` that row 1 holds from sheetTitleColumn: a longer
// title would wrap onto the sheet.
std::string titleOnRow(const std::string& title);

}  // namespace nb
