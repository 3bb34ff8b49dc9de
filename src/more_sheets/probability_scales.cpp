// SPDX-License-Identifier: GPL-2.0-or-later
#include "more_sheets/probability_scales.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <boost/math/distributions/normal.hpp>

namespace nb {
namespace {

// Domain errors come back as NaN instead of exceptions: the callers only
// pass the tables' percentages, and the page's build keeps no throw path.
using QuietPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>>;

constexpr ProbabilityLine kNormalLines[] = {
    {0.01, true}, {0.02, false}, {0.05, false}, {0.1, true},  {0.2, false}, {0.5, true},
    {1, true},    {2, true},     {3, false},    {5, true},    {10, true},   {15, false},
    {20, true},   {30, true},    {40, true},    {50, true},   {60, true},   {70, true},
    {80, true},   {85, false},   {90, true},    {95, true},   {97, false},  {98, true},
    {99, true},   {99.5, true},  {99.8, false}, {99.9, true}, {99.95, false}, {99.98, false},
    {99.99, true},
};

constexpr ProbabilityLine kWeibullLines[] = {
    {0.1, true},  {0.2, true},  {0.3, false}, {0.5, true},  {0.7, false}, {1, true},
    {2, true},    {3, true},    {5, true},    {7, false},   {10, true},   {15, false},
    {20, true},   {30, true},   {40, true},   {50, true},   {63.2, true}, {70, true},
    {80, true},   {90, true},   {95, true},   {99, true},   {99.9, true},
};

}  // namespace

std::span<const ProbabilityLine> normalScaleLines() { return kNormalLines; }
std::span<const ProbabilityLine> weibullScaleLines() { return kWeibullLines; }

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
  for (char& c : label) {
    if (c == '.') c = ',';
  }
  return label;
}

}  // namespace nb
