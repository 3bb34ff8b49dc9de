// SPDX-License-Identifier: GPL-2.0-or-later
// The circles of a Smith chart in the plane of the reflection coefficient
// (the chart's outer circle is the unit circle; u to the right, v up).
// Angles are degrees counter-clockwise from +u, as drawArc takes them.
#pragma once

#include <array>

namespace nb {

struct SmithCircle {
  double cu = 0, cv = 0, radius = 1;
  double from_deg = 0, sweep_deg = 360;  // the part inside the outer circle
};

// The standard values of the resistance circles and the reactance arcs.
inline constexpr std::array<double, 21> kSmithValues = {
    0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.2,
    1.4, 1.6, 1.8, 2.0, 3,   4,   5,   10,  20,  50};

// Resistance r > 0: the whole circle about (r / (1 + r), 0), radius 1 / (1 + r).
SmithCircle resistanceCircle(double r);

// Reactance x (either sign, not 0): the arc about (1, 1 / x) of radius
// 1 / |x| from the outer circle to the point 1.
SmithCircle reactanceArc(double x);

// The admittance chart's circle of the same value: mirrored through the
// centre.
SmithCircle mirroredCircle(const SmithCircle& circle);

// Where a reactance arc meets the outer circle: its angle about the chart's
// centre.
double reactanceRimAngle_deg(double x);

}  // namespace nb
