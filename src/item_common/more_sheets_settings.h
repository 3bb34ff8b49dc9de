// SPDX-License-Identifier: GPL-2.0-or-later
// The answers of the "Weitere Netze" kinds, kept for the next run of the
// same kind like the records of items 1 to 9.
#pragma once

#include <string>

namespace nb {

struct MillimetreSettings {
  bool centimetreNumbers = true;
};

// Normal and log-normal paper share the record: logX picks the X axis.
struct ProbabilitySettings {
  bool logX = false;
  int xCount = 10;  // divisions (linear) or decades (log)
  std::string titleText, xDimensionText;
};

struct WeibullSettings {
  int xDecades = 2;
  std::string titleText, xDimensionText;
};

struct ReactanceSettings {
  int firstHzExponent = 1;    // the X axis starts at 10^this Hz
  int hzDecades = 5;
  int firstOhmExponent = -1;  // the Y axis starts at 10^this ohms
  int ohmDecades = 5;
  std::string titleText;
};

}  // namespace nb
