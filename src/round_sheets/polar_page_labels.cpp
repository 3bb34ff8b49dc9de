// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/polar_page_labels.h"

#include <algorithm>
#include <cmath>

#include "export/page_options.h"
#include "round_sheets/page_label_board.h"

namespace nb {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kGridColour = 8;
constexpr double kHeavy_mm = kPresetLineWeights_mm[0], kMain_mm = kPresetLineWeights_mm[1];
constexpr double kBeside_mm = 0.1, kStep_mm = 0.25;

}  // namespace

bool listPolarPageLabels(Display& display, const PolarPageChart& c,
                         std::vector<std::string>* left_out) {
  if (!(c.mm_per_px >= kSmallestPagePixel_mm && c.mm_per_px < 1e3)) return false;
  PageLabelBoard board(c.mm_per_px);
  auto px = [&](double mm) { return mm / c.mm_per_px; };
  for (const LabelBox& box : c.keepOut) board.addKeepOut(box);
  for (const PolarRing& ring : c.rings) {
    if (ring.main) board.addArc(c.cx, c.cy, c.r * ring.fraction, 0, 360, ring.fraction >= 1 ? kHeavy_mm : kMain_mm);
  }
  for (const double deg : c.mainRays_deg) {
    const double a = deg * kPi / 180, from = c.antenna ? c.antennaRaysFrom_px : 0;
    board.addSegment(c.cx + from * std::cos(a), c.cy - from * std::sin(a), c.cx + c.r * std::cos(a),
                     c.cy - c.r * std::sin(a), kMain_mm);
  }
  auto place = [&](const std::string& text, const std::vector<PageLabel>& places) {
    if (!board.placeFirst(places) && left_out) left_out->push_back(text);
  };
  const double ray_off = px(kMain_mm / 2 + kBeside_mm);
  // Each number with its right edge just inside its ring, over the ray to
  // the right or under it; further in where that is taken, but never past
  // the next main ring in.
  for (std::size_t k = 0; k < c.rings.size(); ++k) {
    const PolarRing& ring = c.rings[k];
    if (ring.label.empty()) continue;
    const std::string text = utf8FromCp437(ring.label);
    const PageLabel probe = pageLabel(text, kGridColour, gridLabelCap_mm(c.mm_per_px), 0, 0);
    const double half_w = board.halfWidth_px(probe), half_h = board.halfHeight_px(probe);
    const double x_ring = c.cx + c.r * ring.fraction;
    const double ring_off = px((ring.fraction >= 1 ? kHeavy_mm : kMain_mm) / 2 + kBeside_mm);
    double inner = c.cx;
    for (std::size_t j = k + 1; j < c.rings.size(); ++j) {
      if (c.rings[j].main) {
        inner = c.cx + c.r * c.rings[j].fraction;
        break;
      }
    }
    std::vector<PageLabel> places;
    for (double in = 0; x_ring - ring_off - in - 2 * half_w > inner; in += px(kStep_mm)) {
      for (const double side : {-1.0, 1.0}) {
        places.push_back(pageLabel(text, kGridColour, gridLabelCap_mm(c.mm_per_px), x_ring - ring_off - half_w - in,
                                   c.cy + side * (ray_off + half_h)));
      }
    }
    // The lowest ring of antenna paper may take its number into the empty
    // middle, where no ray runs.
    if (k + 1 == c.rings.size() && c.antenna) {
      places.push_back(pageLabel(text, kGridColour, gridLabelCap_mm(c.mm_per_px), c.cx, c.cy));
    }
    place(text, places);
  }
  // The logarithmic scale's 1 is the centre: beside it, as near as the
  // main rays leave room.
  if (c.logarithmic) {
    const PageLabel probe = pageLabel("1", kGridColour, gridLabelCap_mm(c.mm_per_px), 0, 0);
    const double half_w = board.halfWidth_px(probe), half_h = board.halfHeight_px(probe);
    std::vector<PageLabel> places;
    for (double out = 0; out <= px(15); out += px(kStep_mm)) {
      for (const double side : {-1.0, 1.0}) {
        places.push_back(pageLabel("1", kGridColour, gridLabelCap_mm(c.mm_per_px), c.cx + px(kBeside_mm) + half_w + out,
                                   c.cy + side * (ray_off + half_h)));
      }
    }
    place("1", places);
  }
  // The title over the chart, above the degree numbers, where it fits on
  // the screen's picture.
  bool title_placed = false;
  if (!c.title.empty()) {
    double top = c.cy - c.r;
    for (const LabelBox& box : c.keepOut) top = std::min(top, box.top - 0.5);
    const PageLabel probe = pageLabel(c.title, kGridColour, titleCap_mm(), 0, 0);
    const double half_h = board.halfHeight_px(probe);
    std::vector<PageLabel> places;
    for (double up = px(1.5); up <= px(6); up += px(kStep_mm)) {
      PageLabel title = pageLabel("", kGridColour, titleCap_mm(), c.cx, top - up - half_h);
      title.text = probe.text;
      places.push_back(title);
    }
    title_placed = board.placeFirst(places);
  }
  listPageLabels(display, board);
  return title_placed;
}

}  // namespace nb
