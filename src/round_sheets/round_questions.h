// SPDX-License-Identifier: GPL-2.0-or-later
// The questions of the round chart papers: one question a text row under
// the standing menu, its prompt in font 34 with the answer at column 70, as
// the rows of menu items 7 to 9 ask them.  Answers go to the caller, who
// judges them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "item_common/program.h"

namespace nb {

// Writes the UTF-8 German `prompt` (translated) on text row `row` (1..30) and reads one answer
// line at column 70 (no question mark, line end).  Returns the line as typed.
std::string askRoundLine(Program& program, int row, std::string_view prompt);

// Writes the prompt and waits at (row, 70) for one of its letters in the
// language in effect (`keys` are the German ones, lower case; the
// upper-case key counts the same), or Esc or 0.  Other keys are not taken:
// the mark keeps blinking.  Echoes the letter in lower case and returns
// the German letter of its choice, or nothing for Esc and 0 (the dialog
// ends).
std::optional<char> askRoundKey(Program& program, int row, std::string_view prompt,
                                std::string_view keys);

// The number at the start of a line (Display::readNumber), or nothing when
// that is 0: empty, unreadable and 0 answers cancel the dialog.
std::optional<float> countAnswer(std::string_view line);

}  // namespace nb
