// SPDX-License-Identifier: GPL-2.0-or-later
// Circles and arcs on the 640 x 480 screen (the rule: display/arc_trace.h).
#include <cmath>

#include "display/arc_trace.h"
#include "display/line_pixel.h"
#include "display/display.h"

namespace nb {

void Display::recordArc(const RecordedArc& arc) {
  // The record of the screen's lines (what exact pages find under their
  // pixels) leaves out what only typeset pages print.
  if (frame_.arcs.size() < kMaxRecordedArcs && pageSet_ != PageSet::typeset) {
    frame_.arcs.push_back(arc);
  }
  frame_.list.arcs.push_back(arc);
  listItem(ListedKind::arc, frame_.list.arcs.size() - 1);
}

void Display::drawArc(float cx, float cy, float radius, float from_deg, float to_deg,
                      int colour, std::optional<std::uint16_t> style, LineRole role) {
  stepBoundary();
  const double sweep = arcSweepDeg(from_deg, to_deg);
  const std::uint16_t mask = style.value_or(0xFFFF);
  const int c = colour & 15;
  bool any = false;
  traceArc(cx, cy, radius, from_deg, sweep, [&](double offset_deg, std::int64_t x, std::int64_t y) {
    // Bit k of the mask covers the k-th whole pixel of arc length.
    const double length_px = offset_deg * arc_trace_detail::kPi / 180 * radius;
    const auto bit = static_cast<std::int64_t>(std::floor(length_px)) & 15;
    // The highest mask bit comes first: 0xF0F0 sets pixels 0 to 3, skips 4 to 7, and repeats after
    // 16.
    if (((mask >> (15 - bit)) & 1) == 0) return;
    putLinePixel(x, y, c, pixel_mark::kSlanted);
    any = true;
  });
  if (any) {
    recordArc(RecordedArc{cx, cy, radius, from_deg, static_cast<float>(sweep), mask,
                          static_cast<std::uint8_t>(c), role});
  }
  markChanged();
}

void Display::recordPageArc(float cx, float cy, float radius, float from_deg, float to_deg,
                            int colour, LineRole role) {
  const double sweep = arcSweepDeg(from_deg, to_deg);
  // traceArc makes such checks for drawArc; nothing is traced here, so they are made before
  // recording. Equal or non-finite angles give a sweep of 0 and are dropped.
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius) || radius < 0 ||
      !(sweep > 0)) {
    return;
  }
  recordArc(RecordedArc{cx, cy, radius, from_deg, static_cast<float>(sweep), 0xFFFF,
                        static_cast<std::uint8_t>(colour & 15), role, true});
}

}  // namespace nb
