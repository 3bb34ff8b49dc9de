// SPDX-License-Identifier: GPL-2.0-or-later
// The Smith chart's radial scales: what each scale reads and where its
// values lie along the radius (|reflection coefficient| 0 at the centre,
// 1 at the outer circle).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace nb {

// One radial scale: from the chart's centre to the outer circle's radius,
// to the left or to the right, with ticks at `ticks`, the longer ones
// labelled.
struct RadialScale {
  const char* name;  // UTF-8
  bool left;
  std::function<double(double)> magnitude;  // the reflection coefficient of a value
  std::vector<double> labelled, ticks;
};

// The rows under the chart, top to bottom, each a scale to the left and
// one to the right: standing-wave ratio (and in dB), return loss and the
// one-way attenuation to the left; the reflection coefficient of voltage
// and of power, the mismatch loss and the voltage transmission coefficient
// to the right.
const std::vector<std::pair<RadialScale, RadialScale>>& radialScaleRows();

}  // namespace nb
