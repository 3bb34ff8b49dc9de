// SPDX-License-Identifier: GPL-2.0-or-later
// The answer tables of the further papers millimetre, probability,
// weibull and reactance (polar and smith are round_sheets/'s).
#pragma once

#include "item_common/sheet_answers.h"

namespace nb {

enum MillimetreAnswer { kMillimetreNumbers };
enum ProbabilityAnswer {
  kProbabilityAxis,
  kProbabilityX,
  kProbabilityTitle,
  kProbabilityDimension
};
enum WeibullAnswer { kWeibullX, kWeibullTitle, kWeibullDimension };
enum ReactanceAnswer {
  kReactanceStartHz,
  kReactanceHzDecades,
  kReactanceStartOhm,
  kReactanceOhmDecades,
  kReactanceTitle
};

// The most decades of a probability paper's log X axis (the table's
// highest is the linear axis's parts).
inline constexpr int kProbabilityLogDecades = 4;

const SheetKind& millimetreKind();
const SheetKind& probabilityKind();
const SheetKind& weibullKind();
const SheetKind& reactanceKind();

// The exponent of the power of ten at or below a start value above 0, held
// within [lowest, highest], as the reactance dialog takes it.
int startExponent(float answer, int lowest, int highest);

}  // namespace nb
