// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/smith_geometry.h"

#include <cmath>

namespace nb {
namespace {
constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;
}  // namespace

SmithCircle resistanceCircle(double r) { return {r / (1 + r), 0, 1 / (1 + r), 0, 360}; }

double reactanceRimAngle_deg(double x) {
  // The arc meets the outer circle at ((x^2 - 1) / (x^2 + 1), 2x / (x^2 + 1)).
  return std::atan2(2 * x, x * x - 1) * kDegreesPerRadian;
}

SmithCircle reactanceArc(double x) {
  SmithCircle arc;
  arc.cu = 1;
  arc.cv = 1 / x;
  arc.radius = 1 / std::fabs(x);
  const double a = reactanceRimAngle_deg(x) / kDegreesPerRadian;
  // The rim point seen from the arc's centre.
  const double at_rim = std::atan2(std::sin(a) - arc.cv, std::cos(a) - 1) * kDegreesPerRadian;
  if (x > 0) {
    // Counter-clockwise from the rim point down to the point 1 (at -90).
    arc.from_deg = at_rim;
    arc.sweep_deg = 270 - (at_rim < 0 ? at_rim + 360 : at_rim);
  } else {
    // From the point 1 (at 90) round to the rim point.
    arc.from_deg = 90;
    arc.sweep_deg = (at_rim < 0 ? at_rim + 360 : at_rim) - 90;
  }
  return arc;
}

SmithCircle mirroredCircle(const SmithCircle& c) {
  return {-c.cu, -c.cv, c.radius, c.from_deg + 180, c.sweep_deg};
}

}  // namespace nb
