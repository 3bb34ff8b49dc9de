// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/smith_chart.h"

#include <cmath>
#include <string>

#include "item_common/wait_key_then_menu.h"
#include "round_sheets/round_labels.h"
#include "round_sheets/round_questions.h"
#include "round_sheets/smith_geometry.h"

namespace nb {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kImpedanceColour = 4, kAdmittanceColour = 1, kScaleColour = 8;
// The rim's three bands outside the outer circle, each this wide.
constexpr double kBand_px = 14;

bool mainValue(double v) { return v == 0.5 || v == 1 || v == 2 || v == 5 || v == 10; }

struct ChartPlace {
  double cx, cy, r;
  double x(double u) const { return cx + r * u; }
  double y(double v) const { return cy - r * v; }
};

void drawCircle(Display& d, const ChartPlace& p, const SmithCircle& c, int colour, LineRole role,
                bool page_only) {
  const auto cx = static_cast<float>(p.x(c.cu)), cy = static_cast<float>(p.y(c.cv));
  const auto radius = static_cast<float>(p.r * c.radius);
  const auto from = static_cast<float>(c.from_deg);
  const auto to = static_cast<float>(c.from_deg + c.sweep_deg);
  if (page_only) {
    d.recordPageArc(cx, cy, radius, from, to, colour, role);
  } else {
    d.drawArc(cx, cy, radius, from, to, colour, std::nullopt, role);
  }
}

// One grid's circles and arcs, and its labels when `labelled`.
void drawGrid(Program& program, const ChartPlace& p, bool admittance, bool labelled) {
  Display& d = program.display;
  const int colour = admittance ? kAdmittanceColour : kImpedanceColour;
  auto place = [&](SmithCircle c) { return admittance ? mirroredCircle(c) : c; };
  for (const double v : kSmithValues) {
    const LineRole role = mainValue(v) ? LineRole::main : LineRole::thin;
    const bool page_only = v >= kSmithPageOnlyFrom;
    drawCircle(d, p, place(resistanceCircle(v)), colour, role, page_only);
    drawCircle(d, p, place(reactanceArc(v)), colour, role, page_only);
    drawCircle(d, p, place(reactanceArc(-v)), colour, role, page_only);
  }
  if (!labelled) return;
  // Resistance labels on the real axis at each circle's far point, in two
  // tiers (impedance above the axis, admittance under it).
  int index = 0;
  for (const double v : kSmithValues) {
    const double u = (v - 1) / (v + 1) * (admittance ? -1 : 1);
    const double tier = (index++ % 2 == 0 ? 6 : 15);
    drawCentredLabel(program, p.x(u), p.cy + (admittance ? tier : -tier), colour, labelNumber(v));
  }
  // Reactance labels just inside the rim where each arc meets it; the
  // admittance labels a little further in.  20 and 50 meet the rim too
  // close to the point 1 for a label.
  const double at = admittance ? 0.84 : 0.93;
  for (const double v : kSmithValues) {
    if (v >= kSmithPageOnlyFrom) continue;
    for (const double x : {v, -v}) {
      double a = reactanceRimAngle_deg(x) + (admittance ? 180 : 0);
      a *= kPi / 180;
      drawCentredLabel(program, p.cx + at * p.r * std::cos(a), p.cy - at * p.r * std::sin(a),
                       colour, labelNumber(x));
    }
  }
}

// A tick across a band from radius `from` to `to` at angle `deg`.
void radialTick(Display& d, const ChartPlace& p, double deg, double from, double to,
                LineRole role) {
  const double a = deg * kPi / 180;
  d.drawLine(static_cast<float>(p.cx + from * std::cos(a)), static_cast<float>(p.cy - from * std::sin(a)),
             static_cast<float>(p.cx + to * std::cos(a)), static_cast<float>(p.cy - to * std::sin(a)),
             kScaleColour, std::nullopt, role);
}

void bandLabel(Program& program, const ChartPlace& p, double deg, double radius,
               const std::string& text) {
  const double a = deg * kPi / 180;
  drawCentredLabel(program, p.cx + radius * std::cos(a), p.cy - radius * std::sin(a),
                   kScaleColour, text);
}

// Three bands outside the outer circle: the angle of the reflection
// coefficient, wavelengths toward the load, wavelengths toward the
// generator (both from the short circuit at 180 degrees).
void drawRimScales(Program& program, const ChartPlace& p) {
  Display& d = program.display;
  for (int ring = 1; ring <= 3; ++ring) {
    d.drawArc(static_cast<float>(p.cx), static_cast<float>(p.cy),
              static_cast<float>(p.r + ring * kBand_px), 0, 360, kScaleColour, std::nullopt,
              LineRole::main);
  }
  const double r0 = p.r, r1 = p.r + kBand_px, r2 = p.r + 2 * kBand_px;
  for (int deg = -175; deg <= 180; deg += 5) {
    const bool ten = deg % 10 == 0;
    radialTick(d, p, deg, r0, r0 + (ten ? 4 : 2), ten ? LineRole::main : LineRole::thin);
    if (deg % 30 == 0) bandLabel(program, p, deg, r0 + 9, labelNumber(deg));
  }
  for (int hundredths = 0; hundredths < 50; ++hundredths) {
    const double wavelengths = hundredths / 100.0;
    const bool five = hundredths % 5 == 0;
    const double toward_load = 180 + 720 * wavelengths;
    const double toward_generator = 180 - 720 * wavelengths;
    const LineRole role = five ? LineRole::main : LineRole::thin;
    radialTick(d, p, toward_load, r1, r1 + (five ? 4 : 2), role);
    radialTick(d, p, toward_generator, r2, r2 + (five ? 4 : 2), role);
    if (five) {
      // Both bands meet 0.25 at the same place on the right: the outer
      // band alone labels it.
      if (hundredths != 25) bandLabel(program, p, toward_load, r1 + 9, labelNumber(wavelengths));
      bandLabel(program, p, toward_generator, r2 + 9, labelNumber(wavelengths));
    }
  }
  drawLeftLabel(program, 462, 8, kScaleColour, cp437("innen: Winkel in Grad"));
  drawLeftLabel(program, 462, 18, kScaleColour, cp437("Mitte: Wellenlängen zur Last"));
  drawLeftLabel(program, 462, 28, kScaleColour, cp437("außen: zum Generator"));
}

// One radial scale: a line from the chart's centre (|reflection
// coefficient| 0) to the outer circle's radius (1), ticks up at `marks`.
struct RadialMark {
  double magnitude;
  const char* label;  // nullptr: a tick only
};

void drawRadialScale(Program& program, const ChartPlace& p, double y, const char* name,
                     std::initializer_list<RadialMark> marks) {
  Display& d = program.display;
  d.drawLine(static_cast<float>(p.cx), static_cast<float>(y), static_cast<float>(p.cx + p.r),
             static_cast<float>(y), kScaleColour, std::nullopt, LineRole::main);
  for (const RadialMark& m : marks) {
    const auto x = static_cast<float>(p.x(m.magnitude));
    d.drawLine(x, static_cast<float>(y), x, static_cast<float>(y - 4), kScaleColour,
               std::nullopt, LineRole::thin);
    if (m.label) drawCentredLabel(program, x, y - 10, kScaleColour, m.label);
  }
  const int width = program.text.textAdvance(32, 0, cp437(name));
  drawLeftLabel(program, p.cx - 8 - width, y - 2, kScaleColour, cp437(name));
}

double fromSwr(double s) { return (s - 1) / (s + 1); }
double fromReturnLoss(double db) { return std::pow(10.0, -db / 20); }

void drawRadialScales(Program& program, const ChartPlace& p) {
  drawRadialScale(program, p, 408, "Stehwellenverhältnis",
                  {{0, "1"}, {fromSwr(1.2), nullptr}, {fromSwr(1.5), "1.5"}, {fromSwr(2), "2"},
                   {fromSwr(2.5), nullptr}, {fromSwr(3), "3"}, {fromSwr(4), "4"},
                   {fromSwr(5), "5"}, {fromSwr(10), "10"}, {fromSwr(20), "20"}, {1, nullptr}});
  drawRadialScale(program, p, 436, "Rückflussdämpfung in dB",
                  {{0, nullptr}, {fromReturnLoss(30), nullptr}, {fromReturnLoss(20), "20"},
                   {fromReturnLoss(15), nullptr}, {fromReturnLoss(10), "10"},
                   {fromReturnLoss(8), "8"}, {fromReturnLoss(6), "6"}, {fromReturnLoss(5), "5"},
                   {fromReturnLoss(4), "4"}, {fromReturnLoss(3), "3"}, {fromReturnLoss(2), "2"},
                   {fromReturnLoss(1), "1"}, {1, "0"}});
  drawRadialScale(program, p, 464, "Betrag des Reflexionsfaktors",
                  {{0, "0"}, {0.1, nullptr}, {0.2, "0.2"}, {0.3, nullptr}, {0.4, "0.4"},
                   {0.5, nullptr}, {0.6, "0.6"}, {0.7, nullptr}, {0.8, "0.8"}, {0.9, nullptr},
                   {1, "1"}});
}

}  // namespace

SmithLayout smithLayout(const SmithChartSettings& settings) {
  if (settings.radialScales) return SmithLayout{320, 198, 150};
  return SmithLayout{320, 246, 180};
}

bool askSmithChart(Program& program) {
  SmithChartSettings& s = program.smith;
  const auto grid = askRoundKey(
      program, 22, "Netz: Impedanz (=z), Admittanz (=y) oder beide (=b) ?", "zyb");
  if (!grid) return false;
  s.grid = *grid == 'z' ? SmithGrid::impedance : *grid == 'y' ? SmithGrid::admittance
                                                             : SmithGrid::both;
  const std::string line = askRoundLine(program, 23, "Bezugswiderstand in Ohm (Enter = 50) ?");
  if (line.find_first_not_of(' ') == std::string::npos) {
    s.reference_ohm = 50;
  } else {
    const float ohm = Display::readNumber(line);
    if (!(ohm > 0)) return false;  // 0, unreadable or negative: back to the menu
    s.reference_ohm = ohm;
  }
  const auto radial = askRoundKey(program, 24, "Radiale Skalen unter dem Diagramm (j/n) ?", "jn");
  if (!radial) return false;
  s.radialScales = *radial == 'j';
  s.titleText = Display::readText(askRoundLine(program, 25, "Überschrift ?"));
  return true;
}

void drawSmithChart(Program& program) {
  const SmithChartSettings& s = program.smith;
  Display& d = program.display;
  d.clearScreen();
  d.setColours(8, 63);
  const SmithLayout layout = smithLayout(s);
  const ChartPlace p{layout.cx, layout.cy, layout.radius_px};

  d.drawLine(static_cast<float>(p.x(-1)), layout.cy, static_cast<float>(p.x(1)), layout.cy,
             kScaleColour, std::nullopt, LineRole::main);
  // With both grids only the impedance grid is labelled: the admittance
  // grid's labels would stand on the same places, mirrored.
  if (s.grid != SmithGrid::impedance) drawGrid(program, p, true, s.grid == SmithGrid::admittance);
  if (s.grid != SmithGrid::admittance) drawGrid(program, p, false, true);
  d.drawArc(layout.cx, layout.cy, layout.radius_px, 0, 360, kScaleColour, std::nullopt,
            LineRole::heavy);
  drawRimScales(program, p);
  if (s.radialScales) drawRadialScales(program, p);

  d.locate(1, 2);
  d.printText(s.titleText);
  d.locate(2, 2);
  d.printText(cp437("Z0 = ") + formatNumber(s.reference_ohm).substr(1) + cp437("Ω"));
  d.setPageTitle(s.titleText);
  d.setPageTitle(cp437("Smith-Diagramm"));  // counts only when the title is blank
  const AxisUnit radius{layout.radius_px, "Radius", 0, true};
  d.setAxisUnits(radius, radius);
}

void runSmithChart(Program& program) {
  if (!askSmithChart(program)) return;
  drawSmithChart(program);
  waitKeyThenMenu(program);
}

}  // namespace nb
