// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/smith_geometry.h"

#include <cmath>

namespace nb {
namespace {

constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;

// An angle's counter-clockwise distance from `from` to `to`, in (0, 360].
double sweepBetween(double from, double to) {
  double sweep = std::fmod(to - from, 360.0);
  if (sweep <= 1e-12) sweep += 360;
  return sweep;
}

double angleAbout(double cu, double cv, const SmithPoint& p) {
  return std::atan2(p.v - cv, p.u - cu) * kDegreesPerRadian;
}

std::vector<SmithGridValue> makeGridValues() {
  struct Band {
    double upTo, step, fineEnd;
  };
  // Each band's fine lines end on the coarser line of the other family
  // where its spacing would fall under about 0.9 mm on a chart of 100 mm
  // radius.
  const Band bands[] = {{0.2, 0.01, 0.5}, {0.5, 0.02, 1}, {1, 0.05, 2},  {2, 0.1, 2},
                        {5, 0.2, 5},      {10, 1, 10},    {20, 2, 20},   {50, 10, 50}};
  std::vector<SmithGridValue> values;
  double from = 0;
  for (const Band& band : bands) {
    const int steps = static_cast<int>(std::lround((band.upTo - from) / band.step));
    for (int k = 1; k <= steps; ++k) {
      // Whole hundredths, so 0.3 is the same value as the labelled 0.3.
      const double v = std::round((from + k * band.step) * 100) / 100;
      SmithGridValue g;
      g.value = v;
      g.step = band.step;
      g.end = band.fineEnd;
      for (const double l : kSmithValues) g.labelled |= std::fabs(l - v) < 1e-9;
      if (g.labelled) {
        g.step = v < 1.05 ? 0.1 : v < 2.05 ? 0.2 : v < 5.5 ? 1 : v < 15 ? 5 : v < 30 ? 10 : 30;
        g.end = v <= 2 + 1e-9 ? 5 : v < 4.5 ? 10 : v < 5.5 ? 20 : kToPointOne;
      }
      values.push_back(g);
    }
    from = band.upTo;
  }
  return values;
}

}  // namespace

const std::vector<SmithGridValue>& smithGridValues() {
  static const std::vector<SmithGridValue> values = makeGridValues();
  return values;
}

SmithPoint smithPoint(double r, double x) {
  if (std::isinf(r) || std::isinf(x)) return {1, 0};
  // (z - 1) / (z + 1) with z = r + jx.
  const double d = (r + 1) * (r + 1) + x * x;
  return {(r * r + x * x - 1) / d, 2 * x / d};
}

SmithCircle resistanceCircle(double r) { return {r / (1 + r), 0, 1 / (1 + r), 0, 360}; }

SmithCircle resistanceArc(double r, double x_low, double x_high) {
  SmithCircle c = resistanceCircle(r);
  if (std::isinf(x_low) && std::isinf(x_high)) return c;
  // Counter-clockwise from the point 1 the reactance falls from +infinity
  // through 0 (the far point) to -infinity.
  const double from = std::isinf(x_high) ? 0 : angleAbout(c.cu, c.cv, smithPoint(r, x_high));
  const double to = std::isinf(x_low) ? 360 : angleAbout(c.cu, c.cv, smithPoint(r, x_low));
  c.from_deg = from;
  c.sweep_deg = sweepBetween(from, to);
  return c;
}

double reactanceRimAngle_deg(double x) {
  // The arc meets the outer circle at ((x^2 - 1) / (x^2 + 1), 2x / (x^2 + 1)).
  return std::atan2(2 * x, x * x - 1) * kDegreesPerRadian;
}

SmithCircle reactanceArc(double x, double r_low, double r_high) {
  SmithCircle arc;
  arc.cu = 1;
  arc.cv = 1 / x;
  arc.radius = 1 / std::fabs(x);
  // The point 1 lies straight under the centre (x > 0) or over it.
  const double at_low = angleAbout(arc.cu, arc.cv, smithPoint(r_low, x));
  const double at_high = std::isinf(r_high) ? (x > 0 ? -90.0 : 90.0)
                                            : angleAbout(arc.cu, arc.cv, smithPoint(r_high, x));
  // x > 0: the resistance grows counter-clockwise; x < 0: clockwise.
  if (x > 0) {
    arc.from_deg = at_low;
    arc.sweep_deg = sweepBetween(at_low, at_high);
  } else {
    arc.from_deg = at_high;
    arc.sweep_deg = sweepBetween(at_high, at_low);
  }
  return arc;
}

SmithCircle reactanceArc(double x) { return reactanceArc(x, 0, kToPointOne); }

SmithCircle mirroredCircle(const SmithCircle& c) {
  return {-c.cu, -c.cv, c.radius, c.from_deg + 180, c.sweep_deg};
}

}  // namespace nb
