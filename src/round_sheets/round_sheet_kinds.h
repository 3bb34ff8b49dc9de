// SPDX-License-Identifier: GPL-2.0-or-later
// The answer tables of the round papers: polar and smith.
#pragma once

#include "item_common/sheet_answers.h"

namespace nb {

enum PolarAnswer {
  kPolarRayStep,
  kPolarZero,
  kPolarDirection,
  kPolarRings,
  kPolarDivisions,
  kPolarDecades,
  kPolarFloor,
  kPolarTitle
};
enum SmithAnswer { kSmithGrid, kSmithReference, kSmithRadialScales, kSmithTitle };

const SheetKind& polarKind();
const SheetKind& smithKind();

// The dialog's rule for the innermost ring's depth: 40 and -40 mean the
// same, in steps of 10 dB from 10 to 60.
int floorDecibels(float answer);

}  // namespace nb
