// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nb {
namespace {

struct PaperSize {
  double short_mm, long_mm;
};

PaperSize paperSize(Paper paper) {
  switch (paper) {
    case Paper::a3: return {297, 420};
    case Paper::a5: return {148, 210};
    case Paper::letter: return {215.9, 279.4};
    case Paper::legal: return {215.9, 355.6};
    case Paper::a4: break;
  }
  return {210, 297};
}

}  // namespace

long PageLayout::originPixelsX() const {
  return pixel_pt > 0 ? std::lround(originX_pt / pixel_pt) : 0;
}
long PageLayout::originPixelsY() const {
  return pixel_pt > 0 ? std::lround(originY_pt / pixel_pt) : 0;
}

PageLayout pageLayout(const PageOptions& options) {
  const PaperSize size = paperSize(options.paper);
  PageLayout layout;
  layout.width_pt = size.long_mm * kPointsPerMm;
  layout.height_pt = size.short_mm * kPointsPerMm;
  if (options.portrait) std::swap(layout.width_pt, layout.height_pt);
  if (!std::isfinite(options.margin_mm) || options.margin_mm < 0) return layout;
  const double margin_pt = options.margin_mm * kPointsPerMm;
  layout.pixel_pt = std::min((layout.width_pt - 2 * margin_pt) / 640,
                             (layout.height_pt - 2 * margin_pt) / 480);
  if (layout.pixel_pt <= 0) return layout;
  const double s = layout.pixel_pt;
  layout.originX_pt = std::round((layout.width_pt - 640 * s) / 2 / s) * s;
  layout.originY_pt = std::round((layout.height_pt - 480 * s) / 2 / s) * s;
  return layout;
}

}  // namespace nb
