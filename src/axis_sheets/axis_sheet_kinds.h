// SPDX-License-Identifier: GPL-2.0-or-later
// The answer tables of menu items 1 to 6: the one-axis kinds log-lin,
// log-log, lin-lin, lin-log and the two-diagram kinds two-lin-lin and
// two-log-lin.  Both families build their rows from the same forms.
#pragma once

#include "item_common/sheet_answers.h"

namespace nb {

// The rows of a one-axis table, in the order the dialog asks them.
enum OneAxisAnswer { kOneAxisPlacement, kOneAxisY, kOneAxisX, kOneAxisTitle, kOneAxisDimension };

// The rows of a two-diagram table, in the order the dialog asks them.
enum TwoDiagramAnswer {
  kUpperPlacement,
  kLowerPlacement,
  kUpperY,
  kUpperX,
  kLowerY,
  kLowerX,
  kUpperTitle,
  kLowerTitle
};

// The kind of menu item 1..4 and 5..6 (any other number gives item 1's
// or item 5's).
const SheetKind& oneAxisKind(int item);
const SheetKind& twoDiagramKind(int item);

}  // namespace nb
