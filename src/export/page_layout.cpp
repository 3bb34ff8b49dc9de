// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>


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

// "8", "8.35": a length for a message, to a hundredth.
std::string hundredths_mm(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", mm);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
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
  return pixelHeight_pt > 0 ? std::lround(originY_pt / pixelHeight_pt) : 0;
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
  layout.pixelHeight_pt = layout.pixel_pt;
  if (layout.pixel_pt <= 0) return layout;
  const double s = layout.pixel_pt;
  layout.originX_pt = std::round((layout.width_pt - 640 * s) / 2 / s) * s;
  layout.originY_pt = std::round((layout.height_pt - 480 * s) / 2 / s) * s;
  return layout;
}

}  // namespace nb

namespace nb {
namespace {

// What a page offers a block (the picture's area, and under it the ruler's
// band where the margin has no room for it), in pt.
struct Room {
  double paper_w = 0, paper_h = 0;
  double inside_w = 0, inside_h = 0;  // inside the margins
  double band = 0;                    // the ruler's band; 0 without a ruler
  double edge = kPrinterEdge_mm * kPointsPerMm;
};

Room roomOf(const PageOptions& options) {
  const PageLayout paper = pageLayout(options);
  Room room;
  room.paper_w = paper.width_pt;
  room.paper_h = paper.height_pt;
  const double margin_pt = options.margin_mm * kPointsPerMm;
  room.inside_w = paper.width_pt - 2 * margin_pt;
  room.inside_h = paper.height_pt - 2 * margin_pt;
  room.band = options.ruler ? (kRulerGap_mm + kRulerHeight_mm) * kPointsPerMm : 0;
  return room;
}

// Whether the ruler's band fits in the margin under a centred block.
bool bandInMargin(const Room& room, double block_h) {
  return room.paper_h - (room.paper_h + block_h) / 2 - room.edge >= room.band;
}

// The height a block of the picture `picture_h` high takes with the ruler.
double blockHeight(const Room& room, double picture_h) {
  return picture_h + (room.band > 0 && !bandInMargin(room, picture_h) ? room.band : 0);
}

constexpr double kSlack = 1 + 1e-9;

bool widthFits(const Room& room, double picture_w) {
  return room.inside_w > 0 && picture_w <= room.inside_w * kSlack;
}
bool heightFits(const Room& room, double picture_h) {
  return room.inside_h > 0 && blockHeight(room, picture_h) <= room.inside_h * kSlack;
}
bool fits(const Room& room, double picture_w, double picture_h) {
  return widthFits(room, picture_w) && heightFits(room, picture_h);
}

// The highest picture that fits: with the band in the margin, or the band
// inside the margins under it.
double largestHeight(const Room& room) {
  if (room.band == 0) return room.inside_h;
  const double band_outside =
      std::min(room.inside_h, room.paper_h - 2 * room.edge - 2 * room.band);
  return std::max(room.inside_h - room.band, band_outside);
}

const char* paperName(Paper paper) {
  switch (paper) {
    case Paper::a3: return "a3";
    case Paper::a5: return "a5";
    case Paper::letter: return "letter";
    case Paper::legal: return "legal";
    case Paper::a4: break;
  }
  return "a4";
}

// The picture's size in pt under `options`: (w, h) as it stands, or, for
// a sheet that follows the page (Frame::pageFillCell_mm), as the program
// would draw it for that page: as many whole cells as its room holds.
struct PictureSize {
  double w = 0, h = 0;
};
using PictureOf = std::function<PictureSize(const PageOptions&)>;

PictureOf pictureOf(const Frame& frame, const PageOptions& options, double picture_w,
                    double picture_h) {
  if (!(frame.pageFillCell_mm > 0)) {
    return [=](const PageOptions&) { return PictureSize{picture_w, picture_h}; };
  }
  const double cell_mm = frame.pageFillCell_mm, reserve_mm = frame.pageFillReserve_mm;
  auto cells = [cell_mm, reserve_mm](double room_mm) {
    const double left_mm = room_mm - reserve_mm;
    return left_mm >= cell_mm ? std::min(1000.0, std::floor(left_mm / cell_mm + 1e-9)) : 1.0;
  };
  double now_w = 0, now_h = 0;
  sheetRoom_mm(options, now_w, now_h);
  const double cell_w = picture_w / cells(now_w), cell_h = picture_h / cells(now_h);
  return [=](const PageOptions& changed) {
    double w = 0, h = 0;
    sheetRoom_mm(changed, w, h);
    return PictureSize{cells(w) * cell_w, cells(h) * cell_h};
  };
}

// What one change of the options would make the picture fit: the largest
// margin, no ruler, the other orientation, the smallest larger paper; each
// phrase checked against the layout it names, with the picture the sheet
// has there.
std::vector<std::string> remedies(const PageOptions& options, const PictureOf& picture) {
  std::vector<std::string> out;
  auto fitsWith = [&](const PageOptions& changed) {
    const PictureSize size = picture(changed);
    return fits(roomOf(changed), size.w, size.h);
  };
  PageOptions changed = options;
  // The largest margin in tenths of a millimetre below the one given; a
  // sheet that follows the page may fit at some margins and not at others
  // between, so each is tried (at most a few thousand layouts).
  for (double tenths = std::ceil(options.margin_mm * 10 - 1e-9) - 1; tenths >= 0; --tenths) {
    changed.margin_mm = tenths / 10;
    if (!fitsWith(changed)) continue;
    out.push_back("with --margin " + shortest_mm(changed.margin_mm));
    break;
  }
  changed = options;
  changed.ruler = false;
  if (options.ruler && fitsWith(changed)) out.push_back("without --ruler");
  changed = options;
  changed.portrait = !options.portrait;
  if (fitsWith(changed)) {
    out.push_back(options.portrait ? "without --portrait" : "with --portrait");
  }
  auto area = [](Paper paper) {
    PageOptions sized;
    sized.paper = paper;
    const PageLayout layout = pageLayout(sized);
    return layout.width_pt * layout.height_pt;
  };
  // Smallest first.
  for (const Paper paper : {Paper::a5, Paper::letter, Paper::a4, Paper::legal, Paper::a3}) {
    if (area(paper) <= area(options.paper) * kSlack) continue;
    changed = options;
    changed.paper = paper;
    if (fitsWith(changed)) {
      out.push_back(std::string("with --paper ") + paperName(paper));
      break;
    }
  }
  return out;
}

// "with --margin 6, without --ruler or with --paper a3".
std::string joined(const std::vector<std::string>& phrases) {
  std::string out;
  for (std::size_t k = 0; k < phrases.size(); ++k) {
    if (k > 0) out += k + 1 == phrases.size() ? " or " : ", ";
    out += phrases[k];
  }
  return out;
}

// A unit asked for one axis: which option, of which diagram's axis.
struct UnitRequest {
  std::string option;
  const AxisUnit* unit = nullptr;
  double mm = 0;
  const char* diagram = "";  // "lower", "upper" or "" (the only diagram)
  double scale() const { return mm * kPointsPerMm / unit->length_px; }
};

// "options --x-unit-mm and --y-unit-mm", or "option --unit-mm" where one
// option set both.
std::string optionsNamed(const std::string& first, const std::string& second) {
  return first == second ? "option " + first : "options " + first + " and " + second;
}

bool sameScale(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(a, b); }

// The scale of one axis (`axis` "X" or "Y") from what was asked of it: 0
// when nothing was; false and `error` set when a request names an axis the
// screen lacks or two requests ask for two scales.
bool axisScale(const Frame& frame, const UnitRequest (&asked)[2], const char* axis,
               double& scale, const UnitRequest*& chosen, std::string& error) {
  scale = 0;
  chosen = nullptr;
  for (const UnitRequest& request : asked) {
    if (!(request.mm > 0)) continue;
    if (!usableUnit(*request.unit)) {
      error = "option " + request.option +
              (request.unit == &frame.upperUnitX || request.unit == &frame.upperUnitY
                   ? ": this screen has no upper diagram"
                   : ": this screen has no axis with a unit to scale");
      return false;
    }
    if (!chosen) {
      chosen = &request;
      scale = request.scale();
      continue;
    }
    if (!sameScale(scale, request.scale())) {
      // The other diagram's unit at the first request's scale.
      const double follows_mm = request.unit->length_px * scale / kPointsPerMm;
      error = optionsNamed(chosen->option, request.option) +
              " conflict: the two diagrams share one scale for " + axis + ", and at " +
              shortest_mm(chosen->mm) + " mm per " + chosen->diagram + " " + axis + " unit the " +
              request.diagram + " " + axis + " unit is " + hundredths_mm(follows_mm) +
              " mm, not " + shortest_mm(request.mm) + " mm";
      return false;
    }
  }
  return true;
}

}  // namespace

void sheetRoom_mm(const PageOptions& options, double& width_mm, double& height_mm) {
  const PageLayout layout = pageLayout(options);
  const double margins_mm = 2 * options.margin_mm;
  width_mm = layout.width_pt / kPointsPerMm - margins_mm;
  height_mm = layout.height_pt / kPointsPerMm - margins_mm;
  // The ruler's band goes under the sheet, inside the margins.
  if (options.ruler) height_mm -= kRulerGap_mm + kRulerHeight_mm;
  // A printer correction above 1 enlarges the page's picture by that much.
  width_mm /= std::max(1.0, options.correctionX);
  height_mm /= std::max(1.0, options.correctionY);
}

bool pageLayoutOf(const Frame& frame, const PageOptions& options, PageLayout& layout,
                  std::string& error) {
  layout = pageLayout(options);
  const double s_fitted = layout.pixel_pt;
  if (!(s_fitted > 0)) return true;  // checkPageOptions refuses such margins
  const double margin_pt = options.margin_mm * kPointsPerMm;
  const Room room = roomOf(options);

  // The units asked for each axis, the lower (or only) diagram first.
  const bool two_diagrams = usableUnit(frame.upperUnitX) || usableUnit(frame.upperUnitY);
  const char* lower = two_diagrams ? "lower" : "";
  const PageOptions::UnitOptionNames& names = options.unitOptions;
  const UnitRequest x_asked[2] = {{names.x, &frame.unitX, options.xUnit_mm, lower},
                                  {names.upperX, &frame.upperUnitX, options.upperXUnit_mm,
                                   "upper"}};
  const UnitRequest y_asked[2] = {{names.y, &frame.unitY, options.yUnit_mm, lower},
                                  {names.upperY, &frame.upperUnitY, options.upperYUnit_mm,
                                   "upper"}};
  double sx = 0, sy = 0;
  const UnitRequest* x_request = nullptr;
  const UnitRequest* y_request = nullptr;
  if (!axisScale(frame, x_asked, "X", sx, x_request, error) ||
      !axisScale(frame, y_asked, "Y", sy, y_request, error)) {
    return false;
  }
  const bool two_scales = sx > 0 && sy > 0 && !sameScale(sx, sy);
  if (two_scales && (frame.unitX.oneScale || frame.unitY.oneScale)) {
    error = optionsNamed(x_request->option, y_request->option) + ": this paper has one unit, its " +
            "radius; give one length (--unit-mm, --x-unit-mm or --y-unit-mm)";
    return false;
  }
  if (two_scales && !fineLines(options)) {
    error = optionsNamed(x_request->option, y_request->option) +
            ": an exact page keeps its pixels square; two scales need fine lines " +
            "(--line-weights or --line-width)";
    return false;
  }
  if (sx > 0 && !(sy > 0)) sy = sx;
  if (sy > 0 && !(sx > 0)) sx = sy;
  // Without a request the sheet's own unit, if it has one.
  const bool fixed = !(sx > 0) && frame.unitX.fixed_mm > 0 && usableUnit(frame.unitX);
  if (fixed) sx = sy = frame.unitX.fixed_mm * kPointsPerMm / frame.unitX.length_px;
  const bool scaled = sx > 0;

  double area[4] = {0, 0, kScreenWidth, kScreenHeight};
  const float* named = frame.pageArea;
  const bool has_area = scaled && named[2] > named[0] && named[3] > named[1];
  if (has_area) std::copy(named, named + 4, area);
  const double aw = area[2] - area[0], ah = area[3] - area[1];

  if (!scaled) {
    sx = sy = s_fitted;
    if (options.ruler && !bandInMargin(room, ah * sx)) {
      sx = sy = std::min(room.inside_w / aw, (room.inside_h - room.band) / ah);
    }
  } else if (!fits(room, aw * sx, ah * sy)) {
    const std::vector<std::string> ways =
        remedies(options, pictureOf(frame, options, aw * sx, ah * sy));
    const double x_max = room.inside_w / aw, y_max = largestHeight(room) / ah;
    if (!two_scales) {
      const UnitRequest* request = x_request ? x_request : y_request;
      const double unit_px = request ? request->unit->length_px : frame.unitX.length_px;
      const double unit_mm = request ? request->mm : frame.unitX.fixed_mm;
      const std::string name = request ? "option " + request->option
                                       : "the sheet's scale";
      error = name + ": at " + shortest_mm(unit_mm) +
              " mm the picture does not fit inside the margins; the largest unit that fits is " +
              tenthsDown_mm(std::min(x_max, y_max) * unit_px / kPointsPerMm) + " mm";
      if (!ways.empty()) error += "; " + shortest_mm(unit_mm) + " mm fits " + joined(ways);
    } else {
      std::string largest;
      if (!widthFits(room, aw * sx)) {
        largest = "the largest X unit that fits is " +
                  tenthsDown_mm(x_max * x_request->unit->length_px / kPointsPerMm) + " mm";
      }
      if (!heightFits(room, ah * sy)) {
        if (!largest.empty()) largest += ", ";
        largest += "the largest Y unit that fits is " +
                   tenthsDown_mm(y_max * y_request->unit->length_px / kPointsPerMm) + " mm";
      }
      const std::string units = shortest_mm(x_request->mm) + " mm (X) and " +
                                shortest_mm(y_request->mm) + " mm (Y)";
      error = optionsNamed(x_request->option, y_request->option) + ": at " + units + " the picture does not fit inside the margins; " + largest;
      if (!ways.empty()) error += "; " + units + " fit " + joined(ways);
    }
    return false;
  }
  if (!(sx > 0) || !std::isfinite(sx) || !(sy > 0) || !std::isfinite(sy)) {
    error = "option --ruler: the margins leave no room for the picture and the ruler";
    return false;
  }

  const double block_h = blockHeight(room, ah * sy);
  double ox = (layout.width_pt - aw * sx) / 2 - area[0] * sx;
  double oy = (layout.height_pt - block_h) / 2 - area[1] * sy;
  // An exact page lies on the pixel grid, so renderers meet pixel edges
  // exactly; a fine page is drawn, not rasterised back, and stays centred.
  if (!fineLines(options)) {
    ox = std::round(ox / sx) * sx;
    oy = std::round(oy / sy) * sy;
  }
  layout.pixel_pt = sx;
  layout.pixelHeight_pt = sy;
  layout.originX_pt = ox;
  layout.originY_pt = oy;
  if (has_area) {
    layout.clip_pt[0] = margin_pt;
    layout.clip_pt[1] = margin_pt;
    layout.clip_pt[2] = room.inside_w;
    layout.clip_pt[3] = room.inside_h;
  }
  layout.rulerX_pt = std::max(ox + area[0] * sx, margin_pt);
  layout.rulerY_pt = oy + area[3] * sy + kRulerGap_mm * kPointsPerMm;
  return true;
}

}  // namespace nb
