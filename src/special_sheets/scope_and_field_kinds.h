// SPDX-License-Identifier: GPL-2.0-or-later
// The answer tables of menu items 7 to 9: scope, quadrants-centre and
// quadrants-free.
#pragma once

#include "item_common/sheet_answers.h"

namespace nb {

enum ScopeAnswer { kScopeScreens, kScopeArrangement, kScopeBackground, kScopeGrid };
enum CentreFieldAnswer { kCentreWidth, kCentreHeight, kCentreXDivisions, kCentreYDivisions };
enum FreeFieldAnswer {
  kFreeWidth,
  kFreeHeight,
  kFreeXDivisions,
  kFreeYDivisions,
  kFreeXAxis,
  kFreeYAxis
};

const SheetKind& scopeKind();
const SheetKind& centreFieldKind();
const SheetKind& freeFieldKind();

}  // namespace nb
