// SPDX-License-Identifier: GPL-2.0-or-later
// The circles of a Smith chart in the plane of the reflection coefficient
// (the chart's outer circle is the unit circle; u to the right, v up).
// Angles are degrees counter-clockwise from +u, as drawArc takes them.
#pragma once

#include <array>
#include <limits>
#include <vector>

namespace nb {

struct SmithCircle {
  double cu = 0, cv = 0, radius = 1;
  double from_deg = 0, sweep_deg = 360;  // the part inside the outer circle
};

inline constexpr double kToPointOne = std::numeric_limits<double>::infinity();

// The labelled values of the resistance circles and the reactance arcs.
inline constexpr std::array<double, 21> kSmithValues = {
    0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.2,
    1.4, 1.6, 1.8, 2.0, 3,   4,   5,   10,  20,  50};

// The values whose lines are main lines: 0.5, 1, 2, 5 and 10.
inline bool smithMainValue(double v) { return v == 0.5 || v == 1 || v == 2 || v == 5 || v == 10; }

// One value of the full chart's grid: the value, whether it is labelled,
// the step to its neighbours and the value of the other family at which
// its circle or arc ends (kToPointOne: it runs to the point 1).
struct SmithGridValue {
  double value = 0;
  bool labelled = false;
  double step = 0;
  double end = kToPointOne;
};

// The full chart's values, ascending: every 0.01 to 0.2, 0.02 to 0.5, 0.05
// to 1, 0.1 to 2, 0.2 to 5, 1 to 10, 2 to 20, 10 to 50.  Fine lines end on
// the next coarser line of the other family (0.5, 1, 2, 5, 10, 20, 50 by
// band); the labelled values to 2 end on 5, 3 and 4 on 10, 5 on 20; 10, 20
// and 50 run to the point 1.
const std::vector<SmithGridValue>& smithGridValues();

// The point of impedance r + jx (either may be kToPointOne) in the plane.
struct SmithPoint {
  double u = 0, v = 0;
};
SmithPoint smithPoint(double r, double x);

// Resistance r > 0: the whole circle about (r / (1 + r), 0), radius 1 / (1 + r).
SmithCircle resistanceCircle(double r);
// The part of it between the reactances x_low < x_high (either may be
// infinite).
SmithCircle resistanceArc(double r, double x_low, double x_high);

// Reactance x (either sign, not 0): the arc about (1, 1 / x) of radius
// 1 / |x| from the outer circle to the point 1.
SmithCircle reactanceArc(double x);
// The part of it between the resistances r_low < r_high (r_high may be
// kToPointOne).
SmithCircle reactanceArc(double x, double r_low, double r_high);

// The admittance chart's circle of the same value: mirrored through the
// centre.
SmithCircle mirroredCircle(const SmithCircle& circle);

// Where a reactance arc meets the outer circle: its angle about the chart's
// centre.
double reactanceRimAngle_deg(double x);

}  // namespace nb
