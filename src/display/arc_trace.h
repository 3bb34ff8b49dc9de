// SPDX-License-Identifier: GPL-2.0-or-later
// The pixels of a circle or arc as drawArc sets them, shared with the page
// export, which finds the stretches of an arc that still show along the
// same pixels.
//
// The rule: the circle of exact centre (cx, cy) and radius r is split at its
// four 45-degree points.  In its flat parts (|x - cx| <= r / sqrt 2) every
// whole column x gets the pixel row nearest the exact circle above and below
// the centre, roundPixel(cy -+ sqrt(r^2 - (x - cx)^2)); in its steep parts
// (|y - cy| <= r / sqrt 2) every whole row y gets the columns
// roundPixel(cx +- sqrt(r^2 - (y - cy)^2)).  A pixel so found stands for the
// exact point it came from; it belongs to the arc when that point's angle
// lies in the arc's range.  A pixel found twice (near the 45-degree points)
// is set once as far as the screen can tell.  A radius under half a pixel is
// the one pixel at the rounded centre.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "display/backend.h"

namespace nb {

namespace arc_trace_detail {
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kHalfRoot2 = 0.70710678118654752440;

// The nearest whole pixel, an exact half to the even neighbour (as
// roundPixel), for values already known to lie near the screen.
inline std::int64_t nearPixel(double c) { return static_cast<std::int64_t>(std::nearbyint(c)); }

// The whole numbers from ceil(low) to floor(high), held to first..last
// (from > to when none lies there).
inline void span(double low, double high, std::int64_t first, std::int64_t last,
                 std::int64_t& from, std::int64_t& to) {
  const double f = static_cast<double>(first), l = static_cast<double>(last);
  if (!(low <= l) || !(high >= f)) {
    from = 1, to = 0;
    return;
  }
  from = low <= f ? first : static_cast<std::int64_t>(std::ceil(low));
  to = high >= l ? last : static_cast<std::int64_t>(std::floor(high));
}
}  // namespace arc_trace_detail

// The sweep of an arc from `from_deg` to `to_deg` counter-clockwise, in
// degrees: 360 for a whole circle (a difference of 360 or more either way),
// 0 for an empty arc (equal angles, or one not finite).
inline double arcSweepDeg(double from_deg, double to_deg) {
  const double sweep = to_deg - from_deg;
  if (!std::isfinite(sweep)) return 0;
  if (sweep >= 360 || sweep <= -360) return 360;
  return sweep < 0 ? sweep + 360 : sweep;
}

// Calls visit(offset_deg, x, y) for each pixel of the arc (centre (cx, cy),
// `radius`, from `from_deg` over `sweep_deg`) that lies on the screen, where
// offset_deg (0..sweep) is how far round from the start the exact point it
// stands for lies.  At most 2 (640 + 480) pixels whatever the radius; no
// particular order.  Nothing for a radius or centre not finite, a negative
// radius or an empty sweep.
template <class Visit>
void traceArc(double cx, double cy, double radius, double from_deg, double sweep_deg,
              Visit&& visit) {
  using namespace arc_trace_detail;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius) || radius < 0 ||
      !std::isfinite(from_deg) || !(sweep_deg > 0)) {
    return;
  }
  const bool whole = sweep_deg >= 360;
  auto offer = [&](double angle_deg, double px, double py) {
    const std::int64_t x = nearPixel(px), y = nearPixel(py);
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
    double offset = std::fmod(angle_deg - from_deg, 360.0);
    if (offset < 0) offset += 360;
    if (!whole && offset > sweep_deg) return;
    visit(offset, x, y);
  };
  if (radius < 0.5) {
    // Far-off centres must not reach nearPixel's conversion.
    if (std::fabs(cx) < 1e6 && std::fabs(cy) < 1e6) offer(from_deg, cx, cy);
    return;
  }
  const double reach = radius * kHalfRoot2;
  const double r2 = radius * radius;
  std::int64_t from = 0, to = -1;
  span(cx - reach, cx + reach, 0, kScreenWidth - 1, from, to);
  for (std::int64_t x = from; x <= to; ++x) {
    const double u = static_cast<double>(x) - cx;
    const double d = std::sqrt(std::max(0.0, r2 - u * u));
    // Rows far off the screen are never offered: the conversion stays safe.
    if (cy - d > -1 && cy - d < kScreenHeight) offer(std::atan2(d, u) * 180 / kPi, x, cy - d);
    if (cy + d > -1 && cy + d < kScreenHeight) offer(std::atan2(-d, u) * 180 / kPi, x, cy + d);
  }
  span(cy - reach, cy + reach, 0, kScreenHeight - 1, from, to);
  for (std::int64_t y = from; y <= to; ++y) {
    const double v = static_cast<double>(y) - cy;
    const double d = std::sqrt(std::max(0.0, r2 - v * v));
    if (cx + d > -1 && cx + d < kScreenWidth) offer(std::atan2(-v, d) * 180 / kPi, cx + d, y);
    if (cx - d > -1 && cx - d < kScreenWidth) offer(std::atan2(-v, -d) * 180 / kPi, cx - d, y);
  }
}

}  // namespace nb
