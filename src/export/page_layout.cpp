// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

bool usableUnit(const AxisUnit& unit) {
  return std::isfinite(unit.length_px) && unit.length_px > 0;
}

// A length in mm for a message, rounded down to a tenth so that it fits.
std::string tenthsDown_mm(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", std::floor(mm * 10 + 1e-6) / 10);
  return text;
}

std::string shortest_mm(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", mm);
  return text;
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

namespace nb {

bool pageLayoutOf(const Frame& frame, const PageOptions& options, PageLayout& layout,
                  std::string& error) {
  layout = pageLayout(options);
  const double s_fitted = layout.pixel_pt;
  if (!(s_fitted > 0)) return true;  // checkPageOptions refuses such margins
  const double margin_pt = options.margin_mm * kPointsPerMm;
  const double inside_w = layout.width_pt - 2 * margin_pt;
  const double inside_h = layout.height_pt - 2 * margin_pt;
  const double band_pt = options.ruler ? (kRulerGap_mm + kRulerHeight_mm) * kPointsPerMm : 0;
  const double edge_pt = kPrinterEdge_mm * kPointsPerMm;

  // The unit that sets the scale: the user's, else the sheet's own.
  const char* option = nullptr;
  const AxisUnit* unit = nullptr;
  double unit_mm = 0;
  if (options.xUnit_mm > 0) {
    option = "--x-unit-mm", unit = &frame.unitX, unit_mm = options.xUnit_mm;
  } else if (options.yUnit_mm > 0) {
    option = "--y-unit-mm", unit = &frame.unitY, unit_mm = options.yUnit_mm;
  } else if (frame.unitX.fixed_mm > 0 && usableUnit(frame.unitX)) {
    unit = &frame.unitX, unit_mm = frame.unitX.fixed_mm;
  }
  if (option && !usableUnit(*unit)) {
    error = std::string("option ") + option + ": this screen has no axis with a unit to scale";
    return false;
  }

  double area[4] = {0, 0, kScreenWidth, kScreenHeight};
  const float* named = frame.pageArea;
  const bool has_area = unit && named[2] > named[0] && named[3] > named[1];
  if (has_area) std::copy(named, named + 4, area);
  const double aw = area[2] - area[0], ah = area[3] - area[1];
  // Whether the ruler's band fits in the margin under a centred area.
  auto band_in_margin = [&](double s) {
    return layout.height_pt - (layout.height_pt + ah * s) / 2 - edge_pt >= band_pt;
  };

  double s = s_fitted;
  if (!unit) {
    if (options.ruler && !band_in_margin(s)) {
      s = std::min(inside_w / aw, (inside_h - band_pt) / ah);
    }
  } else {
    s = unit_mm * kPointsPerMm / unit->length_px;
    const double slack = 1 + 1e-9;
    const double needed_h = ah * s + (options.ruler && !band_in_margin(s) ? band_pt : 0);
    if (!(aw * s <= inside_w * slack && needed_h <= inside_h * slack)) {
      double s_max = std::min(inside_w / aw, inside_h / ah);
      if (options.ruler && !band_in_margin(s_max)) {
        s_max = std::min(inside_w / aw, (inside_h - band_pt) / ah);
      }
      const std::string name = option ? std::string("option ") + option : "the sheet's scale";
      error = name + ": at " + shortest_mm(unit_mm) +
              " mm the picture does not fit inside the margins; the largest unit that fits is " +
              tenthsDown_mm(s_max * unit->length_px / kPointsPerMm) + " mm";
      return false;
    }
  }
  if (!(s > 0) || !std::isfinite(s)) {
    error = "option --ruler: the margins leave no room for the picture and the ruler";
    return false;
  }

  const double block_h = ah * s + (options.ruler && !band_in_margin(s) ? band_pt : 0);
  double ox = (layout.width_pt - aw * s) / 2 - area[0] * s;
  double oy = (layout.height_pt - block_h) / 2 - area[1] * s;
  // An exact page lies on the pixel grid, so renderers meet pixel edges
  // exactly; a fine page is drawn, not rasterised back, and stays centred.
  if (!fineLines(options)) {
    ox = std::round(ox / s) * s;
    oy = std::round(oy / s) * s;
  }
  layout.pixel_pt = s;
  layout.originX_pt = ox;
  layout.originY_pt = oy;
  if (has_area) {
    layout.clip_pt[0] = margin_pt;
    layout.clip_pt[1] = margin_pt;
    layout.clip_pt[2] = inside_w;
    layout.clip_pt[3] = inside_h;
  }
  layout.rulerX_pt = std::max(ox + area[0] * s, margin_pt);
  layout.rulerY_pt = oy + area[3] * s + kRulerGap_mm * kPointsPerMm;
  return true;
}

}  // namespace nb
