// SPDX-License-Identifier: GPL-2.0-or-later
// Where the lines of the probability papers lie: the normal scale at the
// standard normal quantile of the probability, the Weibull scale at
// ln(-ln(1 - F)).  The quantiles come from Boost.Math.
#pragma once

#include <span>
#include <string>

namespace nb {

// One line of a probability scale: the probability in percent and
// whether it carries a label ("0,01", "99,9").
struct ProbabilityLine {
  double percent;
  bool labelled;
};

// The normal paper's lines from 0.01 % to 99.99 % in rising order; the two
// ends are the sheet's edges.
std::span<const ProbabilityLine> normalScaleLines();

// The Weibull paper's lines from 0.1 % to 99.9 %, rising.
std::span<const ProbabilityLine> weibullScaleLines();

// The standard normal quantile of `percent` / 100 (percent in (0, 100)).
double normalScalePosition(double percent);

// ln(-ln(1 - percent / 100)) (percent in (0, 100)).
double weibullScalePosition(double percent);

// "0,01", "5", "99,99": the number (a percentage, a slope) with a decimal
// comma and at most two decimals, without trailing zeros.
std::string probabilityLabel(double percent);

}  // namespace nb
