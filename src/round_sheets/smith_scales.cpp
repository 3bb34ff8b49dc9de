// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/smith_scales.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "display/translation.h"

namespace nb {
namespace {

// Both ends are included when the range is a whole number of steps: steps(0.05, 0.1, 0.05) gives
// 0.05 and 0.1. The step must be positive, as the loop ends only once a value passes `to`.
std::vector<double> steps(double from, double to, double step) {
  std::vector<double> out;
  for (int k = 0;; ++k) {
    // Multiplied afresh for each value, so rounding errors don't add up along the scale.
    const double v = from + k * step;
    // The small tolerance keeps the last value when it lands a hair above `to`.
    if (v > to + step * 1e-6) break;
    // Rounding to thousandths drops the binary residue; steps finer than 0.001 would yield
    // duplicates.
    out.push_back(std::round(v * 1000) / 1000);
  }
  return out;
}

// Keeps the order given, neither sorting nor removing duplicates, so callers pass ascending ranges
// that don't overlap.
std::vector<double> joined(std::initializer_list<std::vector<double>> parts) {
  std::vector<double> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace

const std::vector<std::pair<RadialScale, RadialScale>>& radialScaleRows() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const auto rows = [] {
    auto swr = [](double s) { return (s - 1) / (s + 1); };
    // Labelled values come before ticks, and neither list contains the other: on the first scale 2
    // is in both, 1 only labelled.
    return std::vector<std::pair<RadialScale, RadialScale>>{
      {{N_("Stehwellenverhältnis"), true, swr, {1, 1.5, 2, 3, 4, 5, 10, 20},
        joined({steps(1.1, 2, 0.1), steps(2.2, 3, 0.2), steps(3.5, 10, 0.5), {12, 15, 30, 50, 100}})},
       {N_("Reflexionsfaktor Spannung"), false, [](double g) { return g; },
        {0, 0.2, 0.4, 0.6, 0.8, 1}, steps(0.01, 1, 0.01)}},
      {{N_("Stehwellenverhältnis in dB"), true,
        [swr](double db) { return swr(std::pow(10.0, db / 20)); },
        {0, 1, 2, 3, 4, 6, 8, 10, 15, 20, 30}, joined({steps(0.5, 10, 0.5), steps(12, 30, 2), {40}})},
       {N_("Reflexionsfaktor Leistung"), false, [](double q) { return std::sqrt(std::max(0.0, q)); },
        {0, 0.01, 0.1, 0.2, 0.3, 0.5, 0.7, 1}, joined({steps(0.01, 0.1, 0.01), steps(0.15, 1, 0.05)})}},
      {{N_("Rückflussdämpfung in dB"), true, [](double db) { return std::pow(10.0, -db / 20); },
        {0, 1, 2, 3, 4, 5, 6, 8, 10, 15, 20, 30}, joined({steps(0.5, 10, 0.5), steps(11, 20, 1), {25, 40}})},
       {N_("Fehlanpassungsverlust in dB"), false,
        [](double db) { return std::sqrt(std::max(0.0, 1 - std::pow(10.0, -db / 10))); },
        {0, 0.1, 0.5, 1, 2, 3, 5, 10}, joined({steps(0.05, 0.1, 0.05), steps(0.2, 1, 0.1), steps(1.5, 10, 0.5), {15, 20}})}},
      {{N_("Dämpfung in dB (einfach)"), true, [](double db) { return std::pow(10.0, -db / 10); },
        {0, 1, 2, 3, 4, 5, 7, 10, 15}, joined({steps(0.2, 5, 0.2), steps(5.5, 10, 0.5), {12, 20}})},
       {N_("Transmissionsfaktor Spannung"), false, [](double t) { return t - 1; },
        {1, 1.2, 1.4, 1.6, 1.8, 2}, steps(1.02, 2, 0.02)}},
    };
  }();
  return rows;
}

}  // namespace nb
