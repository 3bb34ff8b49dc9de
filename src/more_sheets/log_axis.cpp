// SPDX-License-Identifier: GPL-2.0-or-later
#include "more_sheets/log_axis.h"

#include <cmath>

namespace nb {
namespace {

// Builds short labels for powers of ten and draws the inner lines of logarithmic axes. Both label
// functions split the exponent into a group of three, which picks the SI prefix, and a remainder
// of 0 to 2, which gives the number of zeros; groups outside the prefix table fall back to E
// notation. The line drawing does not use the labels and keeps no state between calls.
constexpr int kFirstGroup = -8, kLastGroup = 8;

// The SI prefix of 10^(3 group), group -8 (y) .. 8 (Y); code page 437.
std::string prefixOf(int group) {
  static const char* const kPrefixes[] = {"y", "z", "a", "f", "p", "n", "\xE6", "m", "",
                                          "k", "M", "G", "T", "P", "E", "Z", "Y"};
  // Callers check hasPrefix first; group -8 maps to index 0 and group 0 to index 8, the empty
  // prefix.
  return kPrefixes[group - kFirstGroup];
}

bool hasPrefix(int group) { return group >= kFirstGroup && group <= kLastGroup; }

int groupOf(int exponent) {
  // Rounds down, not toward zero, so the remainder is never negative: -5 gives group -2 and
  // remainder 1, where integer division would leave -2 as a string length.
  return static_cast<int>(std::floor(exponent / 3.0));
}

}  // namespace

std::string decadeLabel(int exponent) {
  const int group = groupOf(exponent);
  if (!hasPrefix(group)) return "1E" + std::to_string(exponent);
  std::string label = "1";
  label.append(static_cast<std::size_t>(exponent - 3 * group), 'O');
  label += prefixOf(group);
  return label;
}

std::string prefixedValue(int mantissa, int exponent, const std::string& unit) {
  const int group = groupOf(exponent);
  if (!hasPrefix(group)) return std::to_string(mantissa) + "E" + std::to_string(exponent) + unit;
  std::string label = std::to_string(mantissa);
  label.append(static_cast<std::size_t>(exponent - 3 * group), '0');
  label += prefixOf(group);
  label += unit;
  return label;
}

void drawLogAxisLines(Display& display, bool vertical_lines, bool upward, double start,
                      double decade_px, int decades, double across_from, double across_to,
                      int main_colour, int thin_colour, std::optional<LineRole> only) {
  const double direction = upward ? -1 : 1;
  for (int decade = 0; decade < decades; ++decade) {
    for (int step = 1; step <= 9; ++step) {
      if (decade == 0 && step == 1) continue;  // the frame
      // With decade_px 100, step 2 lies about 30 pixels past its boundary and step 5 about 70.
      const double at = start + direction * decade_px * (decade + std::log10(step));
      const LineRole role = step == 1 ? LineRole::main : LineRole::thin;
      if (only && *only != role) continue;
      const int colour = step == 1 ? main_colour : thin_colour;
      const auto a = static_cast<float>(at);
      const auto from = static_cast<float>(across_from), to = static_cast<float>(across_to);
      if (vertical_lines) {
        display.drawLine(a, from, a, to, colour, std::nullopt, role);
      } else {
        display.drawLine(from, a, to, a, colour, std::nullopt, role);
      }
    }
  }
}

}  // namespace nb
