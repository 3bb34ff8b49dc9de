// SPDX-License-Identifier: GPL-2.0-or-later
#include "scales/division_loop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "display/display.h"

namespace nb {
namespace {

// A stretch of the single-precision line on which every float is a whole
// multiple of `unit` and every sum rounds to the nearest multiple, a tie to
// the even one.  `low` and `high` are its ends, in units.
struct UniformGrid {
  long double unit;
  long double low, high;
};

UniformGrid gridAround(float position) {
  const long double magnitude = std::fabs(static_cast<long double>(position));
  // Subnormals and the lowest normal binade share the finest spacing.
  if (magnitude < 0x1p-125L) return {0x1p-149L, -0x1p24L, 0x1p24L};
  int exponent = 0;
  std::frexp(magnitude, &exponent);  // magnitude in [2^(exponent-1), 2^exponent)
  const long double unit = std::ldexp(1.0L, exponent - 24);
  const long double low = 0x1p23L;
  // The top binade ends at the largest float, 2^128 is no float.
  const long double high = exponent == 128 ? 0x1p24L - 1 : 0x1p24L;
  if (position < 0) return {unit, -high, -low};
  return {unit, low, high};
}

// Reports each rounded pixel once: consecutive positions that round to the
// same pixel would only set the same pixels again.
class PixelSink {
 public:
  PixelSink(int first, int last, const std::function<void(int, float)>& visit)
      : first_(first), last_(last), visit_(visit) {}

  std::int64_t first() const { return first_; }
  std::int64_t last() const { return last_; }

  void reach(std::int64_t pixel, float position) {
    if (pixel == previous_) return;
    previous_ = pixel;
    if (pixel >= first_ && pixel <= last_) visit_(static_cast<int>(pixel), position);
  }

  // Every pixel after the previous one up to `pixel`, as positions less
  // than a pixel apart reach them.
  void reachEachUpTo(std::int64_t pixel) {
    if (pixel > previous_) {
      for (std::int64_t p = std::max<std::int64_t>(previous_ + 1, first_);
           p <= std::min<std::int64_t>(pixel, last_); ++p) {
        visit_(static_cast<int>(p), static_cast<float>(p));
      }
    } else {
      for (std::int64_t p = std::min<std::int64_t>(previous_ - 1, last_);
           p >= std::max<std::int64_t>(pixel, first_); --p) {
        visit_(static_cast<int>(p), static_cast<float>(p));
      }
    }
    previous_ = pixel;
  }

 private:
  std::int64_t first_, last_;
  std::int64_t previous_ = std::numeric_limits<std::int64_t>::min();
  const std::function<void(int, float)>& visit_;
};

// From `position` (already reached, not past the limit), passes over the
// steps that all add the same amount: while the sums stay on one uniform
// grid each step adds the step rounded to that grid.  Returns false when
// no run of at least two such steps lies ahead; the caller then takes one
// plain step.
bool passRun(float& position, float step, float limit, bool ascending, PixelSink& sink) {
  if (!std::isfinite(position) || !std::isfinite(step)) return false;
  const UniformGrid grid = gridAround(position);
  // Everything in units of the grid, mirrored so that the run ascends.
  const long double dir = ascending ? 1 : -1;
  const long double r = dir * (static_cast<long double>(step) / grid.unit);
  if (r > 0x1p26L) return false;  // the next sum leaves the grid anyway
  const long double m = dir * (static_cast<long double>(position) / grid.unit);
  const long double high = ascending ? grid.high : -grid.low;
  const long double lim = dir * (static_cast<long double>(limit) / grid.unit);

  const long double whole = std::floor(r);
  long double d;
  if (r - whole == 0.5L) {
    // A tie rounds to the even multiple: from an even position every step
    // adds the same even amount; from an odd one the first step differs.
    if (std::fmod(m, 2.0L) != 0) return false;
    d = std::fmod(whole, 2.0L) == 0 ? whole : whole + 1;
  } else {
    d = std::nearbyint(r);
  }
  if (d < 1) return false;

  // Steps 1..K: every sum m + (k-1)d + r within the grid, m + Kd not past
  // the limit; one step of margin for the rounding of these quotients.
  const long double k_grid = std::floor((high - m - r) / d) + 1;
  const long double k_limit = std::floor((lim - m) / d);
  const long double k_run = std::min(k_grid, k_limit) - 1;
  if (!(k_run >= 2)) return false;
  const std::int64_t steps = static_cast<std::int64_t>(k_run);

  const long double start = position;
  const long double delta = dir * d * grid.unit;  // exact: d < 2^27, unit a power of 2
  const float end = static_cast<float>(start + static_cast<long double>(steps) * delta);
  if (std::fabs(delta) < 1) {
    sink.reachEachUpTo(roundPixel(end));
  } else {
    // Only positions near the pixels asked for can reach one of them.
    const long double near_low = static_cast<long double>(sink.first() - 1) - start;
    const long double near_high = static_cast<long double>(sink.last() + 1) - start;
    long double k_from = delta > 0 ? std::ceil(near_low / delta) : std::ceil(near_high / delta);
    long double k_to = delta > 0 ? std::floor(near_high / delta) : std::floor(near_low / delta);
    k_from = std::max<long double>(k_from, 1);
    k_to = std::min<long double>(k_to, static_cast<long double>(steps));
    for (long double k = k_from; k <= k_to; ++k) {
      const auto reached = static_cast<float>(start + k * delta);
      sink.reach(roundPixel(reached), reached);
    }
  }
  position = end;
  return true;
}

}  // namespace

void forEachDivisionPixel(float start, float limit, float step, int first, int last,
                          const std::function<void(int, float)>& visit) {
  // The sign of the step decides the test; a zero step counts as upward.
  const bool ascending = !(step < 0);
  auto not_past = [&](float position) {
    return ascending ? position <= limit : position >= limit;
  };
  PixelSink sink(first, last, visit);
  float position = start;
  while (not_past(position)) {
    sink.reach(roundPixel(position), position);
    const float next = position + step;
    if (next == position) break;  // the loop would stand still for ever
    if (!passRun(position, step, limit, ascending, sink)) position = next;
  }
}

}  // namespace nb
