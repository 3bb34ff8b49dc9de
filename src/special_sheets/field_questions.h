// SPDX-License-Identifier: GPL-2.0-or-later
// The size and count questions of the four-quadrant fields: numeric
// question rows that cancel the item on an answer of 0.
#pragma once

#include <span>

#include "item_common/program.h"

namespace nb {

struct FieldQuestion {
  int row;
  const char* prompt;  // UTF-8
  float* answer;
  int boxShortening = 0;
};

// Asks the numeric question rows in order.  False as soon as one answer
// equals 0: the caller returns to the menu.
bool askFieldQuestions(Program& program, std::span<const FieldQuestion> questions);

}  // namespace nb
