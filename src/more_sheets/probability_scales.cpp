// SPDX-License-Identifier: GPL-2.0-or-later
#include "more_sheets/probability_scales.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include <boost/math/distributions/normal.hpp>

#include "display/translation.h"

namespace nb {
namespace {

// Domain errors come back as NaN instead of exceptions: the callers only
// pass the tables' percentages, and the page's build keeps no throw path.
using QuietPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>>;

// The lines from `from` (exclusive) to `to` (exclusive) in steps of
// `step`, at `level`; in hundredths of a percent to keep the steps exact.
void addSteps(std::vector<ProbabilityLine>& lines, int from, int to, int step,
              ScaleLevel level) {
  for (int at = from + step; at < to; at += step) lines.push_back({at / 100.0, level});
}

void addLines(std::vector<ProbabilityLine>& lines, std::initializer_list<double> percents,
              ScaleLevel level) {
  for (double percent : percents) lines.push_back({percent, level});
}

// Rising order; a percentage listed twice (as labelled and in a step) keeps
// its first level: the labelled and coarse lines are added first.
std::vector<ProbabilityLine> sortedUnique(std::vector<ProbabilityLine> lines) {
  std::stable_sort(lines.begin(), lines.end(),
                   [](const ProbabilityLine& a, const ProbabilityLine& b) {
                     return a.percent < b.percent;
                   });
  std::vector<ProbabilityLine> unique;
  for (const ProbabilityLine& line : lines) {
    if (unique.empty() || std::fabs(unique.back().percent - line.percent) > 1e-9) {
      unique.push_back(line);
    }
  }
  return unique;
}

std::vector<ProbabilityLine> makeNormalLines() {
  using enum ScaleLevel;
  std::vector<ProbabilityLine> lower;
  addLines(lower, {0.01, 0.1, 0.5, 1, 2, 5, 10, 20, 30, 40}, labelled);
  addLines(lower, {0.02, 0.05, 0.2, 0.3, 1.5, 2.5, 3, 3.5, 4, 4.5, 6, 7, 8, 9, 15, 25, 35, 45},
           coarse);
  addLines(lower, {0.03, 0.04, 0.06, 0.07, 0.08, 0.09, 0.15, 0.25, 0.4}, fine);
  addSteps(lower, 50, 200, 10, fine);      // 0.6 .. 1.9
  addSteps(lower, 500, 1000, 50, fine);    // 5.5 .. 9.5
  addSteps(lower, 1000, 5000, 100, fine);  // 11 .. 49
  std::vector<ProbabilityLine> lines = sortedUnique(lower);
  // Mirrored about 50 %, which is labelled once.
  std::vector<ProbabilityLine> all = lines;
  all.push_back({50, labelled});
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    all.push_back({(10000 - std::lround(it->percent * 100)) / 100.0, it->level});
  }
  return all;
}

std::vector<ProbabilityLine> makeWeibullLines() {
  using enum ScaleLevel;
  std::vector<ProbabilityLine> lines;
  addLines(lines, {0.1, 0.2, 0.5, 1, 2, 3, 5, 10, 20, 30, 40, 50, 63.2, 70, 80, 90, 95, 99, 99.9},
           labelled);
  addSteps(lines, 10, 100, 10, coarse);      // 0.2 .. 0.9
  addSteps(lines, 300, 2000, 100, coarse);   // 4 .. 19
  addLines(lines, {25, 35, 45, 55, 60, 65, 75, 85, 99.5}, coarse);
  addSteps(lines, 9000, 9900, 100, coarse);  // 91 .. 98
  addLines(lines, {0.15, 0.25, 0.35, 0.45, 1.5, 2.5, 3.5, 4.5, 95.5, 96.5, 97.5, 98.5}, fine);
  addSteps(lines, 2000, 9000, 100, fine);    // 21 .. 89
  addSteps(lines, 9900, 9990, 20, fine);     // 99.2 .. 99.8
  std::vector<ProbabilityLine> all = sortedUnique(lines);
  // 63 and 64 % would stand within half a millimetre of the 63.2 % line.
  std::erase_if(all, [](const ProbabilityLine& line) {
    return line.percent == 63 || line.percent == 64;
  });
  return all;
}

}  // namespace

std::span<const ProbabilityLine> normalScaleLines() {
  static const std::vector<ProbabilityLine> lines = makeNormalLines();
  return lines;
}

std::span<const ProbabilityLine> weibullScaleLines() {
  static const std::vector<ProbabilityLine> lines = makeWeibullLines();
  return lines;
}

double normalScalePosition(double percent) {
  return boost::math::quantile(boost::math::normal_distribution<double, QuietPolicy>(),
                               percent / 100);
}

double weibullScalePosition(double percent) {
  // log1p keeps the small probabilities exact: -ln(1 - F) = -log1p(-F).
  return std::log(-std::log1p(-percent / 100));
}

std::string probabilityLabel(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", percent);
  std::string label = text;
  while (label.back() == '0') label.pop_back();
  if (label.back() == '.') label.pop_back();
  return withDecimalSeparator(label);
}

}  // namespace nb
