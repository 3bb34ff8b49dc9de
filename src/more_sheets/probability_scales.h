// SPDX-License-Identifier: GPL-2.0-or-later
// Where the lines of the probability papers lie: the normal scale at the
// standard normal quantile of the probability, the Weibull scale at
// ln(-ln(1 - F)).  The quantiles come from Boost.Math.
#pragma once

#include <span>
#include <string>

namespace nb {

// How a line of a probability scale is ruled: labelled ("0,01", "99,9"),
// an unlabelled line of the coarse set between labelled ones, or one of
// the fine set between those.  Between two labelled lines the screen shows
// the coarse set only when all its lines stay 2 pixels apart, and the fine
// set only with the coarse one and on the same terms; the rest is for the
// page alone.
enum class ScaleLevel { labelled, coarse, fine };

// One line of a probability scale: the probability in percent and its level.
struct ProbabilityLine {
  double percent;
  ScaleLevel level;
  bool labelled() const { return level == ScaleLevel::labelled; }
};

// The normal paper's lines from 0.01 % to 99.99 % in rising order; the two
// ends are the sheet's edges.  Mirrored about 50 %: labelled at 0.01, 0.1,
// 0.5, 1, 2, 5, 10, 20 ... 50 ... 99.99; coarse at 0.02, 0.05, 0.2, 0.3,
// the half percents from 1.5 to 4.5, every percent from 6 to 9, 15, 25, 35,
// 45; fine at the other hundredths to 0.1, 0.15, 0.25, 0.4, the tenths
// from 0.6 to 1.9, the half percents from 5.5 to 9.5 and every percent
// from 11 to 49.
std::span<const ProbabilityLine> normalScaleLines();

// The Weibull paper's lines from 0.1 % to 99.9 %, rising: labelled at 0.1,
// 0.2, 0.5, 1, 2, 3, 5, 10, 20 ... 50, 63.2, 70, 80, 90, 95, 99, 99.9;
// coarse at every tenth to 1, every percent from 4 to 19, 25, 35, 45, 55,
// 60, 65, 75, 85, every percent from 91 to 98 and 99.5; fine at 0.15 to
// 0.45 and 1.5 to 4.5 in half steps, the other whole percents from 21 to
// 89 but 63 and 64, the half percents from 95.5 to 98.5 and 99.2 to 99.8 in
// steps of 0.2.
std::span<const ProbabilityLine> weibullScaleLines();

// The standard normal quantile of `percent` / 100 (percent in (0, 100)).
double normalScalePosition(double percent);

// ln(-ln(1 - percent / 100)) (percent in (0, 100)).
double weibullScalePosition(double percent);

// "0,01", "5", "99,99": the number (a percentage, a slope) with a decimal
// comma and at most two decimals, without trailing zeros.
std::string probabilityLabel(double percent);

}  // namespace nb
