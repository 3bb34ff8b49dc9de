// SPDX-License-Identifier: GPL-2.0-or-later
// The three question forms of the axis sheet dialogs and their one rule.
// Questions are written at fixed text cells over whatever stands there;
// answers go straight into the caller's settings.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "display/display.h"

namespace nb {

// Key question at (row, column): the blinking mark until a key comes, then
// the key echoed in the mark's cell.  Every key is accepted.
Key askKeyQuestion(Display& display, int row, int column);

// The letters of the placement (bottom, middle, top) in the language in
// effect: "umo" in German.
std::string placementLetters();
// The placement key question: like askKeyQuestion, but a key other than
// the three placement letters (either case) is not taken: the mark keeps
// blinking and nothing is echoed until one of those six keys is pressed.
// Returns the German letter (u, m or o) in the case typed.
Key askPlacementKey(Display& display, int row, int column);

// Writes the question pieces (German, code page 437; each translated) one
// after another from (row, column), each under the fit rule, reads an
// answer line after them (no "? " added, line end) and returns its number (0 for an empty or unreadable line).
float askNumberAt(Display& display, int row, int column,
                  std::initializer_list<std::string_view> question_pieces);

// askNumberAt with a question of an answer table (German UTF-8,
// translated): the pieces before and after "{unit}" with `unit_word`
// (German, translated) between them.
float askCountAt(Display& display, int row, int column, std::string_view question,
                 std::string_view unit_word);

// Moves to (row, column), reads an answer line behind `prompt` (German,
// code page 437; translated) and "? "
// (line end) and returns its text answer.
std::string askTextAt(Display& display, int row, int column, std::string_view prompt);

// The cancel rule of every count question: exactly 0 ends the dialog.
inline bool cancelsDialog(float count) { return count == 0; }

// Column where a centred title starts: 2 + floor((80 - length) / 2), held
// at 1 for titles longer than 82 characters, which then run on from there.
float titleColumnFor(std::string_view title);

}  // namespace nb
