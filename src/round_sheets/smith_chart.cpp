// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/smith_chart.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "display/translation.h"
#include "item_common/wait_key_then_menu.h"
#include "round_sheets/round_labels.h"
#include "round_sheets/round_questions.h"
#include "round_sheets/round_sheet_kinds.h"
#include "round_sheets/smith_geometry.h"
#include "round_sheets/smith_page_labels.h"
#include "round_sheets/smith_scales.h"

namespace nb {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Fine lines closer than this on the screen are drawn on the page only:
// their pixels then stay at least 2 apart (rounding may take one).
constexpr double kClosestScreenLines_px = 3;


struct ChartPlace {
  double cx, cy, r;
  double x(double u) const { return cx + r * u; }
  double y(double v) const { return cy - r * v; }
};

// Everything a drawing step adds: the board for the labels, the lines for
// the page only (recorded once the labels' grounds are known).
struct Sheet {
  Program& program;
  ChartPlace p;
  LabelBoard board;
  std::vector<FineMark> pageOnly;
};

// A chart circle on the screen, or kept for the page.
void addCircle(Sheet& sheet, const SmithCircle& c, int colour, LineRole role, bool page_only) {
  if (!(c.sweep_deg > 1e-9)) return;
  const double cx = sheet.p.x(c.cu), cy = sheet.p.y(c.cv), radius = sheet.p.r * c.radius;
  if (page_only) {
    sheet.pageOnly.push_back({true, cx, cy, radius, c.from_deg, c.sweep_deg, colour, role, true});
  } else {
    sheet.program.display.drawArc(static_cast<float>(cx), static_cast<float>(cy),
                                  static_cast<float>(radius), static_cast<float>(c.from_deg),
                                  static_cast<float>(c.from_deg + c.sweep_deg), colour,
                                  std::nullopt, role);
  }
}

int addMark(Sheet& sheet, const SmithCircle& c, double width_px) {
  const int id = sheet.board.nextMark();
  sheet.board.addArc(sheet.p.x(c.cu), sheet.p.y(c.cv), sheet.p.r * c.radius, c.from_deg,
                     c.sweep_deg, width_px);
  return id;
}

// The value of the other family up to which a line of `g` keeps its
// neighbours 2 pixels away on the screen (0: nowhere), as the spacing of
// neighbouring lines is 2 step / |z + 1|^2 of the radius.
double screenReach(const SmithGridValue& g, double radius_px, bool resistance) {
  if (g.value >= kSmithPageOnlyFrom) return 0;
  const double room = g.step * radius_px * 2 / kClosestScreenLines_px;
  if (resistance) {
    const double sq = room - (1 + g.value) * (1 + g.value);
    return sq > 0 ? std::sqrt(sq) : 0;
  }
  const double sq = room - g.value * g.value;
  return sq > 1 ? std::sqrt(sq) - 1 : 0;
}

// The own marks of the labelled lines, by value, for their labels.
struct GridMarks {
  std::vector<std::pair<double, int>> resistance, reactance;  // reactance: signed
  int of(const std::vector<std::pair<double, int>>& list, double v) const {
    for (const auto& [value, id] : list) {
      if (std::fabs(value - v) < 1e-9) return id;
    }
    return -1;
  }
};

// One grid's circles and arcs: each on the screen as far as it keeps 2
// pixels from its neighbours, the rest for the page.
GridMarks drawGrid(Sheet& sheet, bool admittance) {
  const int colour = admittance ? kAdmittanceColour : kImpedanceColour;
  auto place = [&](SmithCircle c) { return admittance ? mirroredCircle(c) : c; };
  GridMarks marks;
  // Thin lines first, so the main ones lie over them.
  for (const bool main_pass : {false, true}) {
    for (const SmithGridValue& g : smithGridValues()) {
      const double v = g.value;
      if (smithMainValue(v) != main_pass) continue;
      const LineRole role = main_pass ? LineRole::main : LineRole::thin;
      // Resistance circle between the reactances -end .. end.
      const double rx = std::min(g.end, screenReach(g, sheet.p.r, true));
      if (rx > 0) addCircle(sheet, place(resistanceArc(v, -rx, rx)), colour, role, false);
      if (rx < g.end) {
        addCircle(sheet, place(resistanceArc(v, rx, g.end)), colour, role, true);
        addCircle(sheet, place(resistanceArc(v, -g.end, -rx)), colour, role, true);
      }
      // Reactance arcs from the rim to the resistance end.
      const double xr = std::min(g.end, screenReach(g, sheet.p.r, false));
      for (const double x : {v, -v}) {
        if (xr > 0) addCircle(sheet, place(reactanceArc(x, 0, xr)), colour, role, false);
        if (xr < g.end) addCircle(sheet, place(reactanceArc(x, xr, g.end)), colour, role, true);
      }
      // Main lines stay whole: no label stands on them but their own.
      if (main_pass) {
        marks.resistance.emplace_back(v, addMark(sheet, place(resistanceArc(v, -g.end, g.end)), 1));
        for (const double x : {v, -v}) {
          marks.reactance.emplace_back(x, addMark(sheet, place(reactanceArc(x, 0, g.end)), 1));
        }
      }
    }
  }
  return marks;
}

// The top-left positions offered to a label whose ink's far edge lies
// `gap_px` inside the circle of `radius` in the direction `deg`, from the
// given gap inwards.
std::vector<std::pair<int, int>> placesInside(std::string_view text, const ChartPlace& p,
                                              double radius, double deg, double gap_px,
                                              double up_to_px) {
  std::vector<std::pair<int, int>> places;
  const LabelBox ink = labelInk(text, 0, 0);
  const double half_w = (ink.right - ink.left + 1) / 2.0 + kLabelGround_px;
  const double half_h = (ink.bottom - ink.top + 1) / 2.0 + kLabelGround_px;
  const double a = deg * kPi / 180;
  const double support = std::fabs(std::cos(a)) * half_w + std::fabs(std::sin(a)) * half_h;
  for (double g = gap_px; g <= up_to_px; g += 2) {
    const double reach = radius - g - support;
    places.push_back(labelCentredAt(text, p.cx + reach * std::cos(a), p.cy - reach * std::sin(a)));
  }
  return places;
}

// The grid's labels: resistances on the real axis at each circle's far
// point, in two tiers (impedance above the axis, admittance under it);
// reactances just inside the rim where each arc meets it.
void labelGrid(Sheet& sheet, bool admittance, const GridMarks& marks, int real_axis) {
  const ChartPlace& p = sheet.p;
  const int colour = admittance ? kAdmittanceColour : kImpedanceColour;
  const double side = admittance ? -1 : 1;
  // Just above the real axis, or further out; where the main arcs crowd
  // towards the point 1, on the axis (it stops at the number); else under
  // it.  (Numbers on the axis beside each other would read as a minus.)
  for (const double v : kSmithValues) {
    const double u = (v - 1) / (v + 1) * side;
    const std::string text = labelNumber(v);
    std::vector<std::pair<int, int>> places;
    for (const double tier : {8.0, 17.0, 0.0, -8.0, -17.0}) {
      places.push_back(labelCentredAt(text, p.x(u), p.cy - side * tier));
    }
    sheet.board.placeFirst(text, colour, places, marks.of(marks.resistance, v), real_axis);
  }
  for (const double v : kSmithValues) {
    if (v >= kSmithPageOnlyFrom) continue;  // no room beside the point 1
    for (const double x : {v, -v}) {
      const double deg = reactanceRimAngle_deg(x) + (admittance ? 180 : 0);
      const std::string text = labelNumber(x);
      sheet.board.placeFirst(text, colour, placesInside(text, p, p.r, deg, 2, 24),
                             marks.of(marks.reactance, x));
    }
  }
}

// A tick from radius `from` to `to` at angle `deg`.
void radialTick(Sheet& sheet, double deg, double from, double to, LineRole role) {
  const double a = deg * kPi / 180;
  const ChartPlace& p = sheet.p;
  const double x1 = p.cx + from * std::cos(a), y1 = p.cy - from * std::sin(a);
  const double x2 = p.cx + to * std::cos(a), y2 = p.cy - to * std::sin(a);
  sheet.program.display.drawLine(static_cast<float>(x1), static_cast<float>(y1),
                                 static_cast<float>(x2), static_cast<float>(y2), kScaleColour,
                                 std::nullopt, role);
  sheet.board.addSegment(x1, y1, x2, y2);
}

// A label outside (or inside) a circle at `deg`, or a few degrees to either
// side when that is taken.
void bandLabel(Sheet& sheet, const std::string& text, double radius, double deg, bool inside) {
  std::vector<std::pair<int, int>> places;
  for (const double nudge : {0.0, 2.0, -2.0, 4.0, -4.0, 6.0, -6.0}) {
    if (inside) {
      const auto in = placesInside(text, sheet.p, radius, deg + nudge, 2, 2);
      places.insert(places.end(), in.begin(), in.end());
    } else {
      places.push_back(labelOutside(text, sheet.p.cx, sheet.p.cy, radius, deg + nudge, 2));
    }
  }
  sheet.board.placeFirst(text, kScaleColour, places);
}

// A band's name with an arrow over it pointing the way its numbers grow:
// at the top of the chart, or at its bottom, in the first place free.
struct ArrowLabel {
  PlacedLabel label;
  bool clockwise;
};

bool placeArrowName(Sheet& sheet, std::vector<ArrowLabel>& arrows,
                    const std::vector<std::string>& names, double radius, bool clockwise) {
  constexpr int kArrowRoom_px = 5;  // the arrow's line over the name
  for (const std::string& name : names) {
    const LabelBox ink = labelInk(name, 0, 0);
    for (const double deg : {90.0, 270.0}) {
      for (double g = 2; g <= 16; g += 2) {
        // The name with its arrow as one box.
        const double height = ink.bottom - ink.top + 1 + kArrowRoom_px;
        const double half_h = height / 2 + kLabelGround_px;
        const double reach = radius + g + half_h;
        const double mid_y = sheet.p.cy - (deg == 90 ? reach : -reach);
        const auto [x, y] = labelCentredAt(name, sheet.p.cx, mid_y + kArrowRoom_px / 2.0);
        PlacedLabel label{name, x, y, kScaleColour, labelInk(name, x, y)};
        label.ink.top -= kArrowRoom_px;
        if (sheet.board.place(label)) {
          arrows.push_back({label, clockwise});
          return true;
        }
      }
    }
  }
  return false;
}

void drawArrow(Display& d, const ArrowLabel& arrow) {
  const LabelBox& ink = arrow.label.ink;
  const double y = ink.top + 1;
  // Clockwise at the top runs to the right, at the bottom to the left.
  const bool top = y < kScreenHeight / 2.0;
  const bool right = arrow.clockwise == top;
  const double tip = right ? ink.right : ink.left, back = right ? -3 : 3;
  d.drawLine(static_cast<float>(ink.left), static_cast<float>(y), static_cast<float>(ink.right),
             static_cast<float>(y), kScaleColour, std::nullopt, LineRole::thin);
  d.drawLine(static_cast<float>(tip), static_cast<float>(y), static_cast<float>(tip + back),
             static_cast<float>(y - 2), kScaleColour, std::nullopt, LineRole::thin);
  d.drawLine(static_cast<float>(tip), static_cast<float>(y), static_cast<float>(tip + back),
             static_cast<float>(y + 2), kScaleColour, std::nullopt, LineRole::thin);
}

// The rim: the angle of the reflection coefficient on the outer circle,
// then the wavelength circle with the wavelengths toward the load (inside,
// counter-clockwise from the short circuit at 180 degrees) and toward the
// generator (outside, clockwise).
void drawRimScales(Sheet& sheet, std::vector<ArrowLabel>& arrows) {
  Display& d = sheet.program.display;
  const ChartPlace& p = sheet.p;
  const double r0 = p.r, rw = p.r + kWavelengthCircle_px;
  d.drawArc(static_cast<float>(p.cx), static_cast<float>(p.cy), static_cast<float>(rw), 0, 360,
            kScaleColour, std::nullopt, LineRole::main);
  sheet.board.addArc(p.cx, p.cy, rw, 0, 360);
  for (int deg = -179; deg <= 180; ++deg) {
    const bool ten = deg % 10 == 0, five = deg % 5 == 0;
    radialTick(sheet, deg, r0, r0 + (ten ? kAngleTick10_px : five ? kAngleTick5_px : kAngleTick_px),
               ten ? LineRole::main : LineRole::thin);
  }
  for (int hundredths = 0; hundredths < 50; ++hundredths) {
    const bool five = hundredths % 5 == 0;
    const double deg = 180 - 7.2 * hundredths;  // both scales tick here
    const double length = five ? kWaveTick5_px : kWaveTick_px;
    radialTick(sheet, deg, rw - length, rw + length, five ? LineRole::main : LineRole::thin);
  }
  sheet.board.markTypesetOwn(true);
  for (int deg = -170; deg <= 180; deg += 10) {
    bandLabel(sheet, labelNumber(deg), r0 + kAngleTick10_px, deg, false);
  }
  for (int twentieths = 0; twentieths < 10; ++twentieths) {
    const double wavelengths = twentieths / 20.0;
    const std::string text = labelNumber(wavelengths);
    bandLabel(sheet, text, rw - kWaveTick5_px, 180 + 720 * wavelengths, true);
    bandLabel(sheet, text, rw + kWaveTick5_px, 180 - 720 * wavelengths, false);
  }
  sheet.board.markTypesetOwn(false);
  // Both names stand outside the outer numbers, at the top or the bottom.
  const double outside = rw + kWaveTick5_px + 10;
  placeArrowName(sheet, arrows,
                 {tr("Wellenlängen zum Generator (außen)"), tr("Wellenlängen zum Generator"),
                  tr("zum Generator")},
                 outside, true);
  placeArrowName(sheet, arrows,
                 {tr("Wellenlängen zur Last (innen)"), tr("Wellenlängen zur Last"),
                  tr("zur Last")},
                 outside, false);
}

void drawRadialScale(Sheet& sheet, double y, const RadialScale& scale) {
  Display& d = sheet.program.display;
  const ChartPlace& p = sheet.p;
  const double sign = scale.left ? -1 : 1;
  d.drawLine(static_cast<float>(p.cx), static_cast<float>(y), static_cast<float>(p.cx + sign * p.r),
             static_cast<float>(y), kScaleColour, std::nullopt, LineRole::main);
  sheet.board.addSegment(p.cx, y, p.cx + sign * p.r, y);
  auto xOf = [&](double value) { return p.cx + sign * p.r * std::clamp(scale.magnitude(value), 0.0, 1.0); };
  // The thin ticks, on the screen where they keep 2 pixels from the
  // ticks beside them.
  std::vector<double> xs;
  for (const double v : scale.ticks) xs.push_back(xOf(v));
  for (const double v : scale.labelled) xs.push_back(xOf(v));
  std::sort(xs.begin(), xs.end());
  for (const double v : scale.ticks) {
    const double x = xOf(v);
    const auto at = std::lower_bound(xs.begin(), xs.end(), x - 1e-9);
    double gap = 1e9;
    if (at != xs.begin()) gap = std::min(gap, x - *(at - 1));
    if (at + 1 != xs.end()) gap = std::min(gap, *(at + 1) - x);
    sheet.pageOnly.push_back({false, x, y, x, y - 2, 0, kScaleColour, LineRole::thin,
                              gap < kClosestScreenLines_px});
  }
  sheet.board.markTypesetOwn(true);
  for (const double v : scale.labelled) {
    const double x = xOf(v);
    d.drawLine(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x),
               static_cast<float>(y - 4), kScaleColour, std::nullopt, LineRole::main);
    const int own = sheet.board.nextMark();
    sheet.board.addSegment(x, y, x, y - 4);
    const std::string text = labelNumber(v);
    const LabelBox ink = labelInk(text, 0, 0);
    const double half = (ink.right - ink.left + 1) / 2.0;
    const double mid_y = y - 4 - 2 - (ink.bottom - ink.top + 1) / 2.0;
    sheet.board.placeFirst(text, kScaleColour,
                           {labelCentredAt(text, x, mid_y), labelCentredAt(text, x - sign * half, mid_y),
                            labelCentredAt(text, x + sign * half, mid_y)},
                           own);
  }
  sheet.board.markTypesetOwn(false);
  const std::string name = tr(scale.name);
  const LabelBox ink = labelInk(name, 0, 0);
  const double width = ink.right - ink.left + 1;
  const double end = p.cx + sign * (p.r + 6);
  sheet.board.placeFirst(name, kScaleColour,
                         {labelCentredAt(name, scale.left ? end - width / 2 : end + width / 2, y - 3)});
}

// The radial scales: standing-wave ratio (and in dB), return loss and the
// one-way attenuation to the left; the reflection coefficient of voltage
// and of power, the mismatch loss and the voltage transmission coefficient
// to the right.
void drawRadialScales(Sheet& sheet) {
  const auto& rows = radialScaleRows();
  double y = sheet.p.cy + sheet.p.r + kFirstRadialRow_px;
  for (const auto& [left, right] : rows) {
    drawRadialScale(sheet, y, left);
    drawRadialScale(sheet, y, right);
    y += kRadialRowPitch_px;
  }
}

}  // namespace

SmithLayout smithLayout(const SmithChartSettings& settings) {
  if (settings.radialScales) return SmithLayout{320, 212, 132};
  return SmithLayout{320, 244, 158};
}

bool askSmithChart(Program& program) {
  SmithChartSettings& s = program.smith;
  const std::span<const SheetAnswer> table = smithKind().answers;
  const auto grid = askRoundKey(program, 22, table[kSmithGrid].question,
                                NC_("Netz: Impedanz (=z), Admittanz (=y) oder beide (=b) ?", "zyb"));
  if (!grid) return false;
  s.grid = *grid == 'z' ? SmithGrid::impedance : *grid == 'y' ? SmithGrid::admittance
                                                             : SmithGrid::both;
  const std::string line = askRoundLine(program, 23, table[kSmithReference].question);
  if (line.find_first_not_of(' ') == std::string::npos) {
    s.reference_ohm = 50;
  } else {
    const float ohm = Display::readNumber(line);
    if (!(ohm > 0)) return false;  // 0, unreadable or negative: back to the menu
    s.reference_ohm = ohm;
  }
  const auto radial = askRoundKey(program, 24, table[kSmithRadialScales].question,
                                  NC_("Radiale Skalen unter dem Diagramm (j/n) ?", "jn"));
  if (!radial) return false;
  s.radialScales = *radial == 'j';
  s.titleText = Display::readText(askRoundLine(program, 25, table[kSmithTitle].question));
  return true;
}

std::vector<PlacedLabel> drawSmithPaper(Program& program) {
  const SmithChartSettings& s = program.smith;
  Display& d = program.display;
  d.clearScreen();
  d.setColours(8, 63);
  const SmithLayout layout = smithLayout(s);
  Sheet sheet{program, ChartPlace{layout.cx, layout.cy, layout.radius_px}, {}, {}};
  const ChartPlace& p = sheet.p;

  // The title and the normalising impedance keep their rows.
  const std::string z0 = cp437("Z0 = ") + formatNumber(s.reference_ohm).substr(1) + cp437("Ω");
  sheet.board.addKeepOut(sheetTitleBox(s.titleText));
  sheet.board.addKeepOut({0, 16, 8.0 * (static_cast<double>(z0.size()) + 2), 31});

  // With both grids only the impedance grid is labelled: the admittance
  // grid's labels would stand on the same places, mirrored.
  GridMarks admittance, impedance;
  if (s.grid != SmithGrid::impedance) admittance = drawGrid(sheet, true);
  if (s.grid != SmithGrid::admittance) impedance = drawGrid(sheet, false);
  d.drawLine(static_cast<float>(p.x(-1)), layout.cy, static_cast<float>(p.x(1)), layout.cy,
             kScaleColour, std::nullopt, LineRole::main);
  const int real_axis = sheet.board.nextMark();
  sheet.board.addSegment(p.x(-1), p.cy, p.x(1), p.cy);
  d.drawArc(layout.cx, layout.cy, layout.radius_px, 0, 360, kScaleColour, std::nullopt,
            LineRole::heavy);
  sheet.board.addArc(p.cx, p.cy, p.r, 0, 360, 1.5);
  std::vector<ArrowLabel> arrows;
  drawRimScales(sheet, arrows);
  if (s.radialScales) drawRadialScales(sheet);
  sheet.board.markTypesetOwn(true);
  if (s.grid == SmithGrid::admittance) labelGrid(sheet, true, admittance, real_axis);
  if (s.grid != SmithGrid::admittance) labelGrid(sheet, false, impedance, real_axis);
  sheet.board.markTypesetOwn(false);

  // The numbers typeset pages set themselves are the screen's alone; the
  // names (and the arrows over them) print everywhere.
  SmithPageChart page{p.cx, p.cy, p.r, s.grid != SmithGrid::admittance,
                      s.grid != SmithGrid::impedance, s.radialScales,
                      pagePixel_mm(program, layout.radius_px), {}};
  std::vector<LabelBox> kept_grounds;
  for (const PlacedLabel& label : sheet.board.labels()) {
    d.setPageSet(label.typesetOwn ? PageSet::screen : PageSet::every);
    drawPlacedLabel(program, label);
    if (!label.typesetOwn) {
      kept_grounds.push_back(labelGround(label.ink));
      page.keepOut.push_back(labelGround(label.ink));
    }
  }
  d.setPageSet(PageSet::every);
  for (const ArrowLabel& arrow : arrows) drawArrow(d, arrow);
  // The lines for the page alone stop at the screen's labels; on typeset
  // pages only at those they keep, and the page's labels lie over them.
  d.setPageSet(PageSet::screen);
  drawFineMarks(d, sheet.board.grounds(), sheet.pageOnly);
  d.setPageSet(PageSet::typeset);
  drawFineMarks(d, kept_grounds, sheet.pageOnly);
  page.keepOut.push_back(sheetTitleBox(s.titleText));
  page.keepOut.push_back({0, 16, 8.0 * (static_cast<double>(z0.size()) + 2), 31});
  listSmithPageLabels(d, page);
  d.setPageSet(PageSet::every);

  printSheetTitle(program, s.titleText);
  d.locate(2, 2);
  d.printText(z0);
  d.setPageTitle(s.titleText);
  d.setPageTitle(tr("Smith-Diagramm"));  // counts only when the title is blank
  const AxisUnit radius{layout.radius_px, N_("Radius"), 0, true};
  d.setAxisUnits(radius, radius);
  return sheet.board.labels();
}

void drawSmithChart(Program& program) { drawSmithPaper(program); }

void runSmithChart(Program& program) {
  if (!askSmithChart(program)) return;
  drawSmithChart(program);
  markSheetFinished(program, smithKind());
  waitKeyThenMenu(program);
}

}  // namespace nb
